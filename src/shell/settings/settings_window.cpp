#include "shell/settings/settings_window.h"

#include "app/kinds/kind_maps.h"
#include "app/settings/logo_sheet.h"
#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/drawing/color_theme.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_header.h"
#include "controls/labels/desc_rows.h"
#include "controls/main_form.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "platform/printers.h"
#include "platform/user_folders.h"
#include "platform/win1250.h"
#include "shell/settings/option_rows.h"
#include "shell/settings/settings_ex_dialog.h"
#include "shell/shortcuts/shortcuts_page.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>
#include <map>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::FromQString;
using controls::TDescCheck;
using controls::ToQString;
using model::SectionCode;
namespace fs = std::filesystem;

namespace {

const std::string kInvoiceMarksMissing =
    "Wybór oznaczeń drukowanych na fakturach nie jest jeszcze dostępny: program nie ma jeszcze części finansowej."_w;

const char* const kChapters[] = {"1: Rodzaje dokumentów",
                                 "2: Księgowość",
                                 "3: Usługi, towary i magazyn",
                                 "4: Odbiorcy, dostawcy i organizer",
                                 "5: Dodatkowe narzędzia",
                                 "6: Szczegóły dokumentów",
                                 "7: Więcej szczegółów dokumentów",
                                 "8: Drukowanie",
                                 "9: Wygląd",
                                 "10: O programie"};
constexpr int kWindowHelp = 17000;
const int kChapterHelp[] = {17100, 17200, 17500, 17800, 18600, 18800, 19000, 19200, 19500, 19600};

struct SectionSwitch {
    const char* Name;
    SectionCode Code;
    bool Ledger;
};
const SectionSwitch kSectionSwitches[] = {
    {"cxFaktura", SectionCode::kSalesInvoice, false},    {"cxRachunek", SectionCode::kBill, false},
    {"cxParagon", SectionCode::kReceipt, false},         {"cxDowod", SectionCode::kDeliveryNote, false},
    {"cxKosztorys", SectionCode::kCostEstimate, false},  {"cxProforma", SectionCode::kProforma, false},
    {"cxAdvance", SectionCode::kAdvanceInvoice, false},  {"cxEksportowa", SectionCode::kExportInvoice, false},
    {"cxUnijna", SectionCode::kEuInvoice, false},        {"cxPrzelew", SectionCode::kTransfer, false},
    {"cxZamowienie", SectionCode::kOrder, false},        {"cxZakup", SectionCode::kPurchase, false},
    {"cxKsiazka", SectionCode::kTaxBook, true},          {"cxLumpSum", SectionCode::kLumpSumLedger, true},
    {"cxVAT", SectionCode::kVatSalesRegister, true},     {"cxVATZakupy", SectionCode::kVatPurchaseRegister, true},
    {"cxSrodkiTrwale", SectionCode::kFixedAssets, true}, {"cxOdpady", SectionCode::kWaste, true},
};

// The caption without "&" and ":".
std::string PlainCaption(std::string caption)
{
    caption.erase(std::remove_if(caption.begin(), caption.end(), [](char c) { return c == '&' || c == ':'; }),
                  caption.end());
    return caption;
}

QWidget* ButtonRow(QWidget* parent, QVBoxLayout* layout)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 6, 0, 0);
    h->addStretch(1);
    layout->addWidget(row);
    return row;
}

controls::TDescHeader* Header(QWidget* parent, QVBoxLayout* layout, const char* name, const std::string& caption)
{
    auto* header = new controls::TDescHeader(parent);
    header->setObjectName(name);
    LeaveInkRoom(header);
    header->SetCaption(caption);
    header->setMinimumWidth(500);
    layout->addWidget(header);
    return header;
}

}  // namespace

TKonfiguracjaForm::TKonfiguracjaForm(SettingsEnvironment& env, QWidget* parent)
    : controls::TMyForm(parent), env_(env), rows_(std::make_unique<OptionRows>(env.Settings))
{
    setObjectName("KonfiguracjaForm");
    setWindowTitle(ToQString("Ustawienia"));
    auto* main = new QVBoxLayout(this);
    auto* body = new QHBoxLayout();
    main->addLayout(body, 1);
    lxSpis_ = new QListWidget(this);
    lxSpis_->setObjectName("lxSpis");
    lxSpis_->setWordWrap(true);
    for (const char* chapter : kChapters)
        lxSpis_->addItem(ToQString(platform::Utf8ToWin1250(chapter)));
    lxSpis_->setMinimumWidth(lxSpis_->sizeHintForColumn(0) + 2 * lxSpis_->frameWidth() + 8);
    lxSpis_->setMaximumWidth(lxSpis_->minimumWidth());
    body->addWidget(lxSpis_);
    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    lbTytul_ = new QLabel(this);
    lbTytul_->setObjectName("lbTytul");
    QFont titleFont = lbTytul_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(QFontInfo(titleFont).pointSizeF() * 1.3);
    lbTytul_->setFont(titleFont);
    controls::KeepTextRoom(lbTytul_);
    right->addWidget(lbTytul_);
    notebook_ = new QStackedWidget(this);
    notebook_->setObjectName("Notebook1");
    right->addWidget(notebook_, 1);
    auto* hint = new QLabel(ToQString("«  Wybierz z listy rozdział, aby zmienić ustawienia."_w), notebook_);
    hint->setObjectName("lbWybierz");
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hint->setWordWrap(true);
    QFont hintFont("Verdana");
    hintFont.setPixelSize(controls::ColorTheme() == 1 ? 19 : 12);
    hintFont.setBold(controls::ColorTheme() != 1);
    hint->setFont(hintFont);
    controls::KeepTextRoom(hint);
    notebook_->addWidget(hint);

    auto* buttons = new QHBoxLayout();
    main->addLayout(buttons);
    btnModules_ = new controls::TFitButton("Moduły"_w, this);
    btnModules_->setObjectName("btnModules");
    btnOpenMojaFirma_ = new controls::TFitButton("Moja firma", this);
    btnOpenMojaFirma_->setObjectName("btnOpenMojaFirma");
    btnPomoc_ = new controls::TFitButton("Pomoc", this);
    btnPomoc_->setObjectName("btnPomoc");
    btnOK_ = new controls::TFitButton("&OK - zapisz i zamknij", this);
    btnOK_->setObjectName("btnOK");
    btnOK_->setDefault(true);
    buttons->addWidget(btnModules_);
    buttons->addWidget(btnOpenMojaFirma_);
    buttons->addStretch(1);
    buttons->addWidget(btnPomoc_);
    buttons->addWidget(btnOK_);
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPomoc_, &QPushButton::clicked, this, [this] { controls::ShowHelpContext(helpContext_); });
    SetHelpContext(kWindowHelp);
    OfferWhen(btnModules_, env_.Packaged || env_.Services.StartModuleChoice, "Zmiana modułów nie jest tu dostępna."_w);
    connect(btnModules_, &QPushButton::clicked, this, [this] {
        if (env_.Packaged) {
            modulesRequested_ = true;
            accept();
        } else if (env_.Services.StartModuleChoice) {
            env_.Services.StartModuleChoice();
        }
    });
    OfferWhen(btnOpenMojaFirma_, env_.Services.OwnCompanyCard, "Dane Mojej firmy nie są tu dostępne."_w);
    connect(btnOpenMojaFirma_, &QPushButton::clicked, this, [this] {
        ownCompanyRequested_ = true;
        accept();
    });

    BuildChapters();
    connect(lxSpis_, &QListWidget::currentRowChanged, this, [this](int row) { SelectChapter(row + 1); });
    Load();
    notebook_->setCurrentIndex(0);
    resize(std::max(sizeHint().width(), 820), std::max(sizeHint().height(), 600));
}

