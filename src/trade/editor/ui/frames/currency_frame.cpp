/*
 * Edits a list of currencies and their rates for one chosen day. The list rows stand in the same
 * order as currencies_, and selected_ points at the item whose values the edit panel shows. Each
 * edit is written to that item at once, then the list and panel are redrawn from it; loading_ and
 * signal blockers keep the redrawing from being taken for user input. Before the selection moves,
 * a currency is added or the frame is accepted, ValidateSelected asks about an incomplete currency
 * and may hold the user there. While the focus is inside, the frame also takes over the window's
 * default button.
 */
#include "trade/editor/ui/frames/currency_frame.h"

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/forms/named_widget.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "trade/documents/document_currency.h"
#include "util/amounts/amounts.h"
#include "util/text/text_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QValidator>

#include <optional>

namespace orv::trade::ui {

using controls::Named;

using namespace orv::literals;
using controls::FromQString;
using controls::ToQString;

namespace {

// A currency code as it is typed: upper case, three characters at most.
class CodeValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The text is changed in place, so typing "eur" shows "EUR"; a fourth character is refused. An
    // empty code is acceptable here and is asked about later by ValidateSelected.
    State validate(QString& input, int& /*pos*/) const override
    {
        input = input.toUpper();
        return input.size() <= 3 ? Acceptable : Invalid;
    }
};

// Any kind other than buy and mid is the sell rate, the same fallback as in RateLabel, so the
// caption and the rate written agree.
void SetRate(model::TKursWaluty& record, int kind, Currency rate)
{
    switch (kind) {
    case model::kBuyRate: record.BuyRate = rate; break;
    case model::kMidRate: record.MidRate = rate; break;
    default: record.SellRate = rate; break;
    }
}

}  // namespace

std::string RateLabel(int rateKind)
{
    switch (rateKind) {
    case model::kBuyRate: return "Kurs zakupu:";
    case model::kMidRate: return "Kurs średni:"_w;
    default: return "Kurs sprzedaży:"_w;
    }
}

