/*
 * Converts between dates and year-month keys, and filters lists of items that begin with such a
 * key. Both list functions first widen the bounds if asked, then turn each item's key into the
 * first day of its month and compare that day with the bounds. A date of 0 has two roles here: as
 * a bound it means no limit, as a result it means the key did not read.
 */
#include "util/dates/month_keys.h"

#include "util/amounts/amounts.h"
#include "util/dates/dates.h"

#include <algorithm>

namespace orv::util {
namespace {

// substr throws when the start lies past the end of the text; an item shorter than the key gives
// an empty part instead.
std::string_view Part(std::string_view s, size_t from, size_t count)
{
    return from >= s.size() ? std::string_view() : s.substr(from, count);
}

// The key's year and month; false when either is not a number.
bool KeyNumbers(std::string_view key, std::int32_t& year, std::int32_t& month)
{
    return TryStrToInt(Part(key, 0, 4), year) && TryStrToInt(Part(key, 4, 2), month);
}

void WidenToWholeMonths(bool wholeMonths, DateTime& to, DateTime& from)
{
    if (!wholeMonths)
        return;
    // An open bound has to stay 0, because widening it would turn it into a real limit.
    if (to != 0)
        to = LastDayOfMonth(to);
    if (from != 0)
        from = FirstDayOfMonth(from);
}

}  // namespace

std::string FormatYearMonthKey(int year, int month)
{
    std::string m = std::to_string(month);
    if (m.size() < 2)
        m.insert(0, 2 - m.size(), '0');
    return std::to_string(year) + m;
}

std::string DateToYearMonthKey(DateTime date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return FormatYearMonthKey(year, month);
}

DateTime YearMonthKeyToDate(std::string_view key)
{
    std::int32_t year = 0, month = 0;
    DateTime date = 0;
    if (!KeyNumbers(key, year, month) || !TryEncodeDate(year, month, 1, date))
        return 0;
    return date;
}

DateTime TryYearMonthKeyToDate(std::string_view key)
{
    std::int32_t year = 0, month = 0;
    if (!KeyNumbers(key, year, month))
        return 0;
    return EncodeDate(year, month, 1);
}

std::string StripMonthKey(std::string_view item) { return std::string(Part(item, 6, std::string_view::npos)); }

std::string MonthKeyOf(std::string_view item) { return std::string(Part(item, 0, 6)); }

TStringList SelectMonthKeyedItems(const TStringList& items, MonthKeyedSelectOptions options, DateTime to, DateTime from)
{
    WidenToWholeMonths(options.WholeMonths, to, from);
    TStringList result;
    for (const TStringItem& item : items) {
        if (item.Str.empty())
            continue;
        // The item counts as the first of its month. Without WholeMonths a lower bound of 15 March
        // therefore drops March, while an upper bound of 15 March keeps it. A key that does not
        // read counts as day 0, which passes when there is no lower bound.
        const DateTime d = YearMonthKeyToDate(item.Str);
        if ((to != 0 && d > to) || (from != 0 && d < from))
            continue;
        result.AddIntObject(options.StripKey ? StripMonthKey(item.Str) : item.Str, static_cast<std::intptr_t>(d));
    }
    return result;
}

void CollectMonthsInRange(const TStringList& items, MonthCollectOptions options, DateTime to, DateTime from,
                          TIntArr& target)
{
    WidenToWholeMonths(options.WholeMonths, to, from);
    for (const TStringItem& item : items) {
        if (item.Str.empty())
            continue;
        const DateTime d = YearMonthKeyToDate(item.Str);
        const auto day = static_cast<std::int32_t>(d);
        // The duplicate check also sees what target held before the call, so several calls can
        // gather months into one list.
        if ((to == 0 || d <= to) && (from == 0 || d >= from) && IndexOfInt(target, day) < 0)
            target.push_back(day);
    }
    // Sorts the whole of target, entries from before the call included.
    if (options.Sort)
        std::sort(target.begin(), target.end());
}

}  // namespace orv::util
