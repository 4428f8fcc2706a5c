#include "shell/settings/settings_ex_dialog.h"

#include "app/settings/printed_titles.h"
#include "controls/buttons/fit_button.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/forms/my_dialogs.h"
#include "controls/labels/desc_header.h"
#include "controls/labels/desc_rows.h"
#include "controls/pickers/month_combo.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "model/organizer/own_fields.h"
#include "platform/win1250.h"
#include "shell/settings/numbering_page.h"
#include "shell/settings/option_rows.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::FromQString;
using controls::TDescCheck;
using controls::ToQString;
using model::SectionCode;

namespace {

const std::array<const char*, 16> kBuiltPages = {"Podatki",   "Dokument", "Towar", "Symbol", "Zadanie", "Zlecenie",
                                                 "Pracownik", "Projekt",  "Firma", "Lunexa", "JPK_VAT", "Numeracja",
                                                 "Siec",      "Stawki",   "Moje",  "Titles"};

// No ledger chosen.
constexpr int kNoLedger = -1;

}  // namespace

bool IsDetailPageBuilt(const std::string& page)
{
    return std::find(kBuiltPages.begin(), kBuiltPages.end(), page) != kBuiltPages.end();
}

TKonfiguracjaExForm::TKonfiguracjaExForm(SettingsEnvironment& env, DetailPageContext context, QWidget* parent)
    : controls::TMyForm(parent), env_(env), context_(std::move(context)),
      rows_(std::make_unique<OptionRows>(env.Settings))
{
    setObjectName("KonfiguracjaExForm");
    setWindowTitle(ToQString(context_.Caption));
    SetHelpContext(context_.HelpContext);
    auto* main = new QVBoxLayout(this);
    // A child of the dialog while it is built (its rows find each other),
    // then of its scroll area.
    auto* page = new QWidget(this);
    page->setObjectName(ToQString(context_.Page));
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(6);
    const std::string& name = context_.Page;
    if (name == "Podatki")
        BuildTaxes(page, layout);
    else if (name == "Dokument")
        BuildDocument(page, layout);
    else if (name == "Towar")
        BuildGoods(page, layout);
    else if (name == "Symbol")
        BuildSymbol(page, layout);
    else if (name == "Zadanie" || name == "Zlecenie" || name == "Pracownik" || name == "Projekt")
        BuildCardDetails(page, layout);
    else if (name == "Firma")
        BuildCompany(page, layout);
    else if (name == "Lunexa")
        BuildLunexa(page, layout);
    else if (name == "JPK_VAT")
        BuildJpk(page, layout);
    else if (name == "Siec")
        BuildNetwork(page, layout);
    else if (name == "Stawki")
        BuildRates(page, layout);
    else if (name == "Moje")
        BuildOwnFields(page, layout);
    else if (name == "Titles")
        BuildTitles(page, layout);
    else if (name == "Numeracja") {
        numbering_ = new NumberingPage(env_, context_.Main.GoTo, *rows_, page);
        layout->addWidget(numbering_);
    }
    layout->addStretch(1);
    // A tall page scrolls: the window stays on the screen with its buttons.
    main->addWidget(ScrollingPage(page, this), 1);

    auto* buttons = new QHBoxLayout();
    main->addLayout(buttons);
    auto* help = new controls::TFitButton("Pomoc", this);
    help->setObjectName("btnPomoc");
    help->setVisible(context_.HelpContext != 0);
    ok_ = new controls::TFitButton("&OK - zapisz i zamknij", this);
    ok_->setObjectName("btnOk");
    ok_->setDefault(true);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    if (focusDefault_.Field)
        focusFollower_ =
            connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FollowFocus(now); });
    LoadPage();
}

void TKonfiguracjaExForm::FollowFocus(QWidget* focus)
{
    QWidget* field = focusDefault_.Field;
    if (!ok_)
        return;
    const bool inField = focus && field && (focus == field || field->isAncestorOf(focus));
    if (!inField && !inField_)
        return;
    inField_ = inField;
    QPushButton* wanted = inField ? focusDefault_.Button() : ok_;
    if (fieldDefault_ && fieldDefault_ != wanted)
        fieldDefault_->setDefault(false);
    fieldDefault_ = wanted;
    if (wanted)
        wanted->setDefault(true);
    else
        ok_->setDefault(false);
}

TKonfiguracjaExForm::~TKonfiguracjaExForm()
{
    // The fields die after this body, each taking its focus along.
    disconnect(focusFollower_);
}

void TKonfiguracjaExForm::LoadPage()
{
    rows_->Load();
    if (loadExtra_)
        loadExtra_();
    if (numbering_)
        numbering_->Loaded();
}

void TKonfiguracjaExForm::SavePage()
{
    rows_->Save();
    if (saveExtra_)
        saveExtra_();
    if (numbering_)
        numbering_->Leave();
}

bool TKonfiguracjaExForm::ConfirmAnyway(const std::string& text)
{
    return env_.Prompts.Show(text + "\n\nCzy mimo wszystko chcesz kontynuować?"_w, PromptKind::kWarning,
                             PromptButtons::kYesNo) == kPromptYes;
}

void TKonfiguracjaExForm::done(int result)
{
    if (!saved_) {
        if (closeCheck_ && !closeCheck_())
            return;
        saved_ = true;
        SavePage();
    }
    controls::TMyForm::done(result);
}

