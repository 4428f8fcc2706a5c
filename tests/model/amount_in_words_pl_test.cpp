/*
 * Checks Polish amounts in words, for currencies chosen by number and for ones given by name. The
 * first kind spells out both the units and the hundredths with nouns that agree with the number;
 * the second puts the given name after the number and writes the hundredths as a fraction. The
 * functions fill a string in Windows-1250, which Words converts to UTF-8 so that expectations can
 * be written as ordinary text.
 */
#include "model/amount_in_words_pl.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv::model;
using orv::platform::Win1250ToUtf8;

namespace {

std::string Words(int currency, double value)
{
    std::string text;
    AmountInWords(currency, text, value);
    return Win1250ToUtf8(text);
}

}  // namespace

TEST(AmountInWordsPl, Zloty)
{
    // The noun follows the number: złoty for exactly 1, złote when it ends in 2 to 4 except 12 to
    // 14, złotych otherwise. So 22 takes złote, but 12, 21 and 101 take złotych. Thousands agree
    // in the same way within their own group: 21 tysięcy, 22 tysiące.
    const std::pair<double, const char*> cases[] = {
        {0.00, "zero złotych zero groszy"},
        {0.01, "zero złotych jeden grosz"},
        {0.50, "zero złotych pięćdziesiąt groszy"},
        {1.00, "jeden złoty zero groszy"},
        {2.00, "dwa złote zero groszy"},
        {4.02, "cztery złote dwa grosze"},
        {5.05, "pięć złotych pięć groszy"},
        {11.11, "jedenaście złotych jedenaście groszy"},
        {12.00, "dwanaście złotych zero groszy"},
        {14.22, "czternaście złotych dwadzieścia dwa grosze"},
        {21.00, "dwadzieścia jeden złotych zero groszy"},
        {22.21, "dwadzieścia dwa złote dwadzieścia jeden groszy"},
        {24.00, "dwadzieścia cztery złote zero groszy"},
        {25.00, "dwadzieścia pięć złotych zero groszy"},
        {101.00, "sto jeden złotych zero groszy"},
        {112.00, "sto dwanaście złotych zero groszy"},
        {1000.00, "jeden tysiąc złotych zero groszy"},
        {1001.00, "jeden tysiąc jeden złotych zero groszy"},
        {1234.56, "jeden tysiąc dwieście trzydzieści cztery złote pięćdziesiąt sześć groszy"},
        {2000.00, "dwa tysiące złotych zero groszy"},
        {5000.00, "pięć tysięcy złotych zero groszy"},
        {12000.00, "dwanaście tysięcy złotych zero groszy"},
        {21000.00, "dwadzieścia jeden tysięcy złotych zero groszy"},
        {22000.00, "dwadzieścia dwa tysiące złotych zero groszy"},
        {1000000.00, "jeden milion złotych zero groszy"},
        {2500000.00, "dwa miliony pięćset tysięcy złotych zero groszy"},
        {5000001.00, "pięć milionów jeden złotych zero groszy"},
        {1000000000.00, "jeden miliard złotych zero groszy"},
        {999999999999.99, "dziewięćset dziewięćdziesiąt dziewięć miliardów dziewięćset dziewięćdziesiąt dziewięć "
                          "milionów dziewięćset dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt "
                          "dziewięć złotych dziewięćdziesiąt dziewięć groszy"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Words(kZloty, value), expected) << value;
}

TEST(AmountInWordsPl, RoundsTheAmountHalfAwayFromZero)
{
    EXPECT_EQ(Words(kZloty, 12.345), "dwanaście złotych trzydzieści pięć groszy");
    // Exactly half a grosz in binary as well; rounding half to even would give twelve.
    EXPECT_EQ(Words(kZloty, 0.125), "zero złotych trzynaście groszy");
    EXPECT_EQ(Words(kZloty, 0.994), "zero złotych dziewięćdziesiąt dziewięć groszy");
    // The double nearest to 0.995 lies slightly below it, so rounding its exact binary value would
    // give 99 groszy. The carry also has to reach the units, giving one złoty and zero groszy.
    EXPECT_EQ(Words(kZloty, 0.995), "jeden złoty zero groszy");
}

TEST(AmountInWordsPl, ForeignCurrencies)
{
    // Euro takes the neuter "jedno" and keeps one form for all numbers, while its cents are
    // declined.
    EXPECT_EQ(Words(kEuro, 1.00), "jedno euro zero centów");
    EXPECT_EQ(Words(kEuro, 2.01), "dwa euro jeden cent");
    EXPECT_EQ(Words(kEuro, 5.03), "pięć euro trzy centy");
    EXPECT_EQ(Words(kEuro, 0.00), "zero euro zero centów");
    EXPECT_EQ(Words(kDollar, 1.00), "jeden dolar zero centów");
    EXPECT_EQ(Words(kDollar, 3.12), "trzy dolary dwanaście centów");
    EXPECT_EQ(Words(kDollar, 21.00), "dwadzieścia jeden dolarów zero centów");

    std::string text;
    AmountInWordsNamed("CHF", text, 15.05);
    // Compared as raw Windows-1250 bytes, since Words only takes a currency number. The "c" is
    // written as \x63 because a plain one would be read as part of the \x9C escape. Hundredths get
    // no leading zero: 5/100.
    EXPECT_EQ(text, "pi\xEA\x74na\x9C\x63ie CHF 5/100");
    // The same string is passed again with its old text still in it; the result replaces that text
    // and isn't appended.
    AmountInWordsNamed("CHF", text, 1.00);
    EXPECT_EQ(text, "jeden CHF 0/100");
    AmountInWordsNamed("GBP", text, 0.00);
    EXPECT_EQ(text, "zero GBP 0/100");
    AmountInWordsNamed("funt brytyjski szterling", text, 2.00);
    EXPECT_EQ(text, "dwa funt brytyjski szter 0/100");  // the name is cut to 20 characters
}
