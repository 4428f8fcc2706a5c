#pragma once

// What the settings windows work on: the company settings store and the
// common store, the folders, the sections and modules, the numbering
// schemes, the secret store and the services of the main window that the
// windows call.  The main window fills it when it opens the settings; tests
// fill it with their own stores.

#include "app/settings/go_to_list.h"
#include "app/settings/secret_store.h"
#include "app/startup/user_prompts.h"
#include "model/document_numbering.h"
#include "model/people/user_rights.h"
#include "store/bigger_ini_file.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

// The calls of the settings windows that reach the main window or parts of
// the program built elsewhere; an empty function does nothing.
struct SettingsServices {
    // "Sz&ablony wydruków": the main window's print-templates command.
    std::function<void()> OpenPrintTemplates = {};
    // "Dr&ukarka fiskalna": the fiscal-printer wizard.
    std::function<void()> OpenFiscalPrinter = {};
    // "Oznaczenia &Faktury" and the JPK_VAT marks of new invoices.
    std::function<void()> ChooseInvoiceMarks = {};
    // "&Uaktualnij": the update check started by hand.
    std::function<void()> CheckForUpdates = {};
    // "Moduły" on an installation that is not packaged.
    std::function<void()> StartModuleChoice = {};
    // The file dialog of "&Wybierz logo firmy": the chosen picture, nothing
    // on cancel.  Null: the platform's file dialog.
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& startFolder)> ChooseLogo = {};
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
    UserPrompts& Prompts;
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
    // The installation is a packaged one ("Moduły" closes the window and
    // asks the caller to open the module choice).
    bool Packaged = false;
    std::string ApplicationTitle = "Orvanta";
    SettingsServices Services = {};
};

}  // namespace orv::app
