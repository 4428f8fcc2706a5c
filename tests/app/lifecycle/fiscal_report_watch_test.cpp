#include "app/lifecycle/fiscal_report_watch.h"

#include "app/session/session.h"
#include "app_test_support.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orv::DateTime;
using orv::app::FiscalReportWatch;
using orv::util::EncodeDate;
using orv::util::EncodeTime;

class FiscalReportWatchTest : public ::testing::Test {
protected:
    orv::store::TBiggerIniFile& Settings() { return session_.Get().Ovconfig(); }
    FiscalReportWatch Watch(bool ledgerOn = true)
    {
        return FiscalReportWatch(Settings(), ledger_, {.LedgerBookOn = ledgerOn, .ReceiptsOn = true});
    }
    void Mark(DateTime date) { Settings().WriteString("inne", "zalegrapfisk", orv::util::DateToPacked(date)); }
    DateTime Marked() { return orv::util::PackedToDate(Settings().ReadString("inne", "zalegrapfisk", ""), 0); }

    orv::test::StartedSession session_;
    orv::test::RecordingFiscalLedger ledger_;
};

TEST_F(FiscalReportWatchTest, StartBooksAPendingMonthThatIsOverAndKeepsTheCurrentOne)
{
    ASSERT_TRUE(session_.Started());
    const DateTime march3 = EncodeDate(2024, 3, 3);
    Mark(EncodeDate(2024, 2, 14));
    Watch().Start(march3);
    EXPECT_EQ(ledger_.posted, std::vector<DateTime>{EncodeDate(2024, 2, 14)});
    EXPECT_FALSE(Settings().ValueExists("inne", "zalegrapfisk"));

    ledger_.posted.clear();
    Mark(EncodeDate(2024, 3, 1));
    FiscalReportWatch watch = Watch();
    watch.Start(march3);
    EXPECT_TRUE(ledger_.posted.empty());
    EXPECT_EQ(Marked(), EncodeDate(2024, 3, 1));
    EXPECT_EQ(watch.NextCheckDate(), EncodeDate(2024, 3, 31));
}

TEST_F(FiscalReportWatchTest, SavedReceiptsMarkTheirMonthOrAreBookedWhenItIsOver)
{
    ASSERT_TRUE(session_.Started());
    const DateTime now = EncodeDate(2024, 3, 10);
    FiscalReportWatch watch = Watch();
    // A receipt of this month marks it, a second one leaves the mark.
    watch.CheckOverdueFiscalReport(false, EncodeDate(2024, 3, 5), now);
    watch.CheckOverdueFiscalReport(false, EncodeDate(2024, 3, 8), now);
    EXPECT_EQ(Marked(), EncodeDate(2024, 3, 5));
    EXPECT_TRUE(ledger_.posted.empty());
    // One of an earlier month is booked at once; the mark stays.
    watch.CheckOverdueFiscalReport(false, EncodeDate(2024, 1, 20), now);
    EXPECT_EQ(ledger_.posted, std::vector<DateTime>{EncodeDate(2024, 1, 20)});
    EXPECT_EQ(Marked(), EncodeDate(2024, 3, 5));
    // The forced report of another month keeps the mark as well.
    watch.CheckOverdueFiscalReport(true, EncodeDate(2024, 4, 1), now);
    EXPECT_EQ(ledger_.posted.size(), 2u);
    EXPECT_EQ(Marked(), EncodeDate(2024, 3, 5));
}

TEST_F(FiscalReportWatchTest, WithoutALedgerBookNothingIsBookedOrMarked)
{
    ASSERT_TRUE(session_.Started());
    Mark(EncodeDate(2024, 1, 5));
    FiscalReportWatch watch = Watch(false);
    EXPECT_FALSE(watch.TimerOn());
    watch.Start(EncodeDate(2024, 3, 3));
    watch.CheckOverdueFiscalReport(true, EncodeDate(2024, 2, 1), EncodeDate(2024, 3, 3));
    EXPECT_TRUE(ledger_.posted.empty());
    EXPECT_EQ(Marked(), EncodeDate(2024, 1, 5));
}

TEST_F(FiscalReportWatchTest, TheTimerTicksFasterOnTheLastDayAndBooksAfterMidnight)
{
    ASSERT_TRUE(session_.Started());
    FiscalReportWatch watch = Watch();
    watch.Start(EncodeDate(2024, 3, 10));
    Mark(EncodeDate(2024, 3, 10));
    struct Case {
        DateTime now;
        int interval;
    };
    const Case cases[] = {
        {EncodeDate(2024, 3, 30) + EncodeTime(12, 0, 0, 0), 3600000},
        {EncodeDate(2024, 3, 31) + EncodeTime(8, 0, 0, 0), 60000},
        {EncodeDate(2024, 3, 31) + EncodeTime(23, 10, 0, 0), 1000},
    };
    for (const Case& c : cases) {
        const auto tick = watch.OnTimer(c.now, true, 1000);
        EXPECT_TRUE(tick.Restart);
        EXPECT_EQ(tick.IntervalMs, c.interval);
    }
    EXPECT_TRUE(ledger_.posted.empty());
    // The first tick of the new month books the old one; the interval stays.
    const auto tick = watch.OnTimer(EncodeDate(2024, 4, 1) + EncodeTime(0, 0, 1, 0), true, 1000);
    EXPECT_EQ(tick.IntervalMs, 1000);
    EXPECT_EQ(ledger_.posted, std::vector<DateTime>{EncodeDate(2024, 3, 31)});
    EXPECT_FALSE(Settings().ValueExists("inne", "zalegrapfisk"));
    EXPECT_EQ(watch.NextCheckDate(), EncodeDate(2024, 4, 30));
    // A disabled window stops the watch.
    EXPECT_FALSE(watch.OnTimer(EncodeDate(2024, 4, 2), false, 3600000).Restart);
}

}  // namespace
