/*
 * Stores a repetition rule as text and works out its dates. NextOccurrence finds a candidate for
 * the rule's kind, moves on once if that lies before the date asked about, and then applies the
 * calendar limits and the end condition; the ordinal kinds get their day from DateInMonth. Advance
 * stores the result as the new NextDate and counts down the remaining occurrences. A result of 0
 * means no date throughout, so a failed step simply leaves it at 0.
 */
#include "model/recurrence.h"

#include "util/dates/dates.h"
#include "util/records/packed_record.h"

namespace orv::model {

using namespace orv::util;

namespace {

// Must equal the number of fields GetAsString writes: SetAsString pads to it and then reads by
// index without further checks.
constexpr int kFieldCount = 11;

// Monday = 1 .. Sunday = 7.
int IsoWeekday(DateTime date) { return (DayOfWeek(date) + 5) % 7 + 1; }

// Looks at the weekday alone; public holidays count as working days.
bool IsWorkingDay(DateTime date) { return IsoWeekday(date) <= 5; }

DateTime Today(DateTime now) { return DateOf(now); }

// The year and month `months` months after the given ones; false, with
// them unchanged, when that year lies outside the calendar (1 to 9999).
[[nodiscard]] bool ShiftMonth(int& year, int& month, long long months)
{
    // Counts months from year 0 so that a shift carries over years: November 2024 plus 3 is 2024 *
    // 12 + 10 + 3 = 24301, which gives year 2025 and remainder 1, February.
    const long long index = static_cast<long long>(year) * 12 + (month - 1) + months;
    const long long shifted = index >= 0 ? index / 12 : -((-index + 11) / 12);
    if (shifted < 1 || shifted > 9999)
        return false;
    year = static_cast<int>(shifted);
    month = static_cast<int>(index - shifted * 12) + 1;
    return true;
}

// The same day `months` calendar months later (a day the month lacks becomes
// its last day), the time kept; 0 when the month lies outside the calendar.
DateTime AddMonths(DateTime date, long long months)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    if (!ShiftMonth(year, month, months))
        return 0;
    DateTime result = 0;
    if (!TryEncodeDate(year, month, std::min(day, DaysInMonth(year, month)), result))
        return 0;
    return CombineDateTime(result, TimeOf(date));
}

// The dates of the calendar (years 1 to 9999): an occurrence outside it is
// none, so that nothing unreadable is stored.
bool InCalendar(DateTime date)
{
    // The upper limit is the day after the last one and is itself excluded, so that any time on 31
    // December 9999 still counts.
    static const DateTime first = EncodeDate(1, 1, 1);
    static const DateTime afterLast = EncodeDate(9999, 12, 31) + 1;
    return date >= first && date < afterLast;
}

std::string PackedWeekdays(const std::array<bool, 7>& weekdays)
{
    // Bit 0 stays unused: Monday and Wednesday give 2 + 8 = 10.
    std::int32_t bits = 0;
    for (size_t i = 0; i < weekdays.size(); ++i)
        if (weekdays[i])
            bits |= 1 << (i + 1);
    return IntToPacked(bits);
}

}  // namespace

std::string TPowtarzanie::GetAsString() const
{
    if (Kind == RecurrenceKind::None)
        return {};
    // The order is the stored format; SetAsString reads the same positions.
    const TStringList fields{IntToPacked(static_cast<std::int32_t>(Kind)),
                             IntToPacked(Ordinal),
                             IntToPacked(DayValue),
                             IntToPacked(MonthValue),
                             IntToPacked(Weeks),
                             IntToPacked(Years),
                             PackedWeekdays(Weekdays),
                             DateToPacked(StartDate),
                             DateToPacked(EndValue),
                             IntToPacked(static_cast<std::int32_t>(EndKind)),
                             DateToPacked(NextDate)};
    return JoinStrings(fields, kListSeparator);
}

