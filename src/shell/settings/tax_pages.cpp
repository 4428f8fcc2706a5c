/*
 * Builds three detail pages for taxes, JPK_VAT and VAT rates. Options that map to one setting go
 * through rows_; the rest is wired by lambdas that outlive the constructors, so they share state
 * through shared pointers or captured copies. The starting numbers of the ledgers are written to
 * the settings at each change. The rates are edited in a RatesState instead: load_ fills it, the
 * button and field handlers change it, closeCheck_ judges it and save_ writes it back.
 */
#include "shell/settings/tax_pages.h"

#include "controls/buttons/fit_button.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_rows.h"
#include "controls/pickers/month_combo.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "shell/settings/option_rows.h"
#include "store/company_settings.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <optional>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::FromQString;
using controls::ToQString;
using model::SectionCode;

namespace {

// No ledger chosen.
constexpr int kNoLedger = -1;

// The rate page works on its own copy of the rates; the store takes them
// when the page closes.
struct RatesState {
    // The index in this list ties the page together: item i of the rate list is Rates[i], and item
    // i + 1 of the two default lists is the same rate.
    std::vector<VatRateSetting> Rates;
    // Set when the built-in rates were asked for: closeCheck_ then skips the name question and
    // save_ puts in its own defaults.
    bool Restore = false;
    // True while showRate() fills the name and value fields, so that their handlers do not take
    // this for an edit by the user.
    bool Filling = false;
};

}  // namespace

