/*
 * Answers for the main window's integrations that are absent: every method logs the name of its
 * part through the shared missing_ member, then gives the "nothing there" value of its return
 * type, if it has one.
 */
#include "app/integrations/main_window_integrations.h"

namespace orv::app {

bool MainWindowIntegrationsNotAvailable::HasImportExport() const
{
    missing_.LogOnce("the import and export window");
    return false;
}

void MainWindowIntegrationsNotAvailable::ShowImportExport() { missing_.LogOnce("the import and export window"); }

bool MainWindowIntegrationsNotAvailable::TaskCardsOn() const
{
    missing_.LogOnce("the organizer's task cards");
    return false;
}

bool MainWindowIntegrationsNotAvailable::CalendarShown() const
{
    missing_.LogOnce("the calendar");
    return false;
}

void MainWindowIntegrationsNotAvailable::OpenCalendar() { missing_.LogOnce("the calendar"); }

void MainWindowIntegrationsNotAvailable::CloseCalendar() { missing_.LogOnce("the calendar"); }

bool MainWindowIntegrationsNotAvailable::HandleCategoryKey(int /*key*/)
{
    missing_.LogOnce("the organizer's category keys");
    // False tells the caller that the key was not taken.
    return false;
}

bool MainWindowIntegrationsNotAvailable::HasOnlineUpload() const
{
    missing_.LogOnce("the online upload");
    return false;
}

MainWindowIntegrations::UploadAnswer
MainWindowIntegrationsNotAvailable::ShowOnlineUpload(const std::string& /*password*/, bool /*repeat*/)
{
    missing_.LogOnce("the online upload");
    // The default answer has Retry false, so it does not ask for the window to be shown again.
    return {};
}

TFiscalPrinterSelector* MainWindowIntegrationsNotAvailable::FiscalPrinter()
{
    missing_.LogOnce("the fiscal printer");
    // PrintFiscalReceipt takes the selector by reference, so callers must test for null first.
    return nullptr;
}

RegonLookup* MainWindowIntegrationsNotAvailable::Regon()
{
    missing_.LogOnce("the REGON lookup program");
    // ExitSteps tests this null before calling Stop(); StartRegonProgram takes a reference and
    // needs the same test in its caller.
    return nullptr;
}

CashVoucherHost* MainWindowIntegrationsNotAvailable::CashVouchers()
{
    missing_.LogOnce("the cash voucher's host");
    return nullptr;
}

}  // namespace orv::app
