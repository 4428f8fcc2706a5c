#pragma once

// orv::DateTime: days since 1899-12-30 with the time of day as the fraction,
// the form every stored date of the program counts in.  For a date before
// 1899-12-30 the fraction still counts forward from midnight: -1.25 is
// 1899-12-29 06:00.  Years 1 to 9999 are valid.

#include <cmath>
#include <cstdint>

namespace orv {

using DateTime = double;

}  // namespace orv

namespace orv::util {

bool IsLeapYear(int year);
// Days of a month (1..12) of a year; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// The date of a year, month and day.  TryEncodeDate returns false for an
// impossible date; EncodeDate raises ConvertError.
[[nodiscard]] bool TryEncodeDate(int year, int month, int day, DateTime& date);
DateTime EncodeDate(int year, int month, int day);
// Year, month and day of the date part of a date-time.
void DecodeDate(DateTime date, int& year, int& month, int& day);

// The time of day (a fraction of a day) of hours 0..23, minutes and seconds
// 0..59 and milliseconds 0..999.  TryEncodeTime returns false outside these
// ranges; EncodeTime raises ConvertError.
[[nodiscard]] bool TryEncodeTime(int hour, int minute, int second, int millisecond, DateTime& time);
DateTime EncodeTime(int hour, int minute, int second, int millisecond);
// Hours, minutes, seconds and milliseconds of the time part, rounded to the
// nearest millisecond.
void DecodeTime(DateTime time, int& hour, int& minute, int& second, int& millisecond);

// The date part (whole days, toward zero) and the time of day (a fraction
// 0 <= t < 1) of a date-time, and a date and a time of day put together
// again (the time counts forward from midnight before 1899-12-30 too).
inline DateTime DateOf(DateTime dateTime) { return std::trunc(dateTime); }
inline DateTime TimeOf(DateTime dateTime) { return std::fabs(dateTime - std::trunc(dateTime)); }
inline DateTime CombineDateTime(DateTime date, DateTime time) { return date < 0 ? date - time : date + time; }

// The current local date and time.
DateTime Now();

// The packed date and time of DOS and FAT file systems: bits 25..31 the year
// since 1980, 21..24 the month, 16..20 the day, 11..15 the hour, 5..10 the
// minute, 0..4 the seconds divided by two.  0 for a year outside 1980..2107.
std::uint32_t DateToDosFileDate(DateTime date);
// The date-time of a packed DOS date and time; raises ConvertError when it
// holds an impossible date or time.
DateTime DosFileDateToDate(std::uint32_t value);

}  // namespace orv::util
