#pragma once

// What the main window does when it is activated: the first activation of
// the run, in its order, and the activation after a company reload.  Each
// step that belongs to another part of the program is a call of
// ActivationSteps; the stand-ins do nothing.

#include <string>
#include <vector>

namespace orv::app {

class Session;

class ActivationSteps {
public:
    virtual ~ActivationSteps() = default;
    // The window's own steps.
    virtual void RelayoutRightPanel() {}
    virtual void RelayoutLeftPanel() {}
    virtual void Maximise() {}
    virtual void FocusNewButton() {}
    virtual void ScrollEntryListToLatest() {}
    virtual void RestartOneElementTimer() {}
    // True when the notebook shows its empty page.
    virtual bool ShowsEmptyPage() const { return true; }
    virtual void SetBackgroundVisible(bool) {}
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
void RunActivation(Session& session, ActivationState& state, ActivationSteps& steps, const ActivationContext& context);

}  // namespace orv::app
