#include "app/lifecycle/fiscal_report_watch.h"

#include "store/bigger_ini_file.h"
#include "util/records/packed_record.h"

namespace orv::app {

namespace {

constexpr const char* kSection = "inne";
constexpr const char* kPendingKey = "zalegrapfisk";

bool SameMonth(DateTime a, DateTime b) { return LastDayOfMonth(a) == LastDayOfMonth(b); }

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

void FiscalReportWatch::CheckOverdueFiscalReport(bool force, DateTime date, DateTime now)
{
    if (!options_.LedgerBookOn)
        return;
    const DateTime stored = util::PackedToDate(settings_.ReadString(kSection, kPendingKey, ""), 0);
    const DateTime month = date != 0 ? date : stored;
    if (month == 0)
        return;
    const bool due = force || LastDayOfMonth(now) > LastDayOfMonth(month);
    if (due) {
        ledger_.PostMonthFiscalReport(month);
        ledger_.ReloadLedgerListOf(month);
        if (stored != 0 && SameMonth(stored, month))
            settings_.DeleteKey(kSection, kPendingKey);
    } else if (date != 0 && (stored == 0 || !SameMonth(stored, month))) {
        settings_.WriteString(kSection, kPendingKey, util::DateToPacked(util::DateOf(month)));
    }
}

FiscalReportWatch::Tick FiscalReportWatch::OnTimer(DateTime now, bool windowEnabled, int intervalMs)
{
    if (!windowEnabled)
        return {};
    const DateTime today = util::DateOf(now);
    if (today - 1 == nextCheck_) {
        CheckOverdueFiscalReport(false, today - 1, now);
        nextCheck_ = LastDayOfMonth(today);
        return {.Restart = true, .IntervalMs = intervalMs};
    }
    if (today == nextCheck_)
        return {.Restart = true, .IntervalMs = HourOf(now) == 23 ? 1000 : 60000};
    return {.Restart = true, .IntervalMs = 3600000};
}

}  // namespace orv::app
