#include "util/dates/month_keys.h"

#include "util/errors.h"

#include <gtest/gtest.h>

using namespace orv::util;
using orv::DateTime;

namespace {

DateTime Ymd(int y, int m, int d) { return EncodeDate(y, m, d); }

TEST(MonthKeys, BuildAcrossYearEndsAndLeapDays)
{
    EXPECT_EQ(FormatYearMonthKey(2024, 3), "202403");
    EXPECT_EQ(FormatYearMonthKey(2024, 12), "202412");
    EXPECT_EQ(FormatYearMonthKey(999, 1), "99901");
    EXPECT_EQ(DateToYearMonthKey(Ymd(2024, 3, 5) + 0.75), "202403");
    EXPECT_EQ(DateToYearMonthKey(Ymd(2023, 12, 31)), "202312");
    EXPECT_EQ(DateToYearMonthKey(Ymd(2024, 1, 1)), "202401");
    EXPECT_EQ(DateToYearMonthKey(Ymd(2024, 2, 29)), "202402");
    EXPECT_EQ(DateToYearMonthKey(0), "189912");  // the zero date is 1899-12-30
}

TEST(MonthKeys, ReadTheMonthOfAKey)
{
    struct Case {
        const char* key;
        DateTime expected;
    };
    for (const Case& c :
         {Case{"202403", Ymd(2024, 3, 1)}, Case{"202403FV/1/03/2024", Ymd(2024, 3, 1)},
          Case{"202412", Ymd(2024, 12, 1)}, Case{"189912", Ymd(1899, 12, 1)}, Case{"2024AB", 0}, Case{"202413", 0},
          Case{"202400", 0}, Case{"000001", 0}, Case{"2024", 0}, Case{"", 0}, Case{"20243", Ymd(2024, 3, 1)}}) {
        EXPECT_EQ(YearMonthKeyToDate(c.key), c.expected) << c.key;
    }
    EXPECT_EQ(TryYearMonthKeyToDate("2024021"), Ymd(2024, 2, 1));
    EXPECT_EQ(TryYearMonthKeyToDate("2024AB"), 0);
    EXPECT_EQ(TryYearMonthKeyToDate("x"), 0);
    // Only the exception matters here.
    EXPECT_THROW((void)TryYearMonthKeyToDate("202413"), ConvertError);
    EXPECT_THROW((void)TryYearMonthKeyToDate("202400"), ConvertError);

    EXPECT_EQ(StripMonthKey("2024031/03/2024"), "1/03/2024");
    EXPECT_EQ(StripMonthKey("202403"), "");
    EXPECT_EQ(StripMonthKey("2024"), "");
    EXPECT_EQ(MonthKeyOf("2024031/03/2024"), "202403");
    EXPECT_EQ(MonthKeyOf("2024"), "2024");
}

const TStringList& KeyedItems()
{
    static const TStringList items{"2024011/01/2024", "",    "2024025/02/2024", "2023127/12/2023",
                                   "2024028/02/2024", "bad", "2024121/12/2024"};
    return items;
}

TEST(MonthKeys, SelectItemsWithinBounds)
{
    TStringList all = SelectMonthKeyedItems(KeyedItems(), {}, 0, 0);
    EXPECT_EQ(all.ToVector(), (std::vector<std::string>{"2024011/01/2024", "2024025/02/2024", "2023127/12/2023",
                                                        "2024028/02/2024", "bad", "2024121/12/2024"}));
    EXPECT_EQ(all.IntObjects(0), static_cast<std::intptr_t>(Ymd(2024, 1, 1)));
    EXPECT_EQ(all.IntObjects(4), 0);  // not a key: the zero date

    // Bounds inside a month: without whole months its first day lies
    // outside "from".
    TStringList some = SelectMonthKeyedItems(KeyedItems(), {.StripKey = true}, Ymd(2024, 2, 10), Ymd(2024, 1, 15));
    EXPECT_EQ(some.ToVector(), (std::vector<std::string>{"5/02/2024", "8/02/2024"}));
    TStringList whole = SelectMonthKeyedItems(KeyedItems(), {.WholeMonths = true, .StripKey = true}, Ymd(2024, 2, 10),
                                              Ymd(2024, 1, 15));
    EXPECT_EQ(whole.ToVector(), (std::vector<std::string>{"1/01/2024", "5/02/2024", "8/02/2024"}));
    EXPECT_EQ(whole.IntObjects(1), static_cast<std::intptr_t>(Ymd(2024, 2, 1)));

    // Only an upper bound across the year end.
    TStringList upTo = SelectMonthKeyedItems(KeyedItems(), {.WholeMonths = true}, Ymd(2023, 12, 31), 0);
    EXPECT_EQ(upTo.ToVector(), (std::vector<std::string>{"2023127/12/2023", "bad"}));
}

TEST(MonthKeys, CollectDistinctMonths)
{
    TIntArr months;
    CollectMonthsInRange(KeyedItems(), {.Sort = true}, 0, Ymd(2023, 1, 1), months);
    EXPECT_EQ(months,
              (TIntArr{static_cast<std::int32_t>(Ymd(2023, 12, 1)), static_cast<std::int32_t>(Ymd(2024, 1, 1)),
                       static_cast<std::int32_t>(Ymd(2024, 2, 1)), static_cast<std::int32_t>(Ymd(2024, 12, 1))}));

    TIntArr target{static_cast<std::int32_t>(Ymd(2024, 2, 1)), 5};
    CollectMonthsInRange(KeyedItems(), {.WholeMonths = true}, Ymd(2024, 2, 15), Ymd(2024, 1, 20), target);
    EXPECT_EQ(target,
              (TIntArr{static_cast<std::int32_t>(Ymd(2024, 2, 1)), 5, static_cast<std::int32_t>(Ymd(2024, 1, 1))}));
}

}  // namespace
