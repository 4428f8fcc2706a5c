#pragma once

// What the main window's actions hand to other parts of the program: the
// data import and export window, the calendar page, the online service's
// upload window, the fiscal printer, the REGON lookup program and the
// cash voucher's host.  Each
// part fills in its share when it is there; until then the default of
// every call does nothing and reports nothing open.

#include "app/integrations/main_integrations.h"
#include "app/lifecycle/shutdown.h"
#include "app/vouchers/cash_voucher.h"

#include <functional>
#include <string>

namespace orv::app {

class Session;

class MainWindowIntegrations {
public:
    virtual ~MainWindowIntegrations() = default;

    // The data import and export window is there, and shows modally.
    virtual bool HasImportExport() const { return false; }
    virtual void ShowImportExport() {}

    // The organizer's task cards are on: the calendar is offered.
    virtual bool TaskCardsOn() const { return false; }
    // The calendar page is shown over the editor.
    virtual bool CalendarShown() const { return false; }
    virtual void OpenCalendar() {}
    virtual void CloseCalendar() {}
    // The organizer page, when shown, takes a category key (1 to 12, -1
    // none) first; true when it did.
    virtual bool HandleCategoryKey(int) { return false; }

    // The online service's upload window, shown modally with the password
    // typed before (empty the first time) and whether this is a repeat.
    struct UploadAnswer {
        // Closed to be shown again with the password typed (the window
        // has stored its settings).
        bool Retry = false;
        std::string Password = {};
    };
    virtual bool HasOnlineUpload() const { return false; }
    virtual UploadAnswer ShowOnlineUpload(const std::string&, bool) { return {}; }

    // The fiscal printer; null: the main window's simulated device.
    virtual platform::FiscalDriver* FiscalPrinter() { return nullptr; }
    // The REGON lookup program; null: none is started.
    virtual RegonLookup* Regon() { return nullptr; }
    // What the cash voucher reads of the editor and hands to the output;
    // null: no voucher is printed.
    virtual CashVoucherHost* CashVouchers() { return nullptr; }
};

// The program's own steps at the end of a company's use: the restore point
// of the data and common folders, and the stop of the REGON lookup program.
class ExitSteps : public ShutdownSteps {
public:
    ExitSteps(const Session& session, std::function<RegonLookup*()> regon) : session_(session), regon_(std::move(regon))
    {}
    void MakeRestorePoint() override { MakeExitRestorePoint(session_); }
    void StopRegonProgram() override
    {
        if (RegonLookup* lookup = regon_ ? regon_() : nullptr)
            lookup->Stop();
    }

private:
    const Session& session_;
    std::function<RegonLookup*()> regon_;
};

}  // namespace orv::app