void TPowtarzanie::SetAsString(std::string_view text)
{
    if (text.empty()) {
        Kind = RecurrenceKind::None;
        return;
    }
    TStringList fields = SplitToList(text, kListSeparator);
    PadStringsToCount(fields, kFieldCount);
    auto integer = [&](int i) { return PackedToInt(fields[i], 0); };
    auto date = [&](int i) { return PackedToDate(fields[i], 0); };
    // The mask only cuts the number to a byte, so a damaged text can yield a kind without an
    // enumerator. NextOccurrence has no case for it and its result stays 0.
    Kind = static_cast<RecurrenceKind>(integer(0) & 0xFF);
    Ordinal = integer(1);
    DayValue = integer(2);
    MonthValue = integer(3);
    Weeks = integer(4);
    Years = integer(5);
    const std::int32_t bits = integer(6);
    for (size_t i = 0; i < Weekdays.size(); ++i)
        Weekdays[i] = (bits >> (i + 1) & 1) != 0;
    StartDate = date(7);
    EndValue = date(8);
    EndKind = static_cast<RecurrenceEnd>(integer(9) & 0xFF);
    NextDate = date(10);
}

// Ends after a few steps because each run of seven days holds both kinds. Whole days are added, so
// the time of day is kept.
DateTime TPowtarzanie::AdjustToDayType(DayKind want, StepDirection step, DateTime date)
{
    const bool wantWorking = want == DayKind::WorkingDay;
    while (IsWorkingDay(date) != wantWorking)
        date += static_cast<int>(step);
    return date;
}

DateTime TPowtarzanie::DateInMonth(DateTime date) const
{
    const DateTime first = FirstDayOfMonth(date);
    const DateTime last = LastDayOfMonth(date);
    const auto type = static_cast<RecurrenceDayType>(DayValue);
    if (type == RecurrenceDayType::Day) {
        if (Ordinal >= kOrdinalFirst && Ordinal < kOrdinalLast)
            return first + Ordinal;
        if (Ordinal == kOrdinalLast)
            return last;
        throw UnexpectedNumber();
    }
    if (type == RecurrenceDayType::WorkingDay || type == RecurrenceDayType::WeekendDay) {
        const DayKind kind = type == RecurrenceDayType::WorkingDay ? DayKind::WorkingDay : DayKind::WeekendDay;
        if (Ordinal >= kOrdinalFirst && Ordinal < kOrdinalLast) {
            // Finds the first matching day, then moves on Ordinal times, stepping a day ahead each
            // time so that the same day is not found again. In a month starting on a Saturday,
            // Ordinal 1 with working days gives Monday the 3rd, then Tuesday the 4th.
            DateTime day = AdjustToDayType(kind, StepDirection::Forward, first);
            for (int i = 0; i < Ordinal; ++i)
                day = AdjustToDayType(kind, StepDirection::Forward, day + 1);
            return day;
        }
        if (Ordinal == kOrdinalLast)
            return AdjustToDayType(kind, StepDirection::Backward, last);
        throw UnexpectedNumber();
    }
    // A weekday: its (Ordinal + 1)-th in the month; the last is the fifth
    // when the month has one, else the fourth.
    // In 64 bits: a damaged rule may hold any 32-bit numbers.
    const long long weekday = static_cast<long long>(DayValue) - 2;
    // Days from the 1st to the first such weekday; the second modulo is needed because % keeps a
    // negative sign. For Monday (DayValue 3, weekday 1) in a month starting on a Thursday (4), -3
    // becomes 4, so the 5th. With Ordinal 4 that leads to the 33rd, past the end, and the step
    // back by 7 gives the 26th.
    const long long offset = ((weekday - IsoWeekday(first)) % 7 + 7) % 7;
    DateTime day = first + static_cast<double>(offset) + 7.0 * Ordinal;
    if (Ordinal == kOrdinalLast && day > last)
        day -= 7;
    return day;
}

