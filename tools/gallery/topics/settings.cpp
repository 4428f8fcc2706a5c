// The settings window with each of its chapters, the detail pages it opens
// and the own-company window, on stores of a sample company.

#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "app/modules/modules.h"
#include "app/settings/go_to_list.h"
#include "app/settings/printed_titles.h"
#include "app/settings/secret_store.h"
#include "app/settings/settings_environment.h"
#include "app/shortcuts/shortcuts.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/text/qt_text.h"
#include "model/bank_accounts.h"
#include "model/document_numbering.h"
#include "model/named_addresses.h"
#include "model/organizer/own_fields.h"
#include "platform/win1250.h"
#include "shell/settings/own_company_window.h"
#include "shell/settings/settings_ex_dialog.h"
#include "shell/settings/settings_window.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/companies/ui/company_frame.h"
#include "util/dates/date_time.h"
#include "util/prompts/user_prompts.h"

#include <QBoxLayout>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using model::SectionCode;
using orv::gallery::Present;
namespace fs = std::filesystem;

// Pictures the settings window with its chapters, then the detail pages, then the own-company
// window, all fed from stores in a temporary folder. The small classes stand in for services of
// the program: a fixed document date, the company block and the printout languages. The stores and
// lists are filled before the window that shows them is made, and they are shared by everything
// after, so the order of the writes decides what each picture contains.
class SampleDates : public model::TDocumentServices {
public:
    DateTime GetNewDocumentDate(SectionCode) override { return util::EncodeDate(2026, 3, 14); }
};

// The company block on the card "Moja firma" of a companies store.
class SampleCompanyForm : public app::OwnCompanyEditor {
public:
    // Keeps a reference, so the store must outlive this object.
    explicit SampleCompanyForm(store::TBiggerIniFile& companies) : companies_(companies) {}
    trade::ui::TFirma* Frame() { return frame_; }
    void BeginOwnCompany() override
    {
        // The stores have to be set before LoadCompany can read from them. The identifier "Moja
        // firma" is also the section under which Settings writes the company's data.
        frame_->SetStores({.Companies = &companies_, .ContactTypes = &types_});
        frame_->SetOwnCompanyWindow(true);
        frame_->SetIdentifierText("Moja firma");
        frame_->LoadCompany();
    }
    // Reports success without writing anything; the pictures need no saving.
    bool SaveOwnCompany() override { return true; }
    void EndOwnCompany() override { frame_->SetOwnCompanyWindow(false); }
    bool NameEmpty() const override { return frame_->cbNazwa()->GetText().empty(); }
    void FocusName() override { frame_->cbNazwa()->setFocus(); }
    void FocusStreet() override { frame_->cbUlica()->setFocus(); }
    int HelpContext() const override { return trade::ui::TFirma::kHelpContext; }

private:
    store::TBiggerIniFile& companies_;
    util::TStringList types_{"Telefon", "E-mail", "WWW"};
    gallery::QuietPrompts prompts_;
    // Built with prompts_, so it must stay declared after it: members are initialised in the order
    // of declaration.
    trade::ui::TFirma* frame_ = new trade::ui::TFirma(prompts_);
};

// The printout languages of some templates; English titles translated.
class SampleLanguages : public app::PrintoutLanguages {
public:
    std::vector<std::string> Languages() override { return {"de", "en", "pl"}; }
    std::string Translate(const std::string& text, std::string_view language) override
    {
        // Only the exact text "Faktura" asked for in "en" is changed; other texts and languages
        // give the text back as it came.
        return language == "en" && text == "Faktura" ? std::string("Invoice") : text;
    }
};

