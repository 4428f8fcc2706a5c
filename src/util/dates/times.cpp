/*
 * Reads and writes times of day and durations as text, and rounds or lists times in fixed steps.
 * Parsing is lenient: stray characters are skipped, and input that gives no usable value returns
 * the caller's default instead of raising. The range readers cut the text at the dash and hand
 * each half to ParseHourMinute. Wrong slot sizes and list hours are treated as caller errors and
 * do raise.
 */
#include "util/dates/times.h"

#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/errors.h"
#include "util/text/text_helpers.h"

#include <cmath>
#include <limits>

namespace orv::util {

using namespace orv::literals;

namespace {

std::string Pad2(int value)
{
    std::string s = std::to_string(value);
    return s.size() < 2 ? "0" + s : s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Blanks, one or more digits and colons, blanks, "-", blanks, one or more
// digits and colons, blanks, and nothing else.
bool IsTimeRangeShape(std::string_view s)
{
    // The two lambdas share i and move it forward over the text; the shape fits when i ends
    // exactly at the end. Only characters are checked, not whether the clock values are possible.
    size_t i = 0;
    const auto blanks = [&] {
        while (i < s.size() && IsBlank(s[i]))
            ++i;
    };
    const auto clock = [&] {
        const size_t start = i;
        while (i < s.size() && (IsDigit(s[i]) || s[i] == ':'))
            ++i;
        return i > start;
    };
    blanks();
    if (!clock())
        return false;
    blanks();
    if (i >= s.size() || s[i] != '-')
        return false;
    ++i;
    blanks();
    if (!clock())
        return false;
    blanks();
    return i == s.size();
}

// A count of units formatted as in the duration words: whole numbers
// without decimals, else up to two decimals with one trailing zero cut.
std::string UnitCount(int minutes, int minutesPerUnit)
{
    return FormatAmount(RoundToDecimals(2, static_cast<double>(minutes) / minutesPerUnit),
                        {.WholeIfInteger = true, .TrimZero = true});
}

}  // namespace

std::string FormatHourMinute(DateTime time)
{
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(time, h, m, s, ms);
    return Pad2(h) + ":" + Pad2(m);
}

std::string FormatTimeRange(DateTime start, DateTime end)
{
    std::string text = FormatHourMinute(start);
    if (end != 0)
        text += " - " + FormatHourMinute(end);
    return text;
}

DateTime ParseHourMinute(std::string_view text, DateTime defaultValue)
{
    const std::string digits = KeepDigits(text, false);
    if (digits.empty())
        return defaultValue;
    // At most two digits go to stoi, so it cannot overflow. A single digit is a whole hour, and
    // "083" reads as 8:03, since the one digit left over is the minutes.
    const int hour = std::stoi(digits.substr(0, 2));
    const int minute = digits.size() > 2 ? std::stoi(digits.substr(2, 2)) : 0;
    DateTime time = 0;
    return TryEncodeTime(hour, minute, 0, 0, time) ? time : defaultValue;
}

DateTime TimeRangeStart(std::string_view text, DateTime defaultValue)
{
    return ParseHourMinute(TextBeforeSubstring(text, "-", false), defaultValue);
}

DateTime TimeRangeEnd(std::string_view text, DateTime defaultValue)
{
    // The end is stricter than the start: text such as "08:00 - 09:30 room 2" gives a start but
    // falls back to the default here.
    if (text.find('-') == std::string_view::npos || !IsTimeRangeShape(text))
        return defaultValue;
    return ParseHourMinute(TextAfterSubstring(text, "-", true), defaultValue);
}

int TextToDurationMinutes(std::string_view text, int defaultValue)
{
    std::string number;
    std::string unit;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c))
            number += c;
        else if ((c == ',' || c == '.') && i + 1 < text.size() && IsDigit(text[i + 1]))
            number += c;
        else if (IsLatinLetter(c))
            unit += c;
    }
    double value = 0;
    if (number.empty() || !TryParseNumber(number, value))
        return defaultValue;
    int factor = 60;
    // Setting bit 0x20 lowers an ASCII letter, so "D" and "d" are the same unit. "1,5 t" gives 1.5
    // * 10080 = 15120 minutes.
    switch (unit.empty() ? '\0' : unit[0] | 0x20) {
    case 't':
    case 'w': factor = 10080; break;
    case 'd': factor = 1440; break;
    case 'm': factor = 1; break;
    default: break;
    }
    const long double minutes = std::nearbyint(static_cast<long double>(value) * factor);
    // The range is checked before the cast, because converting a value that does not fit in an int
    // is undefined.
    if (minutes < std::numeric_limits<int>::min() || minutes > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(minutes);
}

