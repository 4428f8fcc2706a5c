#pragma once

// What the main window does when it is activated: the first activation of
// the run, in its order, and the activation after a company reload.  The
// window's own steps are WindowActivationSteps, which the main window
// carries out; each step that belongs to another part of the program is a
// call of ActivationSteps, answered by ActivationStepsNotAvailable until
// that part is there.

#include "app/log_category.h"
#include "app/not_available.h"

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
    virtual void BuildGoodsNameList() = 0;
    virtual void StartFolderMonitor() = 0;
    virtual void RunFolderChange() = 0;
    virtual void OpenReceivables() = 0;
    virtual void OpenFile(const std::string& file) = 0;
    // The own company's data window; bringToFront when the program was
    // started right after its installation ("/afterinstallation").
    virtual void ShowOwnCompanyWindow(bool bringToFront) = 0;
    // "Moja firma" of the settings asked for the own company's card.
    virtual void OpenOwnCompanyEntry() = 0;
    // Users and login.
    virtual bool LoggedIn() const = 0;
    virtual void OpenLogin() = 0;
    // Organizer.
    virtual void OpenCalendar() = 0;
    virtual void StartInternetCalendar() = 0;
    // Network folder.
    virtual void StartNetworkRecords() = 0;
    // Modules and updates; the REGON lookup program.
    virtual void EnableModulesTimer() = 0;
    virtual void StartUpdateCheck() = 0;
    virtual void CreateNamedMutex(const std::string& name) = 0;
    virtual void OpenRepairs() = 0;
    virtual void EnableRegonTimer() = 0;
    // Online services.
    virtual bool MarketplaceSyncAtStart() const = 0;
    virtual void RunMarketplaceSync() = 0;
    // The own company's record lacks its address.
    virtual bool OwnCompanyLacksAddress() const = 0;
};

// The steps of parts the program does not have yet: each does nothing and
// answers that there is nothing to do (logged in, no marketplace sync, the
// own company's card complete); the first step asked leaves one warning in
// the log.  The program overrides the steps it has.
class ActivationStepsNotAvailable : public ActivationSteps {
public:
    void BuildGoodsNameList() override { missing_.LogOnce("the goods names"); }
    void StartFolderMonitor() override { missing_.LogOnce("the folder monitor"); }
    void RunFolderChange() override { missing_.LogOnce("the folder change"); }
    void OpenReceivables() override { missing_.LogOnce("the receivables window"); }
    void OpenFile(const std::string& /*file*/) override { missing_.LogOnce("the opening of a file"); }
    void ShowOwnCompanyWindow(bool /*bringToFront*/) override { missing_.LogOnce("the own company's window"); }
    void OpenOwnCompanyEntry() override { missing_.LogOnce("the own company's card"); }
    bool LoggedIn() const override
    {
        missing_.LogOnce("the login");
        return true;
    }
    void OpenLogin() override { missing_.LogOnce("the login"); }
    void OpenCalendar() override { missing_.LogOnce("the calendar"); }
    void StartInternetCalendar() override { missing_.LogOnce("the internet calendar"); }
    void StartNetworkRecords() override { missing_.LogOnce("the network folder's records"); }
    void EnableModulesTimer() override { missing_.LogOnce("the modules' question"); }
    void StartUpdateCheck() override { missing_.LogOnce("the update check"); }
    void CreateNamedMutex(const std::string& /*name*/) override { missing_.LogOnce("the installer's mark"); }
    void OpenRepairs() override { missing_.LogOnce("the repairs"); }
    void EnableRegonTimer() override { missing_.LogOnce("the REGON lookup program"); }
    bool MarketplaceSyncAtStart() const override
    {
        missing_.LogOnce("the marketplace sync");
        return false;
    }
    void RunMarketplaceSync() override { missing_.LogOnce("the marketplace sync"); }
    bool OwnCompanyLacksAddress() const override
    {
        missing_.LogOnce("the own company's card");
        return false;
    }

private:
    NotAvailable missing_{"the activation steps of other parts", &Log};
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