void Settings()
{
    // Declared first and so destroyed last: the folder is removed only after the databases in it
    // have been destroyed.
    QTemporaryDir folder;
    const fs::path home = folder.path().toStdString();
    store::TSqliteFile data(home / "data.db");
    store::TSqliteFile common(home / "common.db");
    store::TSqliteBiggerIniFile ovconfig(data, "ovconfig");
    store::TSqliteBiggerIniFile parametry(common, "parametry");
    SampleDates dates;
    gallery::QuietPrompts prompts;
    model::TNumberingOptions numbering;
    model::TNumeracjaKartotek schemes({ovconfig, numbering, dates});
    app::SecretStore secrets(home / "config");
    // The environment is built on the stores, numbering, secrets and prompts declared above, which
    // therefore have to live as long as it does.
    app::SettingsEnvironment env{.Settings = ovconfig,
                                 .Common = parametry,
                                 .Schemes = schemes,
                                 .Numbering = numbering,
                                 .Secrets = secrets,
                                 .Prompts = prompts,
                                 .TemplatesFolder = home / "szablony",
                                 .CompanyFolder = home / "data",
                                 .Sections = app::ModuleGoToSections(
                                     app::TModuly(app::ParseModuleSelection("m0,m1,m2,m3,m4,m6,m7,m8,m9,m11,m13"))),
                                 .Printers = std::vector<std::string>{"Biuro_HP_LaserJet", "Magazyn_Brother"},
                                 .DefaultPrinter = std::string("Biuro_HP_LaserJet")};
    // As the program opens it: the modules window and the own company's
    // card follow the window.
    env.Packaged = true;
    env.Services.OwnCompanyCard = true;
    app::TSkrotyLista shortcuts;
    // FindOrAddShortCut gives access to the entry in the list, so the key is assigned in place. A
    // new-entry shortcut is told apart by its section and has an empty name, while the actions
    // below go by name.
    shortcuts.FindOrAddShortCut(app::ShortcutType::kNewEntry, "", SectionCode::kSalesInvoice).ShortCut = 0x71;  // F2
    shortcuts.FindOrAddShortCut(app::ShortcutType::kAction, "aNew").ShortCut = 0x404E;   // Ctrl+N
    shortcuts.FindOrAddShortCut(app::ShortcutType::kAction, "aSave").ShortCut = 0x404E;  // Ctrl+N again
    env.Shortcuts = &shortcuts;
    env.ShortcutActions = {{.Name = "aNew", .Caption = "Utwórz nowy element"_w},
                           {.Name = "aSave", .Caption = "Zapisz edytowany element"_w},
                           {.Name = "aKonfiguracja", .Caption = "Ustawienia"}};
    env.ToolbarActions = {{.Name = "aNew", .Caption = "Utwórz nowy element"_w},
                          {.Name = "aSave", .Caption = "Zapisz edytowany element"_w, .Shown = false},
                          {.Name = "aKonfiguracja", .Caption = "Ustawienia"}};
    model::TKoloryIDLista colours(model::TKoloryIDLista::kProgramDefaultColor);
    // The list is filled before its address goes into the environment; the environment holds a
    // pointer, so the list must stay alive while windows use it.
    colours.SetColor(1, 0x80C0F0);
    env.Colours = &colours;
    // "zw." and "0 %" both carry the rate 0, so the label is what tells them apart.
    env.BuiltInVatRates = {{"zw.", 0}, {"0 %", 0}, {"5 %", 5}, {"8 %", 8}, {"23 %", 23}};
    // Answers with fixed values, so the picture does not depend on the network setup of the
    // machine.
    env.Services.ReadNetworkFolder = [] {
        return app::NetworkFolderSetting{.Count = 3, .Folder = "/mnt/wspolny/orvanta"};
    };
    // The folder must exist before the logo is saved: save() creates no folders, and its result is
    // not checked.
    fs::create_directories(env.TemplatesFolder);
    QImage logo(220, 70, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    logo.fill(QColor(40, 90, 160));
    // The file name has no extension from which Qt could tell the format, so it is named here.
    logo.save(QString::fromStdString((env.TemplatesFolder / "logo").string()), "PNG");
    ovconfig.WriteString("lunexa", "adres", "https://sklep.przyklad.pl");
    model::TMojePolaLista ownFields;
    // AddNew returns the new field for filling in. This one is completed before the second is
    // added, so the pointer is not used after the list grows.
    model::TMojePole* euNumber = ownFields.AddNew();
    euNumber->Name = "Numer VAT UE";
    euNumber->AllUpper = true;
    euNumber->Print = true;
    ownFields.AddNew()->Name = "Osoba do kontaktu";
    // Stored under the companies section, before any settings window is opened.
    model::WriteOwnFields(ovconfig, SectionCode::kCompanies, ownFields);
    SampleLanguages languages;
    env.Languages = &languages;
    ovconfig.WriteString("titles", "pl1short", "FV");

    {
        orv::shell::TKonfiguracjaForm window(env);
        window.resize(900, 680);
        window.show();
        Present(&window, "settings-start");
        // The same window goes through chapters 1 to 10, after the picture of the state it opens
        // in.
        for (int chapter = 1; chapter <= 10; ++chapter) {
            window.SelectChapter(chapter);
            Present(&window, QString("settings-chapter-%1").arg(chapter));
        }
        window.hide();
    }
    const app::SectionList goTo = {SectionCode::kSalesInvoice, SectionCode::kDeliveryNote,
                                   SectionCode::kOrder,        SectionCode::kGoods,
                                   SectionCode::kTaxBook,      SectionCode::kVatSalesRegister};
    // Each name serves as page, caption and, in lower case, the end of the picture's name:
    // "JPK_VAT" gives "settings-page-jpk_vat".
    const char* const pages[] = {"Podatki",   "Dokument", "Towar", "Symbol", "Zadanie", "Zlecenie",
                                 "Pracownik", "Projekt",  "Firma", "Lunexa", "JPK_VAT", "Numeracja",
                                 "Siec",      "Stawki",   "Moje",  "Titles", "Zaokr"};
    // The price endings: two rules, and one the page cannot read.
    ovconfig.WriteString("zaokr", "1",
                         "1000,00\x95"
                         "9,99\x95"
                         "2");
    // The parts are separated by the byte 0x95. The literals are split after it because a hex
    // escape takes in every hex digit that follows: "\x959" would be read as one escape.
    ovconfig.WriteString("zaokr", "2",
                         "100,00\x95"
                         "9\x95"
                         "1");
    // The last part is a letter where the other two rules have a digit.
    ovconfig.WriteString("zaokr", "3",
                         "10,00\x95"
                         ",49\x95"
                         "x");
    for (const char* page : pages) {
        orv::shell::TKonfiguracjaExForm dialog(env, {.Main = {.GoTo = goTo,
                                                              .Checked =
                                                                  [](const char* name) {
                                                                      // Made a std::string so that == compares the text;
                                                                      // two const char* would be compared by address.
                                                                      // Names not listed here count as unchecked.
                                                                      const std::string n = name;
                                                                      return n == "cxKsiazka" || n == "cxVAT" ||
                                                                             n == "cxMagazyn" || n == "cxTowFoldery" ||
                                                                             n == "cxZadania" || n == "cxDostawy";
                                                                  }},
                                                     .Page = page,
                                                     .Caption = page,
                                                     .HelpContext = 1});
        dialog.show();
        Present(&dialog, QString("settings-page-") + QString(page).toLower());
        dialog.hide();
    }
    // "Moja firma": empty at the first start, then filled in.
    store::TSqliteBiggerIniFile adresy(data, "adresy");
    // The empty pass has to come first, because what the second pass writes stays in the store.
    for (const bool filled : {false, true}) {
        if (filled) {
            adresy.WriteString("Moja firma", "Nazwa", "Przedsiębiorstwo Handlowe „Żuraw” sp. z o.o."_w);
            adresy.WriteString("Moja firma", "NIP", "526-104-08-28");
            adresy.WriteString("Moja firma", "REGON", "012345678");
            model::TAdresyLista addresses;
            addresses.SetAsString("");
            addresses.GetItem(0)->Street = "ul. Świętokrzyska 12"_w;
            addresses.GetItem(0)->PostalCode = "00-916";
            addresses.GetItem(0)->City = "Warszawa";
            adresy.WriteString("Moja firma", "Adr", addresses.GetAsString());
            model::TKontaLista accounts;
            // The list makes the item, and it has to be added before GetItem(0) can reach it.
            accounts.Add(accounts.NewItem());
            accounts.GetItem(0)->Number = "61 1090 1014 0000 0712 1981 2874";
            accounts.GetItem(0)->Name = "Główne"_w;
            adresy.WriteString("Moja firma", "Konta", accounts.GetAsString());
            // The value is a label and a number joined by "="; the label is one of the contact
            // types of SampleCompanyForm.
            adresy.WriteString("Moja firma", "Tel", "Telefon=22 123 45 67");
        }
        // Made anew in each pass, so the second frame does not carry over what the first one
        // loaded. It is declared before the window that uses it and its frame, and so outlives
        // that window.
        SampleCompanyForm company(adresy);
        orv::shell::TMojaFirmaForm own(company, company.Frame());
        own.show();
        Present(&own, filled ? "settings-own-company" : "settings-own-company-new");
        own.hide();
    }
}

}  // namespace

// The 30 is the number of pictures: 1 for the start, 10 chapters, 17 detail pages and 2 of the own
// company. Adding a page to the list raises it.
ORV_GALLERY_TOPIC(settings, 30, Settings);
