#pragma once

// Dates: calendar arithmetic, the texts of dates for the user, printouts and
// XML, the Polish long date with relative words, the parsing of typed and
// old stored dates, the newest of a list of files, and the time in UTC.
//
// Routines that depend on today take the current moment as their last
// parameter `now`; it defaults to the clock (Now()), and tests fix it.
// Texts follow the process-wide format settings (format_settings.h).

#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <string>
#include <string_view>

namespace orv::util {

// ---- Calendar arithmetic -----------------------------------------------------

int DayOfDate(DateTime date);
int MonthOfDate(DateTime date);
int YearOfDate(DateTime date);
int QuarterOfDate(DateTime date);  // 1..4
int HalfOfYear(DateTime date);     // 1 for January to June, else 2
// 1 for days 1..10, 2 for 11..20, 3 for 21 to the end of the month.
int DecadeOfMonth(DateTime date);
// The first and last day of the date's month, without a time.
DateTime FirstDayOfMonth(DateTime date);
DateTime LastDayOfMonth(DateTime date);
// The date, the day lowered one at a time (at most ten times) until the
// date is valid; 0 when it still is not.
DateTime EncodeDateClampDay(int year, int month, int day);
// The same day a month later or earlier, lowered to the month's last day
// where needed, without the time.
DateTime NextMonthSameDay(DateTime date);
DateTime PrevMonthSameDay(DateTime date);
// The same day a year earlier (29 February becomes 28 February), without
// the time.
DateTime PrevYearSameDay(DateTime date);
// Today when today lies in the date's month, else the month's last day.
DateTime TodayOrMonthEnd(DateTime date, DateTime now = Now());
// Whole days from the reference (today when 0) to the date: the two day
// numbers, each cut toward zero, subtracted.
int DayDifference(DateTime date, DateTime reference, DateTime now = Now());
// Calendar months from the reference (today when 0) to the date.
int MonthDifference(DateTime date, DateTime reference, DateTime now = Now());
// The first day of the month `months` months after the reference's (today
// when 0).
DateTime MonthStartAfter(int months, DateTime reference, DateTime now = Now());
bool IsSameDay(DateTime a, DateTime b);
bool IsSameMonth(DateTime a, DateTime b);
// a when a's day comes after b's, else b.
DateTime LaterDate(DateTime a, DateTime b);
// The parts of two dates that CompareDateParts compares.
struct ComparedDateParts {
    bool Days = false;
    bool Months = false;
    bool Years = false;
};
// -1, 0 or 1: the years when compared, then on a tie the months when
// compared, then the days when compared; 0 when none is:
// CompareDateParts(a, b, {.Months = true, .Years = true}).
int CompareDateParts(DateTime a, DateTime b, ComparedDateParts parts);
// 1 for Sunday .. 7 for Saturday.
int DayOfWeek(DateTime date);

// ---- Texts -------------------------------------------------------------------------

std::string DateToDotted(DateTime date);  // "05.03.2024"
// longForm 1: "05 Mar 2024"; anything else DateToDotted.
std::string DateToDayMonYear(int longForm, DateTime date);
// "2024-03-05" (digits and dashes, safe in XML as they stand).
std::string DateToIsoEscaped(DateTime date);
// "2024-03-05T13:45:09Z": the value as given (pass NowUtc() for the time
// in UTC).
std::string DateTimeToIsoZ(DateTime dateTime);
struct LongDateOptions {
    // ", " and the weekday.
    bool WithWeekday = false;
    // " (Dzisiaj)", " (Wczoraj)", " (12 dni temu)", " (3 dni wprzód)" and so
    // on, counting whole days from today to the value.
    bool Relative = false;
};
// "5 marca 2024" (today for 0), followed by what the options add.
std::string FormatDateLong(LongDateOptions options, DateTime date, DateTime now = Now());
// "Dzisiaj", "Wczoraj", "Przedwczoraj", "Jutro", "Pojutrze" within the
// current month, else "dd.mm.yy"; then the separator and "hh:nn:ss".
std::string RelativeDateTimeText(std::string_view separator, DateTime dateTime, DateTime now = Now());

// The newest of the files named in the list by their last-write time (in
// the two-second steps of DOS file times; missing files and folders never
// win; the first of equal times does): its time and name.  Raises
// ConvertError when no file of the list exists.
void FindNewestFile(const TStringList& files, DateTime& dateTime, std::string& name);
// The newest file's time as RelativeDateTimeText, and its name.
void NewestFileTimeText(const TStringList& files, std::string& text, std::string_view separator, std::string& name,
                        DateTime now = Now());

// The current date-time in UTC.
DateTime NowUtc();

// ---- Parsing ---------------------------------------------------------------------

// The platform's date reader: up to three numbers separated by the
// separator, blanks allowed around them, in the order of the format's first
// field (y: year-month-day, d: day-month-year, m: month-day-year).  A year
// of one or two digits lies within the settings' century window around the
// current year; two numbers are a day and a month of the current year.
[[nodiscard]] bool TryStrToDate(std::string_view text, DateTime& date, std::string_view shortDateFormat, char separator,
                                DateTime now = Now());
// Tries the settings' short date format, then "yyyy-mm-dd", "yy-mm-dd",
// "dd-mm-yyyy" and "dd-mm-yy", each with the settings' separator, "/", "."
// and "-"; the first that reads wins.
[[nodiscard]] bool TryParseDateAnyFormat(std::string_view text, DateTime& date, DateTime now = Now());
// The date of a text in the form "yy-mm-dd", "yyyy-mm-dd", "dd-mm-yy" or
// "dd-mm-yyyy" with the settings' separator; 0 when none reads.
DateTime ParseDateFormats(std::string_view text, DateTime now = Now());
// A date or date-time as older versions stored it: a readable date (a text
// with a space, or of 8 or 10 characters; "-" serves as the separator when
// the settings' one does not occur), or the compact hexadecimal form (year
// 3 digits, month 1, day 2, then optionally hour, minute and second 2 each
// and milliseconds 3).  0 for the empty text.  Raises ConvertError for a
// compact text that is not hexadecimal or not a possible date.
DateTime ParseStoredDateTime(std::string_view text, DateTime now = Now());

}  // namespace orv::util