TaxesPage::TaxesPage(const DetailPageArgs& args) : DetailPage(args)
{
    rows_.AddCheck(this, layout_, {"cxSortuj", "&Pozycje w podatkach według daty"_w, {"inne", "sort-zesz", true}});
    rows_.AddCheck(this, layout_, {"cxPodatkiMiesiac", "&Automatyczny miesiąc"_w, {"inne", "przen-zesz", true}});
    rows_.AddNumber(this, layout_, {"edKsiegWstecz", "", "inne", "ksieg-wstecz", 0, 0, 99, "0 miesięcy"_w});
    rows_.AddNumber(this, layout_,
                    {"edOpoznieniePonad", "Opóź&nienie ponad:"_w, "inne", "ksieg-pomin-po", 1, 0, 99, "0 miesięcy"_w});
    rows_.AddChoice(this, layout_,
                    {"cbPomin",
                     "Po&miń:"_w,
                     "inne",
                     "ksieg-pomin",
                     4,
                     {"(Nie pomijaj)", "Całość"_w, "Wszystkie kwoty", "Kwoty Netto", "Kwoty VAT", "Kwoty Brutto"}});
    auto* prompt =
        new QLabel(ToQString("Chcę kontynuować podatki prowadzone wcześniej gdzieś indziej, dlatego zacznij od:"_w),
                   this);
    prompt->setObjectName("lbPoczatek");
    prompt->setWordWrap(true);
    controls::KeepTextRoom(prompt);
    layout_->addWidget(prompt);
    auto* ledger = new controls::TMyComboBox(this);
    ledger->setObjectName("cbDokument");
    layout_->addWidget(LabelledRow(this, "Do&kument:", ledger));
    // Runs parallel to the items of the ledger list, so the two must grow together. With only
    // cxKsiazka and cxVAT on, item 1 is the VAT sales register although it is third in the table
    // below.
    std::vector<SectionCode> ledgers;
    const std::pair<SectionCode, const char*> switches[] = {{SectionCode::kTaxBook, "cxKsiazka"},
                                                            {SectionCode::kLumpSumLedger, "cxLumpSum"},
                                                            {SectionCode::kVatSalesRegister, "cxVAT"},
                                                            {SectionCode::kVatPurchaseRegister, "cxVATZakupy"}};
    for (const auto& [code, name] : switches)
        if (Main(name)) {
            ledgers.push_back(code);
            ledger->AddItem(model::DocumentKindName(code, model::kSectionHeading));
        }
    auto* month = new controls::TMonthCombo(this);
    month->setObjectName("edMiesiac");
    // Just the year is used; the month and day are there because DecodeDate() fills all three.
    int year = 0;
    int unused = 0;
    int day = 0;
    util::DecodeDate(util::Now(), year, unused, day);
    util::TIntArr months;
    // Twelve years of first days of the month, 144 entries. In 2024 the list would run from
    // January 2014 to December 2025.
    for (int y = year - 10; y <= year + 1; ++y)
        for (int m = 1; m <= 12; ++m)
            months.push_back(static_cast<std::int32_t>(util::EncodeDate(y, m, 1)));
    month->SetMonths(months);
    // January of the current year lies inside the range built above, so the list has an entry for
    // it.
    month->SetDate(util::EncodeDate(year, 1, 1));
    layout_->addWidget(LabelledRow(this, "M&iesiąc:"_w, month));
    auto* number = new controls::TMyCalc(this);
    number->setObjectName("edPoczatkowaLp");
    number->SetDecimalPlaces(0);
    number->SetDisplayFormat("0");
    number->setMinimumWidth(110);
    layout_->addWidget(LabelledRow(this, "Po&czątkowa Lp."_w, number));
    // Names the setting for the chosen ledger and month, so each pair keeps its own starting
    // number. It is empty when no ledger is chosen, and callers must test for that. The ledgers
    // vector is captured by copy, so this lambda has to be made after the loop that fills it and
    // stays valid when the constructor ends.
    auto key = [ledger, ledgers, month]() -> std::string {
        const int index = ledger->ItemIndex();
        if (index < 0 || index >= static_cast<int>(ledgers.size()))
            return {};
        return "ZeroLp" + util::DateToYearMonthKey(month->GetDate()) +
               std::to_string(model::ToInt(ledgers[static_cast<size_t>(index)]));
    };
    // Raised by show while it sets the number, so that the handler of changed does not write back
    // a value that was only read. It is shared because both lambdas outlive this constructor.
    auto reading = std::make_shared<bool>(false);
    auto show = [this, key, number, reading] {
        const std::string k = key();
        *reading = true;
        // A pair without an entry reads as 0; without a ledger the field shows 0 and is disabled.
        number->SetValueInt(k.empty() ? 0 : env_.Settings.ReadInteger("inne", k, 0));
        number->setEnabled(!k.empty());
        *reading = false;
    };
    connect(ledger, qOverload<int>(&QComboBox::currentIndexChanged), this, show);
    connect(month, qOverload<int>(&QComboBox::currentIndexChanged), this, show);
    // Writing at each change means that a number typed for one month is stored before another
    // month or ledger is chosen, so the page needs no save_ for it. The value is limited to 0 to
    // 1000000, and the default passed is the same 0 that show reads for a missing entry.
    connect(number, &controls::TMyCalc::changed, this, [this, key, number, reading] {
        const std::string k = key();
        if (*reading || k.empty())
            return;
        env_.Settings.WriteIntegerDefault("inne", k, static_cast<int>(ClampedValue(number, 0, 1000000)), 0);
    });
    // The call of show() is needed besides setting the index: a combo box whose index does not
    // change sends no currentIndexChanged, and the number would stay unread.
    load_ = [ledger, show] {
        ledger->SetItemIndex(ledger->count() > 0 ? 0 : kNoLedger);
        show();
    };
}

JpkPage::JpkPage(const DetailPageArgs& args) : DetailPage(args)
{
    rows_.AddCheck(this, layout_, {"cxDrukujGTU", "&Drukuj GTU", store::DocumentSettings::kPrintGtu});
    rows_.AddCheck(this, layout_, {"cxWymagajGTU", "&Wymagaj GTU", store::DocumentSettings::kRemindGtu});
    auto* marks = new controls::TFitButton("Domyślne oznaczenia JPK_VAT"_w, this);
    marks->setObjectName("btnDefaultJpkProc");
    // Whether the button is on offer depends on the service being set; the text gives the reason
    // when it is not.
    OfferWhen(marks, static_cast<bool>(env_.Services.ChooseInvoiceMarks),
              "Domyślne oznaczenia JPK_VAT nie są jeszcze dostępne: program nie ma jeszcze części finansowej."_w);
    layout_->addWidget(marks);
    connect(marks, &QPushButton::clicked, this, [this] {
        // Tested again at the click, so an unset service is not called even if the button can be
        // pressed.
        if (env_.Services.ChooseInvoiceMarks)
            env_.Services.ChooseInvoiceMarks();
    });
}