TKonfiguracjaForm::~TKonfiguracjaForm() = default;

QWidget* TKonfiguracjaForm::NewPage(QVBoxLayout** layout)
{
    auto* page = new QWidget(this);
    page->setObjectName(QString("tsRozdzial%1").arg(pages_.size() + 1));
    *layout = new QVBoxLayout(page);
    (*layout)->setSpacing(6);
    pages_.push_back(page);
    return page;
}

controls::TFitButton* TKonfiguracjaForm::AddButton(QWidget* row, const char* name, const std::string& caption)
{
    auto* button = new controls::TFitButton(caption, row);
    button->setObjectName(name);
    static_cast<QHBoxLayout*>(row->layout())->insertWidget(row->layout()->count() - 1, button);
    return button;
}

TDescCheck* TKonfiguracjaForm::Check(const char* name) const { return findChild<TDescCheck*>(name); }

bool TKonfiguracjaForm::GoodsAvailable() const { return Contains(env_.Sections.Available, SectionCode::kGoods); }

bool TKonfiguracjaForm::SectionOn(SectionCode code) const { return Contains(goTo_, code); }

void TKonfiguracjaForm::BuildChapters()
{
    using Build = void (TKonfiguracjaForm::*)(QVBoxLayout*, QWidget*);
    const Build chapters[] = {&TKonfiguracjaForm::BuildDocumentKinds, &TKonfiguracjaForm::BuildLedgers,
                              &TKonfiguracjaForm::BuildGoods,         &TKonfiguracjaForm::BuildCompanies,
                              &TKonfiguracjaForm::BuildTools,         &TKonfiguracjaForm::BuildDocuments,
                              &TKonfiguracjaForm::BuildMoreDocuments, &TKonfiguracjaForm::BuildPrinting,
                              &TKonfiguracjaForm::BuildAppearance,    &TKonfiguracjaForm::BuildAbout};
    for (Build build : chapters) {
        QVBoxLayout* layout = nullptr;
        QWidget* page = NewPage(&layout);
        (this->*build)(layout, page);
        // A tall chapter scrolls: the window stays on the screen.
        notebook_->addWidget(ScrollingPage(page, notebook_));
    }
}

void TKonfiguracjaForm::BuildDocumentKinds(QVBoxLayout* layout, QWidget* page) { BuildSections(layout, page, false); }

void TKonfiguracjaForm::BuildLedgers(QVBoxLayout* layout, QWidget* page) { BuildSections(layout, page, true); }

void TKonfiguracjaForm::BuildSections(QVBoxLayout* layout, QWidget* page, bool ledgers)
{
    for (const SectionSwitch& s : kSectionSwitches) {
        if (s.Ledger != ledgers)
            continue;
        auto* check = new TDescCheck(page);
        check->setObjectName(s.Name);
        check->SetCaptionCheck(model::DocumentKindName(s.Code, model::kSectionHeading));
        check->setVisible(Contains(env_.Sections.Available, s.Code));
        layout->addWidget(check);
        sectionChecks_[s.Code] = check;
        connect(check, &TDescCheck::Clicked, this, [this] { SectionsClicked(); });
    }
    QWidget* buttons = ButtonRow(page, layout);
    if (!ledgers) {
        btnStawki_ = DetailButton(buttons, "btnStawki", "Sta&wki VAT", "Stawki", 17300);
        btnStawki_->setVisible(GoodsAvailable() || Contains(env_.Sections.Available, SectionCode::kVatSalesRegister));
    } else {
        btnPodatki_ = DetailButton(buttons, "btnPodatki", "Z&aawansowane", "Podatki", 17400);
        DetailButton(buttons, "btnJpkVat", "JPK_VAT i GTU", "JPK_VAT", 0);
    }
    layout->addStretch(1);
}

void TKonfiguracjaForm::BuildGoods(QVBoxLayout* layout, QWidget* page)
{
    const bool goods = GoodsAvailable();
    const CheckRow checks[] = {
        {"cxTowFoldery", "&Foldery", {"towary", "foldery", false}, goods},
        {"cxMagazyn", "&Magazyn", {"towary", "wlmag", true}, Module(6)},
        {"cxDostawy", "&Dostawy", {"towary", "dostawa", true}, Module(7)},
        {"cxZlozone", "Towary &złożone"_w, {"towary", "wlsklad", true}, Module(7)},
        {"cxPoziomy", "&Poziomy cen", {"towary", "wlpoz", false}, goods},
        {"cxTowMojeUwagi", "M&oje uwagi", {"towary", "uwagi", false}, goods},
        {"cxTowZalaczniki", "Załą&czniki"_w, {"towary", "zalacz", false}, goods},
        {"cxTrzyMiejsca", "&Trzy miejsca po przecinku", {"towary", "ilosc3", false}, goods},
        {"cxPytajIlosci", "Pytaj o &ilości nowych"_w, {"towary", "ilpytaj", true}, Module(6)},
    };
    for (const CheckRow& row : checks)
        rows_->AddCheck(page, layout, row);
    auto* separator = new controls::TDescSeparator(page);
    separator->setVisible(goods);
    layout->addWidget(separator);
    rows_->AddCheck(page, layout, {"cxJednaSzt", "&Jedna sztuka", {"towary", "jednaszt", true}, goods});
    QWidget* buttons = ButtonRow(page, layout);
    buttons->setVisible(goods);
    DetailButton(buttons, "btnWlasnySymbol", "&Własny symbol zamiast PKWiU"_w, "Symbol", 17600);
    DetailButton(buttons, "btnTowar", "Z&aawansowane", "Towar", 17700);
    connect(Check("cxMagazyn"), &TDescCheck::Clicked, this, [this] { UpdateDependents(); });
    layout->addStretch(1);
}

