/*
 * Steps and compares dates by calendar parts, writes them as texts, reads them back and finds the
 * newest of a list of files. Moving to another month or year decodes into Ymd, changes a field and
 * encodes again, which drops the time of day. Readable dates are parsed by TryStrToDate, which the
 * other parsers call with one format after another. The date 0 stands for no date: some functions
 * return it on failure, others take it as today. Parsing and some of the texts depend on the
 * shared FormatSettings.
 */
#include "util/dates/dates.h"

#include "platform/error.h"
#include "platform/win1250.h"
#include "util/amounts/format_settings.h"
#include "util/errors.h"
#include "util/text/text_helpers.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace orv::util {

using namespace orv::literals;

namespace {

struct Ymd {
    int year = 0;
    int month = 0;
    int day = 0;
};

Ymd Decode(DateTime date)
{
    Ymd d;
    DecodeDate(date, d.year, d.month, d.day);
    return d;
}

std::string Pad(int value, size_t width)
{
    std::string s = std::to_string(value);
    if (s.size() < width)
        s.insert(0, width - s.size(), '0');
    return s;
}

std::string TimeText(DateTime time, bool withSeconds)
{
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(time, h, m, s, ms);
    std::string out = Pad(h, 2) + ":" + Pad(m, 2);
    if (withSeconds)
        out += ":" + Pad(s, 2);
    return out;
}

DateTime Today(DateTime now) { return DateOf(now); }

// The date-time of a local broken-down time.
DateTime FromLocalTm(const std::tm& tm)
{
    // A part out of range counts as 0.
    DateTime date = 0;
    DateTime time = 0;
    if (!TryEncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, date))
        date = 0;
    // Second 60 of a leap second is taken as 59; otherwise the whole time of day would be lost.
    if (!TryEncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec, 0, time))
        time = 0;
    return date + time;
}

// The last-write time of a file as a packed DOS date and time; -1 for a
// missing file or a folder.
std::int64_t FileAge(const std::string& name)
{
    std::error_code ec;
    const std::filesystem::path path = orv::platform::Win1250ToPath(name);
    if (!std::filesystem::is_regular_file(path, ec))
        return -1;
    const auto written = std::filesystem::last_write_time(path, ec);
    if (ec)
        return -1;
    const auto sys = std::chrono::file_clock::to_sys(written);
    const std::time_t t = std::chrono::system_clock::to_time_t(sys);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return -1;
    // The 64-bit result keeps -1 apart from real values: from 2044 on the packed value has its top
    // bit set and would be negative as a 32-bit int.
    return DateToDosFileDate(FromLocalTm(local));
}

// Reads up to four digits' worth of a number (stops once the value reaches
// 1000), after blanks.
bool ScanNumber(std::string_view s, size_t& pos, int& number, int& length)
{
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
    size_t i = pos;
    int n = 0;
    // The limit is tested before each digit, so "20240305" yields 2024 with length 4. Leading
    // zeros count in the length, which lets TryStrToDate tell the year "24" from "0024".
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 1000)
        n = n * 10 + (s[i++] - '0');
    if (i == pos)
        return false;
    length = static_cast<int>(i - pos);
    pos = i;
    number = n;
    return true;
}

