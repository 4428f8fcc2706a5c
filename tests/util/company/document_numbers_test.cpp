/*
 * Checks document numbers made of a counter, an optional month and a year: building them,
 * comparing them, finding the highest, tracking the current period and producing the next one.
 * Dates are passed in as arguments, so the results do not depend on the day the tests run. The
 * list functions change the list they are given, so its contents are checked after each call. The
 * last test covers the plain digit groups, without any notion of a period.
 */
#include "util/company/document_numbers.h"

#include <gtest/gtest.h>

using namespace orv::util;
using orv::DateTime;

namespace {

// The tests take 2024-03-15 as today.
const DateTime kMarch2024 = EncodeDate(2024, 3, 15) + 0.5;

TEST(DocumentNumbers, DatedNumbers)
{
    // Without WithMonth the two-digit setting has no effect.
    EXPECT_EQ(MakeDatedNumber(12, {.TwoDigitMonth = true}, kMarch2024), "12/2024");
    EXPECT_EQ(MakeDatedNumber(12, {.WithMonth = true, .TwoDigitMonth = true}, kMarch2024), "12/03/2024");
    EXPECT_EQ(MakeDatedNumber(12, {.WithMonth = true}, kMarch2024), "12/3/2024");
    EXPECT_EQ(MakeDatedNumber(1, {.WithMonth = true, .TwoDigitMonth = true}, EncodeDate(2024, 11, 1)), "1/11/2024");
}

// The year decides first, then the month, then the counter. 0 means equal or not comparable, such
// as numbers without a year or with a counter too large to read, so callers must not take it for
// equality. A month missing on one side does not count as 0: that would put 3/05/2024 after
// 4/2024.
TEST(DocumentNumbers, CompareByPeriodThenCounter)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    for (const Case& c : {
             Case{"2/03/2024", "1/04/2024", -1},
             Case{"1/04/2024", "1/2025", -1},
             Case{"10/2024", "9/2024", 1},
             Case{"5/2024", "5/2024 korekta", 0},
             Case{"FV 5/2024", "7/2030", 0},
             Case{"3/05/2024", "4/2024", -1},
             Case{"9/12/2023", "1/01/2024", -1},
             Case{"FV/12/03/2024", "FV/12/03/2024", 0},
             Case{"13/03/2024", "FV/12/03/2024", 1},
             Case{"5", "6", 0},
             Case{"1/2025", "99/2024", 1},
             Case{"99999999999/2024", "1/2024", 0},
             Case{"1/2/3/4", "1/2/3/5", 0},
             Case{"", "1/2024", 0},
         }) {
        EXPECT_EQ(CompareDocumentNumbers(c.a, c.b), c.expected) << c.a << " ? " << c.b;
        // Swapping the arguments must flip the sign; rows expecting 0 must give 0 both ways.
        EXPECT_EQ(CompareDocumentNumbers(c.b, c.a), -c.expected) << c.b << " ? " << c.a;
    }
}

TEST(DocumentNumbers, HighestNumberDropsEmptyItems)
{
    TStringList list{"", "2/2024", "11/2023", "", "2/2024 ", "1/2024"};
    // This call also removes the empty items, which is why the list is checked after it. The other
    // items keep their order, and "2/2024 " is not trimmed.
    EXPECT_EQ(MaxDocumentNumber(list), "2/2024");
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"2/2024", "11/2023", "2/2024 ", "1/2024"}));
    TStringList empty{"", ""};
    EXPECT_EQ(MaxDocumentNumber(empty), "");
    EXPECT_EQ(empty.Count(), 0);
}

TEST(DocumentNumbers, TrackTheCurrentPeriod)
{
    TStringList list{"7/2024"};
    // A number from a later period replaces the whole list, while one from the same period is
    // appended.
    EXPECT_TRUE(TrackPeriodNumber("1/2025", list));
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"1/2025"}));
    EXPECT_TRUE(TrackPeriodNumber("2/2025", list));
    EXPECT_TRUE(TrackPeriodNumber("2/2025", list));  // appended again
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"1/2025", "2/2025", "2/2025"}));
    EXPECT_FALSE(TrackPeriodNumber("8/2024", list));
    EXPECT_EQ(list.Count(), 3);

    TStringList old{"7/2024"};
    EXPECT_FALSE(TrackPeriodNumber("8/2023", old));
    EXPECT_EQ(old.ToVector(), (std::vector<std::string>{"7/2024"}));

    TStringList monthly{"", "5/02/2024", "6/02/2024"};
    EXPECT_TRUE(TrackPeriodNumber("1/03/2024", monthly));
    EXPECT_EQ(monthly.ToVector(), (std::vector<std::string>{"1/03/2024"}));
    // The period outweighs the counter: 9 in January is refused although the list holds 1 from
    // March.
    EXPECT_FALSE(TrackPeriodNumber("9/01/2024", monthly));
    EXPECT_TRUE(TrackPeriodNumber("2/03/2024", monthly));
    EXPECT_EQ(monthly.Count(), 2);

    // An empty list has no period to compare with, so an old year is accepted.
    TStringList fresh;
    EXPECT_TRUE(TrackPeriodNumber("1/2020", fresh));
    EXPECT_EQ(fresh.Count(), 1);
}