DateTime TPowtarzanie::NextOccurrence(const OccurrenceQuery& query, DateTime now) const
{
    const bool next = query.Next;
    const DateTime from = query.FromDate == 0 ? NextDate : query.FromDate;
    DateTime result = 0;

    // These kinds have no fixed places in the calendar to line up with, so without Next the date
    // asked about is itself the occurrence.
    const bool countsFromItself = Kind == RecurrenceKind::EveryDays || Kind == RecurrenceKind::DaysAfterCompletion ||
                                  Kind == RecurrenceKind::WeeksAfterCompletion ||
                                  Kind == RecurrenceKind::MonthsAfterCompletion ||
                                  Kind == RecurrenceKind::YearsAfterCompletion;
    if (!next && countsFromItself) {
        result = from;
    } else {
        int year = 0, month = 0, day = 0;
        DecodeDate(from, year, month, day);
        switch (Kind) {
        case RecurrenceKind::None: break;
        case RecurrenceKind::EveryDays: result = from + DayValue; break;
        case RecurrenceKind::EveryWorkingDay:
            // Next starts a day later, or a working day would find itself again. From a Friday the
            // result is Monday.
            result = AdjustToDayType(DayKind::WorkingDay, StepDirection::Forward, next ? from + 1 : from);
            break;
        case RecurrenceKind::DaysAfterCompletion: result = Today(now) + DayValue; break;
        case RecurrenceKind::WeeklyOnWeekdays: {
            bool any = false;
            for (bool chosen : Weekdays)
                any = any || chosen;
            // Without a chosen weekday the walk below would never end.
            if (!any)
                break;
            // Each time the walk reaches a Monday it skips the weeks left out.
            auto move = [this](DateTime d) {
                d += 1;
                if (IsoWeekday(d) == 1)
                    d += 7.0 * (Weeks - 1);
                return d;
            };
            // With Weeks 2 and Monday and Thursday chosen, the occurrence after Thursday the 4th
            // is found by walking to Monday the 8th, which the skip turns into Monday the 15th.
            // Without Next the starting day itself is tested first.
            DateTime d = next ? move(from) : from;
            while (!Weekdays[static_cast<size_t>(IsoWeekday(d) - 1)])
                d = move(d);
            result = d;
            break;
        }
        case RecurrenceKind::WeeksAfterCompletion: result = Today(now) + 7.0 * Weeks; break;
        case RecurrenceKind::MonthlyOnDay:
            // Without Next the month of the starting date is tried first, even if its day has
            // already passed; the comparison after the switch deals with that.
            if (next && !ShiftMonth(year, month, MonthValue))
                break;
            result = EncodeDateClampDay(year, month, DayValue);
            break;
        case RecurrenceKind::MonthlyOnOrdinalDay: {
            if (next && !ShiftMonth(year, month, MonthValue))
                break;
            DateTime firstDay = 0;
            if (TryEncodeDate(year, month, 1, firstDay))
                result = DateInMonth(firstDay);
            break;
        }
        case RecurrenceKind::MonthsAfterCompletion: result = AddMonths(Today(now), MonthValue); break;
        case RecurrenceKind::YearlyOnDay:
            result = EncodeDateClampDay(next ? year + 1 : year, MonthValue, DayValue);
            break;
        case RecurrenceKind::YearlyOnOrdinalDay: {
            DateTime firstDay = 0;
            if (TryEncodeDate(next ? year + 1 : year, MonthValue, 1, firstDay))
                result = DateInMonth(firstDay);
            break;
        }
        // The factor is 64-bit so that a large Years from a damaged rule cannot overflow before
        // ShiftMonth checks the range.
        case RecurrenceKind::YearsAfterCompletion: result = AddMonths(Today(now), 12LL * Years); break;
        }
        // The candidate of the current month or year may already have passed: for day 10 of every
        // month and a start on 15 March, 10 March is too early and the second call gives 10 April.
        // That call has Next set, so it goes no deeper. Only the days are compared, since the
        // starting date may carry a time.
        if (!next && DateOf(result) < DateOf(from))
            result = NextOccurrence({.Next = true, .CheckEnd = true, .FromDate = from}, now);
        if (!InCalendar(result))
            return 0;
    }

    if (query.CheckEnd) {
        // The count includes the occurrence now in NextDate, so at 1 nothing follows it.
        if (EndKind == RecurrenceEnd::AfterCount && EndValue == 1)
            return 0;
        // Compared by day, so an occurrence on the end date itself is still given.
        if (EndKind == RecurrenceEnd::OnDate && DateOf(result) > DateOf(EndValue))
            return 0;
    }
    return result;
}

void TPowtarzanie::Advance(DateTime now)
{
    // Has to come before the count is lowered, as the end check reads it. With a count of 2, the
    // first call gives a date and leaves 1, the second gives 0 and leaves 0; the other order would
    // lose an occurrence.
    NextDate = NextOccurrence({.Next = true, .CheckEnd = true}, now);
    if (EndKind == RecurrenceEnd::AfterCount && InCalendar(EndValue - 1))
        EndValue -= 1;
}

}  // namespace orv::model