bool ScanChar(std::string_view s, size_t& pos, char c)
{
    // Blanks are skipped even when the character then doesn't match, so a failed call may still
    // move pos.
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

enum class DateOrder { MDY, DMY, YMD };

DateOrder OrderOf(std::string_view format)
{
    for (char c : format) {
        // Clearing bit 0x20 folds lower case to upper. The first of these letters decides alone:
        // "dd-mm-yyyy" gives DMY.
        switch (c & 0xDF) {
        case 'E':
        case 'Y': return DateOrder::YMD;
        case 'M': return DateOrder::MDY;
        case 'D': return DateOrder::DMY;
        default: break;
        }
    }
    return DateOrder::MDY;
}

DateTime ParseDateFormatsWith(std::string_view text, char separator, DateTime now)
{
    const std::string& current = FormatSettings().ShortDateFormat;
    for (const char* format : {"yy-mm-dd", "yyyy-mm-dd", "dd-mm-yy", "dd-mm-yyyy"}) {
        // TryStrToDate takes only the field order from a format, and each order stands twice in
        // this list, so skipping the current format loses no reading.
        if (current == format)
            continue;
        DateTime date = 0;
        // Year first has priority. "05-03-2024" fails there because 2024 is no day, and is then
        // read day first as 5 March. A result of 0 is passed over, as it could not be told from no
        // date.
        if (TryStrToDate(text, date, format, separator, now) && date != 0)
            return date;
    }
    return 0;
}

int HexField(std::string_view text, size_t from, size_t count)
{
    const std::string_view field = from >= text.size() ? std::string_view() : text.substr(from, count);
    std::int32_t value = 0;
    if (!TryHexToInt(field, value))
        throw ConvertError("Nieprawidłowa zapisana data: "_w + std::string(text));
    return value;
}

}  // namespace

// ---- Calendar arithmetic -----------------------------------------------------

int DayOfDate(DateTime date) { return Decode(date).day; }
int MonthOfDate(DateTime date) { return Decode(date).month; }
int YearOfDate(DateTime date) { return Decode(date).year; }
int QuarterOfDate(DateTime date) { return (MonthOfDate(date) - 1) / 3 + 1; }
int HalfOfYear(DateTime date) { return MonthOfDate(date) <= 6 ? 1 : 2; }

int DecadeOfMonth(DateTime date)
{
    const int day = DayOfDate(date);
    return day <= 10 ? 1 : day <= 20 ? 2 : 3;
}

DateTime FirstDayOfMonth(DateTime date)
{
    const Ymd d = Decode(date);
    return EncodeDate(d.year, d.month, 1);
}

DateTime LastDayOfMonth(DateTime date)
{
    const Ymd d = Decode(date);
    return EncodeDate(d.year, d.month, DaysInMonth(d.year, d.month));
}

DateTime EncodeDateClampDay(int year, int month, int day)
{
    // No day below 1 is a date (and lowering it could overflow).
    if (day < 1)
        return 0;
    DateTime date = 0;
    // Steps down until the day exists: 31 in February 2023 fails three times and gives 28. A wrong
    // year or month fails at each step and ends as 0; nothing is raised.
    for (int lowered = 0; lowered <= 10; ++lowered)
        if (TryEncodeDate(year, month, day - lowered, date))
            return date;
    return 0;
}

DateTime NextMonthSameDay(DateTime date)
{
    const Ymd d = Decode(date);
    // A shortened day is not remembered: 31 January 2024 gives 29 February, and from there the
    // next step gives 29 March.
    return d.month == 12 ? EncodeDateClampDay(d.year + 1, 1, d.day) : EncodeDateClampDay(d.year, d.month + 1, d.day);
}

DateTime PrevMonthSameDay(DateTime date)
{
    const Ymd d = Decode(date);
    return d.month == 1 ? EncodeDateClampDay(d.year - 1, 12, d.day) : EncodeDateClampDay(d.year, d.month - 1, d.day);
}

DateTime PrevYearSameDay(DateTime date)
{
    const Ymd d = Decode(date);
    return EncodeDateClampDay(d.year - 1, d.month, d.day);
}

DateTime TodayOrMonthEnd(DateTime date, DateTime now)
{
    return IsSameMonth(date, now) ? Today(now) : LastDayOfMonth(date);
}

int DayDifference(DateTime date, DateTime reference, DateTime now)
{
    if (reference == 0)
        reference = Today(now);
    // Both sides are cut to midnight first, so 23:59 to 00:01 of the next day counts as 1.
    return static_cast<int>(DateOf(date) - DateOf(reference));
}