void TKonfiguracjaExForm::BuildTaxes(QWidget* page, QVBoxLayout* layout)
{
    rows_->AddCheck(page, layout, {"cxSortuj", "&Pozycje w podatkach według daty"_w, {"inne", "sort-zesz", true}});
    rows_->AddCheck(page, layout, {"cxPodatkiMiesiac", "&Automatyczny miesiąc"_w, {"inne", "przen-zesz", true}});
    rows_->AddNumber(page, layout, {"edKsiegWstecz", "", "inne", "ksieg-wstecz", 0, 0, 99, "0 miesięcy"_w});
    rows_->AddNumber(page, layout,
                     {"edOpoznieniePonad", "Opóź&nienie ponad:"_w, "inne", "ksieg-pomin-po", 1, 0, 99, "0 miesięcy"_w});
    rows_->AddChoice(page, layout,
                     {"cbPomin",
                      "Po&miń:"_w,
                      "inne",
                      "ksieg-pomin",
                      4,
                      {"(Nie pomijaj)", "Całość"_w, "Wszystkie kwoty", "Kwoty Netto", "Kwoty VAT", "Kwoty Brutto"}});
    auto* prompt =
        new QLabel(ToQString("Chcę kontynuować podatki prowadzone wcześniej gdzieś indziej, dlatego zacznij od:"_w),
                   page);
    prompt->setObjectName("lbPoczatek");
    prompt->setWordWrap(true);
    controls::KeepTextRoom(prompt);
    layout->addWidget(prompt);
    auto* ledger = new controls::TMyComboBox(page);
    ledger->setObjectName("cbDokument");
    layout->addWidget(LabelledRow(page, "Do&kument:", ledger));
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
    auto* month = new controls::TMonthCombo(page);
    month->setObjectName("edMiesiac");
    int year = 0;
    int unused = 0;
    int day = 0;
    util::DecodeDate(util::Now(), year, unused, day);
    util::TIntArr months;
    for (int y = year - 10; y <= year + 1; ++y)
        for (int m = 1; m <= 12; ++m)
            months.push_back(static_cast<std::int32_t>(util::EncodeDate(y, m, 1)));
    month->SetMonths(months);
    month->SetDate(util::EncodeDate(year, 1, 1));
    layout->addWidget(LabelledRow(page, "M&iesiąc:"_w, month));
    auto* number = new controls::TMyCalc(page);
    number->setObjectName("edPoczatkowaLp");
    number->SetDecimalPlaces(0);
    number->SetDisplayFormat("0");
    number->setMinimumWidth(110);
    layout->addWidget(LabelledRow(page, "Po&czątkowa Lp."_w, number));
    auto key = [ledger, ledgers, month]() -> std::string {
        const int index = ledger->ItemIndex();
        if (index < 0 || index >= static_cast<int>(ledgers.size()))
            return {};
        return "ZeroLp" + util::DateToYearMonthKey(month->GetDate()) +
               std::to_string(model::ToInt(ledgers[static_cast<size_t>(index)]));
    };
    auto reading = std::make_shared<bool>(false);
    auto show = [this, key, number, reading] {
        const std::string k = key();
        *reading = true;
        number->SetValueInt(k.empty() ? 0 : env_.Settings.ReadInteger("inne", k, 0));
        number->setEnabled(!k.empty());
        *reading = false;
    };
    connect(ledger, qOverload<int>(&QComboBox::currentIndexChanged), this, show);
    connect(month, qOverload<int>(&QComboBox::currentIndexChanged), this, show);
    connect(number, &controls::TMyCalc::changed, this, [this, key, number, reading] {
        const std::string k = key();
        if (*reading || k.empty())
            return;
        env_.Settings.WriteIntegerDefault("inne", k, static_cast<int>(ClampedValue(number, 0, 1000000)), 0);
    });
    loadExtra_ = [ledger, show] {
        ledger->SetItemIndex(ledger->count() > 0 ? 0 : kNoLedger);
        show();
    };
}

void TKonfiguracjaExForm::BuildDocument(QWidget* page, QVBoxLayout* layout)
{
    const bool notes = On(SectionCode::kDeliveryNote);
    const bool orders = On(SectionCode::kOrder);
    auto* notesHeader = new controls::TDescHeader(page);
    notesHeader->setObjectName("lbDowod");
    LeaveInkRoom(notesHeader);
    notesHeader->SetCaption("Dowody dostawy");
    notesHeader->setVisible(notes);
    notesHeader->setMinimumWidth(500);
    layout->addWidget(notesHeader);
    const CheckRow noteRows[] = {
        {"cxDowNaleznosc", "&Należność"_w, {"inne", "nal-dow", Module(4) && Module(2)}, notes},
        {"cxWlasnyTytul", "&Własny tytuł"_w, {"inne", "tyt-dow", true}, notes},
        {"cxDrukujCeny", "Wybór drukowania &cen"_w, {"inne", "drucen-dow", true}, notes},
        {"cxDowMojeUwagi", "&Moje uwagi", {"inne", "mojeuwag-dow", Module(4)}, notes},
        {"cxDowPotrzebna", "&Potrzebna faktura", {"inne", "PotrzFakt-dow", Module(4)}, notes},
        {"cxDowWypelniajFakture", "Wypełniaj jak &fakturę"_w, {"inne", "polafakt-dow", Module(4)}, notes},
        {"cxDowKierowcy", "&Kierowcy", {"inne", "Kier-dow", false}, notes},
        {"cxDowGodzina", "&Godzina dostawy", {"inne", "godz-dow", false}, notes},
    };
    for (const CheckRow& row : noteRows)
        rows_->AddCheck(page, layout, row);
    auto* from =
        rows_->AddNumber(page, layout,
                         {"edGodzinaOd", "God&zina dostawy od:", "inne", "godz-dow-b", 0, 0, 23, "0", false, notes});
    auto* to =
        rows_->AddNumber(page, layout, {"edGodzinaDo", "&Do:", "inne", "godz-dow-e", 23, 0, 23, "0", false, notes});
    auto* hourCheck = findChild<TDescCheck*>("cxDowGodzina");
    auto hours = [from, to, hourCheck, notes] {
        from->parentWidget()->setVisible(notes && hourCheck->GetChecked());
        to->parentWidget()->setVisible(notes && hourCheck->GetChecked());
    };
    connect(hourCheck, &TDescCheck::Clicked, this, [this, hours] {
        hours();
        adjustSize();
    });
    auto* ordersHeader = new controls::TDescHeader(page);
    ordersHeader->setObjectName("lbZamowienie");
    LeaveInkRoom(ordersHeader);
    ordersHeader->SetCaption("Zamówienia"_w);
    ordersHeader->setVisible(orders);
    ordersHeader->setMinimumWidth(500);
    layout->addWidget(ordersHeader);
    const bool anyLedger = Main("cxKsiazka") || Main("cxLumpSum") || Main("cxVAT") || Main("cxVATZakupy");
    const CheckRow orderRows[] = {
        {"cxZamNoweZaplacone", "Now&e jako zapłacone"_w, {"inne", "nowezaplzam", true}, orders},
        {"cxUwagiPozycji", "Uwagi pozyc&ji", {"inne", "pozuwagi-zam", true}, orders},
        {"cxPozycjeDruk", "Osobne nazw&y pozycji", {"inne", "pozjako-zam", true}, orders},
        {"cxAktualizujFaktura",
         "&Aktualizuj przy fakturze",
         {"inne", "zam-aktu-po-fakt", false},
         orders && (anyLedger || Main("cxZamRR"))},
        {"cxPricesOnOrders", "D&rukuj ceny", {"inne", "priceorder", false}, orders},
    };
    for (const CheckRow& row : orderRows)
        rows_->AddCheck(page, layout, row);
    loadExtra_ = hours;
}

