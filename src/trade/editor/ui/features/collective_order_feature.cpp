/*
 * Adapts the document editor to a collective order and turns its confirmation into a hand-over of
 * rows. Attach keeps the host and, for a collective order only, changes the panels and connects
 * the supplier field to SupplierChanged. Fill puts the collected goods in, and CaptureRows reads
 * them back with the suppliers the user gave them. ConfirmInstead captures everything before it
 * calls MakeOrders, because that call ends the editing. End then erases the entry from the stores,
 * once.
 */
#include "trade/editor/ui/features/collective_order_feature.h"

#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "store/company_settings.h"
#include "trade/editor/editor_itemised_list.h"
#include "trade/itemised_list/itemised_list.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/dates/month_keys.h"
#include "util/lists/string_list.h"
#include "util/text/text_helpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace orv::trade::ui {

using model::SectionCode;
using namespace orv::literals;

// The month part of the key is stripped before comparing, so the entry is recognised whatever
// month it was made in. An entry of another kind with the same number does not match.
bool CollectiveOrderFeature::IsCollectiveOrder(SectionCode kind, const std::string& key)
{
    return kind == SectionCode::kOrder && util::StripMonthKey(key) == "Zamówienie Zbiorcze"_w;
}

bool CollectiveOrderFeature::Active() const { return host_ && IsCollectiveOrder(host_->Context().Kind, host_->Key()); }

// The host is kept even when the entry is not a collective order, because Active needs it to
// answer; before this call Active is false. For other documents nothing else is changed or
// connected.
void CollectiveOrderFeature::Attach(EditorHost& host)
{
    host_ = &host;
    if (!Active())
        return;
    host.CounterpartyBlock().hide();
    TPozycje& positions = host.PositionsPanel();
    positions.ShowSupplierColumn(true);
    positions.SetGroupShown(PositionGroup::kSupplier, true);
    if (QPushButton* auxiliary = host.Button(EditorButton::kPomocniczyZakup))
        auxiliary->hide();
    controls::TMyComboBox* field = positions.cbDostawca();
    if (services_.CompanyNames) {
        util::TStringList names;
        for (const std::string& name : services_.CompanyNames())
            names.Add(name);
        field->SetItems(names);
    }
    // Typing changes this row only; a name chosen from the list also fills
    // the rows still without a supplier.
    QObject::connect(field->lineEdit(), &QLineEdit::textEdited, &guard_,
                     [this](const QString& text) { SupplierChanged(controls::FromQString(text), false); });
    QObject::connect(field, &QComboBox::activated, &guard_, [this](int index) {
        SupplierChanged(controls::FromQString(host_->PositionsPanel().cbDostawca()->itemText(index)), true);
    });
}

// Works on a list with one slot per row and one more for the position being typed. With three rows
// and none selected, current is 3, the extra slot. With row 1 selected, current is 1 and the extra
// slot is an empty placeholder whose result is not used. ApplySupplierText changes the list, which
// is then written back to the rows and the grid.
void CollectiveOrderFeature::SupplierChanged(const std::string& text, bool chosen)
{
    PositionEntry& entry = host_->Entry();
    TPozycje& positions = host_->PositionsPanel();
    const int count = static_cast<int>(entry.Rows().size());
    const int selected = entry.State().CurrentRow;
    // The position typed in the entry stands after the last row.
    const int current = selected >= 0 ? selected : count;
    std::vector<std::string> suppliers;
    suppliers.reserve(static_cast<size_t>(count) + 1);
    for (const PositionRow& row : entry.Rows())
        suppliers.push_back(row.Supplier);
    suppliers.push_back(selected >= 0 ? std::string() : entry.Entry().Supplier);
    ApplySupplierText(suppliers, current, text, chosen);
    for (int r = 0; r < count; ++r) {
        entry.SetRowSupplier(r, suppliers[static_cast<size_t>(r)]);
        // Grid rows are numbered one higher than the entry's rows, so row 0 is shown in grid row
        // 1.
        positions.Grid()->SetCell(kPositionColumnCount, r + 1, suppliers[static_cast<size_t>(r)]);
        positions.Grid()->InvalidateRow(r + 1);
    }
    if (selected < 0 && entry.Entry().Supplier != suppliers.back())
        entry.SetSupplier(suppliers.back());
    // A delivery's supplier shows in the field; the text being typed stays
    // as typed (its spaces too).
    if (util::Trim(positions.cbDostawca()->Text()) != util::Trim(text)) {
        // Signals are blocked because this text comes from the code and must not be taken for a
        // change by the user. A field holding "ABC " for the text "ABC" does not get here, so the
        // cursor is not disturbed while typing.
        const QSignalBlocker blocker(positions.cbDostawca());
        positions.cbDostawca()->setEditText(controls::ToQString(util::Trim(text)));
    }
}