void TKonfiguracjaForm::BuildCompanies(QVBoxLayout* layout, QWidget* page)
{
    // The card kinds of the organizer, each while the modules allow it.
    const CheckRow checks[] = {
        {"cxDokumenty", "&Dokumenty", {"firmy", "159", true}},
        {"cxTowary", "&Towary", {"firmy", "100", true}},
        {"cxZadania", "&Zadania", {"firmy", "153", true}},
        {"cxZalaczniki", "Za&łączniki"_w, {"firmy", "155", true}},
        {"cxPracownicy", "&Pracownicy", {"firmy", "152", true}},
        {"cxZlecenia", "Z&lecenia", {"firmy", "160", true}},
        {"cxOpis", "&Opis", {"firmy", "154", true}},
        {"cxOdbFoldery", "&Foldery", {"firmy", "foldery", false}},
        {"cxCeny", "C&ena odbiorcy", {"firmy", "ceny", false}, GoodsAvailable()},
    };
    for (const CheckRow& row : checks)
        rows_->AddCheck(page, layout, row);
    QWidget* buttons = ButtonRow(page, layout);
    btnFirma_ = AddButton(buttons, "btnFirma", "Z&aawansowane");
    btnMoje_ = DetailButton(buttons, "btnMoje", "Mo&je pola", "Moje", 17900);
    connect(btnFirma_, &QPushButton::clicked, this, [this] { FirmaClicked(); });
    connect(Check("cxZlecenia"), &TDescCheck::Clicked, this, [this] { UpdateDependents(); });
    layout->addStretch(1);
}

void TKonfiguracjaForm::BuildTools(QVBoxLayout* layout, QWidget* page)
{
    const CheckRow checks[] = {
        {"cxMojeFirmy", "&Wiele firm", {"inne", "mojefirmy", false}},
        {"cxDaneDoZ", "&Import i eksport danych", {"inne", "danedoz", true}},
        {"cxPrzegladarka", "&Wspólne załączniki"_w, {"inne", "122", Module(9)}},
        {"cxSzablony", "&Moje szablony", {"inne", "123", Module(9) || Module(10)}},
        {"cxUzytkownicy", "&Użytkownicy"_w, {"inne", "wluzytk", false}, env_.UserMay(model::UserRight::kUsers)},
        {"cxKopiaPytaj", "&Kopia zapasowa przy zamykaniu", {"inne", "backup-exit", false}},
        {"cxSzukaj", "&Szukaj", {"inne", "szukaj", false}},
    };
    for (const CheckRow& row : checks)
        rows_->AddCheck(page, layout, row);
    rows_->AddNumber(page, layout, {"edUsunPo", "&Usuń z kosza po:"_w, "inne", "koszuspo", 14, 0, 1000000, "0 dni"});
    QWidget* buttons = ButtonRow(page, layout);
    DetailButton(buttons, "btnSiec", "Pr&aca na wielu komputerach", "Siec", 18700);
    DetailButton(buttons, "btnLunexa", "S&klep internetowy Lunexa", "Lunexa", 0);
    layout->addStretch(1);
}

void TKonfiguracjaForm::BuildDocuments(QVBoxLayout* layout, QWidget* page)
{
    const bool goods = GoodsAvailable();
    const CheckRow checks[] = {
        {"cxBiezace", "&Bieżące dokumenty"_w, {"inne", "biezace", true}, Module(4)},
        {"cxSplaty", "&Częściowe spłaty"_w, {"inne", "splatywl", Module(11)}, Module(2) && (Module(3) || Module(11))},
        {"cxSplatyVAT", "Spłaty z podaniem VAT"_w, {"inne", "splatyvat", false}, Module(3)},
        {"cxNoweZaplacone", "&Nowe jako zapłacone"_w, {"inne", "nowezapl", true}, Module(3)},
        {"cxJutrzejsza", "&Jutrzejsza data", {"inne", "JutrzejszaData", false}, Module(3)},
        {"cxSrodekTransportu", "Ś&rodek transportu"_w, {"inne", "srodektrans", true}, Module(3)},
        {"cxNiePamietajUwag", "&Nie pamiętaj uwag"_w, {"inne", "pusteuwagi", false}, goods},
        {"cxListaZaakceptowanych", "&Lista zaakceptowanych", {"inne", "drukzrodlo", false}, Module(3)},
        {"cxPytajNumer", "Pytaj &o numer", {"inne", "numerPytaj", false}, goods},
        {"cxTerminZaplaty", "&Termin zapłaty"_w, {"inne", "druk-tzapl", true}, Module(3)},
    };
    for (const CheckRow& row : checks)
        rows_->AddCheck(page, layout, row);
    rows_->AddNumber(page, layout,
                     {"edTermin", "Termin &zapłaty:"_w, "inne", "termin", 14, 0, 1000, "0 dni", false, Module(3)});
    auto* separator = new controls::TDescSeparator(page);
    separator->setVisible(Module(3));
    layout->addWidget(separator);
    auto* type = rows_->AddChoice(page, layout,
                                  {"cbDelyDate",
                                   "D&atę dostawy/usługi drukuj jako:"_w,
                                   "inne",
                                   "dely-date-type",
                                   0,
                                   {"Brak", "Dzień"_w, "Miesiąc"_w},
                                   Module(3)});
    auto* text = rows_->AddText(page, layout,
                                {"edDelyDate",
                                 "",
                                 "inne",
                                 "dely-date",
                                 "",
                                 {"Data dostawy/usługi"_w, "Data dokonania dostawy", "Data wykonania usługi"_w,
                                  "Data zakończenia dostawy"_w, "Miesiąc sprzedaży"_w},
                                 Module(3)});
    connect(type, &controls::TMyComboBox::changed, type, [type, text] { text->setEnabled(type->ItemIndex() != 0); });
    connect(type, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [type, text] { text->setEnabled(type->ItemIndex() != 0); });
    rows_->AddCheck(page, layout, {"cxSpecyfikacja", "Spe&cyfikacja", {"inne", "specyf", true}, Module(4)});
    rows_->AddCheck(page, layout,
                    {"cxPrzewin", "&Lista od najnowszych", {"inne", "przewdok", false}, goods || Module(11)});
    connect(Check("cxSplaty"), &TDescCheck::Clicked, this, [this] { UpdateDependents(); });
    QWidget* buttons = ButtonRow(page, layout);
    btnNumeracja_ = DetailButton(buttons, "btnNumeracja", "N&umery dokumentów"_w, "Numeracja", 18900);
    btnNumeracja_->setVisible(goods);
    DetailButton(buttons, "btnTitles", "&Tytuły dokumentów"_w, "Titles", 0);
    btnOznaczenia_ = AddButton(buttons, "btnOznaczenia", "Oznaczenia &Faktury");
    OfferWhen(btnOznaczenia_, static_cast<bool>(env_.Services.ChooseInvoiceMarks), kInvoiceMarksMissing);
    connect(btnOznaczenia_, &QPushButton::clicked, this, [this] {
        if (env_.Services.ChooseInvoiceMarks)
            env_.Services.ChooseInvoiceMarks();
    });
    followers_.push_back({btnOznaczenia_, {SectionCode::kSalesInvoice}});
    layout->addStretch(1);
}