void TKonfiguracjaExForm::EditNameList(const char* key, const std::string& caption, const std::string& plural,
                                       const std::string& singular)
{
    util::TStringList lines = util::SplitToList(env_.Settings.ReadString("towary", key, {}), '\x95');
    controls::TMyDialogs dialogs;
    const std::string prompt = "Podaj nazwy "_w + plural +
                               ". Jeżeli podasz tylko jedną nazwę, nie będzie widoczny wybór "_w + singular +
                               " spośród wielu."_w;
    if (dialogs.EditList(caption, prompt, lines))
        env_.Settings.WriteString("towary", key, util::JoinStrings(lines, '\x95'));
}

void TKonfiguracjaExForm::BuildGoods(QWidget* page, QVBoxLayout* layout)
{
    const bool folders = Main("cxTowFoldery");
    const bool deliveries = context_.Main.Enabled("cxDostawy") && Main("cxDostawy");
    const bool stock = Main("cxMagazyn");
    const CheckRow checks[] = {
        {"cxPomijajZera", "&Pomijaj zera po przecinku", {"towary", "ilcal", false}, Main("cxTrzyMiejsca")},
        {"cxWymagajCeny", "&Wymagaj ceny zakupu", {"towary", "wymagcenzak", false}},
        {"cxTrybUzupelniania", "&Tryb uzupełniania magazynu"_w, {"towary", "qdodaj", false}, stock},
        {"cxDrukujU", "&Drukuj „U/” przed usługą"_w, {"towary", "dodaju", false}, stock},
        {"cxObliczZakup", "O&blicz cenę zakupu"_w, {"towary", "sprzzmzak", false}},
        {"cxUzupelniajNazwe", "&Uzupełniaj nazwę"_w, {"towary", "uzup-nazwe", true}},
        {"cxUzupelniajStawki",
         "Uzupełniaj stawkę &VAT"_w,
         {"towary", "uzup-vat", true},
         !env_.Settings.ReadBool("inne", "symb-wlasny", false)},
        {"cxFolderyWEdycji", "&Foldery w edycji dokumentu", {"towary", "dokfold", true}, folders},
        {"cxFolderyWszystkie", "&Zaczynaj od folderu Wszystkie", {"towary", "dokfoldwsz", false}, folders},
        {"cxTowTrWithChildren", "Tow&ary podfolderów"_w, {"towary", "children", false}, folders},
        {"cxPoziomyFolderow",
         "Foldery towarów w Poz&iomie cen"_w,
         {"towary", "foldpoz", false},
         folders && Main("cxPoziomy")},
        {"cxDokladnyZakup", "Do&kładna cena zakupu"_w, {"towary", "doklzak", false}, deliveries},
        {"cxSellOldestSupply", "Sprzedawaj dostawę na&jstarszą"_w, {"towary", "sell-oldest", false}, deliveries},
        {"cxDolicz", "&Nie doliczaj", {"towary", "dolicz", false}},
    };
    for (const CheckRow& row : checks)
        rows_->AddCheck(page, layout, row);
    auto* inEditor = findChild<TDescCheck*>("cxFolderyWEdycji");
    auto* all = findChild<TDescCheck*>("cxFolderyWszystkie");
    auto follow = [inEditor, all] { all->setEnabled(inEditor->GetChecked()); };
    connect(inEditor, &TDescCheck::Clicked, this, follow);
    loadExtra_ = follow;
    auto* row = new QWidget(page);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* warehouses = new controls::TFitButton("Wiele &Magazynów"_w, row);
    warehouses->setObjectName("btnMagazynow");
    warehouses->setVisible(stock);
    auto* prices = new controls::TFitButton("Wiele &Cen", row);
    prices->setObjectName("btnCen");
    h->addWidget(warehouses);
    h->addWidget(prices);
    h->addStretch(1);
    layout->addWidget(row);
    connect(warehouses, &QPushButton::clicked, this,
            [this] { EditNameList("magazynow", "Wiele Magazynów"_w, "magazynów"_w, "magazynu"); });
    connect(prices, &QPushButton::clicked, this, [this] { EditNameList("cen", "Wiele Cen", "cen", "ceny"); });
}

void TKonfiguracjaExForm::BuildSymbol(QWidget* page, QVBoxLayout* layout)
{
    auto* own = rows_->AddCheck(page, layout, {"cxSymbol", "&Własny symbol:"_w, {"inne", "symb-wlasny", false}});
    rows_->AddText(page, layout, {"cbSymbol", "", "inne", "symb-naz", ""});
    auto* format =
        rows_->AddText(page, layout, {"cbSymbolFormat", "&Możesz określić format:"_w, "inne", "symb-form", ""});
    auto follow = [own, format] { format->setEnabled(own->GetChecked()); };
    connect(own, &TDescCheck::Clicked, this, follow);
    loadExtra_ = follow;
}

