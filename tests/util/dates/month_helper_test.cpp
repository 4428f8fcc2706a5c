#include "util/dates/month_helper.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::util;
using namespace orv::literals;

namespace {

std::int32_t FirstDay(int year, int month) { return static_cast<std::int32_t>(EncodeDate(year, month, 1)); }

const TIntArr kWinter = {FirstDay(2024, 11), FirstDay(2024, 12), FirstDay(2025, 1)};

TEST(MonthHelper, YearHeadersStandBeforeTheFirstMonthOfEachYear)
{
    TMonthHelper helper;
    helper.SetShowYears(true);
    helper.SetMonths(kWinter);
    EXPECT_EQ(helper.Refill(),
              (std::vector<std::string>{"2024", "    listopad", "    grudzień"_w, "2025", "    styczeń"_w}));
    EXPECT_EQ(helper.Months(), (TIntArr{-FirstDay(2024, 1), FirstDay(2024, 11), FirstDay(2024, 12), -FirstDay(2025, 1),
                                        FirstDay(2025, 1)}));
    EXPECT_LT(helper.DateAt(3), 0);
    EXPECT_EQ(helper.YearAt(3), 2025);
    EXPECT_TRUE(helper.IsYearRow(0));
    EXPECT_EQ(helper.DateAt(4), FirstDay(2025, 1));
    EXPECT_EQ(helper.YearAt(4), 0);
    EXPECT_FALSE(helper.IsYearRow(4));
    // A second refill adds nothing.
    EXPECT_EQ(helper.Refill().size(), 5u);
    // A list given back with its headers keeps them once.
    const TIntArr withHeaders = helper.Months();
    helper.SetMonths(withHeaders);
    EXPECT_EQ(helper.Refill().size(), 5u);
}

TEST(MonthHelper, WithoutYearsEachRowNamesMonthAndYear)
{
    TMonthHelper helper;
    helper.SetMonths(kWinter);
    EXPECT_EQ(helper.Refill(), (std::vector<std::string>{"listopad  2024", "grudzień  2024"_w, "styczeń  2025"_w}));
    EXPECT_EQ(helper.YearAt(0), 0);
    EXPECT_FALSE(helper.IsYearRow(0));
    // Switching the years off takes the headers out.
    helper.SetShowYears(true);
    helper.Refill();
    helper.SetShowYears(false);
    EXPECT_EQ(helper.Refill().size(), 3u);
    EXPECT_EQ(helper.Months(), kWinter);
}

TEST(MonthHelper, RowsOfDates)
{
    TMonthHelper helper;
    helper.SetMonths(kWinter);
    helper.Refill();
    struct Case {
        orv::DateTime date;
        int row;
    };
    const Case cases[] = {
        {EncodeDate(2024, 12, 1), 1},   {FirstDay(2024, 12) + 0.5, 1},  // the time of day does not count
        {EncodeDate(2024, 12, 15), -1},                                 // entries are first days
        {EncodeDate(2024, 10, 1), -1},  {0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helper.RowOf(c.date), c.row) << c.date;
    EXPECT_EQ(helper.DateAt(-1), 0);
    EXPECT_EQ(helper.DateAt(3), 0);

    TMonthHelper empty;
    empty.SetShowYears(true);
    EXPECT_TRUE(empty.Refill().empty());
    EXPECT_EQ(empty.DateAt(0), 0);
    EXPECT_EQ(empty.YearAt(0), 0);
}

}  // namespace
