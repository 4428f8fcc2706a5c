// Text forms of integers and floating-point values in the stores.
#include "store/ini_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using namespace orv::store;

namespace {

// An empty optional means that the text is no integer, which is how a reader can tell it from a
// real 0.
TEST(IniValues, IntegerTexts)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Decimal texts must fit in a signed 32-bit integer, while hexadecimal ones may fill all 32
    // bits: "$FFFFFFFF" is -1, and "$100000000" needs a 33rd bit and is refused. The sign stands
    // before the prefix, so "-$10" is -16. Blanks are allowed in front but not behind.
    const Case cases[] = {
        {"0", 0},
        {"-17", -17},
        {"+17", 17},
        {"  42", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$1F", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$100000000", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"12 ", std::nullopt},
        {"1,5", std::nullopt},
        {"$G", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniTextToInteger(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(IniIntegerToText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IniIntegerToText(7), "7");
}

TEST(IniValues, FloatsAreWrittenInGeneralFormatWithFifteenDigits)
{
    struct Case {
        double value;
        const char* text;
    };
    // 1234567890123456 has sixteen digits: it is rounded to fifteen and takes an exponent, while
    // 123456789012345 just fits and stays plain. Small values turn to the exponent between 0,00001
    // and 1E-6.
    const Case cases[] = {
        {0, "0"},
        {1, "1"},
        {-1.5, "-1,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E15"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {0.0001, "0,0001"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {-1.5e-10, "-1,5E-10"},
        {100, "100"},
        {2147483647.0, "2147483647"},
        {std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniFloatToText(c.value), c.text) << c.value;
}

TEST(IniValues, FloatTextsAreReadWithTheDecimalComma)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Blanks on both sides are allowed, unlike in integers. The comma may stand first or last but
    // not alone. A point is refused, not read as a comma, and a value too large for a double is no
    // value.
    const Case cases[] = {
        {"1,5", 1.5},
        {"-0,25", -0.25},
        {" 3 ", 3.0},
        {",5", 0.5},
        {"5,", 5.0},
        {"1E3", 1000},
        {"1,5e-2", 0.015},
        {"+2", 2.0},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1E", std::nullopt},
        {",", std::nullopt},
        {"1E400", std::nullopt},
        {"1 000", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniTextToFloat(c.text), c.value) << '"' << c.text << '"';
    // Fifteen digits do not hold a double exactly. Rounding the last of them shifts the value by
    // at most 5e-15 of its size, so the tolerance grows with the value.
    for (double v : {1.0 / 3, -1.5e-10, 123456.789, 1e300})
        EXPECT_NEAR(*IniTextToFloat(IniFloatToText(v)), v, std::abs(v) * 1e-14) << v;
}

}  // namespace