void CollectiveOrderFeature::Fill(const std::vector<CollectiveRow>& rows)
{
    // Counted before the rows are added, so the tables go to the new positions: with two rows
    // already there, rows[0] belongs to item 2. AddOrderedRows must add one position per row, in
    // the same order.
    const int first = static_cast<int>(host_->Entry().Rows().size());
    host_->AddOrderedRows(rows, true);
    // A goods item with a table of its own gives it to each of its rows.
    if (host_->ItemisedListShown()) {
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const std::optional<std::string>& table = rows[static_cast<size_t>(r)].Itemised;
            if (!table)
                continue;
            TSpecyfikacjaPozycja& item = host_->ItemisedList().List().GetItem(first + r);
            item.ClearRows();
            item.SetAsString(*table);
        }
    }
    host_->UpdateSpecificationButton();
}

// The number of rows captured so far serves as the index into the itemised list, so the capture
// order must follow the grid. With three rows, a position still being typed takes item 3. It is
// added only when no row is selected, since otherwise the entry shows a row that is already
// captured.
std::vector<CollectiveRow> CollectiveOrderFeature::CaptureRows() const
{
    std::vector<CollectiveRow> captured;
    const bool tables = host_->ItemisedListShown();
    const auto capture = [this, &captured, tables](const PositionRow& row) {
        std::optional<std::string> table;
        if (tables)
            table = host_->ItemisedList().List().GetItem(static_cast<int>(captured.size())).GetAsString();
        captured.push_back({.Name = util::Trim(row.Name),
                            .LotKey = row.LotId,
                            .Supplier = util::Trim(row.Supplier),
                            .Remarks = row.Remark,
                            .Warehouse = row.Warehouse,
                            .Quantity = row.Quantity,
                            .Discount = row.Discount,
                            .Itemised = std::move(table)});
    };
    const PositionEntry& entry = host_->Entry();
    for (const PositionRow& row : entry.Rows())
        capture(row);
    // A position typed but not added yet is ordered as well.
    if (entry.State().CurrentRow < 0 && host_->EntryHasText())
        capture(entry.Entry());
    return captured;
}

// An empty optional means this is not a collective order and the feature does not take over the
// confirmation. False means nothing was handed over: no prompts, no callback, or the user did not
// answer yes. True says only that the rows were passed on, since MakeOrders returns nothing.
std::optional<bool> CollectiveOrderFeature::ConfirmInstead()
{
    if (!Active())
        return std::nullopt;
    util::UserPrompts* prompts = host_->Prompts();
    if (!prompts || !services_.MakeOrders)
        return false;
    if (prompts->Show("Czy na pewno chcesz zrobić zamówienia?"_w, util::PromptKind::kQuestion,
                      util::PromptButtons::kYesNo) != util::kPromptYes)
        return false;
    // Options changed here are the last used from now on.
    const bool tables = host_->ItemisedListShown();
    EditorItemisedList& itemised = host_->ItemisedList();
    if (tables && itemised.OptionsChanged() && host_->Stores().Settings) {
        const std::string options = itemised.Options().GetAsString();
        if (!options.empty())
            store::Write(*host_->Stores().Settings, store::LastUsedSettings::kSpecyfikacja, options);
    }
    std::vector<CollectiveRow> rows = CaptureRows();
    std::optional<std::string> text;
    if (tables)
        text = itemised.List().Remarks();
    // The editing ends and the orders open in the editor's place: nothing
    // of the editor is touched afterwards.
    services_.MakeOrders(std::move(rows), std::move(text));
    return true;
}

void CollectiveOrderFeature::End()
{
    if (!Active() || ended_)
        return;
    // Set before the erasing and the callback, so that a further call during or after them does
    // nothing. The key is copied next, to be still at hand for Erased once the sections are gone.
    ended_ = true;
    const std::string key = host_->Key();
    if (store::TBiggerIniFile* header = host_->Stores().Header)
        header->EraseSection(key);
    if (store::TBiggerIniFile* positions = host_->Stores().Positions)
        positions->EraseSection(key);
    if (services_.Erased)
        services_.Erased(key);
}

}  // namespace orv::trade::ui