void TKonfiguracjaForm::BuildMoreDocuments(QVBoxLayout* layout, QWidget* page)
{
    auto follow = [this](QWidget* widget, std::vector<SectionCode> codes) { followers_.push_back({widget, codes}); };
    follow(rows_->AddCheck(page, layout, {"cxPrzFoldery", "&Przelewy w folderach", {"przelewy", "foldery", false}}),
           {SectionCode::kTransfer});
    follow(Header(page, layout, "lbFaktura", "Faktury"), {SectionCode::kSalesInvoice});
    const CheckRow invoices[] = {
        {"cxIssuerAndReceiver", "&Wystawił/Odebrał"_w, {"inne", "issuer-and-rec", true}},
        {"cxSumujIlosci", "Su&muj ilości pozycji"_w, {"inne", "sumil-fakt", false}},
        {"cxIloscPojemnikow", "&Ilość pojemników"_w, {"inne", "ilpoj-fakt", false}},
    };
    for (const CheckRow& row : invoices)
        follow(rows_->AddCheck(page, layout, row), {SectionCode::kSalesInvoice});
    follow(Header(page, layout, "lbDowod", "Dowody dostawy"), {SectionCode::kDeliveryNote});
    follow(rows_->AddCheck(page, layout, {"cxDowUwagiPozycji", "&Uwagi pozycji", {"inne", "pozuwagi-dow", false}}),
           {SectionCode::kDeliveryNote});
    follow(rows_->AddCheck(page, layout, {"cxDowBezBrutto", "&Bez brutto", {"inne", "dowbbrutto", false}}),
           {SectionCode::kDeliveryNote});
    follow(Header(page, layout, "lbZamowienie", "Zamówienia"_w), {SectionCode::kOrder});
    auto* spec =
        rows_->AddCheck(page, layout, {"cxZamSpecyfikacja", "Sp&ecyfikacja", {"inne", "specyfzam", true}, Module(4)});
    if (Module(4))
        follow(spec, {SectionCode::kOrder});
    follow(rows_->AddCheck(page, layout, {"cxZamRR", "Faktury &RR", {"inne", "rr", false}}), {SectionCode::kOrder});
    auto* header = Header(page, layout, "DescHeader1", "Zaawansowane");
    QWidget* buttons = ButtonRow(page, layout);
    btnDokumenty_ = DetailButton(buttons, "btnDokumenty", "Z&aawansowane", "Dokument", 19100);
    follow(header, {SectionCode::kDeliveryNote, SectionCode::kOrder});
    follow(btnDokumenty_, {SectionCode::kDeliveryNote, SectionCode::kOrder});
    layout->addStretch(1);
}

controls::TFitButton* TKonfiguracjaForm::DetailButton(QWidget* row, const char* name, const std::string& caption,
                                                      const std::string& page, int helpContext)
{
    controls::TFitButton* button = AddButton(row, name, caption);
    button->setEnabled(IsDetailPageBuilt(page));
    connect(button, &QPushButton::clicked, this,
            [this, button, page, helpContext] { OpenDetailPage(page, PlainCaption(button->Caption()), helpContext); });
    return button;
}

void TKonfiguracjaForm::OpenDetailPage(const std::string& page, const std::string& caption, int helpContext,
                                       bool ordersVariant)
{
    DetailPageContext context{.Main = {.GoTo = goTo_,
                                       .Checked =
                                           [this](const char* name) {
                                               auto* check = Check(name);
                                               return check && !check->isHidden() && check->GetChecked();
                                           },
                                       .Enabled =
                                           [this](const char* name) {
                                               auto* check = Check(name);
                                               return check && check->isEnabled();
                                           }},
                              .Page = page,
                              .Caption = caption,
                              .HelpContext = helpContext,
                              .OrdersVariant = ordersVariant};
    TKonfiguracjaExForm dialog(env_, context, this);
    dialog.exec();
}

void TKonfiguracjaForm::FirmaClicked()
{
    struct Item {
        const char* Caption;
        const char* Page;
        int Help;
        bool Shown;
        bool Orders;
    };
    const Item items[] = {
        {"Odbiorca", "Firma", 18100, true, false},
        {"Zadania", "Zadanie", 18200, Check("cxZadania")->GetChecked(), false},
        {"Pracownicy", "Pracownik", 18300, Check("cxPracownicy")->GetChecked(), false},
        {"Zlecenia 1", "Zadanie", 18200, Check("cxZlecenia")->GetChecked(), true},
        {"Zlecenia 2", "Zlecenie", 18400, Check("cxZlecenia")->GetChecked(), false},
        {"Projekty", "Projekt", 18500, Module(9), false},
    };
    const auto shown = std::count_if(std::begin(items), std::end(items), [](const Item& i) { return i.Shown; });
    if (shown < 2) {
        OpenDetailPage("Firma", "Odbiorca", 18100);
        return;
    }
    QMenu menu(this);
    menu.setObjectName("pmFirma");
    for (const Item& item : items) {
        if (!item.Shown)
            continue;
        QAction* action = menu.addAction(ToQString(item.Caption));
        connect(action, &QAction::triggered, this,
                [this, item] { OpenDetailPage(item.Page, item.Caption, item.Help, item.Orders); });
    }
    menu.exec(btnFirma_->mapToGlobal(QPoint(0, btnFirma_->height())));
}

void TKonfiguracjaForm::SelectChapter(int chapter)
{
    if (chapter < 0 || chapter > 10)
        return;
    notebook_->setCurrentIndex(chapter);
    // The page's rows take their places now, not at the next turn of the
    // event loop.
    if (chapter > 0)
        if (QLayout* layout = pages_[static_cast<size_t>(chapter - 1)]->layout())
            layout->activate();
    if (chapter == 0) {
        lbTytul_->clear();
        helpContext_ = kWindowHelp;
        return;
    }
    if (lxSpis_->currentRow() != chapter - 1) {
        const QSignalBlocker block(lxSpis_);
        lxSpis_->setCurrentRow(chapter - 1);
    }
    lbTytul_->setText(lxSpis_->item(chapter - 1)->text());
    // Changing the caption's help button while shown would hide the window.
    helpContext_ = kChapterHelp[chapter - 1];
    if (chapter == 8 && !printingEntered_) {
        printingEntered_ = true;
        RefreshLogo(false);
    }
    if (chapter == 9) {
        FillOrderList();
        FillColourList();
        FillToolbarList();
        FillShortcuts();
    }
}

int TKonfiguracjaForm::Chapter() const { return notebook_->currentIndex(); }

void TKonfiguracjaForm::Load()
{
    goTo_ = LoadGoToList(env_.Settings, env_.Sections);
    syncing_ = true;
    for (auto& [code, check] : sectionChecks_)
        check->SetChecked(SectionOn(code));
    syncing_ = false;
    rows_->Load();
    LoadPrinting();
    edKopie_->setEnabled(cxKopie_->GetChecked());
    SectionsClicked();
}

void TKonfiguracjaForm::Save()
{
    SaveGoToList(env_.Settings, goTo_, env_.Sections);
    rows_->Save();
    SavePrinting();
    if (env_.ThemeAllowed)
        env_.Common.WriteBool("inne", "lighten", cxColorize_->GetChecked());
    if (env_.Colours)
        env_.Common.WriteString("inne", "kolory", env_.Colours->GetAsString());
    if (env_.Shortcuts)
        env_.Common.WriteString("inne", "skroty", env_.Shortcuts->GetAsString());
    SaveToolbarList();
}

void TKonfiguracjaForm::done(int result)
{
    if (!saved_) {
        saved_ = true;
        Save();
    }
    controls::TMyForm::done(result);
}