// Without a list in the setup currencies_ stays as it was made, and if nothing can be selected the
// edit panel is hidden. The selection must be settled before RefreshList, which marks its row and
// fills the panel.
TWalutaFrame::TWalutaFrame(CurrencyFrameSetup setup, QWidget* parent) : QGroupBox(parent), setup_(std::move(setup))
{
    setObjectName("WalutaFrame");
    setTitle(ToQString("Edycja walut"_w));
    if (setup_.Currencies)
        currencies_.Assign(*setup_.Currencies);
    currencies_.SortByCode();
    BuildFrame();
    // BuildFrame has already connected the date field, so without the counter setting the date
    // would redraw the list before a currency is selected.
    ++loading_;
    edData_->SetDate(setup_.Date);
    --loading_;
    // The currency asked for is only looked up, not added; when it is not found, the first one by
    // code is taken.
    selected_ = currencies_.FindOrAdd(setup_.SelectedCode, false);
    if (!selected_ && currencies_.Count() > 0)
        selected_ = currencies_.GetItem(0);
    RefreshList(false);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

// Needed when the frame is destroyed with the focus still inside, as FocusMoved then has no chance
// to give the default back.
TWalutaFrame::~TWalutaFrame()
{
    // The window keeps its own default button.
    if (ownDefault_ && windowDefault_)
        windowDefault_->setDefault(true);
}

// Signals are connected at the very end, so setting up the fields calls no handler while other
// widgets are still null.
void TWalutaFrame::BuildFrame()
{
    auto* layout = new QVBoxLayout(this);
    auto* dateRow = new QHBoxLayout;
    auto* lbData = new QLabel(ToQString("Pokaż kursy z dnia:"_w), this);
    edData_ = Named<controls::TMyDateTimePicker>(this, "edData");
    edData_->SetDateFormat(controls::TDTDateFormat::dfLong);
    lbData->setBuddy(edData_);
    dateRow->addWidget(lbData);
    dateRow->addWidget(edData_, 1);
    layout->addLayout(dateRow);

    auto* middle = new QHBoxLayout;
    lxWaluty_ = Named<QListWidget>(this, "lxWaluty");
    lxWaluty_->setMinimumSize(220, 90);
    middle->addWidget(lxWaluty_, 1);
    auto* buttons = new QVBoxLayout;
    btnDodaj_ = Named<QPushButton>(this, "btnDodaj");
    btnDodaj_->setText(ToQString("Dodaj walutę"_w));
    // In a dialog a push button becomes the default when focused, unless this is off; here
    // FocusMoved alone decides which button of the frame is the default.
    btnDodaj_->setAutoDefault(false);
    btnUsun_ = Named<QPushButton>(this, "btnUsun");
    btnUsun_->setText(ToQString("Usuń walutę"_w));
    btnUsun_->setAutoDefault(false);
    buttons->addWidget(btnDodaj_);
    buttons->addWidget(btnUsun_);
    buttons->addStretch();
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);

    pnlEdit_ = Named<QWidget>(this, "pnlEdit");
    auto* edit = new QGridLayout(pnlEdit_);
    edit->setContentsMargins(0, 0, 0, 0);
    cbKod_ = Named<controls::TMyComboBox>(pnlEdit_, "cbKod");
    cbKod_->setEditable(true);
    cbKod_->lineEdit()->setMaxLength(3);
    cbKod_->lineEdit()->setValidator(new CodeValidator(cbKod_));
    cbKod_->setMinimumWidth(80);
    edJednostka_ = Named<controls::TMyCalc>(pnlEdit_, "edJednostka");
    edKurs_ = Named<controls::TMyCalc>(pnlEdit_, "edKurs");
    edKurs_->SetDisplayFormat(RateDisplayFormat());
    // Four decimals, as in the list rows, which print the rate with "%.4n".
    edKurs_->SetDecimalPlaces(4);
    cxPobierz_ = Named<QCheckBox>(pnlEdit_, "cxPobierz");
    cxPobierz_->setText("Pobierz ten kurs z internetu");
    auto label = [this](const std::string& text, QWidget* buddy) {
        auto* caption = new QLabel(ToQString(text), pnlEdit_);
        caption->setBuddy(buddy);
        return caption;
    };
    lbKurs_ = label(RateLabel(setup_.RateKind), edKurs_);
    edit->addWidget(label("Kod:", cbKod_), 0, 0);
    edit->addWidget(cbKod_, 0, 1);
    edit->addWidget(label("Jednostka:", edJednostka_), 0, 2);
    edit->addWidget(edJednostka_, 0, 3);
    edit->addWidget(lbKurs_, 1, 0);
    edit->addWidget(edKurs_, 1, 1);
    edit->addWidget(cxPobierz_, 1, 2, 1, 2);
    edit->setColumnStretch(1, 1);
    edit->setColumnStretch(3, 1);
    layout->addWidget(pnlEdit_);

    btnPowrot_ = Named<QPushButton>(this, "btnPowrot");
    btnPowrot_->setText(ToQString("OK - powrót, pobierz kursy z internetu"_w));
    btnPowrot_->setAutoDefault(false);
    layout->addWidget(btnPowrot_);
    if (!setup_.RatesFetched) {
        cxPobierz_->setToolTip(ToQString(RateToTypeHint()));
        btnPowrot_->setToolTip(ToQString(RateToTypeHint()));
    }

    connect(btnDodaj_, &QPushButton::clicked, this, [this] { btnDodajClick(); });
    connect(btnUsun_, &QPushButton::clicked, this, [this] { btnUsunClick(); });
    connect(btnPowrot_, &QPushButton::clicked, this, [this] { btnPowrotClick(); });
    connect(lxWaluty_, &QListWidget::currentRowChanged, this, [this] { lxWalutyClick(); });
    connect(lxWaluty_, &QListWidget::itemDoubleClicked, this, [this] { Accept(); });
    // This signal also comes when the program sets the text, so ShowSelected has to raise
    // loading_. The textEdited signals below come from typing alone.
    connect(cbKod_, &QComboBox::editTextChanged, this, [this] { cbKodChange(); });
    connect(edJednostka_, &QLineEdit::textEdited, this, [this] { EditChange(); });
    connect(edKurs_, &QLineEdit::textEdited, this, [this] { EditChange(); });
    connect(cxPobierz_, &QCheckBox::toggled, this, [this] { EditChange(); });
    connect(edData_, &QDateTimeEdit::dateTimeChanged, this, [this] { edDataChange(); });
}

DateTime TWalutaFrame::Date() const { return util::DateOf(edData_->Date()); }

void TWalutaFrame::FocusList() { lxWaluty_->setFocus(); }

// The raised counter makes edDataChange return at once: changed() is not emitted, and the list and
// panel are not redrawn here.
void TWalutaFrame::SetDateQuietly(DateTime date)
{
    ++loading_;
    edData_->SetDate(date);
    --loading_;
}

