/*
 * Builds the two group boxes and keeps what they show in step with the values behind them. In the
 * first, user edits pass through small handlers that emit a signal and then rewrite the amount
 * captions; code that fills the fields raises loading_ first, so the captions follow but no signal
 * goes out. The second owns no input fields: it borrows three caption and field pairs from the
 * header, noting each widget's layout cell and visibility before the move, and uses those notes to
 * put them back. ArrangeFields therefore has to run after each change of that box's visibility.
 */
#include "trade/editor/ui/frames/cost_frame.h"

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "util/text/text_helpers.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::ToQString;

namespace {

// Each row holds the object names of one line in the order rate choice, amount, amount caption;
// the constructor picks them by column index 0, 1 and 2.
constexpr const char* kLineNames[kPurchaseLineCount][3] = {{"cbStawkaVAT1", "edNetto1", "lbNetto1"},
                                                           {"cbStawkaVAT2", "edNetto2", "lbNetto2"},
                                                           {"cbStawkaVAT3", "edNetto3", "lbNetto3"}};
// The first two captions differ just in the underlined letter, V and S, so that each has its own
// Alt key; the third has none.
constexpr const char* kRateCaptions[kPurchaseLineCount] = {"Stawka &VAT:", "&Stawka VAT:", "Stawka VAT:"};

// The buddy link is what makes the caption's Alt key move the focus to the field.
QLabel* Caption(QWidget* parent, const std::string& text, QWidget* buddy, const char* name = nullptr)
{
    auto* label = new QLabel(ToQString(text), parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    controls::KeepTextRoom(label);
    return label;
}

}  // namespace

// The rate list is held by reference, so it must outlive the frame. Each choice is filled before
// its signal is connected, so the first filling reaches no handler.
TKosztFrame::TKosztFrame(const VatRateList& rates, QWidget* parent) : QGroupBox(parent), rates_(rates)
{
    setObjectName("TKosztFrame");
    setTitle(ToQString("Informacje ogólne"_w));
    auto* grid = new QGridLayout(this);

    cbNettoBrutto_ = new controls::TMyComboBox(this);
    cbNettoBrutto_->setObjectName("cbNettoBrutto");
    util::TStringList kinds;
    kinds.Add("Netto");
    kinds.Add("Brutto");
    cbNettoBrutto_->SetItems(kinds);
    grid->addWidget(Caption(this, "&Rodzaj wartości:"_w, cbNettoBrutto_, "lbNettoBrutto"), 0, 0);
    grid->addWidget(cbNettoBrutto_, 0, 1);
    connect(cbNettoBrutto_, &controls::TMyComboBox::changed, this, [this] { cbNettoBruttoChange(); });

    for (int n = 0; n < kPurchaseLineCount; ++n) {
        const auto i = static_cast<size_t>(n);
        auto* combo = new controls::TMyComboBox(this);
        combo->setObjectName(QString::fromLatin1(kLineNames[n][0]));
        combo->setMinimumWidth(90);
        auto* amount = new controls::TMyCalc(this);
        amount->setObjectName(QString::fromLatin1(kLineNames[n][1]));
        amount->SetDisplayFormat(",0.00");
        amount->SetDecimalPlaces(2);
        amount->setMinimumWidth(110);
        cbStawkaVAT_[i] = combo;
        edNetto_[i] = amount;
        lbNetto_[i] = Caption(this, "Netto " + std::to_string(n + 1) + ":", amount, kLineNames[n][2]);
        grid->addWidget(Caption(this, kRateCaptions[n], combo), n + 1, 0);
        grid->addWidget(combo, n + 1, 1);
        grid->addWidget(lbNetto_[i], n + 1, 2);
        grid->addWidget(amount, n + 1, 3);
        FillRates(n);
        // Lines beyond the rate labels take no input; their stored values
        // still load.
        const bool available = n < rates_.Count();
        combo->SetNd(!available);
        amount->SetNd(!available);
        connect(combo, &controls::TMyComboBox::changed, this, [this] { cbStawkaVATChange(); });
        connect(amount, &controls::TMyCalc::changed, this, [this] { EditChange(); });
    }

    cbUwagi_ = OneLineMemo(this, "cbUwagi");
    cbUwagi_->RememberAs("zakuwag");
    grid->addWidget(Caption(this, "Uwa&gi:", cbUwagi_, "lbUwagi"), kPurchaseLineCount + 1, 0);
    grid->addWidget(cbUwagi_, kPurchaseLineCount + 1, 1, 1, 3);
    connect(cbUwagi_, &QPlainTextEdit::textChanged, this, [this] { EditChange(); });
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(kPurchaseLineCount + 2, 1);
    // Run once by hand to replace the provisional "Netto 1:" captions; the raised counter keeps
    // changed() from being emitted.
    ++loading_;
    cbStawkaVATChange();
    --loading_;
}

void TKosztFrame::FillRates(int line)
{
    controls::TMyComboBox* combo = cbStawkaVAT(line);
    util::TStringList items;
    for (const std::string& label : rates_.Labels())
        items.Add(label);
    combo->SetItems(items);
}

// The choices are set with loading_ raised, so remembered defaults do not mark a document as
// changed.
void TKosztFrame::LoadDefaults(store::TBiggerIniFile& settings)
{
    const std::array<int, kPurchaseLineCount> choices = ReadPurchaseRateChoices(settings, rates_.Count());
    ++loading_;
    for (int n = 0; n < kPurchaseLineCount; ++n)
        cbStawkaVAT(n)->SetItemIndex(choices[static_cast<size_t>(n)]);
    cbStawkaVATChange();
    --loading_;
}

void TKosztFrame::SaveDefaults(store::TBiggerIniFile& settings) const
{
    std::array<int, kPurchaseLineCount> choices{};
    for (int n = 0; n < kPurchaseLineCount; ++n) {
        // A kept label beyond the rates is no choice of the list.
        const int index = cbStawkaVAT(n)->ItemIndex();
        // With five rates a kept label stands at index 5 and is written as 4, the last real rate.
        // An index of -1, no choice, is written as it is.
        choices[static_cast<size_t>(n)] = index < rates_.Count() ? index : rates_.Count() - 1;
    }
    WritePurchaseRateChoices(settings, choices);
}

// Fills all fields under one raised loading_, so a receiver of changed() cannot read a half-loaded
// set of values through Values().
void TKosztFrame::LoadValues(const PurchaseValues& values, bool pricesNet)
{
    ++loading_;
    for (int n = 0; n < kPurchaseLineCount; ++n) {
        const PurchaseLine& line = values.Lines[static_cast<size_t>(n)];
        controls::TMyComboBox* combo = cbStawkaVAT(n);
        // Without a stored label the line keeps the rate it shows.
        const std::string label = line.RateLabel ? *line.RateLabel : combo->Text();
        // The label had to be read before this call, which replaces the items. Refilling also
        // drops a label that an earlier load appended, so such items do not pile up.
        FillRates(n);
        const int index = rates_.IndexOf(label);
        if (index >= 0 && index < rates_.Count()) {
            combo->SetItemIndex(index);
        } else if (!util::Trim(label).empty()) {
            // A rate no longer among the labels is kept as the line's own
            // item, so that the save writes it back.
            combo->AddItem(label);
            combo->SetItemIndex(combo->count() - 1);
        } else {
            // A blank label leaves the line without a choice instead of adding an empty item.
            combo->SetItemIndex(-1);
        }
        edNetto(n)->SetValue(line.Amount);
    }
    cbNettoBrutto_->SetItemIndex(pricesNet ? 0 : 1);
    cbUwagi_->SetWindowText(values.Remarks);
    // Comes after the net/gross choice and the rates are set, because the captions are made from
    // both.
    cbStawkaVATChange();
    --loading_;
}

// RateLabel is set for each line even when its text is empty, so a later LoadValues takes that
// text instead of the rate shown at the time.
PurchaseValues TKosztFrame::Values() const
{
    PurchaseValues values;
    for (int n = 0; n < kPurchaseLineCount; ++n)
        values.Lines[static_cast<size_t>(n)] = {.RateLabel = RateLabel(n), .Amount = Amount(n)};
    values.Remarks = util::Trim(cbUwagi_->Text());
    return values;
}

std::string TKosztFrame::RateLabel(int line) const { return cbStawkaVAT(line)->Text(); }

Currency TKosztFrame::Amount(int line) const { return edNetto(line)->Value(); }

// Index 1 is "Brutto"; anything else, also no choice at all (-1), counts as net.
bool TKosztFrame::PricesNet() const { return cbNettoBrutto_->ItemIndex() != 1; }

void TKosztFrame::SetAmountFormat(const std::string& format)
{
    for (controls::TMyCalc* amount : edNetto_)
        amount->SetDisplayFormat(format);
}

// The gate for changed(): loading_ is a counter, not a flag, so nested loads stay quiet until the
// outermost one ends.
void TKosztFrame::EditChange()
{
    if (loading_ == 0)
        emit changed();
}

// The captions are rewritten even while loading, when EditChange does nothing.
void TKosztFrame::cbStawkaVATChange()
{
    EditChange();
    UpdateCaptions();
}

// The net/gross switch is announced before changed(), so receivers of the second signal that total
// the amounts come after those that took the new mode.
void TKosztFrame::cbNettoBruttoChange()
{
    if (loading_ == 0)
        emit pricesNetChanged(PricesNet());
    cbStawkaVATChange();
}

// The ampersand falls right before the rate, so a rate of "23 %" in net mode gives "Netto &23 %:"
// with 2 as its Alt key. The room is measured again because the text's length varies with the
// rate.
void TKosztFrame::UpdateCaptions()
{
    const std::string mode = PricesNet() ? "Netto &" : "Brutto &";
    for (int n = 0; n < kPurchaseLineCount; ++n) {
        lbNetto(n)->setText(ToQString(mode + cbStawkaVAT(n)->Text() + ":"));
        controls::KeepTextRoom(lbNetto(n));
    }
}

// ---- TZakupOpcjonalneFrame ----------------------------------------------------

TZakupOpcjonalneFrame::TZakupOpcjonalneFrame(QWidget* parent) : QGroupBox(parent)
{
    setObjectName("TZakupOpcjonalneFrame");
    setTitle(ToQString("Niewymagane"));
    grid_ = new QGridLayout(this);
    // The places the moved fields take, one under the other.
    for (int n = 0; n < 3; ++n) {
        // A hidden label takes no room, so the box stays empty until ArrangeFields puts a pair in
        // the same row.
        auto* placeholder = new QLabel(this);
        placeholder->setObjectName(QStringLiteral("lbTest%1").arg(n + 1));
        placeholder->hide();
        grid_->addWidget(placeholder, n, 0);
        lbTest_[static_cast<size_t>(n)] = placeholder;
    }
    grid_->setColumnStretch(1, 1);
    grid_->setRowStretch(3, 1);
}

namespace {

// The layout that holds the widget as its own item: the parent's layout or
// one nested in it (the header's fields stand in cells of their own).
QLayout* HoldingLayout(QLayout* layout, const QWidget* widget)
{
    // indexOf sees direct items only, hence the descent into nested layouts. A null layout comes
    // back as null, which means not found.
    if (!layout || layout->indexOf(widget) >= 0)
        return layout;
    // An item that is a widget or a spacer has no layout, so the inner call returns null for it
    // and the search goes on.
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = HoldingLayout(layout->itemAt(i)->layout(), widget))
            return inner;
    return nullptr;
}

}  // namespace

