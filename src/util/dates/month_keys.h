#pragma once

// Month keys: the year as decimal text followed by the month as two digits
// ("202403" for March 2024).  They name the sections of documents (a
// document's section is its month key followed by its number, a "keyed
// item") and build the month lists.

#include "util/amounts/dynamic_arrays.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <string>
#include <string_view>

namespace orv::util {

std::string FormatYearMonthKey(int year, int month);
std::string DateToYearMonthKey(DateTime date);
// The first day of the key's month: the year from characters 1 to 4, the
// month from 5 and 6 (the rest is ignored).  0 when either is not a number
// or the month is outside 1..12 (never raises).
DateTime YearMonthKeyToDate(std::string_view key);
// The same, 0 when the year or the month is not a number; raises
// ConvertError for a numeric month outside 1..12.
[[nodiscard]] DateTime TryYearMonthKeyToDate(std::string_view key);
// The keyed item without its month key (its first six characters).
std::string StripMonthKey(std::string_view item);
// The month key of a keyed item (its first six characters, fewer when it
// is shorter).
std::string MonthKeyOf(std::string_view item);

struct MonthKeyedSelectOptions {
    // The bounds are widened to whole months.
    bool WholeMonths = false;
    // The items without their keys.
    bool StripKey = false;
};
// The non-empty keyed items whose month lies within the bounds (0: no
// bound), in order; each item's integer object is its month's first day as
// a day number.
TStringList SelectMonthKeyedItems(const TStringList& items, MonthKeyedSelectOptions options, DateTime to,
                                  DateTime from);
struct MonthCollectOptions {
    // Sorts target ascending.
    bool Sort = false;
    // The bounds are widened to whole months.
    bool WholeMonths = false;
};
// Appends to target the first day (as a day number) of each month of the
// non-empty keyed items within the bounds that target does not hold yet.
void CollectMonthsInRange(const TStringList& items, MonthCollectOptions options, DateTime to, DateTime from,
                          TIntArr& target);

}  // namespace orv::util