// Rebuilds the rows for the shown day. With reread the selection is taken again from the list,
// which runs the validation; without it selected_ stays and its values are just shown.
void TWalutaFrame::RefreshList(bool reread)
{
    ++loading_;
    {
        // Both clear and setCurrentRow would report a new current row and could move selected_ in
        // the middle of the rebuild.
        const QSignalBlocker blocker(lxWaluty_);
        lxWaluty_->clear();
        const DateTime day = Date();
        // Stays -1, no current row, when selected_ is null or not in the list.
        int index = -1;
        for (int i = 0; i < currencies_.Count(); ++i) {
            model::TWaluta* currency = currencies_.GetItem(i);
            const model::TKursWaluty* record = currency->Rates.RateForDate(day);
            std::string line =
                currency->Code + "\t" + util::FormatNumberSpec("%.4n", record->GetRate(setup_.RateKind)) + " zł"_w;
            // The asterisk marks the rates whose cxPobierz box is ticked.
            if (record->Derived)
                line += '*';
            lxWaluty_->addItem(ToQString(line));
            if (currency == selected_)
                index = i;
        }
        lxWaluty_->setCurrentRow(index);
    }
    --loading_;
    // Comes after loading_ is lowered, since lxWalutyClick does nothing while it is raised.
    if (reread)
        lxWalutyClick();
    else
        ShowSelected();
}

void TWalutaFrame::lxWalutyClick()
{
    if (loading_ > 0)
        return;
    // Checks the currency being left, as selected_ still points at it. On a refusal the validation
    // has already moved the row back, so list and panel stay together.
    if (!ValidateSelected())
        return;
    const int index = lxWaluty_->currentRow();
    // Relies on row numbers being indexes into currencies_; no current row (-1) selects nothing.
    selected_ = index >= 0 && index < currencies_.Count() ? currencies_.GetItem(index) : nullptr;
    ShowSelected();
}

void TWalutaFrame::ShowSelected()
{
    pnlEdit_->setVisible(selected_ != nullptr);
    btnUsun_->setEnabled(selected_ != nullptr);
    if (!selected_)
        return;
    // Setting the code reaches EditChange through cbKodChange. Without the counter it would store
    // the fields not yet filled, giving this currency the unit and rate of the one shown before.
    ++loading_;
    const model::TKursWaluty* record = selected_->Rates.RateForDate(Date());
    cbKod_->setEditText(ToQString(selected_->Code));
    edJednostka_->SetDisplayFormat(",0.## " + selected_->Code);
    edJednostka_->SetValue(record->Multiplier);
    edKurs_->SetValue(record->GetRate(setup_.RateKind));
    cxPobierz_->setChecked(record->Derived);
    --loading_;
}

// The unit's suffix follows the code even during loading, when EditChange returns without storing
// anything.
void TWalutaFrame::cbKodChange()
{
    if (selected_)
        edJednostka_->SetDisplayFormat(",0.## " + NormalizeCurrencyCode(FromQString(cbKod_->currentText())));
    EditChange();
}

// Stores the whole panel, whichever field changed, in the selected currency and its record for the
// shown day; of the rates only the kind from the setup is written. The list is not sorted again,
// so the row does not jump while a code is being typed.
void TWalutaFrame::EditChange()
{
    if (loading_ > 0 || !selected_)
        return;
    selected_->Code = NormalizeCurrencyCode(FromQString(cbKod_->currentText()));
    model::TKursWaluty* record = selected_->Rates.RateForDate(Date());
    record->Multiplier = edJednostka_->Value();
    SetRate(*record, setup_.RateKind, edKurs_->Value());
    record->Derived = cxPobierz_->isChecked();
    RefreshList(false);
    emit changed();
}

// The other day has its own record, so the validation run by this redraw looks at the unit for the
// new date.
void TWalutaFrame::edDataChange()
{
    if (loading_ > 0)
        return;
    RefreshList(true);
    emit changed();
}

void TWalutaFrame::btnDodajClick()
{
    if (!ValidateSelected())
        return;
    auto currency = std::make_unique<model::TWaluta>();
    // The plain pointer is taken before the move, which leaves the unique_ptr null.
    selected_ = currency.get();
    currencies_.Add(std::move(currency));
    RefreshList(false);
    cbKod_->setFocus();
    emit changed();
}

