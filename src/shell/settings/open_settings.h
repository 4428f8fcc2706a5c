#pragma once

// The main window's settings command: checks the right to the settings,
// fills the settings windows' environment from the session, shows the
// settings window modally and, once it has closed, shows the modules window
// when "Moduły" asked for it and opens the company again so that every
// option (and module) takes effect.

#include "app/settings/printed_titles.h"
#include "app/settings/settings_environment.h"
#include "app/settings/shortcuts_printout.h"
#include "app/settings/vat_rate_settings.h"
#include "app/shortcuts/shortcut_editor.h"
#include "model/color_ids.h"
#include "model/people/user_rights.h"
#include "util/prompts/user_prompts.h"

#include <functional>

class QWidget;

namespace orv::app {
class CompanySwitchWindow;
class Session;
}  // namespace orv::app

namespace orv::shell {

struct OpenSettingsOptions {
    // The program's messages and questions (required).
    util::UserPrompts* Prompts = nullptr;
    // Null: every right.
    std::function<bool(model::UserRight)> UserMay = {};
    QWidget* Parent = nullptr;
    // The main window's header colours, shortcut list and commands (chapter 9).
    model::TKoloryIDLista* Colours = nullptr;
    app::TSkrotyLista* Shortcuts = nullptr;
    std::vector<app::ShortcutActionSource> ShortcutActions = {};
    // The main window's toolbar commands, listed in chapter 9.
    std::vector<app::ToolbarActionSource> ToolbarActions = {};
    // The rates the VAT rates page shows while none is stored.
    std::vector<app::VatRateSetting> BuiltInVatRates = {};
    // The printout languages of the titles page; null: Polish only.
    app::PrintoutLanguages* Languages = nullptr;
    // Where the shortcut printout goes; null: it cannot be printed.
    app::PrintoutOutput* Printouts = nullptr;
    // The main window's side of a company switch: after the window has
    // closed, the current company is closed and opened again through it
    // (its stores reopened, its options and lists read anew).  Null: the
    // caller rereads what it needs.
    app::CompanySwitchWindow* Reload = nullptr;
    // "Moja firma" was pressed: the main window opens the own company's
    // card at the activation after the reload.  Null: the button is
    // disabled.
    std::function<void()> RequestOwnCompany = {};
    // ---- Update check: "Uaktualnij" starts the check by hand; null: the
    // button stays hidden.
    std::function<void()> CheckForUpdates = {};
    // "Sz&ablony wydruków": the print-template editor; "Dr&ukarka
    // fiskalna": the fiscal-printer wizard.  Null: the button is disabled
    // with its reason.
    std::function<void()> OpenPrintTemplates = {};
    std::function<void()> OpenFiscalPrinter = {};
    // Opened from the fiscal-printer offer: the printing chapter shows and
    // the wizard opens at once.
    bool StartWithFiscalPrinter = false;
};

// Shows the settings window on the session's current company, then reloads
// the company; false when the user may not change the settings or no
// company is open.
bool OpenSettings(app::Session& session, OpenSettingsOptions options);

}  // namespace orv::shell