int MonthDifference(DateTime date, DateTime reference, DateTime now)
{
    if (reference == 0)
        reference = Today(now);
    const Ymd a = Decode(date);
    const Ymd b = Decode(reference);
    return (a.year - b.year) * 12 + (a.month - b.month);
}

DateTime MonthStartAfter(int months, DateTime reference, DateTime now)
{
    if (reference == 0)
        reference = Today(now);
    const Ymd d = Decode(reference);
    // Counting months across years handles any carry at once: November 2024 plus 3 is 24298 + 3 =
    // 24301, which is year 2025 with remainder 1, so 1 February 2025.
    const int index = d.year * 12 + (d.month - 1) + months;
    // Rounds down for a negative index too, which keeps the month within 1..12; EncodeDate then
    // raises for a year below 1.
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    return EncodeDate(year, index - year * 12 + 1, 1);
}

bool IsSameDay(DateTime a, DateTime b) { return DateOf(a) == DateOf(b); }

bool IsSameMonth(DateTime a, DateTime b)
{
    const Ymd x = Decode(a);
    const Ymd y = Decode(b);
    return x.year == y.year && x.month == y.month;
}

// Compares the days only but returns the chosen argument with its time; on the same day b wins.
DateTime LaterDate(DateTime a, DateTime b) { return DateOf(a) > DateOf(b) ? a : b; }

int CompareDateParts(DateTime a, DateTime b, ComparedDateParts parts)
{
    const Ymd x = Decode(a);
    const Ymd y = Decode(b);
    const auto cmp = [](int p, int q) { return p < q ? -1 : p > q ? 1 : 0; };
    int result = 0;
    // A smaller part counts only while the larger ones are equal or left out. Without Years, 5
    // March 2020 equals 5 March 2024; with no part selected the result is 0.
    if (parts.Years)
        result = cmp(x.year, y.year);
    if (result == 0 && parts.Months)
        result = cmp(x.month, y.month);
    if (result == 0 && parts.Days)
        result = cmp(x.day, y.day);
    return result;
}

int DayOfWeek(DateTime date)
{
    const auto days = static_cast<std::int64_t>(DateOf(date));
    // Day 0 was a Saturday and gives 7; day 1, a Sunday, gives 1. Adding 7 lifts the negative
    // remainder of earlier dates.
    return static_cast<int>(((days - 1) % 7 + 7) % 7) + 1;
}

// ---- Texts -------------------------------------------------------------------------

std::string DateToDotted(DateTime date)
{
    const Ymd d = Decode(date);
    return Pad(d.day, 2) + "." + Pad(d.month, 2) + "." + Pad(d.year, 4);
}

std::string DateToDayMonYear(int longForm, DateTime date)
{
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (longForm != 1)
        return DateToDotted(date);
    const Ymd d = Decode(date);
    return Pad(d.day, 2) + " " + kMonths[d.month - 1] + " " + Pad(d.year, 4);
}

std::string DateToIsoEscaped(DateTime date)
{
    const Ymd d = Decode(date);
    return Pad(d.year, 4) + "-" + Pad(d.month, 2) + "-" + Pad(d.day, 2);
}

std::string DateTimeToIsoZ(DateTime dateTime)
{
    // The Z is appended without any conversion, so the caller must pass a UTC time such as the one
    // from NowUtc.
    return DateToIsoEscaped(dateTime) + "T" + TimeText(dateTime, true) + "Z";
}