namespace {

// The controls of the VAT rates page.
struct RatesControls {
    QCheckBox* noPkwiu = nullptr;
    QCheckBox* remind = nullptr;
    controls::TMyComboBox* rate = nullptr;
    controls::TFitButton* add = nullptr;
    controls::TFitButton* remove = nullptr;
    controls::TFitButton* original = nullptr;
    QLineEdit* name = nullptr;
    controls::TMyCalc* value = nullptr;
    // Both default lists begin with "(Brak)", so their indexes are one higher than those in the
    // rate list.
    controls::TMyComboBox* first = nullptr;
    controls::TMyComboBox* second = nullptr;
};

// Creates and lays out the controls but connects nothing; the RatesPage constructor does that. The
// widgets belong to their Qt parents, so the returned struct is just a set of pointers and may be
// dropped.
RatesControls MakeRatesControls(QWidget* page, QVBoxLayout* layout)
{
    RatesControls c;
    c.noPkwiu = new QCheckBox(ToQString("Stawki podstawowe &bez PKWiU"_w), page);
    c.noPkwiu->setObjectName("cxStawkaWylaczPKWiU");
    c.remind = new QCheckBox(ToQString("Przypominaj o brakującym PKWiU"_w), page);
    c.remind->setObjectName("cxPrzypPKWiU");
    layout->addWidget(c.noPkwiu);
    layout->addWidget(c.remind);
    c.rate = new controls::TMyComboBox(page);
    c.rate->setObjectName("cbStawka");
    auto* rateRow = new QWidget(page);
    auto* h = new QHBoxLayout(rateRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(LabelledRow(rateRow, "&Stawka:", c.rate), 1);
    c.add = new controls::TFitButton("&Dodaj", rateRow);
    c.add->setObjectName("btnStawkaDodaj");
    c.remove = new controls::TFitButton("&Usuń"_w, rateRow);
    c.remove->setObjectName("btnStawkaUsun");
    c.original = new controls::TFitButton("Or&yginalne", rateRow);
    c.original->setObjectName("btnStawkaOryginalne");
    for (QPushButton* button :
         {static_cast<QPushButton*>(c.add), static_cast<QPushButton*>(c.remove), static_cast<QPushButton*>(c.original)})
        h->addWidget(button, 0, Qt::AlignBottom);
    layout->addWidget(rateRow);
    c.name = new QLineEdit(page);
    c.name->setObjectName("cbStawkaNazwa");
    layout->addWidget(LabelledRow(page, "&Nazwa:", c.name));
    c.value = new controls::TMyCalc(page);
    c.value->setObjectName("edStawkaWartosc");
    c.value->SetDecimalPlaces(2);
    c.value->SetDisplayFormat(",0.00 %");
    c.value->setMinimumWidth(110);
    layout->addWidget(LabelledRow(page, "&Wartość:"_w, c.value));
    c.first = new controls::TMyComboBox(page);
    c.first->setObjectName("cbStawkaDomyslna");
    layout->addWidget(LabelledRow(page, "Stawka &podstawowa dla nowych pozycji:", c.first));
    c.second = new controls::TMyComboBox(page);
    c.second->setObjectName("cbStawkaDomyslna2");
    layout->addWidget(LabelledRow(page, "Dru&ga stawka podstawowa:", c.second));
    return c;
}

}  // namespace

RatesPage::RatesPage(const DetailPageArgs& args) : DetailPage(args)
{
    // The lambdas below hold this state jointly, which keeps it alive after the constructor
    // returns.
    auto state = std::make_shared<RatesState>();
    const RatesControls made = MakeRatesControls(this, layout_);
    auto* noPkwiu = made.noPkwiu;
    auto* remind = made.remind;
    auto* rate = made.rate;
    auto* add = made.add;
    auto* remove = made.remove;
    auto* original = made.original;
    auto* name = made.name;
    auto* value = made.value;
    auto* first = made.first;
    auto* second = made.second;
    // Enter in the rate list adds a rate.
    enterDefault_ = {.Field = rate, .Button = [add] { return add; }};

    // Rebuilds both default lists from the working copy. The selection is kept by index and not by
    // name, so a rate being renamed stays chosen while its text changes. A list with nothing
    // selected has index -1, which the clamp turns into 0, "(Brak)".
    auto fillDefaults = [state, first, second] {
        for (controls::TMyComboBox* combo : {first, second}) {
            const int at = combo->ItemIndex();
            const QSignalBlocker block(combo);
            combo->clear();
            combo->AddItem("(Brak)");
            for (const VatRateSetting& r : state->Rates)
                combo->AddItem(r.Name);
            combo->SetItemIndex(std::clamp(at, 0, combo->count() - 1));
        }
    };
    // Copies the selected rate into the name and value fields. Without a selection they are
    // emptied and disabled, and unique relies on this: a disabled name field means there is no
    // name to judge.
    auto showRate = [state, rate, name, value] {
        const int at = rate->ItemIndex();
        const bool selected = at >= 0 && at < static_cast<int>(state->Rates.size());
        state->Filling = true;
        name->setText(selected ? ToQString(state->Rates[static_cast<size_t>(at)].Name) : QString());
        value->SetFloatValue(selected ? state->Rates[static_cast<size_t>(at)].Percent : 0);
        name->setEnabled(selected);
        value->setEnabled(selected);
        state->Filling = false;
    };
    auto fillRates = [state, rate, showRate](int select) {
        {
            // Without the blocker, clearing and refilling the list would run showRate on
            // half-built contents. It is therefore called once, after the block has ended.
            const QSignalBlocker block(rate);
            rate->clear();
            for (const VatRateSetting& r : state->Rates)
                rate->AddItem(r.Name);
            // An empty list needs its own case, since std::clamp must not get an upper bound below
            // the lower one. After the last of three rates is removed, select is 2 and the clamp
            // gives 1, the new last rate.
            rate->SetItemIndex(state->Rates.empty() ? -1
                                                    : std::clamp(select, 0, static_cast<int>(state->Rates.size()) - 1));
        }
        showRate();
    };
    // Returns true when the caller may go on: no rate is selected, its name is unique, or the user
    // accepts the name anyway. Adding a rate and closing the page both ask it.
    auto unique = [this, state, rate, name] {
        const int at = rate->ItemIndex();
        if (!name->isEnabled() || HasUniqueName(state->Rates, at))
            return true;
        return host_.ConfirmAnyway("Nie podano unikalnej nazwy stawki.");
    };
    connect(rate, qOverload<int>(&QComboBox::currentIndexChanged), this, showRate);
    // QLineEdit sends textEdited for typing but not for setText(), so showing another rate does
    // not come through here.
    connect(name, &QLineEdit::textEdited, this, [state, rate, value, fillDefaults](const QString& text) {
        const int at = rate->ItemIndex();
        if (state->Filling || at < 0 || at >= static_cast<int>(state->Rates.size()))
            return;
        VatRateSetting& r = state->Rates[static_cast<size_t>(at)];
        r.Name = FromQString(text);
        // Changing the item in place keeps the selection, which refilling the list would have to
        // restore at each keystroke.
        rate->setItemText(at, text);
        // A name that contains a readable percentage sets the value too; any other name leaves the
        // percentage as it was.
        if (const std::optional<double> percent = TryPercentOfName(r.Name)) {
            r.Percent = *percent;
            value->SetFloatValue(*percent);
        }
        fillDefaults();
    });
    // The stored percentage is limited to 0 to 99.99, so an entry of 150 is kept as 99.99.
    connect(value, &controls::TMyCalc::changed, value, [state, rate, value] {
        const int at = rate->ItemIndex();
        if (!state->Filling && at >= 0 && at < static_cast<int>(state->Rates.size()))
            state->Rates[static_cast<size_t>(at)].Percent =
                std::clamp(static_cast<double>(value->FloatValue()), 0.0, 99.99);
    });
    // The current name is settled first, because adding moves the selection away from it. With two
    // rates the new one gets index 2 and is selected. Filling the fields has to come before
    // setFocus(), since the name field is disabled while the list is empty and a disabled field
    // cannot take the focus.
    connect(add, &QPushButton::clicked, this, [state, unique, fillRates, fillDefaults, name] {
        if (!unique())
            return;
        state->Rates.push_back({});
        fillRates(static_cast<int>(state->Rates.size()) - 1);
        fillDefaults();
        name->setFocus();
    });
    // The name is not checked here, so a rate with a repeated name can be removed without a
    // question about it. The same index is selected afterwards, which is the rate that moved up
    // into the gap.
    connect(remove, &QPushButton::clicked, this, [this, state, rate, fillRates, fillDefaults] {
        const int at = rate->ItemIndex();
        if (at < 0 || at >= static_cast<int>(state->Rates.size()))
            return;
        if (env_.Prompts.Show("Czy na pewno chcesz usunąć wybraną stawkę?"_w, util::PromptKind::kQuestion,
                              util::PromptButtons::kYesNo) != util::kPromptYes)
            return;
        state->Rates.erase(state->Rates.begin() + at);
        fillRates(at);
        fillDefaults();
    });
    // After a yes, the emptied list and the flag have to be in place before Accept(), because
    // closeCheck_ and save_ read them.
    connect(original, &QPushButton::clicked, this, [this, state] {
        if (env_.Prompts.Show("Czy na pewno chcesz przywrócić oryginalne stawki?"_w, util::PromptKind::kQuestion,
                              util::PromptButtons::kYesNo) != util::kPromptYes)
            return;
        state->Rates.clear();
        state->Restore = true;
        host_.Accept();
    });
    load_ = [this, state, noPkwiu, remind, first, second, fillRates, fillDefaults] {
        noPkwiu->setChecked(store::CompanySettings(env_.Settings).Tax().SkipPkwiuForDefaultVat());
        remind->setChecked(store::CompanySettings(env_.Settings).Tax().RemindPkwiu());
        // With own symbols in use both PKWiU boxes are greyed out, but they keep their ticks and
        // save_ still writes them.
        const bool ownSymbol = store::CompanySettings(env_.Settings).Tax().OwnSymbol();
        noPkwiu->setEnabled(!ownSymbol);
        remind->setEnabled(!ownSymbol);
        state->Rates = ReadVatRates(env_.Settings, env_.BuiltInVatRates);
        // The lists must be filled before the defaults are selected further down, as an index can
        // be set only on existing items.
        fillRates(0);
        fillDefaults();
        // Turns a stored name into an index of the default lists. With the rates "23 %" and "8 %",
        // the name "8 %" is found at 1 and gives 2; a name not in the list gives 0, "(Brak)".
        auto indexOf = [state](const std::string& name) {
            for (size_t i = 0; i < state->Rates.size(); ++i)
                if (state->Rates[i].Name == name)
                    return static_cast<int>(i) + 1;
            return 0;
        };
        first->SetItemIndex(indexOf(store::CompanySettings(env_.Settings).Tax().DefaultVat()));
        second->SetItemIndex(indexOf(store::CompanySettings(env_.Settings).Tax().DefaultVat2()));
    };
    // The order matters: after "Oryginalne" the list is empty while the fields still show the old
    // selection, so unique() must not be asked.
    closeCheck_ = [state, unique] { return state->Restore || unique(); };
    // Writes the boxes, the two default rates by name and then the rates themselves. The names
    // come from the working copy, so a default rate renamed on this page is stored under its new
    // name.
    save_ = [this, state, noPkwiu, remind, first, second] {
        // The reverse of indexOf in load_: item 2 gives rate 1, and "(Brak)" gives -1 and so an
        // empty name. The bounds test also covers a restore, when the lists still hold items but
        // Rates is empty.
        auto chosen = [state](const controls::TMyComboBox* combo) -> std::string {
            const int at = combo->ItemIndex() - 1;
            return at >= 0 && at < static_cast<int>(state->Rates.size()) ? state->Rates[static_cast<size_t>(at)].Name
                                                                         : std::string();
        };
        store::Write(env_.Settings, store::TaxSettings::kSkipPkwiuForDefaultVat,
                     state->Restore || noPkwiu->isChecked());
        store::Write(env_.Settings, store::TaxSettings::kRemindPkwiu, remind->isChecked());
        // On a restore chosen() finds nothing, so the main rate becomes "23 %" and the second
        // stays empty. Otherwise an empty name is the user's own "(Brak)" and is stored as such.
        std::string main = chosen(first);
        if (main.empty() && state->Restore)
            main = "23 %";
        store::Write(env_.Settings, store::TaxSettings::kDefaultVat, main);
        store::Write(env_.Settings, store::TaxSettings::kDefaultVat2, chosen(second));
        WriteVatRates(env_.Settings, state->Rates);
    };
}

}  // namespace orv::shell