std::string DurationMinutesToText(int minutes)
{
    // Units are tried from the largest down, and the first that gives a short number wins. Weeks
    // need a multiple of a half week (5040 minutes): 15120 is 1,5 weeks, but 12960 is not a
    // multiple and becomes 9 days.
    if (minutes >= 10080 && minutes % 5040 == 0)
        return UnitCount(minutes, 10080) + " tygodni";
    // Days take halves (720) and tenths (144) from one hour up, and quarters (360) only from a
    // full day: 3240 is 2,25 days, while 360 goes on to the hours as 6. The lower limit also keeps
    // 0 in minutes, as 0 divides by everything.
    if ((minutes >= 60 && (minutes % 720 == 0 || minutes % 144 == 0)) || (minutes >= 1440 && minutes % 360 == 0)) {
        const Currency days = RoundToDecimals(2, static_cast<double>(minutes) / 1440);
        const Currency one = Currency::FromUnits(1);
        return UnitCount(minutes, 1440) + (days < one ? " dnia" : days == one ? " dzień"_w : " dni");
    }
    // Quarters (15) and tenths (6) of an hour: 75 is 1,25 hours, 66 is 1,1, and 67 stays in
    // minutes.
    if (minutes >= 60 && (minutes % 15 == 0 || minutes % 6 == 0)) {
        const Currency hours = RoundToDecimals(2, static_cast<double>(minutes) / 60);
        return UnitCount(minutes, 60) + (hours == Currency::FromUnits(1) ? " godzina" : " godzin");
    }
    return std::to_string(minutes) + " minut";
}

DateTime RoundDownToTimeSlot(int slotMinutes, DateTime dateTime)
{
    if (slotMinutes != 15 && slotMinutes != 30 && slotMinutes != 60)
        throw AssertionFailed();
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(dateTime, h, m, s, ms);
    // Minute 0 and every boundary belong to the slot that ends there.
    const int slot = m == 0 ? 0 : (m - 1) / slotMinutes * slotMinutes;
    return CombineDateTime(DateOf(dateTime), EncodeTime(h, slot, 0, 0));
}

void FillHalfHourList(TStringList& list, int fromHour, int toHour)
{
    // The results are dropped; the calls only check the hours, and they come before Clear so that
    // a bad hour leaves the list as it was.
    EncodeTime(fromHour, 0, 0, 0);  // ConvertError outside 0..23
    EncodeTime(toHour, 31, 0, 0);
    list.BeginUpdate();
    list.Clear();
    const int last = toHour * 60 + 31;
    // Hours 8 to 9 give last = 571 and the entries 08:00, 08:30, 09:00 and 09:30. Hours 0 to 23
    // give exactly 48, and a fromHour after toHour leaves the list empty.
    for (int minute = fromHour * 60; minute <= last && list.Count() < 48; minute += 30)
        list.Add(Pad2(minute / 60) + ":" + Pad2(minute % 60));
    list.EndUpdate();
}

int TimeOfDayMs(DateTime dateTime)
{
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(dateTime, h, m, s, ms);
    // The largest result is 86,399,999, well within an int.
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

// A date-time holds the time as a fraction of a day, so 43,200,000 ms becomes 0.5, noon.
DateTime TodayAtTimeMs(int ms, DateTime now) { return CombineDateTime(DateOf(now), ms / 86'400'000.0); }

}  // namespace orv::util
