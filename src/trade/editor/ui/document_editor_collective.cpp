// The collective order "Zamówienie Zbiorcze" in the editor: the goods a
// cost estimate leaves short, one row per goods, delivery and warehouse,
// each with the supplier it is to be ordered from.  The company block is
// hidden; the grid shows the column "Dostawca" and the entry the supplier
// field.  OK asks, then one order per supplier is made; the entry itself is
// never saved and leaves the stores however its editing ends.

#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/position_stock_controls.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/dates/month_keys.h"
#include "util/lists/string_list.h"
#include "util/text/text_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace orv::trade::ui {

using model::SectionCode;
using namespace orv::literals;

bool TDocumentEditor::IsCollectiveOrder() const
{
    return services_.Context.Kind == SectionCode::kOrder && util::StripMonthKey(key_) == "Zamówienie Zbiorcze"_w;
}

void TDocumentEditor::BuildCollectiveOrder()
{
    if (!IsCollectiveOrder())
        return;
    gbFirma_->hide();
    Pozycje_->ShowSupplierColumn(true);
    Pozycje_->SetGroupShown(PositionGroup::kSupplier, true);
    if (auto* auxiliary = findChild<QPushButton*>("btnPomocniczyZakup"))
        auxiliary->hide();
    controls::TMyComboBox* field = Pozycje_->cbDostawca();
    if (services_.CompanyNames) {
        util::TStringList names;
        for (const std::string& name : services_.CompanyNames())
            names.Add(name);
        field->SetItems(names);
    }
    // Typing changes this row only; a name chosen from the list also fills
    // the rows still without a supplier.
    connect(field->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { CollectiveSupplierChanged(controls::FromQString(text), false); });
    connect(field, &QComboBox::activated, this, [this](int index) {
        CollectiveSupplierChanged(controls::FromQString(Pozycje_->cbDostawca()->itemText(index)), true);
    });
}

void TDocumentEditor::CollectiveSupplierChanged(const std::string& text, bool chosen)
{
    const int count = static_cast<int>(entry_.Rows().size());
    const int selected = entry_.State().CurrentRow;
    // The position typed in the entry stands after the last row.
    const int current = selected >= 0 ? selected : count;
    std::vector<std::string> suppliers;
    suppliers.reserve(static_cast<size_t>(count) + 1);
    for (const PositionRow& row : entry_.Rows())
        suppliers.push_back(row.Supplier);
    suppliers.push_back(selected >= 0 ? std::string() : entry_.Entry().Supplier);
    ApplySupplierText(suppliers, current, text, chosen);
    for (int r = 0; r < count; ++r) {
        entry_.SetRowSupplier(r, suppliers[static_cast<size_t>(r)]);
        Pozycje_->Grid()->SetCell(kPositionColumnCount, r + 1, suppliers[static_cast<size_t>(r)]);
        Pozycje_->Grid()->InvalidateRow(r + 1);
    }
    if (selected < 0 && entry_.Entry().Supplier != suppliers.back())
        entry_.SetSupplier(suppliers.back());
    // A delivery's supplier shows in the field; the text being typed stays
    // as typed (its spaces too).
    if (util::Trim(Pozycje_->cbDostawca()->Text()) != util::Trim(text)) {
        const QSignalBlocker blocker(Pozycje_->cbDostawca());
        Pozycje_->cbDostawca()->setEditText(controls::ToQString(util::Trim(text)));
    }
}

bool TDocumentEditor::ItemisedListShown() const { return btnSpecyfikacja_ && !btnSpecyfikacja_->isHidden(); }

