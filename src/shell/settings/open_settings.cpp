/*
 * Runs the settings window as one blocking call: refusals come first, then the environment is
 * filled from the session and the options, then the window runs, then the follow-ups that need it
 * gone. The services placed in the environment are lambdas over the session, its network and the
 * local environment, all of which outlast the window. What the user asked for inside it comes back
 * through two flags. The follow-ups keep a fixed order: modules window, own-company request,
 * reload.
 */
#include "shell/settings/open_settings.h"

#include "app/companies/company_switch.h"
#include "app/network/change_records.h"
#include "app/session/session.h"
#include "app/settings/settings_environment.h"
#include "controls/forms/dialog_prompts.h"
#include "model/document_services.h"
#include "shell/modules/modules_form.h"
#include "shell/settings/settings_window.h"
#include "util/dates/date_time.h"
#include "util/dates/dates.h"
#include "util/errors.h"

#include <algorithm>

using namespace orv::app;

namespace orv::shell {

bool OpenSettings(Session& session, OpenSettingsOptions options)
{
    if (!session.DatabasesOpen())
        return false;
    if (options.UserMay && !options.UserMay(model::UserRight::kSettings))
        return false;
    // The two refusals come before this check, so a caller without prompts still gets a plain
    // false when no company is open or the right is missing.
    if (!options.Prompts)
        throw util::AssertionFailed();
    util::UserPrompts& prompts = *options.Prompts;
    // These locals are declared outside the window's block and live until the function returns, so
    // whatever the environment keeps of them stays valid while the window runs.
    model::TodayDocumentDates services;
    model::TNumberingOptions numbering = model::ReadNumberingOptions(session.Ovconfig());
    model::TNumeracjaKartotek schemes({session.Ovconfig(), numbering, services});
    SecretStore secrets;
    SettingsEnvironment env{.Settings = session.Ovconfig(),
                            .Common = session.Parametry(),
                            .Schemes = schemes,
                            .Numbering = numbering,
                            .Secrets = secrets,
                            .Prompts = prompts,
                            .TemplatesFolder = session.Folders().Templates,
                            .CompanyFolder = session.Folders().Data,
                            .Sections = ModuleGoToSections(session.Modules()),
                            .ModuleInstalled = [&session](int id) { return session.Modules().IsModuleOn(id); }};
    if (options.UserMay)
        env.UserMay = options.UserMay;
    if (TSiec* network = session.Network()) {
        env.Services.ReadNetworkFolder = [network] {
            // A count below one is shown as one: a network object reporting 0 gives the page 1.
            return NetworkFolderSetting{.Count = std::max(1, network->Count()), .Folder = network->Folder()};
        };
        env.Services.ApplyNetworkFolder = [&session, network](const NetworkFolderSetting& setting) {
            // The network object and the stored settings both hold the new folder before the
            // network is started again.
            network->SetFolder(setting.Folder, setting.Count);
            network->Save(session.Ovconfig());
            session.StartNetwork();
        };
        env.Services.TestNetworkFolder = [network]() -> std::optional<bool> {
            // An inactive network folder gives no value instead of false, so the page can tell
            // "nothing to test" from "the test failed".
            if (!network->IsNetworkFolderActive())
                return std::nullopt;
            return network->Katalog().TestAccess();
        };
    }
    env.Colours = options.Colours;
    env.Shortcuts = options.Shortcuts;
    env.ShortcutActions = std::move(options.ShortcutActions);
    env.ToolbarActions = std::move(options.ToolbarActions);
    env.BuiltInVatRates = std::move(options.BuiltInVatRates);
    env.Languages = options.Languages;
    // The environment is captured by reference, which holds because the window closes in the inner
    // block below. The title is read when printing, not when the lambda is made.
    if (PrintoutOutput* output = options.Printouts)
        env.Services.PrintShortcuts = [output, &env](const ShortcutEditor& rows) {
            output->OutputPrintout(MakeShortcutsPrintout(rows, env.ApplicationTitle));
        };
    // No installer of this system changes the modules: "Moduły" closes the
    // window and the modules window follows, as on a packaged installation.
    env.Packaged = true;
    // Only whether a request can be made goes to the window; the function itself is called at the
    // end, after the window has closed.
    env.Services.OwnCompanyCard = static_cast<bool>(options.RequestOwnCompany);
    // ---- Update check by hand.
    env.Services.CheckForUpdates = options.CheckForUpdates;
    // Text and fiscal printers.
    env.Services.OpenPrintTemplates = options.OpenPrintTemplates;
    env.Services.OpenFiscalPrinter = options.OpenFiscalPrinter;
    bool modulesRequested = false;
    bool ownCompanyRequested = false;
    {
        // The inner block destroys the window before any follow-up starts, so both answers are
        // copied out of it first. The printer flag is set before exec, which returns only once the
        // window has closed.
        TKonfiguracjaForm window(env, options.Parent);
        window.SetOpenFiscalPrinter(options.StartWithFiscalPrinter);
        window.exec();
        modulesRequested = window.ModulesRequested();
        ownCompanyRequested = window.OwnCompanyRequested();
    }
    // The modules window comes before the reload, so the company is opened again with the modules
    // chosen there.
    if (modulesRequested)
        (void)ShowModulesWindow(session, options.Parent);
    // The request is made while the old stores are still open, so the callback should just note it
    // for the activation after the reload.
    if (ownCompanyRequested && options.RequestOwnCompany)
        options.RequestOwnCompany();
    // Every store of the company is closed and opened again, as at a switch
    // to the same company.
    if (options.Reload)
        (void)ReloadCompany(session, session.CurrentCompanyIndex(), {}, *options.Reload);
    // True means the window was shown, not that something was saved: the result of exec is not
    // looked at, and the reload above runs after a cancel too.
    return true;
}

}  // namespace orv::shell