void TKonfiguracjaForm::showEvent(QShowEvent* event)
{
    controls::TMyForm::showEvent(event);
    if (firstShow_) {
        firstShow_ = false;
        FitToScreen(this);
        if (openFiscalPrinter_) {
            SelectChapter(8);
            if (auto* button = findChild<QPushButton*>("btnDrukarkaFiskalna"))
                button->setFocus();
            if (env_.Services.OpenFiscalPrinter)
                env_.Services.OpenFiscalPrinter();
        }
    }
}

void TKonfiguracjaForm::SectionsClicked()
{
    if (syncing_)
        return;
    syncing_ = true;
    auto* book = sectionChecks_[SectionCode::kTaxBook];
    auto* lumpSum = sectionChecks_[SectionCode::kLumpSumLedger];
    bool bookRefused = false;
    if (book->GetChecked() && !book->isHidden() && lumpSum->GetChecked() && !lumpSum->isHidden() &&
        SectionOn(SectionCode::kLumpSumLedger)) {
        book->SetChecked(false);
        bookRefused = true;
    }
    for (auto& [code, check] : sectionChecks_) {
        const bool on = check->GetChecked() && check->isEnabled() && Contains(env_.Sections.Available, code);
        SetSectionOn(goTo_, code, on, env_.Sections.Reference);
    }
    syncing_ = false;
    UpdateDependents();
    if (SectionOn(SectionCode::kSalesInvoice) && SectionOn(SectionCode::kBill))
        env_.Prompts.Show("Włączone są jednocześnie Faktury i Rachunki. Dopóki włączone będą Rachunki, na Fakturach "
                          "program wymagał będzie wyłącznie cen brutto."_w,
                          PromptKind::kInformation, PromptButtons::kOk);
    if (bookRefused)
        env_.Prompts.Show("Nie można włączyć Książki dopóki włączony jest Ryczałt."_w, PromptKind::kInformation,
                          PromptButtons::kOk);
}

void TKonfiguracjaForm::UpdateDependents()
{
    const SectionCode taxSections[] = {SectionCode::kTaxBook, SectionCode::kLumpSumLedger,
                                       SectionCode::kVatSalesRegister, SectionCode::kVatPurchaseRegister};
    btnPodatki_->setVisible(std::any_of(std::begin(taxSections), std::end(taxSections),
                                        [this](SectionCode code) { return sectionChecks_[code]->GetChecked(); }));
    for (auto& [widget, codes] : followers_)
        widget->setVisible(std::any_of(codes.begin(), codes.end(), [this](SectionCode c) { return SectionOn(c); }));
    const bool stock = Check("cxMagazyn")->GetChecked();
    for (const char* name : {"cxPytajIlosci", "cxDostawy", "cxZlozone"})
        Check(name)->setEnabled(stock);
    btnMoje_->setVisible(Module(9) || Check("cxZlecenia")->GetChecked());
    Check("cxSplatyVAT")->setVisible(Module(3) && Check("cxSplaty")->GetChecked());
}

// Chapter 8: printing.

void TKonfiguracjaForm::BuildPrinting(QVBoxLayout* layout, QWidget* page)
{
    const CheckRow checks[] = {
        {"cxNumeryStron", "&Numery stron", {"drukowanie", "numery_stron", true}},
        {"cxDzielenie", "&Dzielenie na strony", {"drukowanie", "dzielenie", true}},
        {"cxIglowa", "Drukarka &igłowa"_w, {"drukowanie", "tekstowo", false}},
        {"cxOriginalCopy", "Or&yginał/Kopia"_w, {"drukowanie", "origcopy", false}},
    };
    for (const CheckRow& row : checks)
        rows_->AddCheck(page, layout, row);
    cxNotViewer_ = new TDescCheck(page);
    cxNotViewer_->setObjectName("cxNotViewer");
    cxNotViewer_->SetCaptionCheck("Drukuj prz&eglądarką"_w);
    layout->addWidget(cxNotViewer_);
    connect(cxNotViewer_, &TDescCheck::Clicked, this, [this] { ShowMargins(); });
    static const char* const marginNames[] = {"edLewyMargines", "edPrawyMargines", "edGornyMargines",
                                              "edDolnyMargines"};
    static const char* const marginCaptions[] = {"&Lewy margines:", "&Prawy margines:", "&Górny margines:",
                                                 "D&olny margines:"};
    for (int side = 0; side < 4; ++side) {
        auto* field = new controls::TMyCalc(page);
        field->setObjectName(marginNames[side]);
        field->SetDecimalPlaces(2);
        field->setMinimumWidth(110);
        margins_[side] = field;
        layout->addWidget(LabelledRow(page, platform::Utf8ToWin1250(marginCaptions[side]), field));
        connect(field, &controls::TMyCalc::changed, this, [this, side] { MarginChanged(side); });
    }
    cxKopie_ = new TDescCheck(page);
    cxKopie_->setObjectName("cxKopie");
    cxKopie_->SetCaptionCheck("D&rukuj tyle kopii dokumentów:"_w);
    layout->addWidget(cxKopie_);
    edKopie_ = new controls::TMyCalc(page);
    edKopie_->setObjectName("edKopie");
    edKopie_->SetDecimalPlaces(0);
    edKopie_->SetDisplayFormat("0");
    edKopie_->setMinimumWidth(80);
    layout->addWidget(LabelledRow(page, "", edKopie_));
    connect(cxKopie_, &TDescCheck::Clicked, this, [this] { edKopie_->setEnabled(cxKopie_->GetChecked()); });
    rows_->AddCheck(page, layout, {"cxOryginaly", "Druku&j oryginały"_w, {"drukowanie", "oryg", true}});
    cbDrukarka_ = new controls::TMyComboBox(page);
    cbDrukarka_->setObjectName("cbDrukarka");
    cbDrukarka_->setMinimumWidth(260);
    layout->addWidget(LabelledRow(page, "Dr&ukarka:", cbDrukarka_));
    rows_->AddNumber(page, layout,
                     {"edOkienkoLewa", "Okienko &koperty od lewej:", "drukowanie", "okienko-x", 120, 0, 200, "0.00 mm",
                      true});
    rows_->AddNumber(page, layout,
                     {"edOkienkoGora", "&Od góry:"_w, "drukowanie", "okienko-y", 55, 0, 200, "0.00 mm", true});
    layout->addWidget(new controls::TDescSeparator(page));
    edOdstepLogo_ = rows_->AddNumber(page, layout,
                                     {"edOdstepLogo", "Ods&tęp pod logo:"_w, "drukowanie", "odstep-logo", 5, 2, 50,
                                      "0.00 mm", true});
    odstepLogoRow_ = edOdstepLogo_->parentWidget();
    connect(edOdstepLogo_, &controls::TMyCalc::changed, this, [this] { RefreshLogo(true); });
    pnlPodgladLogo_ = new QLabel(page);
    pnlPodgladLogo_->setObjectName("pnlPodgladLogo");
    pnlPodgladLogo_->setMinimumSize(200, 80);
    pnlPodgladLogo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(pnlPodgladLogo_);
    QWidget* logoButtons = ButtonRow(page, layout);
    btnWybierzLogo_ = AddButton(logoButtons, "btnWybierzLogo", "&Wybierz logo firmy");
    btnBezLogo_ = AddButton(logoButtons, "btnBezLogo", "&Bez logo");
    connect(btnWybierzLogo_, &QPushButton::clicked, this, [this] { ChooseLogo(); });
    connect(btnBezLogo_, &QPushButton::clicked, this, [this] { DeleteLogo(); });
    QWidget* buttons = ButtonRow(page, layout);
    auto* fiscal = AddButton(buttons, "btnDrukarkaFiskalna", "Dr&ukarka fiskalna");
    OfferWhen(fiscal, static_cast<bool>(env_.Services.OpenFiscalPrinter),
              "Kreator instalacji drukarki fiskalnej nie jest jeszcze dostępny."_w);
    connect(fiscal, &QPushButton::clicked, this, [this] {
        if (env_.Services.OpenFiscalPrinter)
            env_.Services.OpenFiscalPrinter();
    });
    auto* templates = AddButton(buttons, "btnSzablony", "Sz&ablony wydruków"_w);
    OfferWhen(templates, static_cast<bool>(env_.Services.OpenPrintTemplates),
              "Edytor szablonów wydruków nie jest jeszcze dostępny."_w);
    connect(templates, &QPushButton::clicked, this, [this] {
        if (env_.Services.OpenPrintTemplates)
            env_.Services.OpenPrintTemplates();
    });
    layout->addStretch(1);
}

