/*
 * Builds the main window over a started session whose databases are open, then compares what its
 * start, section changes, saves, timers and company reload leave behind. The results are read from
 * the session's settings, the window's own getters, named child timers and small recorders handed
 * in through the services. The day is fixed at 10 March 2024, so results that depend on the month
 * can be written as constants. Settings that steer the start have to be written before the window
 * is constructed.
 */
#include "../app/app_test_support.h"
#include "app/session/session.h"
#include "controls/labels/headline.h"
#include "shell/main_window/main_window.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv::shell;

namespace {

using orv::DateTime;
using orv::model::SectionCode;

class RecordingCommands : public orv::app::DocumentCommands {
public:
    // The refusals keep these tests free of editor windows; SaveOpenEntry is the one command that
    // reports success.
    bool NewDocument(SectionCode, RowChanged) override { return false; }
    bool OpenDocument(SectionCode, const std::string&, RowChanged) override { return false; }
    bool DeleteDocument(SectionCode, const std::string&) override { return false; }
    std::string CommandsUnavailable(SectionCode) const override { return {}; }
    bool SaveOpenEntry(SectionCode kind) override
    {
        // Call order is kept, so a test sees which sections reached the commands and in what
        // sequence.
        saved.push_back(kind);
        return true;
    }
    std::vector<SectionCode> saved;
};

// Services() hands out raw pointers to the fixture's members. The windows are locals of the test
// bodies, so they are gone before the session, commands and ledger they point to.
class MainWindowStartup : public ::testing::Test {
protected:
    orv::shell::MainWindowServices Services()
    {
        return {.Prompts = &session_.Prompts(),
                .Documents = &commands_,
                .Today = [] { return orv::util::EncodeDate(2024, 3, 10); },
                .FiscalLedger = &ledger_};
    }
    orv::test::StartedSession session_;
    RecordingCommands commands_;
    orv::test::RecordingFiscalLedger ledger_;
};

TEST_F(MainWindowStartup, OpensOnTheSectionOfTheLastExitWithItsList)
{
    ASSERT_TRUE(session_.Started());
    auto& session = session_.Get();
    // The key starts with the year and month: 202403 matches the fixed day, so this invoice is in
    // the list shown at start.
    session.Faktury().WriteString("202403FV 1/03/2024", "Odbior", "Alfa");
    {
        // The block ends the life of window and company; the databases are expected closed only
        // after that.
        orv::app::OpenCompany company(session);
        orv::shell::MainWindow window(company, Services());
        EXPECT_EQ(session.CurrentSection(), SectionCode::kSalesInvoice);
        EXPECT_EQ(window.EntryKeys(), std::vector<std::string>{"202403FV 1/03/2024"});
        EXPECT_FALSE(window.NewYear());
        ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    }
    // The section shown at exit is the one the next start opens.
    ASSERT_FALSE(session.DatabasesOpen());
    // The second start needs the databases open again, as the first company's end closed them.
    session.OpenDatabases();
    orv::app::OpenCompany againCompany(session);
    orv::shell::MainWindow again(againCompany, Services());
    EXPECT_EQ(session.CurrentSection(), SectionCode::kGoods);
}

TEST_F(MainWindowStartup, SaveGoesToTheEditorOfTheCurrentSection)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    const SectionCode sections[] = {SectionCode::kSalesInvoice, SectionCode::kGoods, SectionCode::kTaxBook,
                                    SectionCode::kReports};
    for (SectionCode code : sections) {
        ASSERT_TRUE(window.GoToSection(code));
        window.SaveEditedEntry();
    }
    // Four saves were asked for but two arrive: the tax book and the reports have no entry to save
    // through the commands.
    EXPECT_EQ(commands_.saved, (std::vector<SectionCode>{SectionCode::kSalesInvoice, SectionCode::kGoods}));
    EXPECT_FALSE(window.SaveUnderWay());
}

