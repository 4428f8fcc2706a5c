/*
 * The tests hand FiscalReportWatch its dates instead of letting it read a clock, then look at two
 * results: the dates posted to a recording ledger, and the packed date kept under
 * "inne"/"zalegrapfisk", which marks a month whose report is still pending. The mark lives in the
 * settings and not in the watch, so a new watch on the same settings carries on where the last one
 * stopped. Four tests take one behaviour each. The last one replays whole histories from a table,
 * feeding each tick's interval into the next tick as a running timer would.
 */
#include "app/lifecycle/fiscal_report_watch.h"

#include "app/session/session.h"
#include "app_test_support.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using orv::DateTime;
using orv::app::FiscalReportWatch;
using orv::util::EncodeDate;
using orv::util::EncodeTime;

// Settings() reaches into the session, so each test asserts Started() before it touches a setting
// or builds a watch.
class FiscalReportWatchTest : public ::testing::Test {
protected:
    orv::store::TBiggerIniFile& Settings() { return session_.Get().Ovconfig(); }
    // Each call builds a new watch over the same settings and ledger, so two calls in one test act
    // like two runs of the program.
    FiscalReportWatch Watch(bool ledgerOn = true)
    {
        return FiscalReportWatch(Settings(), ledger_, {.LedgerBookOn = ledgerOn, .ReceiptsOn = true});
    }
    // Writes the mark past the watch, in the packed form the watch itself reads, to set up a month
    // left over from earlier.
    void Mark(DateTime date) { Settings().WriteString("inne", "zalegrapfisk", orv::util::DateToPacked(date)); }
    // A missing key reads back as 0, which is what the table below means by "no mark".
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
    // The ledger gets the marked day itself, 14 February, not the first or last day of that month.
    EXPECT_EQ(ledger_.posted, std::vector<DateTime>{EncodeDate(2024, 2, 14)});
    EXPECT_FALSE(Settings().ValueExists("inne", "zalegrapfisk"));

    // The ledger is shared by the whole test, so the February entry has to go before the second
    // half can expect an empty list.
    ledger_.posted.clear();
    Mark(EncodeDate(2024, 3, 1));
    FiscalReportWatch watch = Watch();
    watch.Start(march3);
    EXPECT_TRUE(ledger_.posted.empty());
    EXPECT_EQ(Marked(), EncodeDate(2024, 3, 1));
    // Started on 3 March, the watch next looks at the last day of that month.
    EXPECT_EQ(watch.NextCheckDate(), EncodeDate(2024, 3, 31));
}

TEST_F(FiscalReportWatchTest, SavedReceiptsMarkTheirMonthOrAreBookedWhenItIsOver)
{
    ASSERT_TRUE(session_.Started());
    const DateTime now = EncodeDate(2024, 3, 10);
    FiscalReportWatch watch = Watch();
    // A receipt of this month marks it, a second one leaves the mark.
    watch.CheckOverdueFiscalReport(false, EncodeDate(2024, 3, 5), now);
    // The mark stands for the month, so the receipt of the 8th must not move it from the 5th.
    watch.CheckOverdueFiscalReport(false, EncodeDate(2024, 3, 8), now);
    EXPECT_EQ(Marked(), EncodeDate(2024, 3, 5));
    EXPECT_TRUE(ledger_.posted.empty());
    // One of an earlier month is booked at once; the mark stays.
    watch.CheckOverdueFiscalReport(false, EncodeDate(2024, 1, 20), now);
    EXPECT_EQ(ledger_.posted, std::vector<DateTime>{EncodeDate(2024, 1, 20)});
    EXPECT_EQ(Marked(), EncodeDate(2024, 3, 5));
    // The forced report of another month keeps the mark as well.
    watch.CheckOverdueFiscalReport(true, EncodeDate(2024, 4, 1), now);
    // Forced, the report is booked although April has not begun on 10 March. The count is 2
    // because the January entry is still in the list.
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
    // Even the forced report is refused without a ledger book.
    watch.CheckOverdueFiscalReport(true, EncodeDate(2024, 2, 1), EncodeDate(2024, 3, 3));
    EXPECT_TRUE(ledger_.posted.empty());
    // January is long over on 3 March, so with the book on this mark would have been booked and
    // removed. Here it has to survive untouched.
    EXPECT_EQ(Marked(), EncodeDate(2024, 1, 5));
}