void TKonfiguracjaForm::LoadPrinting()
{
    marginGuard_ = true;
    cxNotViewer_->SetChecked(!env_.Settings.ReadBool("drukowanie", "viewer", true));
    marginGuard_ = false;
    ShowMargins();
    const int copies = env_.Settings.ReadInteger("drukowanie", "kopi", 1);
    cxKopie_->SetChecked(copies > 0);
    edKopie_->SetValueInt(copies > 0 ? copies : 1);
    printerNames_ = env_.Printers ? *env_.Printers : platform::PrinterNames();
    const std::string defaultPrinter = env_.DefaultPrinter ? *env_.DefaultPrinter : platform::DefaultPrinterName();
    cbDrukarka_->clear();
    cbDrukarka_->AddItem("Domyślna ("_w + defaultPrinter + ")");
    for (const std::string& name : printerNames_)
        cbDrukarka_->AddItem(name);
    const std::string stored = env_.Settings.ReadString("drukowanie", "drukarka", {});
    const auto found = std::find(printerNames_.begin(), printerNames_.end(), stored);
    cbDrukarka_->SetItemIndex(
        stored.empty() || found == printerNames_.end() ? 0 : static_cast<int>(found - printerNames_.begin()) + 1);
}

void TKonfiguracjaForm::SavePrinting()
{
    env_.Settings.WriteBool("drukowanie", "viewer", !cxNotViewer_->GetChecked());
    const int copies = cxKopie_->GetChecked() ? static_cast<int>(ClampedValue(edKopie_, 0, 1000)) : 0;
    env_.Settings.WriteIntegerDefault("drukowanie", "kopi", copies, 1);
    const int printer = cbDrukarka_->ItemIndex();
    env_.Settings.WriteStringDefault("drukowanie", "drukarka",
                                     printer <= 0 ? std::string() : printerNames_[static_cast<size_t>(printer - 1)],
                                     "");
}

void TKonfiguracjaForm::ShowMargins()
{
    if (marginGuard_)
        return;
    marginGuard_ = true;
    const PrintEngine engine = cxNotViewer_->GetChecked() ? PrintEngine::kBrowser : PrintEngine::kViewer;
    for (int side = 0; side < 4; ++side) {
        const MarginOption margin = MarginOf(engine, static_cast<MarginSide>(side));
        margins_[side]->SetDisplayFormat(engine == PrintEngine::kBrowser ? "0.00 mm" : "0.00 cm");
        margins_[side]->SetValue(ReadPackedAmount(env_.Settings, "drukowanie", margin.Key, margin.Default));
    }
    marginGuard_ = false;
}

void TKonfiguracjaForm::MarginChanged(int side)
{
    if (marginGuard_)
        return;
    const PrintEngine engine = cxNotViewer_->GetChecked() ? PrintEngine::kBrowser : PrintEngine::kViewer;
    const MarginOption margin = MarginOf(engine, static_cast<MarginSide>(side));
    WritePackedAmount(env_.Settings, "drukowanie", margin.Key,
                      Currency::FromDouble(ClampedValue(margins_[side], 0, 100)), margin.Default);
}