void TDocumentEditor::AddOrderedRows(const std::vector<CollectiveRow>& rows, bool withSuppliers)
{
    if (rows.empty())
        return;
    for (const CollectiveRow& row : rows) {
        StartEntry();
        // Filled by the program: the document changes once, at the end.
        ++entry_.State().SuppressCount;
        entry_.SetName(row.Name);
        (void)entry_.CompleteFromGoods();
        entry_.UpdateKindFromGoods();
        if (stock_) {
            stock_->EnterOrderDelivery(row.Warehouse, row.LotKey);
        } else {
            entry_.SetWarehouse(row.Warehouse);
            entry_.SetLots({}, row.LotKey);
        }
        entry_.SetQuantity(row.Quantity);
        entry_.SetDiscount(row.Discount);
        entry_.SetRemark(row.Remarks);
        if (withSuppliers)
            entry_.SetSupplier(row.Supplier);
        --entry_.State().SuppressCount;
        (void)entry_.AddRow();
    }
    handlers_->ShowRows();
    StartEntry();
    MarkChanged();
    ShowTotals();
}

void TDocumentEditor::FillCollectiveOrder(const std::vector<CollectiveRow>& rows)
{
    const int first = static_cast<int>(entry_.Rows().size());
    AddOrderedRows(rows, true);
    // A goods item with a table of its own gives it to each of its rows.
    if (ItemisedListShown()) {
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const std::optional<std::string>& table = rows[static_cast<size_t>(r)].Itemised;
            if (!table)
                continue;
            TSpecyfikacjaPozycja& item = itemised_.List().GetItem(first + r);
            item.ClearRows();
            item.SetAsString(*table);
        }
    }
    UpdateSpecificationButton();
}

std::vector<CollectiveRow> TDocumentEditor::CaptureRows()
{
    std::vector<CollectiveRow> captured;
    const bool tables = ItemisedListShown();
    const auto capture = [this, &captured, tables](const PositionRow& row) {
        std::optional<std::string> table;
        if (tables)
            table = itemised_.List().GetItem(static_cast<int>(captured.size())).GetAsString();
        captured.push_back({.Name = util::Trim(row.Name),
                            .LotKey = row.LotId,
                            .Supplier = util::Trim(row.Supplier),
                            .Remarks = row.Remark,
                            .Warehouse = row.Warehouse,
                            .Quantity = row.Quantity,
                            .Discount = row.Discount,
                            .Itemised = std::move(table)});
    };
    for (const PositionRow& row : entry_.Rows())
        capture(row);
    // A position typed but not added yet is ordered as well.
    if (entry_.State().CurrentRow < 0 && EntryHasText())
        capture(entry_.Entry());
    return captured;
}

bool TDocumentEditor::ConfirmCollectiveOrder()
{
    if (!services_.Prompts || !services_.MakeCollectiveOrders)
        return false;
    if (services_.Prompts->Show("Czy na pewno chcesz zrobić zamówienia?"_w, util::PromptKind::kQuestion,
                                util::PromptButtons::kYesNo) != util::kPromptYes)
        return false;
    // Options changed here are the last used from now on.
    const bool tables = ItemisedListShown();
    if (tables && itemised_.OptionsChanged() && services_.Stores.Settings) {
        const std::string options = itemised_.Options().GetAsString();
        if (!options.empty())
            store::Write(*services_.Stores.Settings, store::LastUsedSettings::kSpecyfikacja, options);
    }
    std::vector<CollectiveRow> rows = CaptureRows();
    std::optional<std::string> text;
    if (tables)
        text = itemised_.List().Remarks();
    // The editing ends and the orders open in the editor's place: nothing
    // of this editor is touched afterwards.
    services_.MakeCollectiveOrders(std::move(rows), std::move(text));
    return true;
}

void TDocumentEditor::EndCollectiveOrder()
{
    if (!IsCollectiveOrder() || collectiveEnded_)
        return;
    collectiveEnded_ = true;
    if (services_.Stores.Header)
        services_.Stores.Header->EraseSection(key_);
    if (services_.Stores.Positions)
        services_.Stores.Positions->EraseSection(key_);
    if (services_.CollectiveOrderErased)
        services_.CollectiveOrderErased(key_);
}

}  // namespace orv::trade::ui
