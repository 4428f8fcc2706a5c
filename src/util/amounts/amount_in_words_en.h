#pragma once

// Amounts in English words, for printouts in English:
// "one hundred and twenty three zlotys and forty five groszy."

#include <string>
#include <string_view>

namespace orv::util {

// The currencies with their own unit words; any other value than these
// counts as the euro.
enum EnglishAmountCurrency : int {
    kEnglishZloty = 0,
    kEnglishEuro = 1,
    kEnglishDollar = 2,
};

// The words of a number below 1000 given as 1 to 3 digits, each word
// followed by a space: "123" is "one hundred and twenty three ", "0" the
// empty text.  Raises ConvertError for anything but 1 to 3 digits.
std::string ThreeDigitsToWords(std::string_view digits);

// The value in words.  With money: the whole units with the currency's unit
// word ("zlotys", "euros", "dollars", or unitName when it is given), then
// "and" and the first two decimals (not rounded) with the fraction word
// ("groszy", "cents"), or as "NN/100" with a unitName, ending in ".";
// "minus " in front of a negative value.  Without money: the whole part,
// then "decimal " and the word of each decimal; "negative " in front.
// The value 0 gives the empty text; a value of 10^18 or more "ERROR:".
std::string AmountInWordsEnglish(bool money, int currency, std::string_view unitName, double value);

}  // namespace orv::util