// Has to run while the widget still stands in its old parent, since adding it to grid_ gives it a
// new one. A widget found in no layout is noted too, but with a null Layout, and RestoreAll passes
// over it.
void TZakupOpcjonalneFrame::Remember(QWidget* widget)
{
    QWidget* parent = widget->parentWidget();
    // Hidden on its own account, not because its window is not shown yet.
    Place place{.Widget = widget, .Layout = nullptr, .Hidden = parent && !widget->isVisibleTo(parent)};
    QLayout* layout = parent ? HoldingLayout(parent->layout(), widget) : nullptr;
    const int index = layout ? layout->indexOf(widget) : -1;
    if (index >= 0) {
        place.Layout = layout;
        place.Index = index;
        // The cell must be read before removeWidget, after which the index no longer refers to
        // this widget. Layouts other than grids keep just the index.
        if (auto* grid = qobject_cast<QGridLayout*>(layout))
            grid->getItemPosition(index, &place.Row, &place.Column, &place.RowSpan, &place.ColumnSpan);
        layout->removeWidget(widget);
    }
    places_.push_back(place);
}

void TZakupOpcjonalneFrame::RestoreAll()
{
    for (const Place& place : places_) {
        // Both are guarded pointers that turn null when the object is destroyed, so a header torn
        // down earlier is skipped.
        if (!place.Widget || !place.Layout)
            continue;
        grid_->removeWidget(place.Widget);
        // A grid takes the widget back in its old cell with its old spans, a box at the stored
        // index but no further than its present end.
        if (auto* grid = qobject_cast<QGridLayout*>(place.Layout.data()))
            grid->addWidget(place.Widget, place.Row, place.Column, place.RowSpan, place.ColumnSpan);
        else if (auto* box = qobject_cast<QBoxLayout*>(place.Layout.data()))
            box->insertWidget(std::min(place.Index, box->count()), place.Widget);
        else
            place.Layout->addWidget(place.Widget);
        // Changing the parent hides a widget in Qt, so its visibility is set again, as it was when
        // remembered.
        place.Widget->setVisible(!place.Hidden);
    }
    places_.clear();
}

