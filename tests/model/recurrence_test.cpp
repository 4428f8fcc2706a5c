/*
 * Checks how a repetition rule finds its dates and how it survives being written as text. Make
 * turns a Rule of plain numbers into a TPowtarzanie, and NextOccurrence then looks for a date
 * after, or on or after, a given one; 0 means there is none. The rule's Kind decides which of its
 * numbers count and whether the search starts from the given date or from today. Advance stores
 * the date found in NextDate and uses up a count of occurrences, while GetAsString and SetAsString
 * carry the state through a tab-separated line.
 */
#include "model/recurrence.h"

#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace orv::model;
using orv::DateTime;
using orv::util::EncodeDate;
using orv::util::EncodeTime;

namespace {

// A DateTime counts days, with the time of day as a fraction, so the tests can add EncodeTime to a
// date or 7.0 * n to move it n weeks.
DateTime D(int year, int month, int day) { return EncodeDate(year, month, day); }

// The time of day is not shown, so two values on the same day look equal in this form. Day 0
// stands for no date and is not decoded.
std::string DateText(DateTime date)
{
    if (date == 0)
        return "none";
    int y = 0, m = 0, d = 0;
    orv::util::DecodeDate(date, y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

// The parameters of one rule; the rest stays 0.
struct Rule {
    RecurrenceKind kind;
    // Counts from 0: 0 to 3 are the first to the fourth matching day, 4 is the last one, whether
    // the month has four or five.
    std::int32_t ordinal = 0;
    // Depends on the kind: a number of days (10 for every 10 days), a day of the month (31), or a
    // RecurrenceDayType number.
    std::int32_t dayValue = 0;
    // A step in months for the monthly kinds, but the month itself for the yearly ones: 3 means
    // quarterly in the first case, 9 means September in the second.
    std::int32_t monthValue = 0;
    std::int32_t weeks = 0;
    std::int32_t years = 0;
    std::array<bool, 7> weekdays{};
};

TPowtarzanie Make(const Rule& rule)
{
    TPowtarzanie p;
    p.Kind = rule.kind;
    p.Ordinal = rule.ordinal;
    p.DayValue = rule.dayValue;
    p.MonthValue = rule.monthValue;
    p.Weeks = rule.weeks;
    p.Years = rule.years;
    p.Weekdays = rule.weekdays;
    return p;
}

constexpr std::array<bool, 7> kMondayThursday{true, false, false, true, false, false, false};
constexpr std::array<bool, 7> kWednesday{false, false, true, false, false, false, false};

// Holds only the day type; the rows below make it the last Friday by giving ordinal 4.
constexpr auto kLastFriday = static_cast<std::int32_t>(RecurrenceDayType::Friday);

}  // namespace

// Every kind, asked for the occurrence on or after a date and the one after
// it; completion kinds count from today (2024-01-31 14:30 here).
TEST(Recurrence, NextOccurrenceOfEveryKind)
{
    const DateTime now = D(2024, 1, 31) + EncodeTime(14, 30, 0, 0);
    struct Case {
        const char* what;
        // A day of the month is cut to the length of the month it lands in, while the rule keeps
        // its own number. Day 31 goes from 31 January 2023 to 28 February and from there to 31
        // March, not to the 28th. In the same way 29 February falls on the 28th in 2023 and on the
        // 29th in 2024.
        Rule rule;
        // True looks for a date later than from; false also accepts from itself when the rule fits
        // it. In the fortnightly rows Thursday 7 March gives 18 March with true and 7 March with
        // false.
        bool next;
        // The completion kinds ignore this when next is true, so some rows pass just 1. With next
        // false the date comes back unchanged: 1 June stays 1 June.
        DateTime from;
        DateTime expected;
    };
    // A step of several weeks or months is taken only once the current one has nothing left.
    // Fortnightly on Monday and Thursday goes from Monday 18 March to Thursday the 21st in the
    // same week, but from Thursday the 7th it skips the week of the 11th and lands on the 18th.
    // Day 15 with a step of 3 months gives 15 March when asked on the 10th and 15 June when asked
    // on the 20th.
    const std::vector<Case> cases = {
        {"none", {RecurrenceKind::None}, true, D(2024, 3, 5), 0},
        {"none, on", {RecurrenceKind::None}, false, D(2024, 3, 5), 0},
        {"every 10 days, on", {RecurrenceKind::EveryDays, 0, 10}, false, D(2024, 3, 5), D(2024, 3, 5)},
        {"every 10 days", {RecurrenceKind::EveryDays, 0, 10}, true, D(2024, 2, 25), D(2024, 3, 6)},
        {"working day after a Friday", {RecurrenceKind::EveryWorkingDay}, true, D(2024, 3, 8), D(2024, 3, 11)},
        {"working day on a Saturday", {RecurrenceKind::EveryWorkingDay}, false, D(2024, 3, 9), D(2024, 3, 11)},
        {"working day on a Wednesday", {RecurrenceKind::EveryWorkingDay}, false, D(2024, 3, 6), D(2024, 3, 6)},
        {"working day after a Wednesday", {RecurrenceKind::EveryWorkingDay}, true, D(2024, 3, 6), D(2024, 3, 7)},
        {"3 days after completion", {RecurrenceKind::DaysAfterCompletion, 0, 3}, true, D(2024, 6, 1), D(2024, 2, 3)},
        {"after completion, on", {RecurrenceKind::DaysAfterCompletion, 0, 3}, false, D(2024, 6, 1), D(2024, 6, 1)},
        {"fortnightly Mon+Thu after a Thursday",
         {.kind = RecurrenceKind::WeeklyOnWeekdays, .weeks = 2, .weekdays = kMondayThursday},
         true,
         D(2024, 3, 7),
         D(2024, 3, 18)},
        {"fortnightly Mon+Thu on a Thursday",
         {.kind = RecurrenceKind::WeeklyOnWeekdays, .weeks = 2, .weekdays = kMondayThursday},
         false,
         D(2024, 3, 7),
         D(2024, 3, 7)},
        {"fortnightly Mon+Thu on a Friday",
         {.kind = RecurrenceKind::WeeklyOnWeekdays, .weeks = 2, .weekdays = kMondayThursday},
         false,
         D(2024, 3, 8),
         D(2024, 3, 18)},
        {"fortnightly Mon+Thu after a Monday",
         {.kind = RecurrenceKind::WeeklyOnWeekdays, .weeks = 2, .weekdays = kMondayThursday},
         true,
         D(2024, 3, 18),
         D(2024, 3, 21)},
        {"weekly on Wednesday",
         {.kind = RecurrenceKind::WeeklyOnWeekdays, .weeks = 1, .weekdays = kWednesday},
         true,
         D(2024, 3, 6),
         D(2024, 3, 13)},
        {"weekly across the year end",
         {.kind = RecurrenceKind::WeeklyOnWeekdays, .weeks = 1, .weekdays = kWednesday},
         true,
         D(2024, 12, 27),
         D(2025, 1, 1)},
        {"no weekday chosen", {.kind = RecurrenceKind::WeeklyOnWeekdays, .weeks = 1}, true, D(2024, 3, 6), 0},
        {"no weekday chosen, on", {.kind = RecurrenceKind::WeeklyOnWeekdays, .weeks = 1}, false, D(2024, 3, 6), 0},
        {"2 weeks after completion",
         {.kind = RecurrenceKind::WeeksAfterCompletion, .weeks = 2},
         true,
         1,
         D(2024, 2, 14)},
        {"day 31 after 31 January (leap)",
         {RecurrenceKind::MonthlyOnDay, 0, 31, 1},
         true,
         D(2024, 1, 31),
         D(2024, 2, 29)},
        {"day 31 after 31 January", {RecurrenceKind::MonthlyOnDay, 0, 31, 1}, true, D(2023, 1, 31), D(2023, 2, 28)},
        {"day 31 after 28 February", {RecurrenceKind::MonthlyOnDay, 0, 31, 1}, true, D(2023, 2, 28), D(2023, 3, 31)},
        {"day 31 after 31 March", {RecurrenceKind::MonthlyOnDay, 0, 31, 1}, true, D(2024, 3, 31), D(2024, 4, 30)},
        {"day 15 on the 20th", {RecurrenceKind::MonthlyOnDay, 0, 15, 1}, false, D(2024, 3, 20), D(2024, 4, 15)},
        {"day 15 quarterly on the 20th",
         {RecurrenceKind::MonthlyOnDay, 0, 15, 3},
         false,
         D(2024, 3, 20),
         D(2024, 6, 15)},
        {"day 15 on the 10th", {RecurrenceKind::MonthlyOnDay, 0, 15, 3}, false, D(2024, 3, 10), D(2024, 3, 15)},
        {"day 10 quarterly over the year end",
         {RecurrenceKind::MonthlyOnDay, 0, 10, 3},
         true,
         D(2024, 11, 10),
         D(2025, 2, 10)},
        {"day 30 on 1 February", {RecurrenceKind::MonthlyOnDay, 0, 30, 1}, false, D(2024, 2, 1), D(2024, 2, 29)},
        {"last Friday on a five-Friday month",
         {RecurrenceKind::MonthlyOnOrdinalDay, 4, kLastFriday, 1},
         false,
         D(2024, 3, 1),
         D(2024, 3, 29)},
        {"last Friday after March",
         {RecurrenceKind::MonthlyOnOrdinalDay, 4, kLastFriday, 1},
         true,
         D(2024, 3, 29),
         D(2024, 4, 26)},
        {"last Friday on the day after",
         {RecurrenceKind::MonthlyOnOrdinalDay, 4, kLastFriday, 1},
         false,
         D(2024, 3, 30),
         D(2024, 4, 26)},
        {"first working day bimonthly",
         {RecurrenceKind::MonthlyOnOrdinalDay, 0, 1, 2},
         true,
         D(2024, 4, 1),
         D(2024, 6, 3)},
        {"a month after completion", {RecurrenceKind::MonthsAfterCompletion, 0, 0, 1}, true, 1, D(2024, 2, 29)},
        {"13 months after completion", {RecurrenceKind::MonthsAfterCompletion, 0, 0, 13}, true, 1, D(2025, 2, 28)},
        {"29 February in a common year",
         {RecurrenceKind::YearlyOnDay, 0, 29, 2},
         false,
         D(2023, 1, 10),
         D(2023, 2, 28)},
        {"29 February after a common year",
         {RecurrenceKind::YearlyOnDay, 0, 29, 2},
         true,
         D(2023, 2, 28),
         D(2024, 2, 29)},
        {"29 February on 1 March", {RecurrenceKind::YearlyOnDay, 0, 29, 2}, false, D(2024, 3, 1), D(2025, 2, 28)},
        {"31 December on the day", {RecurrenceKind::YearlyOnDay, 0, 31, 12}, false, D(2024, 12, 31), D(2024, 12, 31)},
        {"first Monday of September",
         {RecurrenceKind::YearlyOnOrdinalDay, 0, 3, 9},
         false,
         D(2024, 1, 1),
         D(2024, 9, 2)},
        {"first Monday of September after",
         {RecurrenceKind::YearlyOnOrdinalDay, 0, 3, 9},
         true,
         D(2024, 9, 2),
         D(2025, 9, 1)},
        {"last day of February", {RecurrenceKind::YearlyOnOrdinalDay, 4, 0, 2}, true, D(2023, 2, 28), D(2024, 2, 29)},
        {"a year after completion",
         {.kind = RecurrenceKind::YearsAfterCompletion, .years = 1},
         true,
         1,
         D(2025, 1, 31)},
    };
    for (const Case& c : cases) {
        const TPowtarzanie rule = Make(c.rule);
        EXPECT_EQ(DateText(rule.NextOccurrence({.Next = c.next, .FromDate = c.from}, now)), DateText(c.expected))
            << c.what;
    }
}

TEST(Recurrence, CompletionKindsCountFromTodayWithoutTheTime)
{
    TPowtarzanie rule = Make({RecurrenceKind::MonthsAfterCompletion, 0, 0, 1});
    const DateTime now = D(2024, 1, 31) + EncodeTime(23, 59, 0, 0);
    // Compared as numbers, not as text, so a leftover 23:59 would fail here. The FromDate in 2020
    // must have no effect.
    EXPECT_EQ(rule.NextOccurrence({.Next = true, .FromDate = D(2020, 1, 1)}, now), D(2024, 2, 29));
    rule = Make({RecurrenceKind::DaysAfterCompletion, 0, 1});
    EXPECT_EQ(rule.NextOccurrence({.Next = true, .FromDate = D(2020, 1, 1)}, now), D(2024, 2, 1));
}

TEST(Recurrence, FromDateZeroStandsForNextDate)
{
    TPowtarzanie rule = Make({RecurrenceKind::MonthlyOnDay, 0, 31, 1});
    rule.NextDate = D(2024, 1, 31);
    // FromDate is left out and so is 0, which makes the search start from NextDate. 31 January
    // fits day 31, so the search with Next false returns it and the other moves on to 29 February.
    EXPECT_EQ(rule.NextOccurrence({.Next = true}), D(2024, 2, 29));
    EXPECT_EQ(rule.NextOccurrence({.Next = false}), D(2024, 1, 31));
}

TEST(Recurrence, DateInMonth)
{
    struct Case {
        std::int32_t ordinal;
        RecurrenceDayType type;
        // Only the month and year count: 17 February with ordinal 0 gives 1 February, a day before
        // it.
        DateTime month;
        DateTime expected;
    };
    // Working and weekend days are counted one by one, not by weeks. June 2024 has its first
    // weekend days on 1, 2, 8 and 9, so ordinal 3 is the 9th. In April 2024 ordinals 3 and 4 both
    // give Friday the 26th, the fourth and last.
    const std::vector<Case> cases = {
        {0, RecurrenceDayType::Day, D(2024, 2, 17), D(2024, 2, 1)},
        {3, RecurrenceDayType::Day, D(2024, 2, 17), D(2024, 2, 4)},
        {4, RecurrenceDayType::Day, D(2024, 2, 17), D(2024, 2, 29)},
        {4, RecurrenceDayType::Day, D(2023, 2, 1), D(2023, 2, 28)},
        // June 2024 begins on a Saturday and ends on a Sunday.
        {0, RecurrenceDayType::WorkingDay, D(2024, 6, 10), D(2024, 6, 3)},
        {1, RecurrenceDayType::WorkingDay, D(2024, 6, 10), D(2024, 6, 4)},
        {4, RecurrenceDayType::WorkingDay, D(2024, 6, 10), D(2024, 6, 28)},
        {0, RecurrenceDayType::WeekendDay, D(2024, 6, 10), D(2024, 6, 1)},
        {3, RecurrenceDayType::WeekendDay, D(2024, 6, 10), D(2024, 6, 9)},
        {4, RecurrenceDayType::WeekendDay, D(2024, 6, 10), D(2024, 6, 30)},
        {4, RecurrenceDayType::WorkingDay, D(2024, 3, 10), D(2024, 3, 29)},
        // March 2024 has five Fridays, April four.
        {0, RecurrenceDayType::Friday, D(2024, 3, 20), D(2024, 3, 1)},
        {4, RecurrenceDayType::Friday, D(2024, 3, 20), D(2024, 3, 29)},
        {4, RecurrenceDayType::Friday, D(2024, 4, 20), D(2024, 4, 26)},
        {3, RecurrenceDayType::Friday, D(2024, 4, 20), D(2024, 4, 26)},
        {1, RecurrenceDayType::Monday, D(2024, 4, 20), D(2024, 4, 8)},
        {2, RecurrenceDayType::Sunday, D(2024, 4, 20), D(2024, 4, 21)},
    };
    for (const Case& c : cases) {
        TPowtarzanie rule;
        rule.Ordinal = c.ordinal;
        rule.DayValue = static_cast<std::int32_t>(c.type);
        EXPECT_EQ(DateText(rule.DateInMonth(c.month)), DateText(c.expected))
            << c.ordinal << " " << rule.DayValue << " " << DateText(c.month);
    }

    // These three types accept ordinals 0 to 4 only, and the values just outside must throw. A
    // named weekday goes on counting in weeks instead, as the test of the calendar's end shows.
    for (auto type : {RecurrenceDayType::Day, RecurrenceDayType::WorkingDay, RecurrenceDayType::WeekendDay})
        for (std::int32_t ordinal : {-1, 5}) {
            TPowtarzanie rule;
            rule.Ordinal = ordinal;
            rule.DayValue = static_cast<std::int32_t>(type);
            try {
                rule.DateInMonth(D(2024, 6, 1));
                ADD_FAILURE() << "no error for ordinal " << ordinal;
            } catch (const UnexpectedNumber& e) {
                EXPECT_STREQ(e.what(), "Unexpected number");
            }
        }
}

TEST(Recurrence, AdjustToDayType)
{
    using P = TPowtarzanie;
    // 2024-03-09 is a Saturday.
    EXPECT_EQ(P::AdjustToDayType(DayKind::WorkingDay, StepDirection::Forward, D(2024, 3, 9)), D(2024, 3, 11));
    EXPECT_EQ(P::AdjustToDayType(DayKind::WorkingDay, StepDirection::Backward, D(2024, 3, 10)), D(2024, 3, 8));
    EXPECT_EQ(P::AdjustToDayType(DayKind::WeekendDay, StepDirection::Forward, D(2024, 3, 6)), D(2024, 3, 9));
    EXPECT_EQ(P::AdjustToDayType(DayKind::WeekendDay, StepDirection::Backward, D(2024, 3, 6)), D(2024, 3, 3));
    // A day that already has the wanted kind stays put, whatever the direction.
    EXPECT_EQ(P::AdjustToDayType(DayKind::WorkingDay, StepDirection::Forward, D(2024, 3, 6)), D(2024, 3, 6));
    EXPECT_EQ(P::AdjustToDayType(DayKind::WeekendDay, StepDirection::Backward, D(2024, 3, 10)), D(2024, 3, 10));
}

TEST(Recurrence, EndOnDateAndAfterCount)
{
    TPowtarzanie rule = Make({RecurrenceKind::EveryDays, 0, 1});
    rule.EndKind = RecurrenceEnd::OnDate;
    rule.EndValue = D(2024, 3, 31) + EncodeTime(8, 0, 0, 0);
    // The end day itself still counts: 31 March passes, and one day more, 1 April, gives 0. The
    // same search without CheckEnd goes past the end.
    EXPECT_EQ(rule.NextOccurrence({.Next = true, .CheckEnd = true, .FromDate = D(2024, 3, 30)}), D(2024, 3, 31));
    EXPECT_EQ(rule.NextOccurrence({.Next = true, .CheckEnd = true, .FromDate = D(2024, 3, 31)}), 0);
    EXPECT_EQ(rule.NextOccurrence({.Next = true, .CheckEnd = false, .FromDate = D(2024, 3, 31)}), D(2024, 4, 1));

    // A count of 3: the start occurrence and two more.
    rule.EndKind = RecurrenceEnd::AfterCount;
    rule.EndValue = 3;
    rule.NextDate = D(2024, 3, 1);
    rule.DayValue = 7;
    std::vector<std::string> dates;
    for (int i = 0; i < 3; ++i) {
        // Each call moves NextDate by 7 days and uses up one of the count. From 1 March with 3
        // left come the 8th and the 15th; the third call exhausts the count and leaves NextDate at
        // 0.
        rule.Advance();
        dates.push_back(DateText(rule.NextDate));
    }
    EXPECT_EQ(dates, (std::vector<std::string>{"2024-03-08", "2024-03-15", "none"}));
    EXPECT_EQ(rule.EndValue, 0);

    // Without an end the count is left alone.
    rule.EndKind = RecurrenceEnd::Never;
    rule.EndValue = 5;
    rule.NextDate = D(2024, 3, 1);
    rule.Advance();
    EXPECT_EQ(rule.NextDate, D(2024, 3, 8));
    EXPECT_EQ(rule.EndValue, 5);
}

TEST(Recurrence, TheOnSearchFallsBackToAnEndCheckedNextSearch)
{
    // Day 15 asked for on the 20th: the next month's 15th lies past the end
    // date, so there is none, even though the caller did not ask to check.
    TPowtarzanie rule = Make({RecurrenceKind::MonthlyOnDay, 0, 15, 1});
    rule.EndKind = RecurrenceEnd::OnDate;
    rule.EndValue = D(2024, 4, 1);
    EXPECT_EQ(rule.NextOccurrence({.Next = false, .CheckEnd = false, .FromDate = D(2024, 3, 20)}), 0);
    EXPECT_EQ(rule.NextOccurrence({.Next = false, .CheckEnd = false, .FromDate = D(2024, 3, 10)}), D(2024, 3, 15));
}

TEST(Recurrence, TextFormIsByteExact)
{
    TPowtarzanie rule = Make({.kind = RecurrenceKind::WeeklyOnWeekdays, .weeks = 2, .weekdays = kMondayThursday});
    rule.StartDate = D(2024, 3, 7);
    rule.EndKind = RecurrenceEnd::OnDate;
    rule.EndValue = D(2024, 3, 31) + EncodeTime(12, 0, 0, 0);
    rule.NextDate = D(2024, 3, 7);
    // Kind 4 '$', zeros ' ', weeks 2 '"', weekdays bits 1 and 4 = 18 '2',
    // 2024-03-07 "48#'", 2024-03-31 "48#?", end kind 2 '"'.
    const std::string expected = "$\t \t \t \t\"\t \t2\t48#'\t48#?\t\"\t48#'";
    EXPECT_EQ(rule.GetAsString(), expected);

    TPowtarzanie back;
    back.SetAsString(expected);
    EXPECT_EQ(back.Kind, RecurrenceKind::WeeklyOnWeekdays);
    EXPECT_EQ(back.Weeks, 2);
    EXPECT_EQ(back.Weekdays, kMondayThursday);
    EXPECT_EQ(back.StartDate, D(2024, 3, 7));
    EXPECT_EQ(back.EndValue, D(2024, 3, 31));  // the day number only
    EXPECT_EQ(back.EndKind, RecurrenceEnd::OnDate);
    EXPECT_EQ(back.NextDate, D(2024, 3, 7));
    EXPECT_EQ(back.GetAsString(), expected);

    // A count kept as a day number, every weekday, a yearly ordinal rule.
    TPowtarzanie counted = Make({RecurrenceKind::YearlyOnOrdinalDay, 4, 9, 12});
    // Weekday index i becomes bit i + 1, so Monday is 2 and all seven add up to 254, written as
    // the digits 2 and 54.
    counted.Weekdays.fill(true);
    counted.EndKind = RecurrenceEnd::AfterCount;
    // The count shares its field with the end date and is written as one: day 3 is 1900-01-02,
    // digits 19, 0, 1 and 2. Read back, that date is day 3 again.
    counted.EndValue = 3;
    counted.StartDate = D(2024, 12, 29);
    counted.NextDate = D(2024, 12, 29);
    // 3 is 1900-01-02 "3 !\""; weekday bits 1..7 are 254, packed "\"V".
    const std::string countedText = "*\t$\t)\t,\t \t \t\"V\t48,=\t3 !\"\t!\t48,=";
    EXPECT_EQ(counted.GetAsString(), countedText);
    TPowtarzanie countedBack;
    countedBack.SetAsString(countedText);
    EXPECT_EQ(countedBack.EndValue, 3);
    EXPECT_EQ(countedBack.Ordinal, 4);
    EXPECT_EQ(countedBack.DayValue, 9);
    EXPECT_EQ(countedBack.MonthValue, 12);
    EXPECT_EQ(countedBack.GetAsString(), countedText);
}

// A repetition whose next occurrence would lie past the year 9999 (a
// damaged or absurd rule) has none: moved on, it stores nothing that could
// not be read back.
TEST(Recurrence, NoOccurrenceBeyondTheCalendar)
{
    // Some of these numbers also leave the range of 32-bit integers once converted: 2000000000
    // weeks are 14000000000 days, while the largest value is 2147483647.
    const Rule rules[] = {
        {.kind = RecurrenceKind::EveryDays, .dayValue = 2000000000},
        {.kind = RecurrenceKind::WeeklyOnWeekdays, .weeks = 200000000, .weekdays = kMondayThursday},
        {.kind = RecurrenceKind::MonthlyOnDay, .dayValue = 1, .monthValue = 2000000000},
        {.kind = RecurrenceKind::WeeksAfterCompletion, .weeks = 2000000000},
        {.kind = RecurrenceKind::MonthlyOnOrdinalDay, .dayValue = 3, .monthValue = INT32_MIN},
        {.kind = RecurrenceKind::MonthsAfterCompletion, .monthValue = INT32_MAX},
        {.kind = RecurrenceKind::YearsAfterCompletion, .years = 202100132},
        {.kind = RecurrenceKind::MonthlyOnDay, .dayValue = INT32_MIN, .monthValue = 1},
    };
    for (const Rule& r : rules) {
        TPowtarzanie rule = Make(r);
        rule.NextDate = D(2024, 3, 7);  // a Thursday: the weekly rule skips its weeks at the next Monday
        EXPECT_EQ(rule.NextOccurrence({.Next = true}, D(2024, 3, 5)), 0) << static_cast<int>(r.kind);
        // A rule with no further occurrence can still be moved on. Writing, reading and writing
        // again must then give the same text, so no date outside the calendar may be left in a
        // field.
        rule.Advance(D(2024, 3, 5));
        TPowtarzanie back;
        back.SetAsString(rule.GetAsString());
        EXPECT_EQ(back.GetAsString(), rule.GetAsString()) << static_cast<int>(r.kind);
    }
    // The n-th weekday of a month for any stored n: counted without
    // overflow, and no occurrence when it leaves the calendar.
    TPowtarzanie ordinal = Make({.kind = RecurrenceKind::MonthlyOnOrdinalDay, .ordinal = 441240101, .dayValue = 3});
    // For a named weekday each ordinal adds 7 days to the first one in the month, here Monday 4
    // March. The expected value needs floating point: 7 * 441240101 is 3088680707, too large for a
    // 32-bit integer.
    EXPECT_EQ(ordinal.DateInMonth(D(2024, 3, 15)), D(2024, 3, 4) + 7.0 * 441240101);
    ordinal.NextDate = D(2024, 3, 7);
    // DateInMonth hands out the far value as it is; the search turns it into 0.
    EXPECT_EQ(ordinal.NextOccurrence({.Next = true}, D(2024, 3, 5)), 0);
    // A count at the calendar's first day is not lowered out of it.
    TPowtarzanie counted = Make({.kind = RecurrenceKind::EveryDays, .dayValue = 1});
    counted.EndKind = RecurrenceEnd::AfterCount;
    // As a number this count is negative, since day 3 is 1900-01-02, and the text stores it as a
    // date. One less would be a day before year 1.
    counted.EndValue = D(1, 1, 1);
    counted.Advance(D(2024, 3, 5));
    TPowtarzanie back;
    back.SetAsString(counted.GetAsString());
    EXPECT_EQ(back.EndValue, D(1, 1, 1));
}

TEST(Recurrence, EmptyAndShortTexts)
{
    TPowtarzanie none;
    none.DayValue = 5;
    // With kind None nothing else is written, so the 5 does not survive a trip through text.
    EXPECT_EQ(none.GetAsString(), "");

    // An empty text sets the kind to none and leaves the rest.
    TPowtarzanie rule = Make({RecurrenceKind::EveryDays, 0, 10});
    rule.NextDate = D(2024, 3, 1);
    rule.SetAsString("");
    EXPECT_EQ(rule.Kind, RecurrenceKind::None);
    EXPECT_EQ(rule.DayValue, 10);
    EXPECT_EQ(rule.NextDate, D(2024, 3, 1));

    // Fields missing from a short text read as 0.
    rule.SetAsString("!\t \t*");
    EXPECT_EQ(rule.Kind, RecurrenceKind::EveryDays);
    EXPECT_EQ(rule.DayValue, 10);
    EXPECT_EQ(rule.MonthValue, 0);
    EXPECT_EQ(rule.NextDate, 0);
    EXPECT_EQ(rule.EndKind, RecurrenceEnd::Never);
}
