#pragma once

// What the main window does when it is activated: the first activation of
// the run, in its order, and the activation after a company reload.  The
// window's own steps are WindowActivationSteps, which the main window
// carries out; each step that belongs to another part of the program is a
// call of ActivationSteps, whose defaults do nothing until that part is
// there.

#include <string>
#include <vector>

namespace orv::app {

class Session;

// The main window's own steps.
class WindowActivationSteps {
public:
    virtual ~WindowActivationSteps() = default;
    virtual void RelayoutRightPanel() = 0;
    virtual void RelayoutLeftPanel() = 0;
    virtual void Maximise() = 0;
    virtual void FocusNewButton() = 0;
    virtual void ScrollEntryListToLatest() = 0;
    // The timer that opens the only entry of a list by itself.
    virtual void RestartOneElementTimer() = 0;
    // True when the right side shows its empty page (the hint).
    virtual bool ShowsEmptyPage() const = 0;
    virtual void SetBackgroundVisible(bool visible) = 0;
};

// The steps of the other parts of the program.
class ActivationSteps {
public:
    virtual ~ActivationSteps() = default;
    // The document editor (trade part).
    virtual void BuildGoodsNameList() {}
    virtual void StartFolderMonitor() {}
    virtual void RunFolderChange() {}
    virtual void OpenReceivables() {}
    virtual void OpenFile(const std::string&) {}
    // The own company's data window; bringToFront when the program was
    // started right after its installation ("/afterinstallation").
    virtual void ShowOwnCompanyWindow(bool /*bringToFront*/) {}
    // "Moja firma" of the settings asked for the own company's card.
    virtual void OpenOwnCompanyEntry() {}
    // Users and login.
    virtual bool LoggedIn() const { return true; }
    virtual void OpenLogin() {}
    // Organizer.
    virtual void OpenCalendar() {}
    virtual void StartInternetCalendar() {}
    // Network folder.
    virtual void StartNetworkRecords() {}
    // Modules and updates; the REGON lookup program.
    virtual void EnableModulesTimer() {}
    virtual void StartUpdateCheck() {}
    virtual void CreateNamedMutex(const std::string&) {}
    virtual void OpenRepairs() {}
    virtual void EnableRegonTimer() {}
    // Online services.
    virtual bool MarketplaceSyncAtStart() const { return false; }
    virtual void RunMarketplaceSync() {}
    // The own company's record lacks its address.
    virtual bool OwnCompanyLacksAddress() const { return false; }
};

struct ActivationState {
    bool Activated = false;
    bool MaximiseAtShow = false;
    bool OpenCompany = false;
    int ColourModeAtLastActivation = -1;
};

struct ActivationContext {
    // The activation of a company reload.
    bool Reload = false;
    int ColourMode = 0;
    bool NewButtonVisible = true;
    bool PackagedApplication = false;
    bool UsersOn = false;
    // The command-line parameters.
    std::vector<std::string> Parameters = {};
};

// Runs the activation; a later activation by the platform does nothing.
// Before the first activation the own company's data window opens when the
// own company's card has no address.
void RunActivation(Session& session, ActivationState& state, WindowActivationSteps& window, ActivationSteps& steps,
                   const ActivationContext& context);

}  // namespace orv::app