// No validation here, so an unfinished currency can be removed without questions about its code or
// unit. Without a prompt service it is removed unasked.
void TWalutaFrame::btnUsunClick()
{
    if (!selected_)
        return;
    if (setup_.Prompts &&
        setup_.Prompts->Show("Czy na pewno chcesz usunąć walutę „"_w + selected_->Code + "”?"_w,
                             util::PromptKind::kQuestion, util::PromptButtons::kYesNo) != util::kPromptYes)
        return;
    currencies_.DeleteItem(selected_);
    // Must be cleared before the redraw, which would otherwise read the deleted item.
    selected_ = nullptr;
    RefreshList(false);
    emit changed();
}

// Returns true when the selection may be left: nothing is selected, nothing is missing, or the
// user chose to go on. Without a prompt service the answer is to go on.
bool TWalutaFrame::ValidateSelected()
{
    if (!selected_)
        return true;
    std::string messages;
    // The repetition check passes selected_ as the item to leave out, as it would otherwise find
    // itself. An empty code is reported just as missing.
    if (selected_->Code.empty())
        messages += "Nie podano kodu waluty. "_w;
    else if (currencies_.FindOrAdd(selected_->Code, false, selected_))
        messages += "Kod waluty powtarza się. "_w;
    // Only the shown day's record is checked, not the other dates.
    const bool zeroUnits = selected_->Rates.RateForDate(Date())->Multiplier == Currency();
    if (zeroUnits)
        messages += "Jednostka waluty wynosi zero. "_w;
    if (messages.empty())
        return true;
    // The list shows the currency asked about.
    const int index = lxWaluty_->currentRow();
    SelectInList(true);
    const bool goOn = !setup_.Prompts || setup_.Prompts->Show(messages + "\n\nCzy mimo wszystko chcesz kontynuować?"_w,
                                                              util::PromptKind::kQuestion,
                                                              util::PromptButtons::kYesNo) == util::kPromptYes;
    // The row the user was moving to is put back, because lxWalutyClick reads it right after this
    // returns.
    if (goOn) {
        const QSignalBlocker blocker(lxWaluty_);
        lxWaluty_->setCurrentRow(index);
        return true;
    }
    // The focus goes to the unit if a code is given, even a repeated one; otherwise to the code.
    if (zeroUnits && !selected_->Code.empty())
        edJednostka_->setFocus();
    else
        cbKod_->setFocus();
    return false;
}

// When quiet, the row moves without currentRowChanged, so the validation is not started again from
// within itself.
void TWalutaFrame::SelectInList(bool quietly)
{
    std::optional<QSignalBlocker> blocker;
    if (quietly)
        blocker.emplace(lxWaluty_);
    for (int i = 0; i < currencies_.Count(); ++i)
        if (currencies_.GetItem(i) == selected_)
            lxWaluty_->setCurrentRow(i);
}

void TWalutaFrame::Accept()
{
    if (ValidateSelected())
        emit accepted();
}

void TWalutaFrame::TakeCurrencies(const model::TWalutyLista& currencies)
{
    // The selection is carried over by its code, since the pointer refers to an item of the former
    // contents. If the new list lacks that code nothing is selected, and the redraw asks no
    // questions.
    const std::string code = selected_ ? selected_->Code : std::string();
    currencies_.Assign(currencies);
    currencies_.SortByCode();
    selected_ = code.empty() ? nullptr : currencies_.FindOrAdd(code, false);
    RefreshList(false);
}

// On entering the frame the window's default button is noted and btnDodaj takes its role, so Enter
// adds a currency; on leaving it is given back. A null widget, as when the application loses the
// focus, changes nothing.
void TWalutaFrame::FocusMoved(QWidget* now)
{
    QWidget* top = window();
    if (!top)
        return;
    const bool inside = now && isAncestorOf(now);
    if (inside && !ownDefault_) {
        // Cleared first, so that a window without a default button does not get back one noted on
        // an earlier visit.
        windowDefault_.clear();
        for (QPushButton* button : top->findChildren<QPushButton*>())
            if (button->isDefault() && button != btnDodaj_)
                windowDefault_ = button;
        btnDodaj_->setDefault(true);
        ownDefault_ = true;
    } else if (!inside && ownDefault_ && now) {
        btnDodaj_->setDefault(false);
        if (windowDefault_)
            windowDefault_->setDefault(true);
        ownDefault_ = false;
    }
}

}  // namespace orv::trade::ui