TEST_F(MainWindowStartup, AnOverdueFiscalReportIsBookedAndTheMonthIsWatched)
{
    ASSERT_TRUE(session_.Started());
    auto& session = session_.Get();
    // Written before the window exists, because the overdue day is looked up during its
    // construction.
    session.Ovconfig().WriteString("inne", "zalegrapfisk", orv::util::DateToPacked(orv::util::EncodeDate(2024, 2, 3)));
    orv::app::OpenCompany company(session);
    orv::shell::MainWindow window(company, Services());
    // Receipts and the tax book are listed: February is booked at start.
    EXPECT_EQ(ledger_.posted, std::vector<DateTime>{orv::util::EncodeDate(2024, 2, 3)});
    auto* timer = window.findChild<QTimer*>("tmRapFisk");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // Called directly instead of waiting for a tick; the interval of 3600000 ms is one hour.
    window.WatchFiscalReport();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3600000);
    // While the main window is disabled a tick books nothing and the watch
    // looks again each second instead of stopping for the run.
    window.setEnabled(false);
    window.WatchFiscalReport();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    window.setEnabled(true);
    window.WatchFiscalReport();
    EXPECT_EQ(timer->interval(), 3600000);
    // Still one posting after three further looks: the overdue day is not booked again.
    EXPECT_EQ(ledger_.posted.size(), 1u);
}

TEST_F(MainWindowStartup, TheHelpOfferIsMadeOnceARunAndTheHeadlineHidesWhileEmpty)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    window.AppHelp();
    EXPECT_TRUE(window.findChild<QTimer*>("tmPDFHelp")->isActive());
    // The first call makes the offer and stops the timer, the second must add no prompt.
    window.OfferPdfManual();
    window.OfferPdfManual();
    EXPECT_FALSE(window.findChild<QTimer*>("tmPDFHelp")->isActive());
    EXPECT_EQ(session_.Prompts().shown.size(), 1u);

    // Qt reports a child as visible only when its parents are shown, so isVisible() below depends
    // on this.
    window.show();
    auto& headline = window.Headline();
    headline.SetAnimation(false);
    EXPECT_TRUE(headline.isHidden());
    headline.SetText("Faktura nr 1:");
    EXPECT_TRUE(headline.isVisible());
    headline.SetText("");
    EXPECT_TRUE(headline.isHidden());
}

// Records the parts of other subsystems the window sets up.
class RecordingStartParts : public orv::app::CompanyStartPartsNotAvailable {
public:
    void ReadOrganizerSettings() override { calls.push_back("organizer"); }
    void CreateLedgerObjects() override { calls.push_back("ledger"); }
    // The setting is joined to the name so that the comparison also proves which printer was
    // passed.
    void SelectFiscalPrinter(const std::string& setting) override { calls.push_back("fisprint:" + setting); }
    void CreateMarksAndJpkProcedures() override { calls.push_back("marks"); }
    std::vector<std::string> calls;
};

TEST_F(MainWindowStartup, SetsUpTheCompanysPartsAtStartAndReloadAndCleansUpTheMonthsEvents)
{
    ASSERT_TRUE(session_.Started());
    auto& session = session_.Get();
    session.Ovconfig().WriteString("drukowanie", "fisprint", "Elzab");
    RecordingStartParts parts;
    // A copy of the services is extended; parts is declared before the window and so outlives it.
    auto services = Services();
    services.StartParts = &parts;
    orv::app::OpenCompany company(session);
    orv::shell::MainWindow window(company, services);
    const std::vector<std::string> once{"organizer", "ledger", "fisprint:Elzab", "marks"};
    EXPECT_EQ(parts.calls, once);
    // With the day in March 2024 the key holds the following month.
    EXPECT_EQ(session.Ovconfig().ReadString("ostatnie", "zdarzost-usun", ""), "202404");
    const QString label = window.findChild<QLabel*>("lbModulyWersja")->text();
    EXPECT_TRUE(label.endsWith("\r\nwersja 5.2.0.1")) << label.toStdString();
    EXPECT_TRUE(window.Company().StartState().GoodsComponents != nullptr);

    // Emptied so that the next comparison sees the calls of the reload alone.
    parts.calls.clear();
    window.ReleaseCompany();
    session.OpenDatabases();
    // Has to be written between opening the databases and LoadCompany(), which reads it; code 3 is
    // the delivery note.
    session.Ovconfig().WriteString("przejdzdo", "ostatni", "3");
    window.LoadCompany();
    EXPECT_EQ(parts.calls, once);
    // The reloaded company opens on the section of its last exit.
    EXPECT_EQ(session.CurrentSection(), orv::model::SectionCode::kDeliveryNote);
}

}  // namespace