TEST_F(FiscalReportWatchTest, TheTimerTicksFasterOnTheLastDayAndBooksAfterMidnight)
{
    ASSERT_TRUE(session_.Started());
    FiscalReportWatch watch = Watch();
    watch.Start(EncodeDate(2024, 3, 10));
    // The mark is set after Start, so the tick that clears it further down can't rely on what
    // Start saw.
    Mark(EncodeDate(2024, 3, 10));
    struct Case {
        DateTime now;
        int interval;
    };
    // One hour between ticks on an ordinary day, one minute on the last day of the month, and one
    // second late that evening, so that midnight is not missed by much.
    const Case cases[] = {
        {EncodeDate(2024, 3, 30) + EncodeTime(12, 0, 0, 0), 3600000},
        {EncodeDate(2024, 3, 31) + EncodeTime(8, 0, 0, 0), 60000},
        {EncodeDate(2024, 3, 31) + EncodeTime(23, 10, 0, 0), 1000},
    };
    for (const Case& c : cases) {
        // The interval passed in is 1000 each time, so the 3600000 and 60000 expected must come
        // from the date and hour, not from the value handed over.
        const auto tick = watch.OnTimer(c.now, true, 1000);
        EXPECT_TRUE(tick.Restart);
        EXPECT_EQ(tick.IntervalMs, c.interval);
    }
    EXPECT_TRUE(ledger_.posted.empty());
    // The first tick of the new month books the old one; the interval stays.
    const auto tick = watch.OnTimer(EncodeDate(2024, 4, 1) + EncodeTime(0, 0, 1, 0), true, 1000);
    EXPECT_EQ(tick.IntervalMs, 1000);
    // A turn of the month seen by the timer is booked under the last day of the old month, 31
    // March, not under the marked 10 March.
    EXPECT_EQ(ledger_.posted, std::vector<DateTime>{EncodeDate(2024, 3, 31)});
    EXPECT_FALSE(Settings().ValueExists("inne", "zalegrapfisk"));
    EXPECT_EQ(watch.NextCheckDate(), EncodeDate(2024, 4, 30));
    // A blocked window keeps the watch: it looks again each second.
    const auto blocked = watch.OnTimer(EncodeDate(2024, 4, 2), false, 3600000);
    EXPECT_TRUE(blocked.Restart);
    EXPECT_EQ(blocked.IntervalMs, FiscalReportWatch::kBlockedIntervalMs);
}

// What happens to the watch, one step at a time, with the clock given.
enum class Op {
    kStart,    // the company starts (a new watch)
    kSave,     // a receipt dated `date` is saved
    kTick,     // the timer ticks
    kBlocked,  // the timer ticks while a modal window is open
    kReport,   // "Raport fiskalny" for the month of `date`
};

struct Step {
    Op op;
    DateTime now;
    // Read only by kSave and kReport; the other steps leave it 0.
    DateTime date = 0;
    // The interval of the next tick; 0: not looked at.
    int interval = 0;
};

// One history and the state it must end in. The dates in `booked` are compared in order.
struct Road {
    const char* name;
    DateTime mark;  // the month pending before the first step; 0: none
    std::vector<Step> steps;
    std::vector<DateTime> booked;
    std::optional<DateTime> markAfter;  // 0: no mark; none: not looked at
};

// Noon by default, so a step given only by its day lies well away from both midnights.
DateTime At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
}

