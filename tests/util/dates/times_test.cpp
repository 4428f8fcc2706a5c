#include "util/dates/times.h"

#include "platform/win1250.h"
#include "util/errors.h"

#include <gtest/gtest.h>

using namespace orv::util;
using namespace orv::literals;
using orv::DateTime;

namespace {

DateTime T(int h, int m, int s = 0) { return EncodeTime(h, m, s, 0); }
DateTime At(int y, int mo, int d, int h, int m, int s = 0) { return EncodeDate(y, mo, d) + T(h, m, s); }

TEST(Times, HourMinuteTextsAndRanges)
{
    EXPECT_EQ(FormatHourMinute(T(8, 5)), "08:05");
    EXPECT_EQ(FormatHourMinute(At(2024, 3, 5, 23, 59, 59)), "23:59");
    EXPECT_EQ(FormatTimeRange(T(8, 0), T(9, 30)), "08:00 - 09:30");
    EXPECT_EQ(FormatTimeRange(T(8, 0), 0), "08:00");

    const DateTime d = T(7, 7);
    struct Case {
        const char* text;
        DateTime expected;
    };
    for (const Case& c :
         {Case{"08:30", T(8, 30)}, Case{"0830", T(8, 30)}, Case{"8:30", d}, Case{"8", T(8, 0)}, Case{"23:5", T(23, 5)},
          Case{"24:00", d}, Case{"08:60", d}, Case{"godz. 12.15", T(12, 15)}, Case{"", d}, Case{"ab", d}}) {
        EXPECT_EQ(ParseHourMinute(c.text, d), c.expected) << c.text;
    }
    EXPECT_EQ(TimeRangeStart("08:00 - 09:30", d), T(8, 0));
    EXPECT_EQ(TimeRangeStart("10:15", d), T(10, 15));
    EXPECT_EQ(TimeRangeEnd("08:00 - 09:30", d), T(9, 30));
    EXPECT_EQ(TimeRangeEnd(" 08:00-0930\t", d), T(9, 30));
    EXPECT_EQ(TimeRangeEnd("08:00 - x", d), d);
    EXPECT_EQ(TimeRangeEnd("08:00", d), d);
    EXPECT_EQ(TimeRangeEnd("08:00 - 09:30 - 10:00", d), d);
    EXPECT_EQ(TimeRangeEnd("od 08:00 - 09:30", d), d);
    EXPECT_EQ(TimeRangeEnd("08:00 - 25:00", d), d);
}

TEST(Times, TypedDurations)
{
    struct Case {
        const char* text;
        int expected;
    };
    for (const Case& c : {Case{"2 godz", 120}, Case{"1,5 d", 2160}, Case{"3", 180}, Case{"abc", 15}, Case{"1.5 h", 90},
                          Case{"45 min", 45}, Case{"2 tyg", 20160}, Case{"1 Week", 10080}, Case{"2 DNI", 2880},
                          Case{"0,5", 30}, Case{"0,0125 m", 0}, Case{"2,5 m", 2}, Case{"3,5 m", 4}, Case{"1,", 60},
                          Case{"ok. 2 godz.", 120}, Case{"", 15}, Case{"99999999999 t", 15}}) {
        EXPECT_EQ(TextToDurationMinutes(c.text, 15), c.expected) << c.text;
    }
}

TEST(Times, DurationsInPolishWords)
{
    struct Case {
        int minutes;
        std::string expected;
    };
    for (const Case& c : {
             Case{10080, "1 tygodni"}, Case{15120, "1,5 tygodni"}, Case{20160, "2 tygodni"}, Case{5040, "3,5 dni"},
             Case{1440, "1 dzień"_w},  Case{720, "0,5 dnia"},      Case{144, "0,1 dnia"},    Case{2880, "2 dni"},
             Case{3240, "2,25 dni"},   Case{90, "1,5 godzin"},     Case{60, "1 godzina"},    Case{75, "1,25 godzin"},
             Case{66, "1,1 godzin"},   Case{120, "2 godzin"},      Case{45, "45 minut"},     Case{61, "61 minut"},
             Case{7, "7 minut"},       Case{0, "0 minut"},         Case{30, "30 minut"},     Case{1500, "25 godzin"},
             Case{4320, "3 dni"},
         }) {
        EXPECT_EQ(DurationMinutesToText(c.minutes), c.expected) << c.minutes;
    }
}

TEST(Times, SlotsAndHalfHours)
{
    struct Case {
        int slot;
        DateTime value;
        DateTime expected;
    };
    for (const Case& c : {Case{15, T(10, 15), T(10, 0)}, Case{15, T(10, 16), T(10, 15)},
                          Case{15, T(10, 0, 59), T(10, 0)}, Case{15, T(10, 46, 30), T(10, 45)},
                          Case{15, T(10, 31), T(10, 30)}, Case{30, T(10, 30), T(10, 0)}, Case{30, T(10, 31), T(10, 30)},
                          Case{60, T(10, 59, 59), T(10, 0)}, Case{60, At(2024, 3, 5, 23, 45), At(2024, 3, 5, 23, 0)}}) {
        EXPECT_EQ(RoundDownToTimeSlot(c.slot, c.value), c.expected) << c.slot << " " << c.value;
    }
    EXPECT_EQ(RoundDownToTimeSlot(30, EncodeDate(1899, 12, 29) - T(10, 40)), EncodeDate(1899, 12, 29) - T(10, 30));
    EXPECT_THROW(RoundDownToTimeSlot(20, T(10, 0)), orv::util::AssertionFailed);

    TStringList list{"stare"};
    int changes = 0;
    list.SetOnChange([&changes] { ++changes; });
    FillHalfHourList(list, 8, 17);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(list.Count(), 20);
    EXPECT_EQ(list[0], "08:00");
    EXPECT_EQ(list[1], "08:30");
    EXPECT_EQ(list[19], "17:30");
    FillHalfHourList(list, 0, 23);
    ASSERT_EQ(list.Count(), 48);
    EXPECT_EQ(list[47], "23:30");
    FillHalfHourList(list, 10, 9);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(FillHalfHourList(list, 8, 24), ConvertError);
}

TEST(Times, MillisecondsOfTheDay)
{
    EXPECT_EQ(TimeOfDayMs(At(2024, 3, 5, 13, 45, 9) + 250.0 / 86400000.0), ((13 * 60 + 45) * 60 + 9) * 1000 + 250);
    EXPECT_EQ(TimeOfDayMs(EncodeDate(2024, 3, 5)), 0);
    const DateTime now = At(2024, 3, 5, 14, 30);
    EXPECT_EQ(TodayAtTimeMs(9 * 3600000, now), At(2024, 3, 5, 9, 0));
    EXPECT_EQ(TimeOfDayMs(TodayAtTimeMs(12345678, now)), 12345678);
}

}  // namespace
