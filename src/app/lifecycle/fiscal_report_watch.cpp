#include "app/lifecycle/fiscal_report_watch.h"

#include "store/bigger_ini_file.h"
#include "util/records/packed_record.h"

#include <algorithm>

namespace orv::app {

namespace {

constexpr const char* kSection = "inne";
constexpr const char* kPendingKey = "zalegrapfisk";

bool SameMonth(DateTime a, DateTime b) { return LastDayOfMonth(a) == LastDayOfMonth(b); }

// Months counted from year 0, so that months compare and step.
int MonthIndex(DateTime date)
{
    int year = 0, month = 0, day = 0;
    util::DecodeDate(date, year, month, day);
    return year * 12 + month - 1;
}

DateTime FirstDayOfIndex(int index) { return util::EncodeDate(index / 12, index % 12 + 1, 1); }

int HourOf(DateTime now)
{
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    util::DecodeTime(util::TimeOf(now), hour, minute, second, millisecond);
    return hour;
}

}  // namespace

DateTime LastDayOfMonth(DateTime date)
{
    int year = 0, month = 0, day = 0;
    util::DecodeDate(date, year, month, day);
    return util::EncodeDate(year, month, util::DaysInMonth(year, month));
}

void FiscalReportWatch::Start(DateTime now)
{
    if (!TimerOn())
        return;
    nextCheck_ = LastDayOfMonth(now);
    CheckOverdueFiscalReport(false, 0, now);
}

std::vector<DateTime> FiscalReportWatch::CheckOverdueFiscalReport(bool force, DateTime date, DateTime now)
{
    std::vector<DateTime> booked;
    if (!options_.LedgerBookOn)
        return booked;
    const DateTime stored = util::PackedToDate(settings_.ReadString(kSection, kPendingKey, ""), 0);
    const DateTime month = date != 0 ? date : stored;
    if (month == 0)
        return booked;
    const int current = MonthIndex(now);
    const bool due = force || MonthIndex(month) < current;
    // The months to book, each once, oldest first.
    std::vector<int> months;
    if (due)
        months.push_back(MonthIndex(month));
    // A pending month that is over is booked with every ended month after
    // it: the months in between may hold receipts of their own.
    const bool pendingOver = !force && stored != 0 && MonthIndex(stored) < current;
    if (pendingOver)
        for (int index = MonthIndex(stored); index < current; ++index)
            months.push_back(index);
    std::sort(months.begin(), months.end());
    months.erase(std::unique(months.begin(), months.end()), months.end());
    for (int index : months) {
        // The date itself for its own month, else the month's first day.
        const DateTime day = index == MonthIndex(month) ? month : FirstDayOfIndex(index);
        ledger_.PostMonthFiscalReport(day);
        ledger_.ReloadLedgerListOf(day);
        booked.push_back(day);
    }
    // The mark: a forced report clears it only when it names the month
    // booked.  Otherwise a mark whose month is booked goes, and a month not
    // yet over is marked unless an earlier one waits already (the earliest
    // month waiting is kept, so no month is left out).
    DateTime mark = stored;
    if (force) {
        if (stored != 0 && SameMonth(stored, month))
            mark = 0;
    } else {
        if (pendingOver)
            mark = 0;
        if (!due && date != 0 && (mark == 0 || MonthIndex(month) < MonthIndex(mark)))
            mark = util::DateOf(month);
    }
    if (mark == 0 && stored != 0)
        settings_.DeleteKey(kSection, kPendingKey);
    else if (mark != stored)
        settings_.WriteString(kSection, kPendingKey, util::DateToPacked(mark));
    return booked;
}

FiscalReportWatch::Tick FiscalReportWatch::OnTimer(DateTime now, bool windowEnabled, int intervalMs)
{
    if (!windowEnabled)
        return {.Restart = true, .IntervalMs = kBlockedIntervalMs};
    const DateTime today = util::DateOf(now);
    if (nextCheck_ == 0)
        nextCheck_ = LastDayOfMonth(today);
    if (MonthIndex(today) > MonthIndex(nextCheck_)) {
        // The month watched is over: its last day stands for it.
        CheckOverdueFiscalReport(false, nextCheck_, now);
        nextCheck_ = LastDayOfMonth(today);
        return {.Restart = true, .IntervalMs = intervalMs};
    }
    if (today == nextCheck_)
        return {.Restart = true, .IntervalMs = HourOf(now) == 23 ? 1000 : 60000};
    return {.Restart = true, .IntervalMs = 3600000};
}

}  // namespace orv::app