void TKonfiguracjaExForm::BuildCardDetails(QWidget* page, QVBoxLayout* layout)
{
    struct Detail {
        int Number;
        const char* Name;
        std::string Caption;
        bool Default;
        bool Shown;
    };
    const std::string& name = context_.Page;
    const bool orders = context_.OrdersVariant;
    std::string prefix;
    std::vector<Detail> details;
    if (name == "Zadanie") {
        prefix = orders ? "zlecenie-" : "zadanie-";
        details = {{2, "cxZUwagi", "&Uwagi", true, true},
                   {3, "cxZZalaczniki", "&Załączniki"_w, !orders, true},
                   {9, "cxZPowtarzanie", "&Powtarzanie", true, !orders},
                   {10, "cxZUczestnicy", "U&czestnicy", false, true},
                   {11, "cxZPrezenty", "P&rezenty", false, true},
                   {13, "cxZKomentarz", "&Komentarz", true, true}};
    } else if (name == "Zlecenie") {
        prefix = "zlecenie-";
        details = {{4, "cxZlecProjekty", "&Projekty", true, true},
                   {5, "cxZlecUmowy", "&Umowa", true, true},
                   {6, "cxZlecZamowienia", "&Zamówienia"_w, true, true},
                   {7, "cxZlecDowody", "&Dowody", true, true},
                   {8, "cxZlecSprzedaz", "&Sprzedaż"_w, true, true}};
    } else if (name == "Pracownik") {
        prefix = "pracownik-";
        details = {{1, "cxPracUwagi", "&Uwagi", true, true},
                   {3, "cxPracKorespondencja", "&Korespondencja", true, true}};
    } else {
        prefix = "proj-";
        details = {{1, "cxProjEtapy", "&Etapy", true, true},
                   {2, "cxProjDokument", "&Dokument", true, true},
                   {3, "cxProjUczestnicy", "U&czestnicy", true, true},
                   {5, "cxProjUwagi", "&Uwagi", true, true},
                   {6, "cxProjKoniec", "&Koniec", true, true}};
    }
    for (const Detail& d : details)
        rows_->AddCheck(page, layout,
                        {d.Name, d.Caption, {"firmy", prefix + std::to_string(d.Number), d.Default}, d.Shown});
}

void TKonfiguracjaExForm::BuildCompany(QWidget* page, QVBoxLayout* layout)
{
    const CheckRow checks[] = {
        {"cxProjekty", "&Projekty", {"firmy", "156", true}, Module(9)},
        {"cxPowiazania", "Po&wiązania"_w, {"firmy", "157", true}, Module(9)},
        {"cxZadaniaZDokumentow", "&Zadania dokumentów"_w, {"firmy", "zadanzdok", true}, Main("cxZadania")},
        {"cxNieWymKodu", "&Nie wymagaj kodu", {"firmy", "niewymkod", false}},
        {"cxWysylkaNIP", "&Wysyłka obok NIP"_w, {"firmy", "wysylkanip", false}, !Main("cxCeny")},
    };
    for (const CheckRow& row : checks)
        rows_->AddCheck(page, layout, row);
    rows_->AddText(page, layout,
                   {"cbId",
                    "&Identyfikator nowych firm:",
                    "firmy",
                    "nowaid",
                    "Nazwa; Ulica",
                    {"Nazwa; Ulica", "Miasto; Nazwa", "Kod; Nazwa", "NIP", "Nazwa"}});
    // The internet-calendar exchange is switched by the calendar part of
    // the program; the switch shows here once it is built.
}

void TKonfiguracjaExForm::BuildLunexa(QWidget* page, QVBoxLayout* layout)
{
    // The marketplace client of the online part reads these keys and the
    // password (through LunexaPassword).
    auto* address = rows_->AddText(page, layout, {"cbAdresSklepu", "&Adres sklepu:", "lunexa", "adres", ""});
    auto* password = new QLineEdit(page);
    password->setObjectName("edHasloAdministracyjne");
    password->setEchoMode(QLineEdit::Password);
    password->setMinimumWidth(240);
    layout->addWidget(LabelledRow(page, "&Hasło administracyjne:"_w, password));
    password->setMinimumHeight(address->sizeHint().height());
    auto* label = new QLabel(ToQString("&Synchronizuj przy:"), page);
    label->setObjectName("lbSynchronizujPrzy");
    controls::KeepTextRoom(label);
    layout->addWidget(label);
    auto* when = new QListWidget(page);
    when->setObjectName("lxSynchronizujPrzy");
    label->setBuddy(when);
    for (const char* item : {"Uruchomieniu programu", "Zamknięciu programu"}) {
        auto* row = new QListWidgetItem(ToQString(platform::Utf8ToWin1250(item)), when);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    }
    when->setMaximumHeight(when->sizeHintForRow(0) * 2 + 2 * when->frameWidth() + 4);
    layout->addWidget(when);
    auto* kind = new controls::TMyComboBox(page);
    kind->setObjectName("cbNoweZamowieniaJako");
    kind->AddItem(model::DocumentKindName(SectionCode::kDeliveryNote, model::kNominative));
    layout->addWidget(LabelledRow(page, "&Nowe zamówienia jako:"_w, kind));
    auto secret = std::make_shared<LunexaPassword>(env_.Secrets, env_.CompanyFolder);
    const std::array<const char*, 2> keys = {"uruchomienie", "zamkniecie"};
    loadExtra_ = [this, password, when, kind, secret, keys] {
        password->setText(ToQString(secret->Read(env_.Settings)));
        for (int i = 0; i < 2; ++i)
            when->item(i)->setCheckState(
                env_.Settings.ReadBool("lunexa", keys[static_cast<size_t>(i)], true) ? Qt::Checked : Qt::Unchecked);
        // The one choice is the delivery note (kind 3).
        kind->SetItemIndex(0);
    };
    saveExtra_ = [this, password, when, secret, keys] {
        try {
            secret->Write(FromQString(password->text()));
        } catch (const Error& error) {
            env_.Prompts.Show(error.what(), PromptKind::kError, PromptButtons::kOk);
        }
        for (int i = 0; i < 2; ++i)
            env_.Settings.WriteBoolDefault("lunexa", keys[static_cast<size_t>(i)],
                                           when->item(i)->checkState() == Qt::Checked, true);
        env_.Settings.WriteIntegerDefault("lunexa", "zamowienia", model::ToInt(SectionCode::kDeliveryNote), 3);
        env_.Settings.WriteBool("lunexa", "odswiez", true);
    };
}

