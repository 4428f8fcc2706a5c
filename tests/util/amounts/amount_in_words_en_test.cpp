/*
 * Pins the exact English wording of amounts, from a single group of up to three digits to whole
 * amounts with a currency and plain numbers. The texts are compared to the last character, so the
 * trailing spaces and the closing full stop are part of what is checked.
 */
#include "util/amounts/amount_in_words_en.h"

#include "util/errors.h"

#include <gtest/gtest.h>

using namespace orv::util;

namespace {

TEST(AmountInWordsEnglish, ThreeDigits)
{
    // "and" stands only between the hundreds and a remainder that is not zero. Each text that is
    // not empty ends in a space, and leading zeros change nothing: "010" reads as ten.
    EXPECT_EQ(ThreeDigitsToWords("123"), "one hundred and twenty three ");
    EXPECT_EQ(ThreeDigitsToWords("105"), "one hundred and five ");
    EXPECT_EQ(ThreeDigitsToWords("100"), "one hundred ");
    EXPECT_EQ(ThreeDigitsToWords("15"), "fifteen ");
    EXPECT_EQ(ThreeDigitsToWords("010"), "ten ");
    EXPECT_EQ(ThreeDigitsToWords("90"), "ninety ");
    EXPECT_EQ(ThreeDigitsToWords("7"), "seven ");
    EXPECT_EQ(ThreeDigitsToWords("0"), "");
    EXPECT_EQ(ThreeDigitsToWords("000"), "");
    EXPECT_THROW(ThreeDigitsToWords("1000"), ConvertError);
    EXPECT_THROW(ThreeDigitsToWords("1a"), ConvertError);
    EXPECT_THROW(ThreeDigitsToWords(""), ConvertError);
}

TEST(AmountInWordsEnglish, MoneyInEveryCurrency)
{
    struct Case {
        int currency;
        const char* unit;
        double value;
        const char* expected;
    };
    // Hundredths are cut, not rounded: 1.999 gives ninety nine groszy. A part that is zero drops
    // out with its unit, so 0 gives an empty text. A unit text replaces the dollars of currency 2
    // and turns the hundredths into a fraction such as 30/100. An amount that is too large gives
    // the text ERROR: and does not throw.
    for (const Case& c : {
             Case{0, "", 123.45, "one hundred and twenty three zlotys and forty five groszy."},
             Case{0, "", 1000, "one thousand zlotys."},
             Case{0, "", 0.5, "fifty groszy."},
             Case{0, "", 1000000, "one million zlotys."},
             Case{0, "", 2500.05, "two thousand, five hundred zlotys and five groszy."},
             Case{0, "", 1001, "one thousand, one zlotys."},
             Case{0, "", 1000000.01, "one million zlotys and one groszy."},
             Case{0, "", 19.99, "nineteen zlotys and ninety nine groszy."},
             Case{0, "", 110, "one hundred and ten zlotys."},
             Case{0, "", 1.999, "one zlotys and ninety nine groszy."},
             Case{0, "", 1000001000, "one billion, one thousand zlotys."},
             Case{0, "", 123456789012345678.0,
                  "one hundred and twenty three quadrillion, four hundred and fifty six "
                  "trillion, seven hundred and eighty nine billion, twelve million, "
                  "three hundred and forty five thousand, six hundred and eighty "
                  "zlotys."},
             Case{0, "", 0, ""},
             Case{0, "", -12.5, "minus twelve zlotys and fifty groszy."},
             Case{1, "", 3.1, "three euros and ten cents."},
             Case{7, "", 3, "three euros."},
             Case{2, "", 21.07, "twenty one dollars and seven cents."},
             Case{2, "GBP", 12.3, "twelve GBP and 30/100."},
             Case{2, "CHF", 0.25, "25/100."},
             Case{2, "CHF", 40, "forty CHF."},
             Case{0, "", 1e18, "ERROR:"},
         }) {
        EXPECT_EQ(AmountInWordsEnglish(true, c.currency, c.unit, c.value), c.expected) << c.value;
    }
}

TEST(AmountInWordsEnglish, PlainNumbers)
{
    // Without a currency the decimals are read digit by digit, so the zero in 0.05 is spoken, and
    // the sign reads "negative" instead of "minus".
    EXPECT_EQ(AmountInWordsEnglish(false, 0, "", 12.34), "twelve decimal three four ");
    EXPECT_EQ(AmountInWordsEnglish(false, 0, "", 0.05), "decimal zero five ");
    EXPECT_EQ(AmountInWordsEnglish(false, 0, "", 3000), "three thousand ");
    EXPECT_EQ(AmountInWordsEnglish(false, 0, "", -7), "negative seven ");
}

}  // namespace