std::string FormatDateLong(LongDateOptions options, DateTime date, DateTime now)
{
    static const std::string kMonthsGenitive[12] = {"stycznia",   "lutego",         "marca",     "kwietnia",
                                                    "maja",       "czerwca",        "lipca",     "sierpnia",
                                                    "września"_w, "października"_w, "listopada", "grudnia"};
    static const std::string kNear[5] = {"Pojutrze", "Jutro", "Dzisiaj", "Wczoraj", "Przedwczoraj"};
    const DateTime today = Today(now);
    if (date == 0)
        date = today;
    const Ymd d = Decode(date);
    std::string text = std::to_string(d.day) + " " + kMonthsGenitive[d.month - 1] + " " + std::to_string(d.year);
    if (options.WithWeekday)
        text += ", " + FormatSettings().LongDayNames[static_cast<size_t>(DayOfWeek(date) - 1)];
    if (options.Relative) {
        const auto n = static_cast<std::int64_t>(std::trunc(today - date));
        // n + 2 indexes kNear, from two days ahead (n = -2) to two days back. Further off the
        // count is written: on 2024-03-05 the date 2024-02-24 has n = 10 and ends in "(10 dni
        // temu)".
        if (n >= -2 && n <= 2)
            text += " (" + kNear[n + 2] + ")";
        else
            text += " (" + std::to_string(n < 0 ? -n : n) + " dni " + (n >= 1 ? "temu" : "wprzód"_w) + ")";
    }
    return text;
}

std::string RelativeDateTimeText(std::string_view separator, DateTime dateTime, DateTime now)
{
    const Ymd v = Decode(dateTime);
    const Ymd t = Decode(now);
    std::string word;
    // Day numbers can be compared only within one month, so on 1 March 2024 the day before is
    // written as 29.02.24.
    if (v.month == t.month && v.year == t.year) {
        if (v.day == t.day)
            word = "Dzisiaj";
        else if (v.day + 1 == t.day)
            word = "Wczoraj";
        else if (v.day + 2 == t.day)
            word = "Przedwczoraj";
        else if (v.day - 1 == t.day)
            word = "Jutro";
        else if (v.day - 2 == t.day)
            word = "Pojutrze";
    }
    if (word.empty())
        word = Pad(v.day, 2) + "." + Pad(v.month, 2) + "." + Pad(v.year % 100, 2);
    return word + std::string(separator) + TimeText(dateTime, true);
}

void FindNewestFile(const TStringList& files, DateTime& dateTime, std::string& name)
{
    std::int64_t best = -1;
    int bestIndex = -1;
    for (int i = 0; i < files.Count(); ++i) {
        const std::int64_t age = FileAge(files[i]);
        // Strictly greater keeps the first of several files with equal packed times, which have a
        // step of two seconds. Missing files and folders have -1 and never win.
        if (age > best) {
            best = age;
            bestIndex = i;
        }
    }
    if (bestIndex < 0)
        throw ConvertError("Brak pliku, którego datę można odczytać"_w);
    dateTime = DosFileDateToDate(static_cast<std::uint32_t>(best));
    name = files[bestIndex];
}

void NewestFileTimeText(const TStringList& files, std::string& text, std::string_view separator, std::string& name,
                        DateTime now)
{
    DateTime dateTime = 0;
    FindNewestFile(files, dateTime, name);
    text = RelativeDateTimeText(separator, dateTime, now);
}

DateTime NowUtc()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    if (gmtime_r(&t, &utc) == nullptr)
        throw orv::Error("Nie można odczytać strefy czasowej systemu"_w);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // A part out of range counts as 0.
    DateTime date = 0;
    DateTime time = 0;
    if (!TryEncodeDate(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, date))
        date = 0;
    if (!TryEncodeTime(utc.tm_hour, utc.tm_min, utc.tm_sec > 59 ? 59 : utc.tm_sec, static_cast<int>(ms), time))
        time = 0;
    return date + time;
}

// ---- Parsing ---------------------------------------------------------------------