void TKonfiguracjaExForm::BuildJpk(QWidget* page, QVBoxLayout* layout)
{
    rows_->AddCheck(page, layout, {"cxDrukujGTU", "&Drukuj GTU", {"inne", "druk-gtu", false}});
    rows_->AddCheck(page, layout, {"cxWymagajGTU", "&Wymagaj GTU", {"inne", "wym-gtu", false}});
    auto* marks = new controls::TFitButton("Domyślne oznaczenia JPK_VAT"_w, page);
    marks->setObjectName("btnDefaultJpkProc");
    OfferWhen(marks, static_cast<bool>(env_.Services.ChooseInvoiceMarks),
              "Domyślne oznaczenia JPK_VAT nie są jeszcze dostępne: program nie ma jeszcze części finansowej."_w);
    layout->addWidget(marks);
    connect(marks, &QPushButton::clicked, this, [this] {
        if (env_.Services.ChooseInvoiceMarks)
            env_.Services.ChooseInvoiceMarks();
    });
}

}  // namespace orv::shell

namespace orv::shell {

void TKonfiguracjaExForm::BuildNetwork(QWidget* page, QVBoxLayout* layout)
{
    auto* count = new controls::TMyCalc(page);
    count->setObjectName("edSiecLiczba");
    count->SetDecimalPlaces(0);
    count->SetDisplayFormat("0");
    count->setMinimumWidth(110);
    layout->addWidget(LabelledRow(page, "&Liczba komputerów w sieci:"_w, count));
    auto* row = new QWidget(page);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* folder = new QLineEdit(row);
    folder->setObjectName("cbSiecFolder");
    folder->setMinimumWidth(280);
    auto* browse = new controls::TFitButton("&Przeglądaj"_w, row);
    browse->setObjectName("btnSiecFolder");
    h->addWidget(LabelledRow(row, "&Wspólny folder sieciowy:"_w, folder), 1);
    h->addWidget(browse, 0, Qt::AlignBottom);
    layout->addWidget(row);
    auto number = [count] { return std::clamp(count->ValueInt(), 1, 100); };
    auto follow = [this, number, folder, browse] {
        const bool shared = number() > 1;
        folder->setEnabled(shared);
        browse->setEnabled(shared);
        FollowFocus(QApplication::focusWidget());
    };
    // Enter in the count opens the folder choice while there is one.
    focusDefault_ = {.Field = count, .Button = [this, browse] { return browse->isEnabled() ? browse : ok_; }};
    connect(count, &controls::TMyCalc::changed, this, follow);
    connect(browse, &QPushButton::clicked, this, [this, folder] {
        const std::filesystem::path start = platform::Win1250ToPath(FromQString(folder->text()));
        std::optional<std::filesystem::path> chosen;
        if (env_.Services.ChooseFolder)
            chosen = env_.Services.ChooseFolder(start);
        else {
            const QString dir =
                QFileDialog::getExistingDirectory(this, QString(), QString::fromStdString(start.string()));
            if (!dir.isEmpty())
                chosen = std::filesystem::path(dir.toStdString());
        }
        if (chosen)
            folder->setText(ToQString(platform::PathToWin1250(*chosen)));
    });
    loadExtra_ = [this, count, folder, follow] {
        const NetworkFolderSetting setting =
            env_.Services.ReadNetworkFolder ? env_.Services.ReadNetworkFolder() : NetworkFolderSetting{};
        count->SetValueInt(std::clamp(setting.Count, 1, 100));
        folder->setText(ToQString(setting.Folder));
        follow();
    };
    closeCheck_ = [this, number, folder] {
        const NetworkFolderSetting setting{.Count = number(), .Folder = FromQString(folder->text())};
        if (env_.Services.ApplyNetworkFolder)
            env_.Services.ApplyNetworkFolder(setting);
        if (setting.Count >= 2 && setting.Folder.empty())
            return ConfirmAnyway("Nie podano folderu.");
        const std::optional<bool> access =
            env_.Services.TestNetworkFolder ? env_.Services.TestNetworkFolder() : std::nullopt;
        if (access && !*access)
            return ConfirmAnyway("Nie udało się uzyskać dostępu do podanego folderu."_w);
        return true;
    };
}

// The rate page works on its own copy of the rates; the store takes them
// when the page closes.
struct RatesState {
    std::vector<VatRateSetting> Rates;
    bool Restore = false;
    bool Filling = false;
};

void TKonfiguracjaExForm::BuildRates(QWidget* page, QVBoxLayout* layout)
{
    auto state = std::make_shared<RatesState>();
    auto* noPkwiu = new QCheckBox(ToQString("Stawki podstawowe &bez PKWiU"_w), page);
    noPkwiu->setObjectName("cxStawkaWylaczPKWiU");
    auto* remind = new QCheckBox(ToQString("Przypominaj o brakującym PKWiU"_w), page);
    remind->setObjectName("cxPrzypPKWiU");
    layout->addWidget(noPkwiu);
    layout->addWidget(remind);
    auto* rate = new controls::TMyComboBox(page);
    rate->setObjectName("cbStawka");
    auto* rateRow = new QWidget(page);
    auto* h = new QHBoxLayout(rateRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(LabelledRow(rateRow, "&Stawka:", rate), 1);
    auto* add = new controls::TFitButton("&Dodaj", rateRow);
    add->setObjectName("btnStawkaDodaj");
    auto* remove = new controls::TFitButton("&Usuń"_w, rateRow);
    remove->setObjectName("btnStawkaUsun");
    auto* original = new controls::TFitButton("Or&yginalne", rateRow);
    original->setObjectName("btnStawkaOryginalne");
    for (QPushButton* button :
         {static_cast<QPushButton*>(add), static_cast<QPushButton*>(remove), static_cast<QPushButton*>(original)})
        h->addWidget(button, 0, Qt::AlignBottom);
    layout->addWidget(rateRow);
    // Enter in the rate list adds a rate.
    focusDefault_ = {.Field = rate, .Button = [add] { return add; }};
    auto* name = new QLineEdit(page);
    name->setObjectName("cbStawkaNazwa");
    layout->addWidget(LabelledRow(page, "&Nazwa:", name));
    auto* value = new controls::TMyCalc(page);
    value->setObjectName("edStawkaWartosc");
    value->SetDecimalPlaces(2);
    value->SetDisplayFormat(",0.00 %");
    value->setMinimumWidth(110);
    layout->addWidget(LabelledRow(page, "&Wartość:"_w, value));
    auto* first = new controls::TMyComboBox(page);
    first->setObjectName("cbStawkaDomyslna");
    layout->addWidget(LabelledRow(page, "Stawka &podstawowa dla nowych pozycji:", first));
    auto* second = new controls::TMyComboBox(page);
    second->setObjectName("cbStawkaDomyslna2");
    layout->addWidget(LabelledRow(page, "Dru&ga stawka podstawowa:", second));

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
            const QSignalBlocker block(rate);
            rate->clear();
            for (const VatRateSetting& r : state->Rates)
                rate->AddItem(r.Name);
            rate->SetItemIndex(state->Rates.empty() ? -1
                                                    : std::clamp(select, 0, static_cast<int>(state->Rates.size()) - 1));
        }
        showRate();
    };
    auto unique = [this, state, rate, name] {
        const int at = rate->ItemIndex();
        if (!name->isEnabled() || HasUniqueName(state->Rates, at))
            return true;
        return ConfirmAnyway("Nie podano unikalnej nazwy stawki.");
    };
    connect(rate, qOverload<int>(&QComboBox::currentIndexChanged), this, showRate);
    connect(name, &QLineEdit::textEdited, this, [state, rate, value, fillDefaults](const QString& text) {
        const int at = rate->ItemIndex();
        if (state->Filling || at < 0 || at >= static_cast<int>(state->Rates.size()))
            return;
        VatRateSetting& r = state->Rates[static_cast<size_t>(at)];
        r.Name = FromQString(text);
        rate->setItemText(at, text);
        if (const std::optional<double> percent = TryPercentOfName(r.Name)) {
            r.Percent = *percent;
            value->SetFloatValue(*percent);
        }
        fillDefaults();
    });
    connect(value, &controls::TMyCalc::changed, value, [state, rate, value] {
        const int at = rate->ItemIndex();
        if (!state->Filling && at >= 0 && at < static_cast<int>(state->Rates.size()))
            state->Rates[static_cast<size_t>(at)].Percent =
                std::clamp(static_cast<double>(value->FloatValue()), 0.0, 99.99);
    });
    connect(add, &QPushButton::clicked, this, [state, unique, fillRates, fillDefaults, name] {
        if (!unique())
            return;
        state->Rates.push_back({});
        fillRates(static_cast<int>(state->Rates.size()) - 1);
        fillDefaults();
        name->setFocus();
    });
    connect(remove, &QPushButton::clicked, this, [this, state, rate, fillRates, fillDefaults] {
        const int at = rate->ItemIndex();
        if (at < 0 || at >= static_cast<int>(state->Rates.size()))
            return;
        if (env_.Prompts.Show("Czy na pewno chcesz usunąć wybraną stawkę?"_w, PromptKind::kQuestion,
                              PromptButtons::kYesNo) != kPromptYes)
            return;
        state->Rates.erase(state->Rates.begin() + at);
        fillRates(at);
        fillDefaults();
    });
    connect(original, &QPushButton::clicked, this, [this, state] {
        if (env_.Prompts.Show("Czy na pewno chcesz przywrócić oryginalne stawki?"_w, PromptKind::kQuestion,
                              PromptButtons::kYesNo) != kPromptYes)
            return;
        state->Rates.clear();
        state->Restore = true;
        accept();
    });
    loadExtra_ = [this, state, noPkwiu, remind, first, second, fillRates, fillDefaults] {
        noPkwiu->setChecked(env_.Settings.ReadBool("inne", "wylpkwiud", true));
        remind->setChecked(env_.Settings.ReadBool("inne", "przyppkwiu", true));
        const bool ownSymbol = env_.Settings.ReadBool("inne", "symb-wlasny", false);
        noPkwiu->setEnabled(!ownSymbol);
        remind->setEnabled(!ownSymbol);
        state->Rates = ReadVatRates(env_.Settings, env_.BuiltInVatRates);
        fillRates(0);
        fillDefaults();
        auto indexOf = [state](const std::string& name) {
            for (size_t i = 0; i < state->Rates.size(); ++i)
                if (state->Rates[i].Name == name)
                    return static_cast<int>(i) + 1;
            return 0;
        };
        first->SetItemIndex(indexOf(env_.Settings.ReadString("inne", "domyslnyvat", "23 %")));
        second->SetItemIndex(indexOf(env_.Settings.ReadString("inne", "domyslnyvat2", "")));
    };
    closeCheck_ = [state, unique] { return state->Restore || unique(); };
    saveExtra_ = [this, state, noPkwiu, remind, first, second] {
        auto chosen = [state](const controls::TMyComboBox* combo) -> std::string {
            const int at = combo->ItemIndex() - 1;
            return at >= 0 && at < static_cast<int>(state->Rates.size()) ? state->Rates[static_cast<size_t>(at)].Name
                                                                         : std::string();
        };
        env_.Settings.WriteBool("inne", "wylpkwiud", state->Restore || noPkwiu->isChecked());
        env_.Settings.WriteBool("inne", "przyppkwiu", remind->isChecked());
        std::string main = chosen(first);
        if (main.empty() && state->Restore)
            main = "23 %";
        env_.Settings.WriteString("inne", "domyslnyvat", main);
        env_.Settings.WriteString("inne", "domyslnyvat2", chosen(second));
        WriteVatRates(env_.Settings, state->Rates);
    };
}

