#pragma once

// What the settings windows work on: the company settings store and the
// common store, the folders, the sections and modules, the numbering
// schemes, the secret store and the services of the main window that the
// windows call.  The main window fills it when it opens the settings; tests
// fill it with their own stores.

#include "app/settings/go_to_list.h"
#include "app/settings/printed_titles.h"
#include "app/settings/secret_store.h"
#include "app/settings/vat_rate_settings.h"
#include "app/shortcuts/shortcut_editor.h"
#include "model/color_ids.h"
#include "model/document_numbering.h"
#include "model/people/user_rights.h"
#include "store/bigger_ini_file.h"
#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

// The network folder record's values edited by "Praca na wielu komputerach".
struct NetworkFolderSetting {
    int Count = 1;
    // Windows-1250 text.
    std::string Folder = {};
};

// The calls of the settings windows that reach the main window or parts of
// the program built elsewhere.  A button whose call is empty is disabled,
// its tooltip naming what the program does not have yet.
struct SettingsServices {
    // "Sz&ablony wydruków": the main window's print-templates command.
    std::function<void()> OpenPrintTemplates = {};
    // "Dr&ukarka fiskalna": the fiscal-printer wizard.
    std::function<void()> OpenFiscalPrinter = {};
    // "Oznaczenia &Faktury" and the JPK_VAT marks of new invoices.
    std::function<void()> ChooseInvoiceMarks = {};
    // "&Uaktualnij": the update check started by hand.
    std::function<void()> CheckForUpdates = {};
    // The colour dialog of a section's header: the chosen colour
    // (0x00BBGGRR), nothing on cancel; custom holds the dialog's custom
    // colours and takes them back.  Null: the platform's colour dialog.
    std::function<std::optional<std::int32_t>(std::int32_t current, std::vector<std::int32_t>& custom)> ChooseColour =
        {};
    // "Drukuj skrót&y": the printout "skroty" of the editor's rows.
    std::function<void(const ShortcutEditor& rows)> PrintShortcuts = {};
    // "Moduły" on an installation that is not packaged.
    std::function<void()> StartModuleChoice = {};
    // "Moja firma": the own company's card can be opened (the caller opens
    // it once the window has closed).
    bool OwnCompanyCard = false;
    // The file dialog of "&Wybierz logo firmy": the chosen picture, nothing
    // on cancel.  Null: the platform's file dialog.
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& startFolder)> ChooseLogo = {};
    // The network folder record: its values; taking new ones (the record is
    // written and its transport restarted with them); the write test of the
    // shared folder, nothing while the folder is not in use.
    std::function<NetworkFolderSetting()> ReadNetworkFolder = {};
    std::function<void(const NetworkFolderSetting&)> ApplyNetworkFolder = {};
    std::function<std::optional<bool>()> TestNetworkFolder = {};
    // "&Przeglądaj" of the network folder: the chosen folder, nothing on
    // cancel.  Null: the platform's folder dialog.
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& startFolder)> ChooseFolder = {};
};

// A command of the main window's toolbar as the toolbar list of chapter 9
// shows it.
struct ToolbarActionSource {
    std::string Name = {};
    // Windows-1250 text.
    std::string Caption = {};
    // Shown on the toolbar now.
    bool Shown = true;
};

struct SettingsEnvironment {
    // The company settings store (ovconfig).
    store::TBiggerIniFile& Settings;
    // The common store (parametry).
    store::TBiggerIniFile& Common;
    // The numbering schemes the main window keeps, and the options they are
    // built from (the numbering page changes both).
    model::TNumeracjaKartotek& Schemes;
    model::TNumberingOptions& Numbering;
    // The secret store of the user (the marketplace password).
    SecretStore& Secrets;
    util::UserPrompts& Prompts;
    // The print-templates folder (logo and logo.xsl).
    std::filesystem::path TemplatesFolder;
    // The data folder of the current own company.
    std::filesystem::path CompanyFolder;
    GoToSections Sections;
    std::function<bool(int module)> ModuleInstalled = [](int) { return true; };
    std::function<bool(model::UserRight)> UserMay = [](model::UserRight) { return true; };
    // The printers of the system and its default printer (from CUPS when
    // not given).
    std::optional<std::vector<std::string>> Printers = {};
    std::optional<std::string> DefaultPrinter = {};
    // The main window allows the colour theme.
    bool ThemeAllowed = true;
    // The installation is a packaged one, or this system's, where no
    // installer changes the modules: "Moduły" closes the window and asks
    // the caller to open the modules window.
    bool Packaged = false;
    std::string ApplicationTitle = "Orvanta";
    // The main window's shortcut list, edited in chapter 9 and written to the
    // common store when the window closes; null: no shortcut editor.
    TSkrotyLista* Shortcuts = nullptr;
    // The program's built-in VAT rates, shown while none is stored.
    std::vector<VatRateSetting> BuiltInVatRates = {};
    // The main window's header colours of the sections, changed at once in
    // chapter 9 and written to the common store when the window closes;
    // null: no colour choice.
    model::TKoloryIDLista* Colours = nullptr;
    // The main window's commands offered in the shortcut editor.
    std::vector<ShortcutActionSource> ShortcutActions = {};
    // The main window's toolbar commands; those left unchecked in chapter 9
    // are named in "wylfunkcje" of section "inne".
    std::vector<ToolbarActionSource> ToolbarActions = {};
    // The printout languages and their translations (the titles page);
    // null: Polish only.
    PrintoutLanguages* Languages = nullptr;
    SettingsServices Services = {};
};

}  // namespace orv::app
