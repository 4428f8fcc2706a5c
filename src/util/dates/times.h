#pragma once

// Times of day and durations: "hh:nn" texts and time ranges of the
// organizer, the reading of typed times and durations, durations in Polish
// words, time slots and the half-hour list.

#include "platform/error.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <string>
#include <string_view>

namespace orv::util {

std::string FormatHourMinute(DateTime time);  // "hh:nn"
// "08:00 - 09:30"; only the start when end is 0.
std::string FormatTimeRange(DateTime start, DateTime end);

// The time of day of the text's digits: the first two the hour, the next
// two the minutes (0 when missing): "08:30" and "0830" are 8:30.
// defaultValue when there is no digit or no valid time ("8:30" reads "83").
DateTime ParseHourMinute(std::string_view text, DateTime defaultValue);
// The start of a range "08:00 - 09:30": the text before the first "-".
DateTime TimeRangeStart(std::string_view text, DateTime defaultValue);
// The end of a range: the text after the first "-", when the whole text is
// digits and colons, a dash, digits and colons (blanks around each part);
// else defaultValue.
DateTime TimeRangeEnd(std::string_view text, DateTime defaultValue);

// Minutes of a typed duration: a number (decimal comma or dot) and a unit
// by its first letter: t or w weeks, d days, m minutes, anything else
// (also none) hours.  Rounded to whole minutes, ties to even.
// defaultValue when there is no number or it does not read or fit.
int TextToDurationMinutes(std::string_view text, int defaultValue);
// Minutes in Polish words, in whole or half weeks ("1,5 tygodni"), days
// ("0,5 dnia", "1 dzień", "2,25 dni"), hours ("1 godzina", "1,25 godzin")
// or minutes ("45 minut"), whichever unit the number divides into.
std::string DurationMinutesToText(int minutes);

// The date and hour kept, the minutes lowered to the start of the slot of
// 15, 30 or 60 minutes; a minute on a boundary belongs to the slot that
// ends there (10:15 in 15-minute slots is 10:00).  Raises AssertionFailed
// for another slot size.
DateTime RoundDownToTimeSlot(int slotMinutes, DateTime dateTime);
// Clears the list and adds "hh:nn" every half hour from fromHour:00 while
// not after toHour:31, at most 48 entries.  Raises ConvertError for an hour
// outside 0..23.
void FillHalfHourList(TStringList& list, int fromHour, int toHour);
// Milliseconds since midnight.
int TimeOfDayMs(DateTime dateTime);
// Today at the given milliseconds since midnight.
DateTime TodayAtTimeMs(int ms, DateTime now = Now());

}  // namespace orv::util
