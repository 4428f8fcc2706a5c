// The main window's start-up steps once its controls are built, and the
// save command of the edited entry.
#include "app/modules/modules.h"
#include "app/session/session.h"
#include "app/startup/startup_steps.h"
#include "controls/lists/vst_list_box.h"
#include "model/section_codes.h"
#include "output/dispatch/ui/output_dialog.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "util/dates/dates.h"

#include <exception>

using namespace orv::app;

namespace orv::shell {

using model::SectionCode;
using namespace orv::literals;

void MainWindow::RunStartupSteps()
{
    if (!session_.DatabasesOpen()) {
        FinishCompanyStart();
        return;
    }
    RunCompanyStart();
    newYear_ = IsNewYearDay(Today());
    StartFiscalWatch();
    // The section of the last exit, or the first of the go-to list.
    if (const auto start = FindStartSection(session_.Ovconfig(), navigation_))
        GoToSection(*start);
    // Once the options and lists are read.
    RunConversions(ConversionStage::kBalancesAndDerivedMarks);
    FinishCompanyStart();
}

void MainWindow::StartFiscalWatch()
{
    // The monthly fiscal report: with receipts and a ledger book kept, a
    // month left without its report is booked now and the turn of the
    // month is watched.  The watch keeps the company's settings store: each
    // company opened gets its own.
    if (!fiscalLedger_)
        fiscalLedger_ = std::make_unique<WindowFiscalLedger>(*this);
    fiscalWatch_ =
        std::make_unique<FiscalReportWatch>(session_.Ovconfig(), *fiscalLedger_,
                                            FiscalReportWatchOptions{.LedgerBookOn =
                                                                         IsSectionOn(SectionCode::kTaxBook) ||
                                                                         IsSectionOn(SectionCode::kVatSalesRegister),
                                                                     .ReceiptsOn = IsSectionOn(SectionCode::kReceipt)});
    const DateTime now = services_.Today ? services_.Today() : util::Now();
    fiscalWatch_->Start(now);
    if (fiscalWatch_->TimerOn()) {
        tmRapFisk_->setInterval(FiscalReportWatch::kFirstIntervalMs);
        tmRapFisk_->start();
    }
}

void MainWindow::StopFiscalWatch()
{
    tmRapFisk_->stop();
    fiscalWatch_.reset();
}

void MainWindow::CheckOverdueFiscalReport(bool force, DateTime date)
{
    if (!fiscalWatch_)
        return;
    const DateTime now = services_.Today ? services_.Today() : util::Now();
    try {
        fiscalWatch_->CheckOverdueFiscalReport(force, date, now);
    } catch (const std::exception& error) {
        // The mark stays: the next check books the month again.
        (void)Prompts().Show("Nie udało się zaksięgować raportu fiskalnego.\n\n"_w + error.what(),
                             util::PromptKind::kError, util::PromptButtons::kOk);
    }
}

void MainWindow::WindowFiscalLedger::PostMonthFiscalReport(DateTime month)
{
    if (app::FiscalReportLedger* ledger = window_.services_.FiscalLedger)
        ledger->PostMonthFiscalReport(month);
}

void MainWindow::WindowFiscalLedger::ReloadLedgerListOf(DateTime month)
{
    if (app::FiscalReportLedger* ledger = window_.services_.FiscalLedger)
        ledger->ReloadLedgerListOf(month);
    // The entry list shows a ledger book of the month booked: read again.
    const SectionCode section = window_.session_.CurrentSection();
    const bool ledgerBook = section == SectionCode::kTaxBook || section == SectionCode::kVatSalesRegister ||
                            section == SectionCode::kVatPurchaseRegister || section == SectionCode::kLumpSumLedger;
    const DateTime shown = window_.ShownMonth();
    if (ledgerBook && shown != 0 && util::FirstDayOfMonth(shown) == util::FirstDayOfMonth(month))
        window_.FillEntryList();
}

void MainWindow::SaveEditedEntry()
{
    // A save already under way that opened the print dialog: nothing more.
    if (saveUnderWay_ && services_.OutputDialog && services_.OutputDialog->IsOpen())
        return;
    const bool outer = !saveUnderWay_;
    saveUnderWay_ = true;
    const SectionCode code = session_.CurrentSection();
    const int value = model::ToInt(code);
    // The ledger books and the fixed assets (200-205) have no editor of
    // their own to save yet.
    if (((value >= 1 && value <= 13) || code == SectionCode::kGoods || code == SectionCode::kWaste ||
         code == SectionCode::kCompanies) &&
        services_.Documents)
        services_.Documents->SaveOpenEntry(code);
    if (outer)
        saveUnderWay_ = false;
}

}  // namespace orv::shell
