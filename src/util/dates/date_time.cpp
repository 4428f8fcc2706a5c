/*
 * Converts between calendar fields and a day count held in a double, using whole days since
 * 0001-01-01 for dates and whole milliseconds for times. The Try functions check ranges before any
 * arithmetic; the raising versions, Now and the unpacking of DOS dates build on them. A failed Try
 * call leaves its output untouched. The only outside state read is the system clock and the local
 * time zone.
 */
#include "util/dates/date_time.h"

#include "platform/win1250.h"
#include "util/errors.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace orv::util {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Days from 0001-01-01 to 1899-12-30.
constexpr std::int64_t kDaysTo1899 = 693'593;

// Days since 0001-01-01 of a valid date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(int year, int month, int day)
{
    // Days before each month, with row 1 for leap years; column 0 is a filler so that month can
    // index directly.
    static constexpr int kBefore[2][13] = {
        {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
        {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
    };
    const std::int64_t y = year - 1;
    // Leap days are counted over the y full years before. For 1899-12-30 this is 1898 * 365 + 474
    // - 18 + 4 + 334 + 29 = 693593, equal to kDaysTo1899, so that date encodes as 0.
    return y * 365 + y / 4 - y / 100 + y / 400 + kBefore[IsLeapYear(year) ? 1 : 0][month] + day - 1;
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month];
}

bool TryEncodeDate(int year, int month, int day, DateTime& date)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    date = static_cast<DateTime>(DaysFromCivil(year, month, day) - kDaysTo1899);
    return true;
}

DateTime EncodeDate(int year, int month, int day)
{
    using namespace orv::literals;
    DateTime d = 0;
    if (!TryEncodeDate(year, month, day, d))
        throw ConvertError("Nieprawidłowa data: "_w + std::to_string(year) + "-" + std::to_string(month) + "-" +
                           std::to_string(day));
    return d;
}

void DecodeDate(DateTime date, int& year, int& month, int& day)
{
    // Days since 0001-01-01, then the civil date (H. Hinnant's algorithm
    // shifted to a March-based year).
    const std::int64_t days = static_cast<std::int64_t>(std::trunc(date)) + kDaysTo1899 + 306;  // from 0000-03-01
    // C++ division rounds toward zero; subtracting 146096 first makes it round down for negative
    // days.
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const std::int64_t doe = days - era * 146'097;
    // Leap days are taken out before dividing by 365, which keeps the last day of a leap year in
    // its own year. Date 0 gives doe 109511, yoe 299, doy 304 and mp 9, thus 1899-12-30.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, DateTime& time)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    // The sum is at most 86399999 and fits an int; the cast makes the division a floating one, so
    // 06:00 gives 0.25.
    time = static_cast<DateTime>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / kMsPerDay;
    return true;
}

DateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    using namespace orv::literals;
    DateTime t = 0;
    if (!TryEncodeTime(hour, minute, second, millisecond, t))
        throw ConvertError("Nieprawidłowy czas: "_w + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                           std::to_string(second));
    return t;
}

void DecodeTime(DateTime time, int& hour, int& minute, int& second, int& millisecond)
{
    double whole = 0;
    const double fraction = std::fabs(std::modf(time, &whole));
    std::int64_t ms = std::llround(fraction * kMsPerDay);
    // Rounding can reach a full day just before midnight. Holding it at 23:59:59.999 keeps the
    // hour below 24, since DecodeDate works separately and would not move to the next day.
    if (ms >= kMsPerDay)
        ms = kMsPerDay - 1;
    millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    second = static_cast<int>(ms % 60);
    ms /= 60;
    minute = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

DateTime Now()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // A part out of range (a leap second) counts as 0.
    DateTime date = 0;
    DateTime time = 0;
    if (!TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date))
        date = 0;
    if (!TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms), time))
        time = 0;
    return date + time;
}

std::uint32_t DateToDosFileDate(DateTime date)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    DecodeDate(date, year, month, day);
    if (year < 1980 || year > 2107)
        return 0;
    DecodeTime(date, hour, minute, second, ms);
    // With the year on top and the seconds at the bottom, packed values compare in time order. An
    // odd second is lost: 59 is stored as 29 and comes back as 58.
    return static_cast<std::uint32_t>(year - 1980) << 25 | static_cast<std::uint32_t>(month) << 21 |
           static_cast<std::uint32_t>(day) << 16 | static_cast<std::uint32_t>(hour) << 11 |
           static_cast<std::uint32_t>(minute) << 5 | static_cast<std::uint32_t>(second / 2);
}

DateTime DosFileDateToDate(std::uint32_t value)
{
    // A value of 0 has month 0 and day 0, so it raises ConvertError.
    const DateTime date = EncodeDate(static_cast<int>(value >> 25) + 1980, static_cast<int>(value >> 21 & 0x0F),
                                     static_cast<int>(value >> 16 & 0x1F));
    // Stored seconds of 30 or 31 would mean 60 or 62, which EncodeTime rejects.
    return date + EncodeTime(static_cast<int>(value >> 11 & 0x1F), static_cast<int>(value >> 5 & 0x3F),
                             static_cast<int>(value & 0x1F) * 2, 0);
}

}  // namespace orv::util
