/*
 * Carries out the ordered steps of the first activation, and a shorter set after a company reload.
 * The two cases split on context.Reload at the start and again near the end; the steps between are
 * common to both. ActivationState carries facts from one call to the next: Activated turns later
 * plain activations away, and the colour mode is stored last so that the next reload can compare
 * against it.
 */
#include "app/lifecycle/activation.h"

#include "app/session/session.h"
#include "store/program_settings.h"

#include <strings.h>

namespace orv::app {

void RunActivation(Session& session, ActivationState& state, WindowActivationSteps& window, ActivationSteps& steps,
                   const ActivationContext& context)
{
    if (context.Reload) {
        // A reload rebuilds the names only when the mode changed: with 0 stored, a reload in mode
        // 1 builds them and another in mode 1 does not.
        if (context.ColourMode != state.ColourModeAtLastActivation)
            steps.BuildGoodsNameList();
    } else {
        if (state.Activated)
            return;
        // Set first: the window opened below must not start it again.
        state.Activated = true;
        // Only the first parameter counts, in any letter case. The empty test must come first, as
        // front() needs an element.
        if (steps.OwnCompanyLacksAddress())
            steps.ShowOwnCompanyWindow(!context.Parameters.empty() &&
                                       ::strcasecmp(context.Parameters.front().c_str(), "/afterinstallation") == 0);
        window.RelayoutRightPanel();
        if (state.MaximiseAtShow)
            window.Maximise();
        steps.BuildGoodsNameList();
        steps.StartFolderMonitor();
        if (context.PackagedApplication && store::ProgramSettings(session.Parametry()).Start().AskModules())
            steps.EnableModulesTimer();
    }
    steps.RunFolderChange();
    if (context.UsersOn && !steps.LoggedIn())
        steps.OpenLogin();
    if (context.NewButtonVisible && context.ColourMode != 1)
        window.FocusNewButton();
    store::TSqliteBiggerIniFile& ov = session.Ovconfig();
    // The key's presence is the whole request, its value is not read. It is deleted before the
    // window opens, so one mark opens the window once.
    if (ov.ValueExists("ostatnie", "nalezn")) {
        ov.DeleteKey("ostatnie", "nalezn");
        steps.OpenReceivables();
    }
    if (ov.ValueExists("ostatnie", "kalendarz")) {
        ov.DeleteKey("ostatnie", "kalendarz");
        steps.OpenCalendar();
    }
    window.ScrollEntryListToLatest();
    if (session.Modules().IsModuleOn(9))
        steps.StartInternetCalendar();
    window.RestartOneElementTimer();
    steps.StartNetworkRecords();
    bool ownCompanyShown = false;
    if (!context.Reload) {
        if (store::ProgramSettings(session.Parametry()).Start().VersionNotes())
            steps.StartUpdateCheck();
        for (const auto& parameter : context.Parameters)
            steps.OpenFile(parameter);
        steps.CreateNamedMutex("ov.exeSetup");
        if (!context.Parameters.empty() && ::strcasecmp(context.Parameters.front().c_str(), "/repairs") == 0)
            steps.OpenRepairs();
        steps.EnableRegonTimer();
    } else {
        window.RelayoutLeftPanel();
        if (steps.OwnCompanyLacksAddress()) {
            steps.ShowOwnCompanyWindow(false);
            ownCompanyShown = true;
        }
    }
    if (steps.MarketplaceSyncAtStart())
        steps.RunMarketplaceSync();
    // The request is used up even when the card is not opened again.
    if (state.OpenCompany) {
        state.OpenCompany = false;
        // The card asked for has just been shown.
        if (!ownCompanyShown)
            steps.OpenOwnCompanyEntry();
    }
    window.SetBackgroundVisible(window.ShowsEmptyPage());
    state.ColourModeAtLastActivation = context.ColourMode;
}

}  // namespace orv::app