TEST_F(FiscalReportWatchTest, MonthsAreBookedOnceTheyAreOverWhateverWayTheWatchGoes)
{
    ASSERT_TRUE(session_.Started());
    // Two ways of booking show in the dates. Start uses the marked day for the marked month and
    // the 1st for a later one: a mark of 20 January seen on 3 March gives 20 January and 1
    // February. A tick past the end of the month uses its last day, as in the 31 March rows.
    const Road roads[] = {
        {"start in March with a February mark",
         EncodeDate(2024, 2, 14),
         {{Op::kStart, At(2024, 3, 3)}},
         {EncodeDate(2024, 2, 14)},
         0},
        {"start in March with a March mark",
         EncodeDate(2024, 3, 1),
         {{Op::kStart, At(2024, 3, 3)}},
         {},
         EncodeDate(2024, 3, 1)},
        {"a mark two months back books both months",
         EncodeDate(2024, 1, 20),
         {{Op::kStart, At(2024, 3, 3)}},
         {EncodeDate(2024, 1, 20), EncodeDate(2024, 2, 1)},
         0},
        {"a receipt of April saved while March is pending",
         0,
         {{Op::kStart, At(2024, 3, 3)},
          {Op::kSave, At(2024, 3, 5), EncodeDate(2024, 3, 5)},
          {Op::kSave, At(2024, 3, 20), EncodeDate(2024, 4, 2)},
          {Op::kStart, At(2024, 4, 3)}},
         {EncodeDate(2024, 3, 5)},
         std::nullopt},
        {"the turn of the month while the program runs",
         0,
         {{Op::kStart, At(2024, 3, 10)},
          {Op::kSave, At(2024, 3, 10), EncodeDate(2024, 3, 10)},
          {Op::kTick, At(2024, 3, 30), 0, 3600000},
          {Op::kTick, At(2024, 3, 31, 8), 0, 60000},
          {Op::kTick, At(2024, 3, 31, 23, 10), 0, 1000},
          {Op::kTick, At(2024, 4, 1, 0, 0, 1), 0, 1000},
          {Op::kTick, At(2024, 4, 1, 1), 0, 3600000}},
         {EncodeDate(2024, 3, 31)},
         0},
        {"a modal window open over the turn of the month",
         0,
         {{Op::kStart, At(2024, 3, 10)},
          {Op::kSave, At(2024, 3, 12), EncodeDate(2024, 3, 12)},
          {Op::kBlocked, At(2024, 3, 31, 23, 59), 0, 1000},
          {Op::kBlocked, At(2024, 4, 1, 0, 0, 5), 0, 1000},
          {Op::kTick, At(2024, 4, 1, 9), 0, 1000}},
         {EncodeDate(2024, 3, 31)},
         0},
        {"the computer asleep over the 1st",
         0,
         {{Op::kStart, At(2024, 3, 10)},
          {Op::kSave, At(2024, 3, 12), EncodeDate(2024, 3, 12)},
          {Op::kTick, At(2024, 3, 20), 0, 3600000},
          {Op::kTick, At(2024, 4, 2, 10), 0, 3600000}},
         {EncodeDate(2024, 3, 31)},
         0},
        {"the report of another month keeps the mark",
         0,
         {{Op::kSave, At(2024, 3, 5), EncodeDate(2024, 3, 5)}, {Op::kReport, At(2024, 3, 10), EncodeDate(2024, 1, 1)}},
         {EncodeDate(2024, 1, 1)},
         EncodeDate(2024, 3, 5)},
        {"the report of the month marked clears the mark",
         0,
         {{Op::kSave, At(2024, 3, 5), EncodeDate(2024, 3, 5)}, {Op::kReport, At(2024, 3, 10), EncodeDate(2024, 3, 1)}},
         {EncodeDate(2024, 3, 1)},
         0},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ledger_.posted.clear();
        // The roads share one session and ledger. Without this a mark left by one road, such as
        // the 5 March of the report of another month, would be pending in the next.
        Settings().DeleteKey("inne", "zalegrapfisk");
        if (road.mark != 0)
            Mark(road.mark);
        // Built before the first step because the last two roads never start a watch, and held in
        // an optional so that kStart can replace it.
        std::optional<FiscalReportWatch> watch(std::in_place, Settings(), ledger_,
                                               orv::app::FiscalReportWatchOptions{.LedgerBookOn = true,
                                                                                  .ReceiptsOn = true});
        int interval = FiscalReportWatch::kFirstIntervalMs;
        for (const Step& step : road.steps) {
            switch (step.op) {
            case Op::kStart:
                // The old watch is destroyed and nothing is copied from it, so whatever the new
                // one knows of a pending month comes from the settings.
                watch.emplace(Settings(), ledger_,
                              orv::app::FiscalReportWatchOptions{.LedgerBookOn = true, .ReceiptsOn = true});
                watch->Start(step.now);
                interval = FiscalReportWatch::kFirstIntervalMs;
                break;
            case Op::kSave: watch->CheckOverdueFiscalReport(false, step.date, step.now); break;
            case Op::kTick:
            case Op::kBlocked: {
                // The interval the last tick returned goes in again. In the turn of the month,
                // 23:10 returns 1000, the tick at 00:00:01 books and keeps 1000, and the one at
                // 01:00 goes back to 3600000.
                const auto tick = watch->OnTimer(step.now, step.op == Op::kTick, interval);
                EXPECT_TRUE(tick.Restart);
                if (step.interval != 0) {
                    EXPECT_EQ(tick.IntervalMs, step.interval) << "tick at " << step.now;
                }
                interval = tick.IntervalMs;
                break;
            }
            case Op::kReport: watch->CheckOverdueFiscalReport(true, step.date, step.now); break;
            }
        }
        // Comparing the whole list also catches a month booked twice.
        EXPECT_EQ(ledger_.posted, road.booked);
        if (road.markAfter) {
            EXPECT_EQ(Marked(), *road.markAfter);
        }
    }
}

}  // namespace