void TZakupOpcjonalneFrame::ArrangeFields(TOgolneFrame& header)
{
    // isHidden tells whether the box itself was hidden, so this works before the window is on
    // screen, when isVisible would still be false.
    const bool shown = !isHidden();
    if (shown == movedIn_)
        return;
    movedIn_ = shown;
    if (!shown) {
        RestoreAll();
        return;
    }
    // The order gives the rows in the box; index 2, the due date, is treated apart below.
    const HeaderControl moved[] = {HeaderControl::kWaluta, HeaderControl::kSposobZaplaty, HeaderControl::kTermin};
    for (int n = 0; n < 3; ++n) {
        QLabel* label = header.Label(moved[n]);
        QWidget* field = header.Control(moved[n]);
        // A field that has no place in the header for the kind stays where
        // it is.
        if (!label || !field)
            continue;
        // Read before the moves, because afterwards the label is no longer a descendant of the
        // header.
        const bool labelShown = label->isVisibleTo(&header);
        Remember(label);
        // The field must be remembered last: its visibility is read below from places_.back().
        Remember(field);
        // Here the caption stands beside its field, as tall as its row.
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        grid_->addWidget(label, n, 0);
        grid_->addWidget(field, n, 1);
        label->setVisible(labelShown);
        // The due date shows exactly while its caption does.
        field->setVisible(n == 2 ? labelShown : !places_.back().Hidden);
    }
}

}  // namespace orv::trade::ui
