/*
 * Builds one detail page of the settings as a dialog: the page name in the context picks the
 * builder that fills it. Most fields are option rows that OptionRows loads and saves together;
 * what does not fit that pattern goes through loadExtra_ and saveExtra_, which a builder may set,
 * or through the numbering page. The constructor builds first and loads last, and done saves once
 * when the dialog closes. A few controls, such as the starting number of the taxes page and the
 * name lists of the goods page, write to the settings at once instead.
 */
#include "app/settings/ui/settings_ex_dialog.h"

#include "app/settings/ui/numbering_page.h"
#include "app/settings/ui/option_rows.h"
#include "controls/buttons/desc_rows.h"
#include "controls/buttons/fit_button.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/forms/my_dialogs.h"
#include "controls/labels/desc_header.h"
#include "controls/pickers/month_combo.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <array>

namespace orv::app::ui {

using namespace orv::literals;
using controls::FromQString;
using controls::TDescCheck;
using controls::ToQString;
using model::SectionCode;

namespace {

// These names must match the chain in the TKonfiguracjaExForm constructor: a name found only here
// would pass IsDetailPageBuilt and open an empty page, and one found only there would be reported
// as not built.
const std::array<const char*, 12> kBuiltPages = {"Podatki",   "Dokument", "Towar", "Symbol", "Zadanie", "Zlecenie",
                                                 "Pracownik", "Projekt",  "Firma", "Lunexa", "JPK_VAT", "Numeracja"};

// No ledger chosen.
constexpr int kNoLedger = -1;

}  // namespace

bool IsDetailPageBuilt(const std::string& page)
{
    return std::find(kBuiltPages.begin(), kBuiltPages.end(), page) != kBuiltPages.end();
}

// rows_ is made before the body runs, because the builders add their rows to it and the numbering
// page is given the same object. At most one builder runs; a page name that is not in the chain
// leaves an empty page with the buttons below it.
TKonfiguracjaExForm::TKonfiguracjaExForm(SettingsEnvironment& env, DetailPageContext context, QWidget* parent)
    : controls::TMyForm(parent), env_(env), context_(std::move(context)),
      rows_(std::make_unique<OptionRows>(env.Settings))
{
    setObjectName("KonfiguracjaExForm");
    setWindowTitle(ToQString(context_.Caption));
    SetHelpContext(context_.HelpContext);
    auto* main = new QVBoxLayout(this);
    auto* page = new QWidget(this);
    page->setObjectName(ToQString(context_.Page));
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(6);
    main->addWidget(page, 1);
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
    else if (name == "Numeracja") {
        // The numbering page is a widget of its own that works with the same rows_, so rows it
        // adds there are loaded and saved with the dialog. The other pages have no such widget,
        // which is why LoadPage and SavePage test numbering_.
        numbering_ = new NumberingPage(env_, context_.Main.GoTo, *rows_, page);
        layout->addWidget(numbering_);
    }
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout();
    main->addLayout(buttons);
    auto* help = new controls::TFitButton("Pomoc", this);
    help->setObjectName("btnPomoc");
    help->setVisible(context_.HelpContext != 0);
    auto* ok = new controls::TFitButton("&OK - zapisz i zamknij", this);
    ok->setObjectName("btnOk");
    ok->setDefault(true);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    // No save is connected here: accept ends in done, which stores the page.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    LoadPage();
}

// Defined here, where OptionRows is a complete type, which deleting rows_ needs.
TKonfiguracjaExForm::~TKonfiguracjaExForm() = default;

// The rows are loaded first, since several of the loadExtra_ functions read a check box that a row
// has just set, to enable or show the fields that depend on it.
void TKonfiguracjaExForm::LoadPage()
{
    rows_->Load();
    if (loadExtra_)
        loadExtra_();
    if (numbering_)
        numbering_->Loaded();
}

// Stores the page in the order in which LoadPage reads it. Of the builders only BuildLunexa sets
// saveExtra_, so it is empty on the other pages and has to be tested.
void TKonfiguracjaExForm::SavePage()
{
    rows_->Save();
    if (saveExtra_)
        saveExtra_();
    if (numbering_)
        numbering_->Leave();
}

// QDialog sends both accept and reject through here, so the page is stored whatever the result,
// also when the dialog is cancelled. saved_ is set before SavePage, so a second call to done, even
// one made while saving, does not store the page again.
void TKonfiguracjaExForm::done(int result)
{
    if (!saved_) {
        saved_ = true;
        SavePage();
    }
    controls::TMyForm::done(result);
}

// The check, number and choice rows at the top are handled by rows_. The ledger, month and
// starting number below are not rows, because the key they edit depends on the ledger and month
// chosen; they work through key, show and loadExtra_.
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
    // ledgers grows in step with the items of the combo box, so an item's index finds its section
    // code. If only cxLumpSum and cxVAT are on, index 1 is kVatSalesRegister.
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
    // Offers twelve years of months, 144 entries, from January ten years back to December of next
    // year; in 2030 that would be 2020 to 2031. Each month is held as the date of its first day.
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
    // Names the setting for the chosen ledger and month, so each pair has a starting number of its
    // own. The result is empty when no ledger is chosen. The lambda copies ledgers, because it is
    // called after this method has returned.
    auto key = [ledger, ledgers, month]() -> std::string {
        const int index = ledger->ItemIndex();
        if (index < 0 || index >= static_cast<int>(ledgers.size()))
            return {};
        return "ZeroLp" + util::DateToYearMonthKey(month->GetDate()) +
               std::to_string(model::ToInt(ledgers[static_cast<size_t>(index)]));
    };
    // Shared by show and OnChange, which both outlive this method. It is true while show fills the
    // field, so that a change made by the program is not written back as if the user had typed it.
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
    number->OnChange = [this, key, number, reading] {
        const std::string k = key();
        if (*reading || k.empty())
            return;
        // Written at once and not in SavePage, since by then the user may have moved to another
        // ledger or month and key would name a different setting. Values are held between 0 and
        // 1000000.
        env_.Settings.WriteIntegerDefault("inne", k, static_cast<int>(ClampedValue(number, 0, 1000000)), 0);
    };
    loadExtra_ = [ledger, show] {
        // The combo box signals only a changed index, so show is also called directly; otherwise a
        // first item that is already current would leave the number unread.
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
    // The third value of an option is its default, so a setting that was never stored follows the
    // installed modules: without module 4, cxDowPotrzebna starts off. The last value hides the row
    // when delivery notes are not on.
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
    // With nothing stored the two fields span the whole day, 0 to 23.
    auto* from =
        rows_->AddNumber(page, layout,
                         {"edGodzinaOd", "God&zina dostawy od:", "inne", "godz-dow-b", 0, 0, 23, "0", false, notes});
    auto* to =
        rows_->AddNumber(page, layout, {"edGodzinaDo", "&Do:", "inne", "godz-dow-e", 23, 0, 23, "0", false, notes});
    // The name must match the one in noteRows, and the lookup has to come after the loop that adds
    // the row.
    auto* hourCheck = findChild<TDescCheck*>("cxDowGodzina");
    auto hours = [from, to, hourCheck, notes] {
        from->parentWidget()->setVisible(notes && hourCheck->GetChecked());
        to->parentWidget()->setVisible(notes && hourCheck->GetChecked());
    };
    // The dialog is resized only after a click; when the page is loaded, hours runs alone as
    // loadExtra_.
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

// Edits a list of names kept as one string in the towary section, with the byte 0x95 between the
// names. It is written back only if the list dialog is accepted, and then at once, so closing the
// settings page has no part in it. plural and singular are inflected forms of the noun, put into
// the prompt.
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
    // cxUzupelniajStawki is hidden while own symbols are on, the setting that BuildSymbol edits.
    // It is read once, while this page is built, with the same default of false.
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
    // Starting from the folder Wszystkie matters only when the document editor has folders, so
    // this check is disabled, but not cleared, while the other one is off.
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
    // Only the format depends on the check; cbSymbol stays editable either way.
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
        // With OrdersVariant the Zadanie page stores under the same prefix as the Zlecenie page.
        // The two do not collide, because the numbers here are 2, 3, 9, 10, 11 and 13 and those of
        // Zlecenie are 4 to 8; a new detail must keep them apart. The number is part of the stored
        // key, as in zadanie-2, so changing one would lose the user's saved choice.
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
        // Reached for Projekt, the one name left of the four that the constructor sends here.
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
    // The projects and links rows need module 9 and the tasks row needs cxZadania; cxWysylkaNIP is
    // the reverse case and shows only while cxCeny is off.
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
    // The password is not an option row: it goes through LunexaPassword and the secret store, and
    // the two lambdas below read and write it.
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
    // Leaves room for two rows and the frame. The items must be added before this, as
    // sizeHintForRow gives -1 for a missing row.
    when->setMaximumHeight(when->sizeHintForRow(0) * 2 + 2 * when->frameWidth() + 4);
    layout->addWidget(when);
    auto* kind = new controls::TMyComboBox(page);
    kind->setObjectName("cbNoweZamowieniaJako");
    kind->AddItem(model::DocumentKindName(SectionCode::kDeliveryNote, model::kNominative));
    layout->addWidget(LabelledRow(page, "&Nowe zamówienia jako:"_w, kind));
    // One LunexaPassword is shared by both lambdas, which live on after this method.
    auto secret = std::make_shared<LunexaPassword>(env_.Secrets, env_.CompanyFolder);
    // The keys stand in the order of the list items: item 0 is uruchomienie, item 1 is zamkniecie.
    // Both count as on when nothing is stored.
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
            // A failed write of the password is reported and the other settings are still stored;
            // without the catch the exception would leave done before the dialog closes.
            secret->Write(FromQString(password->text()));
        } catch (const Error& error) {
            env_.Prompts.Show(error.what(), PromptKind::kError, PromptButtons::kOk);
        }
        for (int i = 0; i < 2; ++i)
            env_.Settings.WriteBoolDefault("lunexa", keys[static_cast<size_t>(i)],
                                           when->item(i)->checkState() == Qt::Checked, true);
        env_.Settings.WriteIntegerDefault("lunexa", "zamowienia", model::ToInt(SectionCode::kDeliveryNote), 3);
        // Set on each save of this page, whether or not anything was changed.
        env_.Settings.WriteBool("lunexa", "odswiez", true);
    };
}

void TKonfiguracjaExForm::BuildJpk(QWidget* page, QVBoxLayout* layout)
{
    rows_->AddCheck(page, layout, {"cxDrukujGTU", "&Drukuj GTU", {"inne", "druk-gtu", false}});
    rows_->AddCheck(page, layout, {"cxWymagajGTU", "&Wymagaj GTU", {"inne", "wym-gtu", false}});
    auto* marks = new controls::TFitButton("Domyślne oznaczenia JPK_VAT"_w, page);
    marks->setObjectName("btnDefaultJpkProc");
    layout->addWidget(marks);
    connect(marks, &QPushButton::clicked, this, [this] {
        // Tested at the click, not when the page is built; with no handler set the button does
        // nothing.
        if (env_.Services.ChooseInvoiceMarks)
            env_.Services.ChooseInvoiceMarks();
    });
}

}  // namespace orv::app::ui