bool TryStrToDate(std::string_view text, DateTime& date, std::string_view shortDateFormat, char separator, DateTime now)
{
    const DateOrder order = OrderOf(shortDateFormat);
    size_t pos = 0;
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    if (!ScanNumber(text, pos, n1, l1) || !ScanChar(text, pos, separator) || !ScanNumber(text, pos, n2, l2))
        return false;
    const int currentYear = YearOfDate(now);
    int y = 0, m = 0, d = 0;
    if (ScanChar(text, pos, separator)) {
        if (!ScanNumber(text, pos, n3, l3))
            return false;
        int yearLength = l3;
        switch (order) {
        case DateOrder::MDY: y = n3, m = n1, d = n2; break;
        case DateOrder::DMY: y = n3, m = n2, d = n1; break;
        case DateOrder::YMD: y = n1, m = n2, d = n3, yearLength = l1; break;
        }
        // A year of one or two digits needs a century. With now in 2024 and a window of 50,
        // centuryBase is 1974: 74 becomes 1974 and stays, while 73 becomes 1973, lies below the
        // base and moves to 2073. A window of 0 uses the current century.
        if (yearLength <= 2) {
            const int window = FormatSettings().TwoDigitYearCenturyWindow;
            const int centuryBase = currentYear - window;
            y += centuryBase / 100 * 100;
            if (window > 0 && y < centuryBase)
                y += 100;
        }
    } else {
        y = currentYear;
        if (order == DateOrder::MDY)
            d = n2, m = n1;
        else
            d = n1, m = n2;
    }
    // One closing separator is accepted, as in "5.03.2024."; after only two numbers it can't match
    // here, since the same scan has just failed.
    ScanChar(text, pos, separator);
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos >= text.size() && TryEncodeDate(y, m, d, date);
}

bool TryParseDateAnyFormat(std::string_view text, DateTime& date, DateTime now)
{
    const TFormatSettings& fs = FormatSettings();
    const std::string formats[] = {fs.ShortDateFormat, "yyyy-mm-dd", "yy-mm-dd", "dd-mm-yyyy", "dd-mm-yy"};
    const char separators[] = {fs.DateSeparator, '/', '.', '-'};
    // A format is tried with all separators before the next format, so the configured order wins
    // for a text such as "05-03-04" that fits several.
    for (size_t f = 0; f < std::size(formats); ++f) {
        if (f > 0 && formats[f] == fs.ShortDateFormat)
            continue;
        for (size_t s = 0; s < std::size(separators); ++s) {
            if (s > 0 && separators[s] == fs.DateSeparator)
                continue;
            if (TryStrToDate(text, date, formats[f], separators[s], now))
                return true;
        }
    }
    return false;
}

DateTime ParseDateFormats(std::string_view text, DateTime now)
{
    return ParseDateFormatsWith(text, FormatSettings().DateSeparator, now);
}

DateTime ParseStoredDateTime(std::string_view text, DateTime now)
{
    // A space or a length of 8 or 10 marks a readable date. The hex form has 6 characters for a
    // date, 12 with the time and 15 with milliseconds, so these lengths don't meet.
    if (text.find(' ') != std::string_view::npos || text.size() == 10 || text.size() == 8) {
        char separator = FormatSettings().DateSeparator;
        if (text.find(separator) == std::string_view::npos)
            separator = '-';
        return ParseDateFormatsWith(text, separator, now);
    }
    if (text.empty())
        return 0;
    // Three hex digits of year, one of month and two of day: "7E8305" is 0x7E8 = 2024, 3 and 5.
    // December fits its single digit as C. A field out of range raises ConvertError, while a
    // readable date that can't be parsed gives 0.
    DateTime date = EncodeDate(HexField(text, 0, 3), HexField(text, 3, 1), HexField(text, 4, 2));
    if (text.size() >= 7) {
        const int ms = text.size() >= 13 ? HexField(text, 12, 3) : 0;
        // "7E83050E1E0A" puts 14:30:10 on that date. CombineDateTime is needed for dates before
        // 1899-12-30, where plain adding would move the time of day the wrong way.
        date = CombineDateTime(date, EncodeTime(HexField(text, 6, 2), HexField(text, 8, 2), HexField(text, 10, 2), ms));
    }
    return date;
}

}  // namespace orv::util
