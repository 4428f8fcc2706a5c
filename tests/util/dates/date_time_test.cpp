#include "util/dates/date_time.h"

#include "util/amounts/currency.h"
#include "util/errors.h"

#include <gtest/gtest.h>

using namespace orv::util;
using orv::Currency;
using orv::DateTime;

namespace {

TEST(DateTime, EncodesDaysSince18991230)
{
    struct Case {
        int y, m, d;
        double days;
    };
    for (const Case& c : {Case{1899, 12, 30, 0}, Case{1899, 12, 31, 1}, Case{1899, 12, 29, -1}, Case{1900, 3, 1, 61},
                          Case{2024, 3, 5, 45356}, Case{1, 1, 1, -693593}, Case{9999, 12, 31, 2958465}}) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.days);
        int y = 0, m = 0, d = 0;
        DecodeDate(c.days < 0 ? c.days - 0.75 : c.days + 0.75, y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
    EXPECT_THROW(EncodeDate(2023, 2, 29), ConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), ConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), ConvertError);
    EXPECT_EQ(EncodeDate(2024, 2, 29), EncodeDate(2024, 3, 1) - 1);
    EXPECT_EQ(EncodeDate(2100, 3, 1) - EncodeDate(2100, 2, 28), 1);
}

TEST(DateTime, DecodesEveryDayBackToItself)
{
    for (int day = -693593; day <= 2958465; day += 37) {
        int y = 0, m = 0, d = 0;
        DecodeDate(day, y, m, d);
        ASSERT_EQ(EncodeDate(y, m, d), day) << day;
    }
}

TEST(DateTime, TimeOfDayIncludingDatesBefore1899)
{
    int h = 0, mi = 0, s = 0, ms = 0;
    DecodeTime(-1.25, h, mi, s, ms);
    EXPECT_EQ(h * 100 + mi, 600);
    int y = 0, m = 0, d = 0;
    DecodeDate(-1.25, y, m, d);
    EXPECT_EQ(d, 29);
    DecodeTime(EncodeTime(13, 45, 9, 750), h, mi, s, ms);
    EXPECT_EQ(h * 10000000 + mi * 100000 + s * 1000 + ms, 134509750);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), ConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), ConvertError);
}

TEST(DateTime, DosFileDate)
{
    const DateTime t = EncodeDate(2024, 3, 5) + EncodeTime(13, 45, 10, 0);
    const std::uint32_t dos = DateToDosFileDate(t);
    EXPECT_EQ(dos, (44u << 25) | (3u << 21) | (5u << 16) | (13u << 11) | (45u << 5) | 5u);
    EXPECT_EQ(DosFileDateToDate(dos), t);
    EXPECT_EQ(DateToDosFileDate(EncodeDate(1979, 12, 31)), 0u);
    EXPECT_THROW(DosFileDateToDate(0), ConvertError);  // month 0
}

TEST(Currency, ExactTenThousandths)
{
    EXPECT_EQ(Currency::NoData().Raw(), 21474836470000);
    EXPECT_TRUE(Currency::NoData().IsNoData());
    EXPECT_EQ(Currency::FromDouble(12.34).Raw(), 123400);
    EXPECT_EQ(Currency::FromDouble(0.00005L).Raw(), 0);  // ties to even
    EXPECT_EQ(Currency::FromDouble(0.00015L).Raw(), 2);
    EXPECT_EQ((Currency::FromUnits(3) - Currency::FromRaw(1)).Raw(), 29999);
    EXPECT_LT(-Currency::FromUnits(1), Currency());
}

}  // namespace