// The "Moje" page: the own fields of the card kinds.
void TKonfiguracjaExForm::BuildOwnFields(QWidget* page, QVBoxLayout* layout)
{
    struct State {
        std::vector<SectionCode> Kinds;
        SectionCode Kind = SectionCode::kCompanies;
        model::TMojePolaLista Fields;
        // The field shown in the edit panel, -1 for none.
        int Row = -1;
        bool Filling = false;
    };
    auto state = std::make_shared<State>();
    const std::pair<SectionCode, bool> kinds[] = {{SectionCode::kCompanies, Module(9)},
                                                  {SectionCode::kTask, Main("cxZadania")},
                                                  {SectionCode::kEmployee, Main("cxPracownicy")},
                                                  {SectionCode::kWorkOrders, Main("cxZlecenia")},
                                                  {SectionCode::kProject, Module(9)}};
    for (const auto& [kind, on] : kinds)
        if (on)
            state->Kinds.push_back(kind);

    auto* kind = new controls::TMyComboBox(page);
    kind->setObjectName("cbMojeKartoteka");
    for (SectionCode code : state->Kinds)
        kind->AddItem(model::DocumentKindName(code, model::kSectionHeading));
    layout->addWidget(LabelledRow(page, "&Edytuj własne pola dotyczące:"_w, kind));
    // Enter in the card kind does not close the dialog.
    focusDefault_ = {.Field = kind, .Button = [] { return nullptr; }};
    auto* body = new QWidget(page);
    auto* h = new QHBoxLayout(body);
    h->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(body);
    list->setObjectName("lxMoje");
    list->setMinimumSize(180, 160);
    h->addWidget(list);
    auto* edit = new QWidget(body);
    edit->setObjectName("pnlMoje");
    auto* v = new QVBoxLayout(edit);
    v->setContentsMargins(0, 0, 0, 0);
    auto* fieldName = new controls::TMyComboBox(edit);
    fieldName->setObjectName("cbMojeNazwa");
    fieldName->setEditable(true);
    fieldName->setMinimumWidth(220);
    v->addWidget(LabelledRow(edit, "&Nazwa:", fieldName));
    auto* upper = new controls::TMyComboBox(edit);
    upper->setObjectName("cbMojeWielkie");
    for (const char* text : {"(Brak)", "Pierwsza", "Wszystkie"})
        upper->AddItem(text);
    v->addWidget(LabelledRow(edit, "&Wielkie litery:", upper));
    auto* wide = new QCheckBox(ToQString("&Szerokie pole zajmujące cały wiersz"_w), edit);
    wide->setObjectName("cxMojePodwojne");
    v->addWidget(wide);
    auto* print = new QCheckBox(ToQString("D&rukuj na dokumentach odbiorcy"_w), edit);
    print->setObjectName("cxMojeDrukuj");
    v->addWidget(print);
    v->addStretch(1);
    h->addWidget(edit, 1);
    layout->addWidget(body);
    auto* buttonRow = new QHBoxLayout();
    auto* add = new controls::TFitButton("&Dodaj", page);
    add->setObjectName("btnMojeDodaj");
    auto* remove = new controls::TFitButton("&Usuń"_w, page);
    remove->setObjectName("btnMojeUsun");
    buttonRow->addWidget(add);
    buttonRow->addWidget(remove);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);

    auto current = [state]() -> model::TMojePole* {
        const int row = state->Row;
        return row >= 0 && row < state->Fields.Count() ? state->Fields.GetItem(row) : nullptr;
    };
    auto showField = [state, list, current, edit, fieldName, upper, wide, print] {
        state->Row = list->currentRow();
        model::TMojePole* field = current();
        edit->setVisible(field != nullptr);
        if (!field)
            return;
        state->Filling = true;
        fieldName->setEditText(ToQString(field->Name));
        upper->SetItemIndex(field->AllUpper ? 2 : field->FirstUpper ? 1 : 0);
        wide->setChecked(field->Wide);
        print->setChecked(field->Print);
        print->setEnabled(state->Kind == SectionCode::kCompanies);
        state->Filling = false;
    };
    auto fillList = [state, list, showField](int row) {
        state->Filling = true;
        list->clear();
        for (int i = 0; i < state->Fields.Count(); ++i)
            list->addItem(ToQString(state->Fields.GetItem(i)->Name));
        list->setCurrentRow(state->Fields.Count() == 0 ? -1 : std::clamp(row, 0, state->Fields.Count() - 1));
        state->Filling = false;
        showField();
    };
    // An unnamed field may stay only when the user says so.
    auto checkField = [this, state, list, current, fieldName] {
        model::TMojePole* field = current();
        if (!field || !util::Trim(field->Name).empty())
            return true;
        {
            const QSignalBlocker block(list);
            list->setCurrentRow(state->Row);
        }
        if (ConfirmAnyway("Nie podano nazwy pola."))
            return true;
        fieldName->setFocus();
        return false;
    };
    auto loadKind = [this, state, kind, print, fillList] {
        const int at = kind->ItemIndex();
        state->Kind = at >= 0 && at < static_cast<int>(state->Kinds.size()) ? state->Kinds[static_cast<size_t>(at)]
                                                                            : SectionCode::kCompanies;
        model::ReadOwnFields(env_.Settings, state->Kind, state->Fields);
        print->setEnabled(state->Kind == SectionCode::kCompanies);
        fillList(0);
    };
    auto saveKind = [this, state] {
        if (!state->Kinds.empty())
            model::WriteOwnFields(env_.Settings, state->Kind, state->Fields);
    };
    connect(kind, qOverload<int>(&QComboBox::currentIndexChanged), this, [state, kind, checkField, saveKind, loadKind] {
        if (state->Filling)
            return;
        if (!checkField()) {
            const QSignalBlocker block(kind);
            const auto it = std::find(state->Kinds.begin(), state->Kinds.end(), state->Kind);
            kind->SetItemIndex(static_cast<int>(it - state->Kinds.begin()));
            return;
        }
        saveKind();
        loadKind();
    });
    // Leaving an unnamed field goes back to it unless the user says so.
    connect(list, &QListWidget::currentRowChanged, this, [state, list, checkField, showField](int row) {
        if (state->Filling)
            return;
        if (!checkField())
            return;
        {
            const QSignalBlocker block(list);
            list->setCurrentRow(row);
        }
        showField();
    });
    auto changed = [state, current, list, fieldName, upper, wide, print] {
        // The name's row; the list's current row may be changing.
        QListWidgetItem* item = list->item(state->Row);
        model::TMojePole* field = current();
        if (state->Filling || !field)
            return;
        field->Name = FromQString(fieldName->currentText());
        field->AllUpper = upper->ItemIndex() == 2;
        field->FirstUpper = upper->ItemIndex() == 1;
        field->Wide = wide->isChecked();
        field->Print = print->isChecked();
        if (item)
            item->setText(ToQString(field->Name));
    };
    connect(fieldName, &QComboBox::editTextChanged, this, changed);
    connect(upper, qOverload<int>(&QComboBox::currentIndexChanged), this, changed);
    connect(wide, &QCheckBox::toggled, this, changed);
    connect(print, &QCheckBox::toggled, this, changed);
    connect(add, &QPushButton::clicked, this, [state, checkField, fillList, fieldName] {
        if (!checkField())
            return;
        state->Fields.AddNew()->FirstUpper = true;
        fillList(state->Fields.Count() - 1);
        fieldName->setFocus();
    });
    connect(remove, &QPushButton::clicked, this, [this, state, list, fillList] {
        const int row = list->currentRow();
        if (row < 0 || row >= state->Fields.Count())
            return;
        if (env_.Prompts.Show("Czy na pewno chcesz usunąć wybrane pole?"_w, PromptKind::kQuestion,
                              PromptButtons::kYesNo) != kPromptYes)
            return;
        state->Fields.DeleteAt(row);
        fillList(row);
    });
    kind->setEnabled(!state->Kinds.empty());
    add->setEnabled(!state->Kinds.empty());
    remove->setEnabled(!state->Kinds.empty());
    loadExtra_ = [state, kind, loadKind] {
        state->Filling = true;
        kind->SetItemIndex(state->Kinds.empty() ? -1 : 0);
        state->Filling = false;
        loadKind();
    };
    closeCheck_ = checkField;
    saveExtra_ = saveKind;
}