// A change of year restarts the counter at 1; a change of month does so only with monthly set.
// Thus 5/02/2024 becomes 6/03/2024 or 1/03/2024. A period later than today is kept, not moved
// back. Text around the number survives, but leading zeros of the counter do not: 009 becomes 10.
// Counting down stops at 0.
TEST(DocumentNumbers, NextNumberOfTodaysPeriod)
{
    struct Case {
        const char* text;
        bool twoDigit, monthly, up;
        const char* expected;
    };
    for (const Case& c : {
             Case{"5/03/2024", true, false, true, "6/03/2024"},
             Case{"5/03/2024", true, false, false, "4/03/2024"},
             Case{"0/03/2024", true, false, false, "0/03/2024"},
             Case{"5/02/2024", true, false, true, "6/03/2024"},
             Case{"5/02/2024", true, true, true, "1/03/2024"},
             Case{"5/2/2024", false, false, true, "6/3/2024"},
             Case{"17/12/2023", true, false, true, "1/03/2024"},
             Case{"17/12/2023", false, true, true, "1/3/2024"},
             Case{"KP 5/2023", true, false, true, "KP 1/2024"},
             Case{"KP 5/2024", true, false, true, "KP 6/2024"},
             Case{"FV/009/03/2024/A", true, false, true, "FV/10/03/2024/A"},
             Case{"5/04/2024", true, true, true, "1/04/2024"},
             Case{"5/04/2024", true, false, true, "6/04/2024"},
             Case{"5/2025", true, false, true, "1/2025"},
             Case{"5/23", true, false, true, "1/2024"},
             Case{"bez cyfr", true, false, true, "bez cyfr"},
             Case{"12", true, false, true, "12"},
             Case{"99999999999/12/2023", true, false, true, "99999999999/03/2024"},
         }) {
        EXPECT_EQ(NextPeriodNumber(c.text, {.TwoDigitMonth = c.twoDigit, .MonthlyPeriod = c.monthly, .Up = c.up},
                                   kMarch2024),
                  c.expected)
            << c.text;
    }
}

TEST(DocumentNumbers, DigitGroups)
{
    // Holds a value beforehand to show that each call replaces the contents.
    TIntArr groups{9};
    ExtractNumberGroups("12345678901x5", groups);
    // A run too large for an int is capped at 2147483647 instead of overflowing.
    EXPECT_EQ(groups, (TIntArr{2147483647, 5}));
    ExtractNumberGroups("FV/007/03/2024", groups);
    EXPECT_EQ(groups, (TIntArr{7, 3, 2024}));
    ExtractNumberGroups("2147483648 2147483647 0000000000012", groups);
    EXPECT_EQ(groups, (TIntArr{2147483647, 2147483647, 2147483647}));
    ExtractNumberGroups("bez", groups);
    EXPECT_TRUE(groups.empty());

    EXPECT_EQ(CompareNumberGroups("1.2.3", "1.2", false), 0);
    // Groups stay paired from the front even when compared from the last: 2 with 2, then 1 with 1.
    // Pairing from the end would set 3 against 2.
    EXPECT_EQ(CompareNumberGroups("1.2.3", "1.2", true), 0);
    // The result is the difference, 7 - 10, not just a sign.
    EXPECT_EQ(CompareNumberGroups("a7", "a10", false), -3);
    EXPECT_EQ(CompareNumberGroups("5/03/2024", "9/02/2024", false), -4);
    // From the last group: the years are equal, then 3 - 2 gives 1 and the counters are not
    // reached.
    EXPECT_EQ(CompareNumberGroups("5/03/2024", "9/02/2024", true), 1);
    EXPECT_EQ(CompareNumberGroups("abc", "1", false), 0);
    EXPECT_GT(CompareNumberGroups("99999999999", "0", false), 0);
}

}  // namespace
