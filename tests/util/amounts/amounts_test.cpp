/*
 * Checks the arithmetic and the texts of amounts: rounding, display and plain formats, parsing,
 * conversions to whole units, comparisons and routines on amount arrays. Most tests walk a table
 * of inputs and expected results; the rounding of halves is also compared with a separate model
 * that works in integers only. The expectations rely on the shared format settings having a
 * decimal comma and a no-break space for thousands, which no test here sets up.
 */
#include "util/amounts/amounts.h"

#include "platform/win1250.h"
#include "util/amounts/format_settings.h"
#include "util/errors.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace orv::util;
using namespace orv::literals;
using orv::Currency;

namespace {

Currency C(double units) { return Currency::FromDouble(units); }

// Reads a decimal text into the nearest double. std::from_chars expects a dot whatever the locale
// is, and a text that is not a number leaves the result at 0.
double D(const std::string& text)
{
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

// The display texts write the thousands as no-break spaces; "_" stands for
// one in the expectations.
std::string Nbsp(std::string s)
{
    for (char& c : s)
        if (c == '_')
            c = '\xA0';
    return s;
}

TEST(RoundToDecimals, RoundsHalfAwayFromZeroOnTheGuardDecimal)
{
    struct Case {
        int n;
        double x;
        double expected;
    };
    // A negative count of decimals rounds like 0 decimals, as 7.5 with -3 gives 8. The sign never
    // changes the size of the result, so each half moves away from zero on both sides.
    for (const Case& c : {
             Case{2, 2.345, 2.35},
             Case{2, -2.345, -2.35},
             Case{2, 0.125, 0.13},
             Case{2, 1.2349999, 1.23},
             Case{2, 1.2350001, 1.24},
             Case{2, 2.675, 2.68},
             Case{2, -2.675, -2.68},
             Case{2, 0.004, 0},
             Case{2, -0.005, -0.01},
             Case{0, 2.5, 3},
             Case{0, -2.5, -3},
             Case{0, 2.4999, 2},
             Case{-3, 7.5, 8},
             Case{3, 1.0005, 1.001},
             Case{4, 1.23455, 1.2346},
             Case{1, 0.05, 0.1},
             // The guard decimal comes from the value as the double holds
             // it: 1.005 is 1.00499999999999989..., which the guard keeps
             // below the half.
             Case{2, 1.005, 1.00},
             Case{2, -1.005, -1.00},
             Case{2, 4.015, 4.01},
         }) {
        EXPECT_EQ(RoundToDecimals(c.n, c.x), C(c.expected)) << c.n << " " << c.x;
    }
    // Arithmetic errors give 0.
    EXPECT_EQ(RoundToDecimals(2, std::numeric_limits<double>::quiet_NaN()), Currency{});
    EXPECT_EQ(RoundToDecimals(2, std::numeric_limits<double>::infinity()), Currency{});
    EXPECT_EQ(RoundToDecimals(2, 1e300), Currency{});
    EXPECT_EQ(RoundToDecimals(0, 1e17), Currency{});  // beyond an amount's range
    // Here the first argument counts the decimals beyond two: 0 keeps 1.23, 1 keeps 1.235 and 2
    // keeps 1.2346.
    EXPECT_EQ(RoundToDecimals2(0, 1.2345), C(1.23));
    EXPECT_EQ(RoundToDecimals2(1, 1.2345), C(1.235));
    EXPECT_EQ(RoundToDecimals2(2, 1.23456), C(1.2346));
    EXPECT_EQ(RoundToDecimals2(128, 1.2345), C(1.23));  // the high bit is not a decimal
}

// The rounding of x.xx5 as the guard computes it, in integers only: the
// product 1000 * x taken exactly, rounded to the 53 bits of a double (ties
// to even), cut to a whole number and rounded half up on its last digit.
std::int64_t HalfModelHundredths(double x)
{
    // For example, 2.675 is held slightly below the half, but its product with 1000 rounds to
    // exactly 2675, and (2675 + 5) / 10 gives 268. The product for 1.005 stays just below 1005, is
    // cut to 1004 and gives 100.
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);
    // The fraction lies in [0.5, 1), so scaling it by 2^53 gives the whole mantissa without loss,
    // and x equals mantissa * 2^(exponent - 53). The cast to unsigned requires x not to be
    // negative; the caller tests negative values by negating the result.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // The mantissa is below 2^53 and 1000 is below 2^10, so the product stays below 2^63 and
    // cannot overflow.
    std::uint64_t product = mantissa * 1000;
    int shift = exponent - 53;
    int bits = 0;
    for (std::uint64_t p = product; p != 0; p >>= 1)
        ++bits;
    if (bits > 53) {
        // The bits beyond 53 are dropped and compared with half of the last kept place. A tie goes
        // to the even q, as in the default rounding of doubles, and shift grows by the dropped
        // bits to keep the scale.
        const int drop = bits - 53;
        std::uint64_t q = product >> drop;
        const std::uint64_t rest = product & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        if (rest > half || (rest == half && (q & 1) != 0))
            ++q;
        product = q;
        shift += drop;
    }
    // A negative shift means that the product still has binary places after the point; the right
    // shift cuts them off. This cut must come after the rounding to 53 bits, or 2.675 would end as
    // 2674 and round down.
    const std::uint64_t thousandths = shift >= 0 ? product << shift : product >> -shift;
    return static_cast<std::int64_t>((thousandths + 5) / 10);
}

TEST(PercentOfToHundredths, RoundsHalvesAwayFromZeroWithoutOverflow)
{
    struct Case {
        Currency amount, percent, expected;
    };
    // The percentage is taken first and rounded once: 6.5 % of 333.33 is 21.66645, which gives
    // 21.67, while 5 % of 0.09 is 0.0045 and gives 0.
    const Case cases[] = {
        {C(0.10), C(5), C(0.01)},    // exactly half a grosz
        {C(-0.10), C(5), C(-0.01)},  // the same below zero
        {C(0.09), C(5), C(0)},
        {C(333.33), C(6.5), C(21.67)},
        {C(12.34), C(0), C(0)},
        // The product of the raw values lies far beyond 64 bits.
        {Currency::FromUnits(900'000'000'000), C(23), Currency::FromUnits(207'000'000'000)},
        {Currency::FromUnits(-900'000'000'000), C(8.5), Currency::FromUnits(-76'500'000'000)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentOfToHundredths(c.amount, c.percent), c.expected)
            << c.amount.ToDouble() << " × " << c.percent.ToDouble() << " %";
}

TEST(RoundToDecimals, TableOfHalves)
{
    std::int64_t roundedUp = 0;
    std::int64_t total = 0;
    // Several of these wholes lie at powers of two, where the spacing of doubles changes and with
    // it the error of the stored half. The loop below adds 0 to 2100, which crosses 1024 and 2048
    // as well.
    std::vector<int> wholes{4095, 4096, 9999, 65536, 123456, 1048576, 9999999};
    for (int whole = 0; whole <= 2100; ++whole)
        wholes.push_back(whole);
    for (int whole : wholes) {
        for (int cents = 0; cents < 100; ++cents) {
            // The number is put together as text, so that x is the double nearest to the written
            // decimal and carries no error from earlier arithmetic.
            const std::string text =
                std::to_string(whole) + "." + (cents < 10 ? "0" : "") + std::to_string(cents) + "5";
            const double x = D(text);
            const std::int64_t model = HalfModelHundredths(x);
            // The model counts hundredths and a raw amount counts ten-thousandths, hence the
            // factor 100.
            const Currency expected = Currency::FromRaw(model * 100);
            // ASSERT ends the test at the first difference; with about two hundred thousand
            // values, EXPECT could flood the output.
            ASSERT_EQ(RoundToDecimals(2, x), expected) << text;
            ASSERT_EQ(RoundToDecimals(2, -x), -expected) << "-" << text;
            // Every half ends on one of its two neighbours.
            const std::int64_t down = std::int64_t{whole} * 100 + cents;
            ASSERT_TRUE(model == down || model == down + 1) << text;
            roundedUp += model == down + 1 ? 1 : 0;
            ++total;
        }
    }
    // The guard decimal takes nearly every half away from zero.
    EXPECT_GT(roundedUp * 100, total * 90);
}

TEST(FormatAmount, WritesDisplayTexts)
{
    struct Case {
        double value;
        bool whole, blank, trim;
        int decimals;
        const char* expected;
    };
    // Thousands are separated only from five whole digits on, and this is decided after rounding:
    // 999.999 becomes 1000,00 but 9999.999 becomes 10.000,00. Decimals counts places beyond two.
    // TrimZero removes one zero at most, so 12 gives 12,0, and WholeIfInteger leaves 12,50 as it
    // is. BlankZero applies to an exact zero only: 0.004 still shows 0,00. The value 2147483647
    // shows as n/d even with all three flags set.
    for (const Case& c : {
             Case{1234.5, false, false, false, 0, "1234,50"},
             Case{1234567.891, false, false, false, 0, "1.234.567,89"},
             Case{-1234.5, false, false, false, 0, "-1234,50"},
             Case{-12345.5, false, false, false, 0, "-12.345,50"},
             Case{-123456789.5, false, false, false, 0, "-123.456.789,50"},
             Case{12, true, false, false, 0, "12"},
             Case{1234, true, false, false, 0, "1234"},
             Case{12345, true, false, false, 0, "12.345"},
             Case{12.5, true, false, false, 0, "12,50"},
             Case{12.5, false, false, true, 0, "12,5"},
             Case{12, false, false, true, 0, "12,0"},
             Case{12.25, false, false, true, 0, "12,25"},
             Case{1.5, false, false, false, 1, "1,500"},
             Case{1.23456, false, false, false, 2, "1,2346"},
             Case{0, false, true, false, 0, ""},
             Case{0, false, false, false, 0, "0,00"},
             Case{0.004, false, true, false, 0, "0,00"},
             Case{9999.999, false, false, false, 0, "10.000,00"},
             Case{999.999, false, false, false, 0, "1000,00"},
             Case{-0.004, false, false, false, 0, "0,00"},
             Case{-999.995, false, false, false, 0, "-1000,00"},
             Case{2147483647, true, true, true, 0, "n/d"},
             Case{2147483646.99, false, false, false, 0, "2.147.483.646,99"},
         }) {
        EXPECT_EQ(FormatAmount(C(c.value), {.WholeIfInteger = c.whole,
                                            .BlankZero = c.blank,
                                            .TrimZero = c.trim,
                                            .Decimals = static_cast<std::uint8_t>(c.decimals)}),
                  c.expected)
            << c.value;
    }
}

TEST(FormatAmount, NumberSpecsAndPlainTexts)
{
    // %n groups the thousands and takes two decimals unless the spec names another number, while
    // %f does not group. Text around the spec is kept, and %% writes one percent sign.
    EXPECT_EQ(FormatNumberSpec("%n", C(1234.5)), Nbsp("1_234,50"));
    EXPECT_EQ(FormatNumberSpec("%.3n", C(-1234567.0005)), Nbsp("-1_234_567,001"));
    EXPECT_EQ(FormatNumberSpec("%.0n", C(999.5)), Nbsp("1_000"));
    EXPECT_EQ(FormatNumberSpec("%.6f", C(1234.5)), "1234,500000");
    EXPECT_EQ(FormatNumberSpec("%n", C(12.345)), "12,35");  // half away from zero
    EXPECT_EQ(FormatNumberSpec("%n", C(-12.345)), "-12,35");
    EXPECT_EQ(FormatNumberSpec("%n", C(-0.004)), "0,00");
    EXPECT_EQ(FormatNumberSpec("Razem: %n zł (100%%)"_w, C(5)), "Razem: 5,00 zł (100%)"_w);
    // An unknown letter and a lone percent sign throw instead of being copied to the output.
    EXPECT_THROW(FormatNumberSpec("%d", C(5)), ConvertError);
    EXPECT_THROW(FormatNumberSpec("%", C(5)), ConvertError);

    // The plain form takes the same specs but writes a dot and no thousands.
    EXPECT_EQ(FormatCurrPlain("%n", C(1234.5)), "1234.50");
    EXPECT_EQ(FormatCurrPlain("%n", C(-1234567.5)), "-1234567.50");
    EXPECT_EQ(FormatCurrPlain("%.4n", C(0.1234)), "0.1234");
    // Dots in the input are thousands and the comma starts the decimals. The flag asks for three
    // decimals instead of two, so 1,2345 ends as 1.235. Empty text counts as zero.
    EXPECT_EQ(NormalizeAmountText("1.234,5", false), "1234.50");
    EXPECT_EQ(NormalizeAmountText("1,2345", true), "1.235");
    EXPECT_EQ(NormalizeAmountText("", false), "0.00");
    EXPECT_THROW(NormalizeAmountText("abc", false), ConvertError);
    EXPECT_EQ(FormatInt(-42), "-42");
}

TEST(FormatAmount, DigitWordsOfTransferForms)
{
    // Each digit of the whole part becomes a word of three letters, and the hundredths follow as a
    // fraction after rounding: 0.125 gives 13/100.
    EXPECT_EQ(AmountToDigitWords(C(123.45)), "jed*dwa*trz*45/100");
    EXPECT_EQ(AmountToDigitWords(C(0.5)), "zer*50/100");
    EXPECT_EQ(AmountToDigitWords(C(1000)), "jed*zer*zer*zer*00/100");
    EXPECT_EQ(AmountToDigitWords(C(4567890.125)), "czt*pie*sze*sie*osi*dzi*zer*13/100");
    EXPECT_EQ(AmountToDigitWords(C(-0.004)), "zer*00/100");  // rounds to 0
    // An amount that is still negative after rounding to hundredths throws, and so does the value
    // for no data.
    EXPECT_THROW(AmountToDigitWords(C(-0.5)), ConvertError);
    EXPECT_THROW(AmountToDigitWords(C(-12)), ConvertError);
    EXPECT_THROW(AmountToDigitWords(Currency::NoData()), ConvertError);
}

TEST(ParseAmounts, DotsAndSpaces)
{
    EXPECT_EQ(ParseAmountDots(" 1.234,56 "), C(1234.56));
    EXPECT_EQ(ParseAmountDots("1.5"), C(15));  // dots are thousands
    // An amount holds four decimals, so the fifth is rounded: 0.00016 becomes 0.0002.
    EXPECT_EQ(ParseAmountDots("-0,00016"), C(-0.0002));
    EXPECT_EQ(ParseAmountDots("1,5E3"), C(1500));
    EXPECT_EQ(ParseAmountDots("   "), Currency{});
    EXPECT_THROW(ParseAmountDots("12 zł"_w), ConvertError);
    EXPECT_THROW(ParseAmountDots("1,2,3"), ConvertError);
    EXPECT_THROW(ParseAmountDots("."), ConvertError);
    EXPECT_THROW(ParseAmountDots("1e300"), ConvertError);

    // The default replaces only a text with no characters at all. A single space is parsed as a
    // blank amount and gives 0.
    EXPECT_EQ(StrToCurrDefault("", C(7)), C(7));
    EXPECT_EQ(StrToCurrDefault(" ", C(7)), Currency{});
    EXPECT_EQ(StrToCurrDefault("2,5", C(7)), C(2.5));

    // Both the ordinary and the no-break space may separate thousands here, but a dot is an error,
    // unlike in ParseAmountDots.
    EXPECT_EQ(ParseAmountSpaces(Nbsp("1_234 567,5")), C(1234567.5));
    EXPECT_THROW(ParseAmountSpaces("1.234,5"), ConvertError);
}

TEST(ParseAmounts, LenientNumbersLeaveTheSettingsAlone)
{
    struct Case {
        std::string text;
        double expected;
    };
    // Either a comma or a dot may start the decimals, but a text with both is refused below. Blank
    // text and a lone minus count as zero.
    for (const Case& c : {
             Case{"12,5", 12.5},
             Case{Nbsp("1_234,5"), 1234.5},
             Case{"1 234,5", 1234.5},
             Case{"1.5", 1.5},
             Case{" -7.25 ", -7.25},
             Case{"1 234.5", 1234.5},
             Case{"-", 0},
             Case{"", 0},
             Case{"   ", 0},
             Case{"+3", 3},
             Case{",5", 0.5},
         }) {
        // Starting from -1 shows that a result of 0 was really written.
        double value = -1;
        EXPECT_TRUE(TryParseNumber(c.text, value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
    for (const char* bad : {"abc", "1,234.5", "1.234,5", "--1", "1e", "1e999", "12%"}) {
        double value = 0;
        EXPECT_FALSE(TryParseNumber(bad, value)) << bad;
    }
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');

    Currency amount;
    EXPECT_TRUE(TryParseCurrency("0.125", amount));
    EXPECT_EQ(amount, C(0.125));
    // The amount still holds 0.125 here, so the check after this call proves that a lone minus
    // stores a zero.
    EXPECT_TRUE(TryParseCurrency("-", amount));
    EXPECT_EQ(amount, Currency{});
    EXPECT_FALSE(TryParseCurrency("1e20", amount));  // beyond an amount
    EXPECT_FALSE(TryParseCurrency("x", amount));
}

TEST(ParseAmounts, VatRatePercent)
{
    struct Case {
        const char* text;
        double expected;
    };
    // The result is a fraction, so 23% gives 0.23. With the flag off, a text without a percent
    // sign or without digits gives 0, the same as a real zero rate; a caller that must tell them
    // apart needs the strict form below.
    for (const Case& c : {Case{"23%", 0.23}, Case{"8 %", 0.08}, Case{"0%", 0}, Case{"5,5%", 0.55}, Case{" ZW ", 0},
                          Case{"zw.", 0}, Case{"Zw", 0}, Case{"23", 0}, Case{"%", 0}, Case{"np.", 0},
                          // Digits beyond 32 bits are no percentage.
                          Case{"2147483647%", 21474836.47}, Case{"2147483648%", 0}, Case{"9223344456%", 0}}) {
        EXPECT_EQ(ParseVatRatePercent(c.text, false), C(c.expected)) << c.text;
    }
    EXPECT_EQ(ParseVatRatePercent("23%", true), C(0.23));
    EXPECT_EQ(ParseVatRatePercent("zw", true), Currency{});
    // The message is part of the contract, so the exception is caught by hand. FAIL is reached
    // only if nothing was thrown.
    try {
        ParseVatRatePercent("23", true);
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "Not a percent: 23");
    }
    EXPECT_THROW(ParseVatRatePercent("%", true), ConvertError);
    try {
        ParseVatRatePercent("9223344456%", true);
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "Not a percent: 9223344456%");
    }
    EXPECT_THROW(ParseVatRatePercent("zwolniony", true), ConvertError);
}

TEST(ParseAmounts, Integers)
{
    std::int32_t v = 0;
    // The limits of 32 bits are accepted and one step beyond is refused. A leading space is
    // allowed, a trailing one is not.
    EXPECT_TRUE(TryStrToInt("2147483647", v));
    EXPECT_EQ(v, 2147483647);
    EXPECT_TRUE(TryStrToInt(" -2147483648", v));
    EXPECT_EQ(v, std::numeric_limits<std::int32_t>::min());
    for (const char* bad : {"", "-", "2147483648", "12a", "1 ", "99999999999999999999"})
        EXPECT_FALSE(TryStrToInt(bad, v)) << bad;
}

TEST(AmountConversions, MinorUnitsTieToEven)
{
    struct Case {
        double value;
        bool three;
        std::int64_t expected;
    };
    // A tie goes to the even unit: 12.345 is 1234.5 hundredths and gives 1234, while 12.355 is
    // 1235.5 and gives 1236. The flag selects thousandths, where 1.0005 gives 1000 and 1.0015
    // gives 1002.
    for (const Case& c :
         {Case{12.345, false, 1234}, Case{12.355, false, 1236}, Case{0.125, false, 12}, Case{0.135, false, 14},
          Case{-12.345, false, -1234}, Case{-12.355, false, -1236}, Case{-0.0051, false, -1},
          Case{12.3449, false, 1234}, Case{1.0005, true, 1000}, Case{1.0015, true, 1002}, Case{-1.2346, true, -1235}}) {
        EXPECT_EQ(CurrToMinorUnits(C(c.value), c.three), c.expected) << c.value;
    }
    EXPECT_EQ(RoundToDecimals(2, 0.125), C(0.13));  // unlike the conversion above
    EXPECT_EQ(MinorUnitsToCurr(-1234, false), C(-12.34));
    EXPECT_EQ(MinorUnitsToCurr(1234, true), C(1.234));
    // The raw value counts ten-thousandths, so 1.5 is 15000.
    EXPECT_EQ(CurrToRawInt64(C(1.5)), 15000);
    EXPECT_EQ(IntToCurr(-3), C(-3));
    EXPECT_EQ(IntToDouble(7), 7.0);
    // The cut goes towards zero, so -2.9 gives -2 and not -3. Values that do not fit 64 bits
    // throw.
    EXPECT_EQ(TruncToInt64(-2.9), -2);
    EXPECT_THROW(TruncToInt64(1e19), ConvertError);
    EXPECT_THROW(TruncToInt64(std::numeric_limits<double>::quiet_NaN()), ConvertError);
}

TEST(AmountComparisons, CompareAndLimit)
{
    EXPECT_EQ(CompareInt(1, 2), -1);
    // Subtracting 1 from the smallest integer would overflow, so the order must not be taken from
    // the sign of a difference.
    EXPECT_EQ(CompareInt(std::numeric_limits<std::int32_t>::min(), 1), -1);
    EXPECT_EQ(CompareCurr(C(2), C(-2)), 1);
    EXPECT_EQ(CompareFloat(0.5, 0.5), 0);
    EXPECT_EQ(IntMax(-1, 3), 3);
    EXPECT_EQ(IntMin(-1, 3), -1);
    EXPECT_EQ(CurrMax(C(1.5), C(1.25)), C(1.5));
    EXPECT_EQ(CurrMin(C(1.5), C(1.25)), C(1.25));
    EXPECT_EQ(ClampInt(5, 1, 10), 5);
    EXPECT_EQ(ClampInt(15, 1, 10), 10);
    EXPECT_EQ(ClampInt(-5, 1, 10), 1);
    EXPECT_EQ(ClampInt(5, 10, 1), 10);  // min wins
    // A factor of zero counts as not given: the other factor is returned, and two zeros give zero.
    // The pair 0.5 and -3 gives 1 instead of a negative product. The last product, 1.00020001, is
    // rounded to four decimals.
    EXPECT_EQ(MultiplyFactors(C(0), C(0)), Currency{});
    EXPECT_EQ(MultiplyFactors(C(0), C(2.5)), C(2.5));
    EXPECT_EQ(MultiplyFactors(C(0.5), C(-3)), C(1));
    EXPECT_EQ(MultiplyFactors(C(1.5), C(2.5)), C(3.75));
    EXPECT_EQ(MultiplyFactors(C(1.0001), C(1.0001)), C(1.0002));
}

TEST(AmountArrays, SmallRoutines)
{
    TFlArr a;
    EXPECT_TRUE(IsCurrArrayZero(a));
    // AddCurr returns the index of the new element. Equal values are added again, and a search
    // finds the first of them.
    EXPECT_EQ(AddCurr(a, C(1.5)), 0);
    EXPECT_EQ(AddCurr(a, C(0)), 1);
    EXPECT_EQ(AddCurr(a, C(1.5)), 2);
    EXPECT_EQ(IndexOfCurr(a, C(1.5)), 0);
    EXPECT_EQ(IndexOfCurr(a, C(2)), -1);
    EXPECT_EQ(SumCurrArray(a), C(3));
    EXPECT_FALSE(IsCurrArrayZero(a));
    // Two elements remain after this, so index 2 is already past the end and throws.
    DeleteCurrAt(a, 0);
    EXPECT_EQ(a, (TFlArr{C(0), C(1.5)}));
    EXPECT_THROW(DeleteCurrAt(a, 2), ListError);
    TFlArr b{C(9)};
    // The first array is appended to the second. With the flag set, as in the second call, the old
    // content of the target is dropped first.
    AppendCurrArray(a, b, false);
    EXPECT_EQ(b, (TFlArr{C(9), C(0), C(1.5)}));
    AppendCurrArray(a, b, true);
    EXPECT_EQ(b, a);

    TIntArr ints{4, 5, 4};
    EXPECT_EQ(IndexOfInt(ints, 4), 0);
    EXPECT_EQ(IndexOfInt(ints, 6), -1);
    TIntArr copy{1};
    // The source comes first; the target's old element does not survive the copy.
    CopyIntArray(ints, copy);
    EXPECT_TRUE(SameIntLists(ints, copy));
    copy.back() = 3;
    EXPECT_FALSE(SameIntLists(ints, copy));
    EXPECT_FALSE(SameIntLists(ints, TIntArr{4, 5}));
}

TEST(AmountArrays, NearestIndex)
{
    const TFlArr ascending{C(0), C(5), C(8), C(23)};
    const TFlArr descending{C(23), C(8), C(5), C(0)};
    struct Case {
        double value;
        int ascendingIndex;
        int descendingIndex;
    };
    // A value halfway between two neighbours takes the larger one in both orders: 6.5 lies between
    // 5 and 8 and gives the index of 8. Values outside the list take the nearer end.
    for (const Case& c : {Case{6, 1, 2}, Case{7, 2, 1}, Case{6.5, 2, 1}, Case{8, 2, 1}, Case{-4, 0, 3}, Case{30, 3, 0},
                          Case{15.5, 3, 0}, Case{15, 2, 1}, Case{2.5, 1, 2}}) {
        EXPECT_EQ(NearestCurrIndex(ascending, false, C(c.value)), c.ascendingIndex) << c.value;
        EXPECT_EQ(NearestCurrIndex(descending, true, C(c.value)), c.descendingIndex) << c.value;
    }
    // Equal neighbours give the first index. An empty list gives -1 in ascending order but 0 in
    // descending order, so the result alone does not prove that an element exists.
    EXPECT_EQ(NearestCurrIndex(TFlArr{C(1), C(1)}, false, C(1)), 0);
    EXPECT_EQ(NearestCurrIndex(TFlArr{}, false, C(1)), -1);
    EXPECT_EQ(NearestCurrIndex(TFlArr{}, true, C(1)), 0);
    EXPECT_EQ(NearestCurrIndex(TFlArr{C(3)}, false, C(1)), 0);
}

TEST(AmountArrays, SortWithAmounts)
{
    // The amounts decide the order and the names only break ties, without regard to case: b stays
    // before B, and both come before c. Each amount moves together with its name.
    TStringList names{"b", "a", "c", "B"};
    TFlArr amounts{C(2), C(1), C(2), C(2)};
    SortWithCurrArray(names, amounts);
    EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"a", "b", "B", "c"}));
    EXPECT_EQ(amounts, (TFlArr{C(1), C(2), C(2), C(2)}));

    TStringList levels{"hurt", "detal", "VIP"};
    TFlArr percents{C(-10), C(25), C(-30)};
    SortWithCurrArray(levels, percents);
    EXPECT_EQ(levels.ToVector(), (std::vector<std::string>{"VIP", "hurt", "detal"}));
    EXPECT_EQ(percents, (TFlArr{C(-30), C(-10), C(25)}));

    // Fewer amounts than names cannot be paired, so the sort throws.
    TFlArr tooShort{C(1)};
    EXPECT_THROW(SortWithCurrArray(levels, tooShort), ListError);
}

}  // namespace