void TKonfiguracjaForm::RefreshLogo(bool writeSheet)
{
    const bool logo = HasLogo(env_.TemplatesFolder);
    QPixmap picture;
    if (logo && picture.load(controls::ToQString(platform::PathToWin1250(LogoFile(env_.TemplatesFolder))))) {
        pnlPodgladLogo_->setPixmap(picture.scaled(400, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        pnlPodgladLogo_->clear();
    }
    odstepLogoRow_->setVisible(logo);
    btnBezLogo_->setVisible(logo);
    btnWybierzLogo_->setVisible(!logo);
    if (writeSheet)
        WriteLogoSheet(env_.TemplatesFolder, Currency::FromDouble(ClampedValue(edOdstepLogo_, 2, 50)));
}

void TKonfiguracjaForm::ChooseLogo()
{
    const std::string pictures = platform::PathToWin1250(platform::UserFolderPath(platform::UserFolder::Pictures));
    const fs::path start = platform::Win1250ToPath(env_.Settings.ReadString("ostatnie", "logo-dir", pictures));
    std::optional<fs::path> chosen;
    if (env_.Services.ChooseLogo) {
        chosen = env_.Services.ChooseLogo(start);
    } else {
        const QString file = QFileDialog::getOpenFileName(this, "Logo", ToQString(platform::PathToWin1250(start)),
                                                          "Logo (*.bmp *.jpg *.jpeg *.gif *.png)");
        if (!file.isEmpty())
            chosen = platform::Win1250ToPath(FromQString(file));
    }
    if (!chosen || !fs::is_regular_file(*chosen))
        return;
    env_.Settings.WriteStringDefault("ostatnie", "logo-dir", platform::PathToWin1250(chosen->parent_path()), pictures);
    try {
        InstallLogo(env_.TemplatesFolder, *chosen);
    } catch (const Error& error) {
        env_.Prompts.Show(error.what(), PromptKind::kError, PromptButtons::kOk);
    }
    RefreshLogo(true);
}

void TKonfiguracjaForm::DeleteLogo()
{
    if (HasLogo(env_.TemplatesFolder)) {
        if (env_.Prompts.Show("Czy na pewno chcesz usunąć logo?"_w, PromptKind::kQuestion, PromptButtons::kYesNo) !=
            kPromptYes)
            return;
        RemoveLogo(env_.TemplatesFolder);
    }
    RefreshLogo(true);
}

// Chapter 9: appearance.

void TKonfiguracjaForm::BuildAppearance(QVBoxLayout* layout, QWidget* page)
{
    auto* label = new QLabel(ToQString("Kol&ejność przycisków na liście „Przejdź do”:"_w), page);
    label->setObjectName("lbKolejnosc");
    controls::KeepTextRoom(label);
    layout->addWidget(label);
    auto* orderRow = new QWidget(page);
    auto* h = new QHBoxLayout(orderRow);
    h->setContentsMargins(0, 0, 0, 0);
    lxKolejnosc_ = new QListWidget(orderRow);
    lxKolejnosc_->setObjectName("lxKolejnosc");
    lxKolejnosc_->setMinimumHeight(160);
    label->setBuddy(lxKolejnosc_);
    h->addWidget(lxKolejnosc_, 1);
    auto* moves = new QVBoxLayout();
    auto* up = new controls::TFitButton("Na &górę"_w, orderRow);
    up->setObjectName("btnKolejnoscGora");
    auto* down = new controls::TFitButton("Na &dół"_w, orderRow);
    down->setObjectName("btnKolejnoscDol");
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch(1);
    h->addLayout(moves);
    layout->addWidget(orderRow);
    connect(up, &QPushButton::clicked, this, [this] { MoveSection(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveSection(1); });
    rows_->AddNumber(page, layout,
                     {"edPrzejdzDo", "&Widoczne bez przewijania:", "przejdzdo", "pokaz", 8.5, 2, 12,
                      "0.## przycisków"_w, true});
    rows_->AddChoice(page, layout,
                     {"cbCompact",
                      "Zagęszczone wyświetlanie pozycji:"_w,
                      "inne",
                      "compact",
                      0,
                      {"Włączone na małych ekranach"_w, "Zawsze włączone"_w, "Zawsze wyłączone"_w}});
    if (env_.Colours) {
        cbZmienKolor_ = new controls::TMyComboBox(page);
        cbZmienKolor_->setObjectName("cbZmienKolor");
        layout->addWidget(LabelledRow(page, "&Kolor nagłówka:"_w, cbZmienKolor_));
        headline_ = new QPushButton(page);
        headline_->setObjectName("Headline");
        headline_->setFlat(true);
        headline_->setAutoFillBackground(true);
        headline_->setCursor(Qt::PointingHandCursor);
        QFont bold = headline_->font();
        bold.setBold(true);
        headline_->setFont(bold);
        headline_->setMinimumHeight(32);
        layout->addWidget(headline_);
        connect(cbZmienKolor_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ShowHeadline(); });
        connect(headline_, &QPushButton::clicked, this, [this] { ChangeColour(); });
    }
    cxColorize_ = new TDescCheck(page);
    cxColorize_->setObjectName("cxColorize");
    cxColorize_->SetCaptionCheck("Błękitne tło okien"_w);
    cxColorize_->SetChecked(env_.Common.ReadBool("inne", "lighten", controls::ColorTheme() == 1));
    cxColorize_->setEnabled(env_.ThemeAllowed);
    layout->addWidget(cxColorize_);
    auto* pasekLabel = new QLabel(ToQString("&Pasek narzędziowy:"_w), page);
    pasekLabel->setObjectName("lbPasek");
    controls::KeepTextRoom(pasekLabel);
    layout->addWidget(pasekLabel);
    lxPasek_ = new QListWidget(page);
    lxPasek_->setObjectName("lxPasek");
    lxPasek_->setMinimumHeight(120);
    pasekLabel->setBuddy(lxPasek_);
    layout->addWidget(lxPasek_);
    connect(lxPasek_, &QListWidget::itemChanged, this, [this] { toolbarChanged_ = true; });
    if (env_.Shortcuts) {
        shortcutEditor_ = std::make_unique<ShortcutEditor>(*env_.Shortcuts);
        shortcutsPage_ = new TShortcutsPage(*shortcutEditor_, page);
        shortcutsPage_->setObjectName("ShortcutsPage");
        layout->addWidget(shortcutsPage_, 1);
        // The printout is made by the output part of the program.
        if (env_.Services.PrintShortcuts)
            shortcutsPage_->SetOnPrint([this] { env_.Services.PrintShortcuts(*shortcutEditor_); });
        else if (auto* print = shortcutsPage_->findChild<QPushButton*>("btnDrukujSkroty"))
            print->setEnabled(false);
    } else {
        QWidget* buttons = ButtonRow(page, layout);
        AddButton(buttons, "btnDrukujSkroty", "Drukuj skrót&y"_w)->setEnabled(false);
    }
    layout->addStretch(1);
}

void TKonfiguracjaForm::FillColourList()
{
    if (!cbZmienKolor_)
        return;
    auto checked = [this](const char* name) {
        const TDescCheck* check = Check(name);
        return check && check->isVisibleTo(this) && check->GetChecked();
    };
    colourIds_.clear();
    std::vector<std::string> names;
    auto add = [&](std::int32_t id, std::string name) {
        colourIds_.push_back(id);
        names.push_back(std::move(name));
    };
    auto kindName = [](std::int32_t id) {
        return model::DocumentKindName(model::SectionCodeFromInt(id), model::kSectionHeading);
    };
    for (SectionCode code : goTo_)
        add(model::ToInt(code), kindName(model::ToInt(code)));
    if (Module(2))
        add(120, kindName(120));
    const std::pair<std::int32_t, const char*> switched[] = {{121, "cxZadania"},
                                                             {122, "cxPrzegladarka"},
                                                             {123, "cxSzablony"}};
    for (const auto& [id, name] : switched)
        if (checked(name))
            add(id, kindName(id));
    add(125, kindName(125));
    if (btnPodatki_ && btnPodatki_->isVisibleTo(this))
        add(124, "Zdarzenia");
    if (checked("cxTowZalaczniki"))
        add(155, kindName(155));
    const QSignalBlocker block(cbZmienKolor_);
    cbZmienKolor_->clear();
    for (const std::string& name : names)
        cbZmienKolor_->AddItem(name);
    cbZmienKolor_->SetItemIndex(colourIds_.empty() ? -1 : 0);
    ShowHeadline();
}

void TKonfiguracjaForm::ShowHeadline()
{
    const int index = cbZmienKolor_->ItemIndex();
    if (index < 0 || index >= static_cast<int>(colourIds_.size())) {
        headline_->setText({});
        return;
    }
    const std::int32_t bgr = env_.Colours->ColorOf(colourIds_[static_cast<size_t>(index)]);
    QPalette palette = headline_->palette();
    palette.setColor(QPalette::Button, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    headline_->setPalette(palette);
    headline_->setText(cbZmienKolor_->itemText(index));
}

void TKonfiguracjaForm::ChangeColour()
{
    const int index = cbZmienKolor_->ItemIndex();
    if (index < 0 || index >= static_cast<int>(colourIds_.size()))
        return;
    const std::int32_t id = colourIds_[static_cast<size_t>(index)];
    const std::int32_t current = env_.Colours->ColorOf(id);
    // The dialog's custom colours, kept between uses.
    std::vector<std::int32_t> custom =
        util::SplitToIntList(env_.Settings.ReadString("ostatnie", "custcolor", ""), util::kBullet);
    std::optional<std::int32_t> chosen;
    if (env_.Services.ChooseColour) {
        chosen = env_.Services.ChooseColour(current, custom);
    } else {
        auto toQColor = [](std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); };
        auto toBgr = [](const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); };
        const int slotCount = QColorDialog::customCount();
        for (int i = 0; i < slotCount; ++i)
            QColorDialog::setCustomColor(i, i < static_cast<int>(custom.size())
                                                ? toQColor(custom[static_cast<size_t>(i)])
                                                : QColor(Qt::white));
        const QColor colour = QColorDialog::getColor(toQColor(current), this);
        if (colour.isValid()) {
            chosen = toBgr(colour);
            custom.clear();
            for (int i = 0; i < slotCount; ++i)
                custom.push_back(toBgr(QColorDialog::customColor(i)));
        }
    }
    if (!chosen)
        return;
    // Unused slotCount (0 and -1) are not kept, and each colour only once.
    std::vector<std::int32_t> kept;
    for (std::int32_t colour : custom)
        if (colour != 0 && colour != -1 && std::find(kept.begin(), kept.end(), colour) == kept.end())
            kept.push_back(colour);
    env_.Settings.WriteStringDefault("ostatnie", "custcolor", util::IntListToPackedText(kept, util::kBullet), "");
    // Kept at once: the window has no cancel.
    env_.Colours->SetColor(id, *chosen);
    ShowHeadline();
}

void TKonfiguracjaForm::FillShortcuts()
{
    if (!shortcutsPage_)
        return;
    KindContext context;
    std::vector<ShortcutSectionSource> sections;
    for (SectionCode code : goTo_)
        sections.push_back({.Section = code,
                            .PluralName = model::DocumentKindName(code, model::kSectionHeading),
                            .CreateCaption = GetSectionActionText(SectionActionText::kCreate, code, context)});
    auto checked = [this](const char* name) {
        const TDescCheck* check = Check(name);
        return check && check->isVisibleTo(this) && check->GetChecked();
    };
    const bool receipts = SectionOn(SectionCode::kReceipt);
    const ShortcutActionConditions conditions{
        .DeadlinesModule = Module(2),
        .Tasks = checked("cxZadania"),
        .OwnCompanies = checked("cxMojeFirmy"),
        .Users = checked("cxUzytkownicy"),
        .DataExchange = checked("cxDaneDoZ"),
        .CurrentDocuments = checked("cxBiezace"),
        .FiscalReports = receipts && (SectionOn(SectionCode::kTaxBook) || SectionOn(SectionCode::kVatSalesRegister)),
        .Browser = checked("cxPrzegladarka"),
        .Templates = checked("cxSzablony"),
        .GoodsAttachments = checked("cxTowZalaczniki"),
        .Composite = checked("cxZlozone"),
    };
    shortcutEditor_->BuildRows(sections, OrderShortcutActions(env_.ShortcutActions, conditions));
    shortcutsPage_->ShowRows();
}

void TKonfiguracjaForm::FillToolbarList()
{
    // Changes made earlier in this window are kept across refills.
    std::map<std::string, bool> shown;
    for (const ToolbarActionSource& action : env_.ToolbarActions)
        shown[action.Name] = action.Shown;
    for (size_t row = 0; row < toolbarNames_.size(); ++row)
        shown[toolbarNames_[row]] = lxPasek_->item(static_cast<int>(row))->checkState() == Qt::Checked;
    const QSignalBlocker block(lxPasek_);
    lxPasek_->clear();
    toolbarNames_.clear();
    for (const ToolbarActionSource& action : env_.ToolbarActions) {
        if (action.Name == "aKonfiguracja")
            continue;
        const bool inShortcuts = std::any_of(env_.ShortcutActions.begin(), env_.ShortcutActions.end(),
                                             [&](const ShortcutActionSource& s) { return s.Name == action.Name; });
        if (!inShortcuts)
            continue;
        auto* item = new QListWidgetItem(ToQString(action.Caption), lxPasek_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(shown[action.Name] ? Qt::Checked : Qt::Unchecked);
        toolbarNames_.push_back(action.Name);
    }
}

void TKonfiguracjaForm::SaveToolbarList()
{
    if (!toolbarChanged_)
        return;
    std::vector<std::string> hidden;
    for (size_t row = 0; row < toolbarNames_.size(); ++row)
        if (lxPasek_->item(static_cast<int>(row))->checkState() != Qt::Checked)
            hidden.push_back(toolbarNames_[row]);
    env_.Settings.WriteStringDefault("inne", "wylfunkcje", util::JoinWithChar(hidden, util::kBullet), "");
}

void TKonfiguracjaForm::FillOrderList()
{
    const int row = lxKolejnosc_->currentRow();
    lxKolejnosc_->clear();
    for (SectionCode code : goTo_)
        lxKolejnosc_->addItem(ToQString(model::DocumentKindName(code, model::kSectionHeading)));
    lxKolejnosc_->setCurrentRow(std::clamp(row, 0, static_cast<int>(goTo_.size()) - 1));
}

void TKonfiguracjaForm::MoveSection(int step)
{
    const int row = lxKolejnosc_->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= static_cast<int>(goTo_.size()))
        return;
    std::swap(goTo_[static_cast<size_t>(row)], goTo_[static_cast<size_t>(target)]);
    FillOrderList();
    lxKolejnosc_->setCurrentRow(target);
}

// Chapter 10: about the program.

void TKonfiguracjaForm::BuildAbout(QVBoxLayout* layout, QWidget* page)
{
    auto title = [this](std::string text) {
        for (size_t at; (at = text.find('%')) != std::string::npos;)
            text.replace(at, 1, env_.ApplicationTitle);
        return text;
    };
    struct Row {
        const char* Name;
        std::string Caption;
        std::string Description;
        std::string Button;
    };
    const Row rows[] = {
        {"btnAktualizacje", "Otrzymaj uaktualnienia", "Sprawdź, czy jest nowsza wersja programu %."_w, "&Uaktualnij"},
        {"btnSkontaktujSie", "Skontaktuj się z nami"_w, "Napisz do twórców programu %: pytania, uwagi, pomysły."_w,
         "S&kontaktuj się"_w},
        {"btnPrzejdzOnline", "Strona programu", "Odwiedź stronę internetową programu %."_w, "&Przejdź"_w},
    };
    for (const Row& row : rows) {
        auto* button = new controls::TDescButton(page);
        button->setObjectName(row.Name);
        LeaveInkRoom(button);
        button->SetCaption(title(row.Caption));
        button->SetCaptionLabel(title(row.Description));
        button->SetCaptionButton(title(row.Button));
        layout->addWidget(button);
        const std::string name = row.Name;
        // The update check comes with the online services.
        if (name == "btnAktualizacje" && !env_.Services.CheckForUpdates)
            button->hide();
        connect(button, &controls::TDescButton::Clicked, this, [this, name] {
            if (name == "btnAktualizacje") {
                if (env_.Services.CheckForUpdates)
                    env_.Services.CheckForUpdates();
            } else {
                env_.Prompts.OpenLink(name == "btnSkontaktujSie" ? "https://www.orvanta.pl/kontakt"
                                                                 : "https://www.orvanta.pl/");
            }
        });
    }
    layout->addStretch(1);
}

}  // namespace orv::shell
