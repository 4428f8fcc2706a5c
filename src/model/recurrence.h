#pragma once

// The repetition of a task, a stored document or a transfer: the kind of
// repetition with its parameters, the start, how it ends and the date of
// the next occurrence.  The organizer's recurrence window edits it;
// NextOccurrence computes dates from it and Advance moves it on.
//
// Weekdays are numbered Monday = 1 .. Sunday = 7; working days are Monday to
// Friday, weekend days Saturday and Sunday.
//
// Text form (GetAsString): empty for Kind None; otherwise eleven fields
// joined by TAB: Kind, Ordinal, DayValue, MonthValue, Weeks, Years as packed
// integers; Weekdays as one packed integer with bit i + 1 set for the
// weekday at index i (Monday = index 0); StartDate and EndValue as packed
// dates (EndValue keeps only its day number); EndKind as a packed integer;
// NextDate as a packed date.  Reading: an empty text sets Kind to None and
// changes nothing else; missing or empty fields read as 0.
//
// Completion kinds (DaysAfterCompletion, WeeksAfterCompletion,
// MonthsAfterCompletion, YearsAfterCompletion) count from today, not from
// the date asked about: their next occurrence is set when the task is
// completed.  Routines that depend on today take the current moment as
// their last parameter `now`; it defaults to the clock.

#include "util/dates/date_time.h"
#include "util/errors.h"
#include "util/records/str_obj.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::model {

enum class RecurrenceKind : std::uint8_t {
    None = 0,
    EveryDays = 1,              // every DayValue days
    EveryWorkingDay = 2,        // every working day
    DaysAfterCompletion = 3,    // DayValue days after completion
    WeeklyOnWeekdays = 4,       // every Weeks weeks on the chosen Weekdays
    WeeksAfterCompletion = 5,   // Weeks weeks after completion
    MonthlyOnDay = 6,           // day DayValue of every MonthValue months
    MonthlyOnOrdinalDay = 7,    // the Ordinal-th day of type DayValue every MonthValue months
    MonthsAfterCompletion = 8,  // MonthValue months after completion
    YearlyOnDay = 9,            // every year on day DayValue of month MonthValue
    YearlyOnOrdinalDay = 10,    // every year on the Ordinal-th day of type DayValue in month MonthValue
    YearsAfterCompletion = 11,  // Years years after completion
};

enum class RecurrenceEnd : std::uint8_t {
    Never = 0,
    AfterCount = 1,  // EndValue holds the number of occurrences still to come
    OnDate = 2,      // EndValue is the last allowed date
};

// The day types of DayValue for the ordinal kinds.
enum class RecurrenceDayType : std::int32_t {
    Day = 0,
    WorkingDay = 1,
    WeekendDay = 2,
    Monday = 3,
    Tuesday = 4,
    Wednesday = 5,
    Thursday = 6,
    Friday = 7,
    Saturday = 8,
    Sunday = 9,
};

// The values of Ordinal.
inline constexpr std::int32_t kOrdinalFirst = 0;
inline constexpr std::int32_t kOrdinalLast = 4;

enum class DayKind { WorkingDay, WeekendDay };
enum class StepDirection : int { Backward = -1, Forward = 1 };

// An Ordinal outside first..last where the day type needs one.
class UnexpectedNumber : public orv::Error {
public:
    UnexpectedNumber() : Error("Unexpected number") {}
};

class TPowtarzanie : public util::TStr {
public:
    RecurrenceKind Kind = RecurrenceKind::None;
    std::int32_t Ordinal = 0;     // 0 first .. 3 fourth, 4 last
    std::int32_t DayValue = 0;    // a day count, a day of the month or a RecurrenceDayType
    std::int32_t MonthValue = 0;  // a month count or a month 1..12
    std::int32_t Weeks = 0;
    std::int32_t Years = 0;
    std::array<bool, 7> Weekdays{};  // Monday first
    DateTime StartDate = 0;
    DateTime EndValue = 0;
    RecurrenceEnd EndKind = RecurrenceEnd::Never;
    DateTime NextDate = 0;

    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;

    struct OccurrenceQuery {
        // False: the first occurrence on or after FromDate; true: the
        // occurrence after FromDate.
        bool Next = false;
        // Gives no date past the end of the repetition.
        bool CheckEnd = false;
        // 0 stands for NextDate.
        DateTime FromDate = 0;
    };
    // The date of the occurrence asked for; 0 when there is none (also when
    // it would fall outside the calendar, past the year 9999).
    DateTime NextOccurrence(const OccurrenceQuery& query, DateTime now = util::Now()) const;
    // NextDate becomes the next occurrence (end checked); with an end after
    // a count of occurrences, EndValue is lowered by one.
    void Advance(DateTime now = util::Now());
    // The day of date's month that Ordinal and DayValue name.  Raises
    // UnexpectedNumber for an Ordinal outside 0..4 with the day types Day,
    // WorkingDay and WeekendDay.
    DateTime DateInMonth(DateTime date) const;
    // Steps the date a day at a time until it is a day of the wanted kind; a
    // date that already is one is returned unchanged.
    static DateTime AdjustToDayType(DayKind want, StepDirection step, DateTime date);
};

}  // namespace orv::model
