// The settings window with each of its chapters, the detail pages it opens
// and the own-company window, on stores of a sample company.

#include "gallery_scenes.h"

#include "app/modules/modules.h"
#include "app/settings/go_to_list.h"
#include "app/settings/printed_titles.h"
#include "app/settings/secret_store.h"
#include "app/settings/settings_environment.h"
#include "app/settings/ui/own_company_window.h"
#include "app/settings/ui/settings_ex_dialog.h"
#include "app/settings/ui/settings_window.h"
#include "app/shortcuts/shortcuts.h"
#include "app/startup/user_prompts.h"
#include "controls/text/qt_text.h"
#include "model/document_numbering.h"
#include "model/organizer/own_fields.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/dates/date_time.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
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

class SilentPrompts : public app::UserPrompts {
public:
    int Show(const std::string&, app::PromptKind, app::PromptButtons, app::PromptOptions) override
    {
        return app::kPromptNo;
    }
    void OpenLink(std::string_view) override {}
};

class SampleDates : public model::TDocumentServices {
public:
    DateTime GetNewDocumentDate(SectionCode) override { return util::EncodeDate(2026, 3, 14); }
};

class SampleCompanyForm : public app::OwnCompanyEditor {
public:
    void BeginOwnCompany() override {}
    bool SaveOwnCompany() override { return true; }
    void EndOwnCompany() override {}
    bool NameEmpty() const override { return false; }
    void FocusName() override {}
    void FocusStreet() override {}
    int HelpContext() const override { return 6300; }
};

// The printout languages of some templates; English titles translated.
class SampleLanguages : public app::PrintoutLanguages {
public:
    std::vector<std::string> Languages() override { return {"de", "en", "pl"}; }
    std::string Translate(const std::string& text, std::string_view language) override
    {
        return language == "en" && text == "Faktura" ? std::string("Invoice") : text;
    }
};

// A stand-in of the company frame: the fields of the card.
QWidget* SampleCompanyFrame()
{
    auto* frame = new QWidget();
    frame->setObjectName("Firma");
    auto* layout = new QFormLayout(frame);
    const std::pair<const char*, const char*> fields[] = {{"Nazwa:", "Przedsiębiorstwo Handlowe „Żuraw” sp. z o.o."},
                                                          {"Ulica:", "ul. Świętokrzyska 12"},
                                                          {"Kod i miasto:", "00-916 Łódź"},
                                                          {"NIP:", "526-104-08-28"}};
    for (const auto& [label, value] : fields) {
        auto* edit = new QLineEdit(QString::fromUtf8(value), frame);
        edit->setMinimumWidth(360);
        layout->addRow(QString::fromUtf8(label), edit);
    }
    return frame;
}

void Settings()
{
    QTemporaryDir folder;
    const fs::path home = folder.path().toStdString();
    store::TSqliteFile data(home / "data.db");
    store::TSqliteFile common(home / "common.db");
    store::TSqliteBiggerIniFile ovconfig(data, "ovconfig");
    store::TSqliteBiggerIniFile parametry(common, "parametry");
    SampleDates dates;
    SilentPrompts prompts;
    model::TNumberingOptions numbering;
    model::TNumeracjaKartotek schemes({ovconfig, numbering, dates});
    app::SecretStore secrets(home / "config");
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
    app::TSkrotyLista shortcuts;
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
    colours.SetColor(1, 0x80C0F0);
    env.Colours = &colours;
    env.BuiltInVatRates = {{"zw.", 0}, {"0 %", 0}, {"5 %", 5}, {"8 %", 8}, {"23 %", 23}};
    env.Services.ReadNetworkFolder = [] {
        return app::NetworkFolderSetting{.Count = 3, .Folder = "/mnt/wspolny/orvanta"};
    };
    fs::create_directories(env.TemplatesFolder);
    QImage logo(220, 70, QImage::Format_RGB32);
    logo.fill(QColor(40, 90, 160));
    logo.save(QString::fromStdString((env.TemplatesFolder / "logo").string()), "PNG");
    ovconfig.WriteString("lunexa", "adres", "https://sklep.przyklad.pl");
    model::TMojePolaLista ownFields;
    model::TMojePole* euNumber = ownFields.AddNew();
    euNumber->Name = "Numer VAT UE";
    euNumber->AllUpper = true;
    euNumber->Print = true;
    ownFields.AddNew()->Name = "Osoba do kontaktu";
    model::WriteOwnFields(ovconfig, SectionCode::kCompanies, ownFields);
    SampleLanguages languages;
    env.Languages = &languages;
    ovconfig.WriteString("titles", "pl1short", "FV");

    {
        app::ui::TKonfiguracjaForm window(env);
        window.resize(900, 680);
        window.show();
        Present(&window, "settings-start");
        for (int chapter = 1; chapter <= 10; ++chapter) {
            window.SelectChapter(chapter);
            Present(&window, QString("settings-chapter-%1").arg(chapter));
        }
        window.hide();
    }
    const app::SectionList goTo = {SectionCode::kSalesInvoice, SectionCode::kDeliveryNote,
                                   SectionCode::kOrder,        SectionCode::kGoods,
                                   SectionCode::kTaxBook,      SectionCode::kVatSalesRegister};
    const char* const pages[] = {"Podatki",   "Dokument", "Towar", "Symbol", "Zadanie", "Zlecenie",
                                 "Pracownik", "Projekt",  "Firma", "Lunexa", "JPK_VAT", "Numeracja",
                                 "Siec",      "Stawki",   "Moje",  "Titles"};
    for (const char* page : pages) {
        app::ui::TKonfiguracjaExForm dialog(env, {.Main = {.GoTo = goTo,
                                                           .Checked =
                                                               [](const char* name) {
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
    SampleCompanyForm company;
    app::ui::TMojaFirmaForm own(company, SampleCompanyFrame());
    own.show();
    Present(&own, "settings-own-company");
    own.hide();
}

}  // namespace

ORV_GALLERY_TOPIC(settings, 28, Settings);