// The "Titles" page: the printed titles of the invoice kinds in each
// printout language.
void TKonfiguracjaExForm::BuildTitles(QWidget* page, QVBoxLayout* layout)
{
    struct State {
        std::vector<std::string> Languages;
        // The language whose titles the fields show; empty before the load.
        std::string Shown;
        std::vector<QLineEdit*> Fields;
    };
    auto state = std::make_shared<State>();
    state->Languages = TitleLanguages(env_.Languages);
    auto* language = new controls::TMyComboBox(page);
    language->setObjectName("cbTitlesLangs");
    for (const std::string& code : state->Languages)
        language->AddItem(LanguageName(code));
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    layout->addLayout(grid);
    auto* languageLabel = new QLabel(ToQString("Język:"_w), page);
    languageLabel->setObjectName("lbTitlesLangs");
    languageLabel->setBuddy(language);
    controls::KeepTextRoom(languageLabel);
    grid->addWidget(languageLabel, 0, 0);
    grid->addWidget(language, 0, 1, Qt::AlignLeft);
    int row = 1;
    for (const PrintedTitle& title : PrintedTitles()) {
        const std::string key = TitleKey({}, title);
        auto* field = new QLineEdit(page);
        field->setObjectName(ToQString("edTytul" + key));
        field->setMinimumWidth(260);
        field->setEnabled(On(title.Needs));
        auto* label = new QLabel(page);
        label->setObjectName(ToQString("lbTytul" + key));
        label->setText(ToQString(title.Short ? std::string("Skrót:"_w)
                                             : model::DocumentKindName(title.Kind, model::kNominative) + ":"));
        label->setBuddy(field);
        controls::KeepTextRoom(label);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        state->Fields.push_back(field);
        ++row;
    }
    auto write = [this, state] {
        if (state->Shown.empty())
            return;
        for (size_t i = 0; i < state->Fields.size(); ++i)
            WriteTitle(env_.Settings, state->Shown, PrintedTitles()[i], FromQString(state->Fields[i]->text()),
                       env_.Languages);
    };
    auto show = [this, state, language] {
        const int at = language->ItemIndex();
        state->Shown = at >= 0 && at < static_cast<int>(state->Languages.size())
                           ? state->Languages[static_cast<size_t>(at)]
                           : std::string(kPolishTitles);
        for (size_t i = 0; i < state->Fields.size(); ++i)
            state->Fields[i]->setText(
                ToQString(ReadTitle(env_.Settings, state->Shown, PrintedTitles()[i], env_.Languages)));
    };
    connect(language, qOverload<int>(&QComboBox::currentIndexChanged), this, [write, show] {
        write();
        show();
    });
    loadExtra_ = [language, show] {
        {
            const QSignalBlocker block(language);
            language->SetItemIndex(0);
        }
        show();
    };
    saveExtra_ = write;
}

}  // namespace orv::shell
