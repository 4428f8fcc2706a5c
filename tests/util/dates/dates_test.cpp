#include "util/dates/dates.h"

#include "platform/win1250.h"
#include "util/errors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>

using namespace orv::util;
using namespace orv::literals;
using orv::DateTime;

namespace {

DateTime Ymd(int y, int m, int d) { return EncodeDate(y, m, d); }
DateTime At(int y, int m, int d, int h, int n, int s = 0) { return EncodeDate(y, m, d) + EncodeTime(h, n, s, 0); }

// The moment the tests take as now: Tuesday 2024-03-05 14:30.
const DateTime kNow = At(2024, 3, 5, 14, 30);

TEST(Dates, PartsOfADate)
{
    struct Case {
        DateTime date;
        int quarter, half, decade, weekday;
    };
    for (const Case& c :
         {Case{Ymd(2024, 3, 10), 1, 1, 1, 1}, Case{Ymd(2024, 4, 11), 2, 1, 2, 5}, Case{Ymd(2024, 7, 21), 3, 2, 3, 1},
          Case{Ymd(2024, 12, 31), 4, 2, 3, 3}, Case{Ymd(2024, 6, 20), 2, 1, 2, 5}, Case{Ymd(2024, 2, 29), 1, 1, 3, 5},
          Case{0, 4, 2, 3, 7}, Case{Ymd(1899, 12, 24), 4, 2, 3, 1}}) {
        EXPECT_EQ(QuarterOfDate(c.date), c.quarter) << c.date;
        EXPECT_EQ(HalfOfYear(c.date), c.half) << c.date;
        EXPECT_EQ(DecadeOfMonth(c.date), c.decade) << c.date;
        EXPECT_EQ(DayOfWeek(c.date), c.weekday) << c.date;
    }
    EXPECT_EQ(DayOfDate(kNow), 5);
    EXPECT_EQ(MonthOfDate(kNow), 3);
    EXPECT_EQ(YearOfDate(kNow), 2024);
}

TEST(Dates, MonthBoundsAndSameDayElsewhere)
{
    EXPECT_EQ(FirstDayOfMonth(kNow), Ymd(2024, 3, 1));
    EXPECT_EQ(LastDayOfMonth(kNow), Ymd(2024, 3, 31));
    EXPECT_EQ(LastDayOfMonth(Ymd(2024, 2, 3)), Ymd(2024, 2, 29));
    EXPECT_EQ(LastDayOfMonth(Ymd(2023, 2, 3)), Ymd(2023, 2, 28));
    EXPECT_EQ(LastDayOfMonth(Ymd(2100, 2, 3)), Ymd(2100, 2, 28));
    EXPECT_EQ(LastDayOfMonth(Ymd(2000, 2, 3)), Ymd(2000, 2, 29));
    EXPECT_EQ(LastDayOfMonth(0), Ymd(1899, 12, 31));

    EXPECT_EQ(EncodeDateClampDay(2023, 2, 31), Ymd(2023, 2, 28));
    EXPECT_EQ(EncodeDateClampDay(2024, 1, 41), Ymd(2024, 1, 31));
    EXPECT_EQ(EncodeDateClampDay(2024, 1, 42), 0);
    EXPECT_EQ(EncodeDateClampDay(2024, 13, 1), 0);

    struct Case {
        DateTime date, next, prev, prevYear;
    };
    for (const Case& c : {
             Case{Ymd(2024, 1, 31), Ymd(2024, 2, 29), Ymd(2023, 12, 31), Ymd(2023, 1, 31)},
             Case{Ymd(2024, 3, 31), Ymd(2024, 4, 30), Ymd(2024, 2, 29), Ymd(2023, 3, 31)},
             Case{At(2023, 12, 15, 9, 0), Ymd(2024, 1, 15), Ymd(2023, 11, 15), Ymd(2022, 12, 15)},
             Case{Ymd(2024, 2, 29), Ymd(2024, 3, 29), Ymd(2024, 1, 29), Ymd(2023, 2, 28)},
             Case{Ymd(2023, 1, 31), Ymd(2023, 2, 28), Ymd(2022, 12, 31), Ymd(2022, 1, 31)},
         }) {
        EXPECT_EQ(NextMonthSameDay(c.date), c.next) << c.date;
        EXPECT_EQ(PrevMonthSameDay(c.date), c.prev) << c.date;
        EXPECT_EQ(PrevYearSameDay(c.date), c.prevYear) << c.date;
    }
}

TEST(Dates, DifferencesFromTodayOrAReference)
{
    EXPECT_EQ(TodayOrMonthEnd(Ymd(2024, 3, 20), kNow), Ymd(2024, 3, 5));
    EXPECT_EQ(TodayOrMonthEnd(Ymd(2024, 2, 20), kNow), Ymd(2024, 2, 29));
    EXPECT_EQ(TodayOrMonthEnd(Ymd(2023, 3, 20), kNow), Ymd(2023, 3, 31));

    EXPECT_EQ(DayDifference(Ymd(2024, 3, 15), 0, kNow), 10);
    EXPECT_EQ(DayDifference(At(2024, 3, 4, 23, 59), 0, kNow), -1);
    EXPECT_EQ(DayDifference(Ymd(2025, 1, 1), Ymd(2024, 12, 31), kNow), 1);
    EXPECT_EQ(DayDifference(Ymd(2024, 3, 1), Ymd(2024, 2, 28), kNow), 2);

    EXPECT_EQ(MonthDifference(Ymd(2025, 1, 31), 0, kNow), 10);
    EXPECT_EQ(MonthDifference(Ymd(2024, 1, 1), Ymd(2023, 12, 31), kNow), 1);
    EXPECT_EQ(MonthDifference(Ymd(2022, 12, 1), Ymd(2024, 3, 31), kNow), -15);

    EXPECT_EQ(MonthStartAfter(1, 0, kNow), Ymd(2024, 4, 1));
    EXPECT_EQ(MonthStartAfter(10, 0, kNow), Ymd(2025, 1, 1));
    EXPECT_EQ(MonthStartAfter(-3, 0, kNow), Ymd(2023, 12, 1));
    EXPECT_EQ(MonthStartAfter(-15, Ymd(2024, 3, 31), kNow), Ymd(2022, 12, 1));
    EXPECT_EQ(MonthStartAfter(0, Ymd(2024, 2, 29), kNow), Ymd(2024, 2, 1));
}

TEST(Dates, Comparisons)
{
    EXPECT_TRUE(IsSameDay(At(2024, 3, 5, 0, 0), At(2024, 3, 5, 23, 59)));
    EXPECT_FALSE(IsSameDay(Ymd(2024, 3, 5), Ymd(2024, 3, 6)));
    EXPECT_TRUE(IsSameMonth(Ymd(2024, 3, 1), Ymd(2024, 3, 31)));
    EXPECT_FALSE(IsSameMonth(Ymd(2024, 3, 1), Ymd(2023, 3, 1)));
    EXPECT_EQ(LaterDate(At(2024, 3, 6, 1, 0), Ymd(2024, 3, 5)), At(2024, 3, 6, 1, 0));
    EXPECT_EQ(LaterDate(At(2024, 3, 5, 9, 0), At(2024, 3, 5, 8, 0)), At(2024, 3, 5, 8, 0));  // same day: b

    const DateTime a = Ymd(2024, 3, 5);
    const DateTime b = Ymd(2023, 4, 1);
    EXPECT_EQ(CompareDateParts(a, b, {.Days = true, .Months = true, .Years = true}), 1);
    EXPECT_EQ(CompareDateParts(a, b, {.Days = true, .Months = true}), -1);
    EXPECT_EQ(CompareDateParts(a, b, {.Days = true}), 1);
    EXPECT_EQ(CompareDateParts(a, b, {}), 0);
    EXPECT_EQ(CompareDateParts(a, Ymd(2024, 3, 9), {.Months = true, .Years = true}), 0);
}

TEST(Dates, FixedTexts)
{
    EXPECT_EQ(DateToDotted(Ymd(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(DateToDotted(Ymd(999, 1, 2)), "02.01.0999");
    EXPECT_EQ(DateToDayMonYear(1, Ymd(2024, 3, 5)), "05 Mar 2024");
    EXPECT_EQ(DateToDayMonYear(1, Ymd(2024, 12, 25)), "25 Dec 2024");
    EXPECT_EQ(DateToDayMonYear(0, Ymd(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(DateToDayMonYear(2, Ymd(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(DateToIsoEscaped(Ymd(2024, 3, 5)), "2024-03-05");
    EXPECT_EQ(DateTimeToIsoZ(At(2024, 3, 5, 13, 45, 9)), "2024-03-05T13:45:09Z");
    EXPECT_EQ(DateTimeToIsoZ(Ymd(2024, 3, 5)), "2024-03-05T00:00:00Z");
}

TEST(Dates, PolishLongDateWithRelativeWords)
{
    EXPECT_EQ(FormatDateLong({}, Ymd(2024, 3, 5), kNow), "5 marca 2024");
    EXPECT_EQ(FormatDateLong({.WithWeekday = true}, Ymd(2024, 3, 5), kNow), "5 marca 2024, wtorek");
    EXPECT_EQ(FormatDateLong({.WithWeekday = true}, Ymd(2024, 9, 18), kNow), "18 września 2024, środa"_w);
    EXPECT_EQ(FormatDateLong({.Relative = true}, 0, kNow), "5 marca 2024 (Dzisiaj)");
    struct Case {
        DateTime date;
        std::string expected;
    };
    for (const Case& c : {
             Case{Ymd(2024, 3, 3), "3 marca 2024 (Przedwczoraj)"},
             Case{Ymd(2024, 3, 4), "4 marca 2024 (Wczoraj)"},
             Case{Ymd(2024, 3, 5), "5 marca 2024 (Dzisiaj)"},
             Case{Ymd(2024, 3, 6), "6 marca 2024 (Jutro)"},
             Case{Ymd(2024, 3, 7), "7 marca 2024 (Pojutrze)"},
             Case{Ymd(2024, 3, 17), "17 marca 2024 (12 dni wprzód)"_w},
             Case{Ymd(2024, 2, 22), "22 lutego 2024 (12 dni temu)"},
             Case{Ymd(2023, 12, 31), "31 grudnia 2023 (65 dni temu)"},
             // The date's time counts: yesterday evening is less than a day ago.
             Case{At(2024, 3, 4, 20, 0), "4 marca 2024 (Dzisiaj)"},
         }) {
        EXPECT_EQ(FormatDateLong({.Relative = true}, c.date, kNow), c.expected);
    }
}

TEST(Dates, RelativeDateTimeWithinTheMonth)
{
    struct Case {
        DateTime value;
        const char* expected;
    };
    for (const Case& c : {Case{At(2024, 3, 5, 8, 5, 7), "Dzisiaj, o godzinie 08:05:07"},
                          Case{At(2024, 3, 4, 23, 0), "Wczoraj, o godzinie 23:00:00"},
                          Case{At(2024, 3, 3, 0, 0), "Przedwczoraj, o godzinie 00:00:00"},
                          Case{At(2024, 3, 6, 12, 0), "Jutro, o godzinie 12:00:00"},
                          Case{At(2024, 3, 7, 12, 0), "Pojutrze, o godzinie 12:00:00"},
                          Case{At(2024, 3, 2, 12, 0), "02.03.24, o godzinie 12:00:00"},
                          Case{At(2024, 2, 5, 12, 0), "05.02.24, o godzinie 12:00:00"},
                          Case{At(2023, 3, 5, 12, 0), "05.03.23, o godzinie 12:00:00"}}) {
        EXPECT_EQ(RelativeDateTimeText(", o godzinie ", c.value, kNow), c.expected);
    }
    // The comparison stays within one month: the last day of the previous
    // month is a date, not "Wczoraj".
    EXPECT_EQ(RelativeDateTimeText(" ", At(2024, 2, 29, 10, 0), At(2024, 3, 1, 9, 0)), "29.02.24 10:00:00");
}

class NewestFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("orv_newest_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Make(const std::string& name, DateTime localTime)
    {
        const std::filesystem::path path = dir_ / orv::platform::Win1250ToPath(name);
        std::ofstream(path) << "x";
        int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
        DecodeDate(localTime, y, m, d);
        DecodeTime(localTime, h, n, s, ms);
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = m - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = n;
        tm.tm_sec = s;
        tm.tm_isdst = -1;
        const auto sys = std::chrono::system_clock::from_time_t(std::mktime(&tm));
        std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(sys));
        return orv::platform::PathToWin1250(path);
    }

    std::filesystem::path dir_;
};

TEST_F(NewestFile, PicksTheLatestExistingFile)
{
    const std::string older = Make("starszy.zip", At(2024, 3, 1, 10, 0, 0));
    const std::string newest = Make("najnowszy ążę.zip"_w, At(2024, 3, 4, 18, 20, 41));
    const std::string twin = Make("bliźniak.zip"_w, At(2024, 3, 4, 18, 20, 40));  // same two-second step
    const std::string missing = orv::platform::PathToWin1250(dir_ / "brak.zip");
    const std::string folder = orv::platform::PathToWin1250(dir_);
    TStringList files{missing, older, newest, folder, twin};

    DateTime when = 0;
    std::string name;
    FindNewestFile(files, when, name);
    EXPECT_EQ(name, newest);
    EXPECT_EQ(when, At(2024, 3, 4, 18, 20, 40));

    std::string text;
    NewestFileTimeText(files, text, ", o godzinie ", name, kNow);
    EXPECT_EQ(text, "Wczoraj, o godzinie 18:20:40");
    EXPECT_EQ(name, newest);

    TStringList none{missing, folder};
    EXPECT_THROW(FindNewestFile(none, when, name), ConvertError);
}

TEST(Dates, NowInUtc)
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const double offsetDays = static_cast<double>(local.tm_gmtoff) / 86400.0;
    EXPECT_NEAR(NowUtc(), Now() - offsetDays, 5.0 / 86400.0);
}

TEST(Dates, ReadsDatesAsThePlatformDoes)
{
    DateTime d = 0;
    EXPECT_TRUE(TryStrToDate("2024-03-05", d, "yyyy-MM-dd", '-', kNow));
    EXPECT_EQ(d, Ymd(2024, 3, 5));
    EXPECT_TRUE(TryStrToDate(" 2024 - 3 - 5 - ", d, "yyyy-MM-dd", '-', kNow));  // blanks, a last separator
    EXPECT_EQ(d, Ymd(2024, 3, 5));
    EXPECT_TRUE(TryStrToDate("5.3", d, "dd.mm.yyyy", '.', kNow));  // day and month of this year
    EXPECT_EQ(d, Ymd(2024, 3, 5));
    EXPECT_TRUE(TryStrToDate("3/5/24", d, "M/d/yyyy", '/', kNow));
    EXPECT_EQ(d, Ymd(2024, 3, 5));
    // Two-digit years lie within 50 years before this year and 50 after.
    EXPECT_TRUE(TryStrToDate("74-01-02", d, "yy-mm-dd", '-', kNow));
    EXPECT_EQ(d, Ymd(1974, 1, 2));
    EXPECT_TRUE(TryStrToDate("73-01-02", d, "yy-mm-dd", '-', kNow));
    EXPECT_EQ(d, Ymd(2073, 1, 2));
    EXPECT_TRUE(TryStrToDate("0024-01-02", d, "yyyy-mm-dd", '-', kNow));  // four digits are taken as written
    EXPECT_EQ(d, Ymd(24, 1, 2));
    for (const char* bad : {"", "2024", "2024-02-30", "2024-03-05x", "20245-03-05", "2024/03/05", "-2024-03-05"})
        EXPECT_FALSE(TryStrToDate(bad, d, "yyyy-MM-dd", '-', kNow)) << bad;
}

TEST(Dates, ParseTypedDatesInAnyFormat)
{
    struct Case {
        const char* text;
        DateTime expected;
    };
    for (const Case& c :
         {Case{"5.3.2024", Ymd(2024, 3, 5)}, Case{"2024-03-05", Ymd(2024, 3, 5)}, Case{"2024/3/5", Ymd(2024, 3, 5)},
          Case{"05-03-2024", Ymd(2024, 3, 5)}, Case{"31/12/2023", Ymd(2023, 12, 31)},
          Case{"29.02.2024", Ymd(2024, 2, 29)}, Case{"24.03.05", Ymd(2024, 3, 5)},
          // Read year first while that gives a date.
          Case{"05.03.24", Ymd(2005, 3, 24)}, Case{"7.4", Ymd(2024, 4, 7)}}) {
        DateTime d = 0;
        EXPECT_TRUE(TryParseDateAnyFormat(c.text, d, kNow)) << c.text;
        EXPECT_EQ(d, c.expected) << c.text;
    }
    for (const char* bad : {"", "29.02.2023", "jutro", "2024-03", "1.2.3.4"}) {
        DateTime d = 0;
        EXPECT_FALSE(TryParseDateAnyFormat(bad, d, kNow)) << bad;
    }
}

TEST(Dates, ParseStoredDatesOfOlderVersions)
{
    struct Case {
        const char* text;
        DateTime expected;
    };
    for (const Case& c : {
             Case{"2024-03-05", Ymd(2024, 3, 5)},
             Case{"05-03-2024", Ymd(2024, 3, 5)},
             Case{"24-03-05", Ymd(2024, 3, 5)},
             Case{"05-03-24", Ymd(2005, 3, 24)},
             Case{"2024-3-5 x", 0},
             Case{"05.03.2024", 0},
             Case{"2024-02-30", 0},
             Case{"", 0},
             Case{"7E8305", Ymd(2024, 3, 5)},
             Case{"7e8c1f", Ymd(2024, 12, 31)},
             Case{"7E83050D2D0", At(2024, 3, 5, 13, 45, 0)},
             Case{"76C11E", Ymd(1900, 1, 30)},
             Case{"7E83050D2D09", At(2024, 3, 5, 13, 45, 9)},
             Case{"7E83050D2D091F4", At(2024, 3, 5, 13, 45, 9) + 500.0 / 86400000.0},
         }) {
        EXPECT_DOUBLE_EQ(ParseStoredDateTime(c.text, kNow), c.expected) << c.text;
    }
    EXPECT_EQ(ParseDateFormats("2024-03-05", kNow), Ymd(2024, 3, 5));
    EXPECT_EQ(ParseDateFormats("1899-12-30", kNow), 0);  // the zero date reads as none
    EXPECT_EQ(ParseDateFormats("5 marca", kNow), 0);
    for (const char* bad : {"7G8305", "7E8D05", "7E8300", "7E8", "7E83050D2", "7E8305182D09", "7E83050D3C09"})
        EXPECT_THROW(ParseStoredDateTime(bad, kNow), ConvertError) << bad;
}

}  // namespace
