#pragma once

// What the main window's actions hand to other parts of the program: the
// data import and export window, the calendar page, the online service's
// upload window, the fiscal printer, the REGON lookup program and the
// cash voucher's host.  Each part fills in its share when it is there;
// until then MainWindowIntegrationsNotAvailable answers for it.

#include "app/integrations/main_integrations.h"
#include "app/lifecycle/shutdown.h"
#include "app/log_category.h"
#include "app/not_available.h"
#include "app/vouchers/cash_voucher.h"

#include <functional>
#include <string>

namespace orv::app {

class Session;

class MainWindowIntegrations {
public:
    virtual ~MainWindowIntegrations() = default;

    // The data import and export window is there, and shows modally.
    virtual bool HasImportExport() const = 0;
    virtual void ShowImportExport() = 0;

    // The organizer's task cards are on: the calendar is offered.
    virtual bool TaskCardsOn() const = 0;
    // The calendar page is shown over the editor.
    virtual bool CalendarShown() const = 0;
    virtual void OpenCalendar() = 0;
    virtual void CloseCalendar() = 0;
    // The organizer page, when shown, takes a category key (1 to 12, -1
    // none) first; true when it did.
    virtual bool HandleCategoryKey(int key) = 0;

    // The online service's upload window, shown modally with the password
    // typed before (empty the first time) and whether this is a repeat.
    struct UploadAnswer {
        // Closed to be shown again with the password typed (the window
        // has stored its settings).
        bool Retry = false;
        std::string Password = {};
    };
    virtual bool HasOnlineUpload() const = 0;
    virtual UploadAnswer ShowOnlineUpload(const std::string& password, bool repeat) = 0;

    // The selector of the installed fiscal printer; null: none, and no
    // command goes to any device.
    virtual TFiscalPrinterSelector* FiscalPrinter() = 0;
    // The REGON lookup program; null: none is started.
    virtual RegonLookup* Regon() = 0;
    // What the cash voucher reads of the editor and hands to the output;
    // null: no voucher is printed.
    virtual CashVoucherHost* CashVouchers() = 0;
};

// The parts the program does not have yet: the import and export window
// (data exchange), the calendar and the organizer's category keys
// (organizer and calendar), the online upload and the REGON lookup (online
// services), the fiscal printer (fiscal printers) and the cash voucher's
// host (cash and bank).  Each answers that there is none (nothing shown,
// nothing open, no printer, no program, no voucher); the first call leaves
// one warning in the log.
class MainWindowIntegrationsNotAvailable : public MainWindowIntegrations {
public:
    bool HasImportExport() const override;
    void ShowImportExport() override;
    bool TaskCardsOn() const override;
    bool CalendarShown() const override;
    void OpenCalendar() override;
    void CloseCalendar() override;
    bool HandleCategoryKey(int key) override;
    bool HasOnlineUpload() const override;
    UploadAnswer ShowOnlineUpload(const std::string& password, bool repeat) override;
    TFiscalPrinterSelector* FiscalPrinter() override;
    RegonLookup* Regon() override;
    CashVoucherHost* CashVouchers() override;

private:
    NotAvailable missing_{"the main window's integrations", &Log};
};

// The program's own steps at the end of a company's use: the restore point
// of the data and common folders, and the stop of the REGON lookup program.
class ExitSteps : public ShutdownStepsNotAvailable {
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
