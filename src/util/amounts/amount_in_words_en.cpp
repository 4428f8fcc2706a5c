/*
 * Spells a number in English by way of its digit text. The value is split into a whole part and a
 * fraction; the whole part becomes grouped digits, and each group of three is put into words and
 * given its scale word. The fraction follows as hundredths with a unit or as single digits.
 * Grouping and splitting must use the same thousands separator from the format settings, or the
 * groups are not found again. Number words carry their own trailing space, so the pieces join
 * without further spacing.
 */
#include "util/amounts/amount_in_words_en.h"

#include "util/amounts/format_settings.h"
#include "util/errors.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace orv::util {
namespace {

// The entry for zero serves the decimals, which are read digit by digit; ThreeDigitsToWords skips
// zero digits.
constexpr const char* kOnes[10] = {"zero ", "one ", "two ",   "three ", "four ",
                                   "five ", "six ", "seven ", "eight ", "nine "};
constexpr const char* kTeens[10] = {"ten ",     "eleven ",  "twelve ",    "thirteen ", "fourteen ",
                                    "fifteen ", "sixteen ", "seventeen ", "eighteen ", "nineteen "};
constexpr const char* kTens[10] = {"",       "",       "twenty ",  "thirty ", "forty ",
                                   "fifty ", "sixty ", "seventy ", "eighty ", "ninety "};
// Indexed by the number of groups to the right. Six entries suffice because values from 10^18 on
// are refused, which leaves at most 18 digits.
constexpr const char* kScales[6] = {"", "thousand, ", "million, ", "billion, ", "trillion, ", "quadrillion, "};

// The whole number with the settings' thousands separator ("#,###"): the
// empty text for 0.
std::string GroupedWhole(std::uint64_t whole, char separator)
{
    if (whole == 0)
        return {};
    const std::string digits = std::to_string(whole);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// The fraction with at most nine decimals and no trailing zeros, without the
// decimal separator (".#########"): "45" for 0.45, empty for none.
std::string FractionDigits(long double fraction)
{
    // Rounding at the ninth decimal removes binary noise: the remainder of 123.45 is not exactly
    // 0.45, yet it scales to 450000000 and ends as 45.
    const long double scaled = std::floor(fraction * 1e9L + 0.5L);
    if (scaled <= 0 || scaled >= 1e9L)
        return {};
    std::string digits = std::to_string(static_cast<std::uint64_t>(scaled));
    // Puts back the leading zeros lost in the integer: 0.05 gives 50000000, then 050000000, then
    // 05. Ten digits would make the unsigned subtraction wrap, hence the upper bound above.
    digits.insert(0, 9 - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

}  // namespace

std::string ThreeDigitsToWords(std::string_view digits)
{
    if (digits.empty() || digits.size() > 3)
        throw ConvertError("Expected 1 to 3 digits: " + std::string(digits));
    std::string d(3 - digits.size(), '0');
    d += digits;
    for (char c : d)
        if (c < '0' || c > '9')
            throw ConvertError("Expected 1 to 3 digits: " + std::string(digits));
    const int hundreds = d[0] - '0';
    const int tens = d[1] - '0';
    const int ones = d[2] - '0';
    std::string out;
    if (hundreds > 0) {
        out += kOnes[hundreds];
        out += "hundred ";
        if (tens != 0 || ones != 0)
            out += "and ";
    }
    // Ten to nineteen are single words, so 112 ends here with "twelve" and the ones digit is not
    // added again.
    if (tens == 1)
        return out + kTeens[ones];
    out += kTens[tens];
    if (ones > 0)
        out += kOnes[ones];
    return out;
}

std::string AmountInWordsEnglish(bool money, int currency, std::string_view unitName, double value)
{
    std::string unit = currency == kEnglishZloty ? "zlotys" : currency == kEnglishDollar ? "dollars" : "euros";
    std::string fractionUnit = currency == kEnglishZloty ? "groszy" : "cents";
    const bool named = !unitName.empty();
    if (named) {
        unit = unitName;
        fractionUnit = "/100";
    }

    const bool negative = value < 0;
    const long double x = std::fabs(static_cast<long double>(value));
    // Must come before the cast to an unsigned integer, which is undefined out of range. NaN needs
    // the first test because its comparison with the limit is false.
    if (!std::isfinite(x) || x >= 1e18L)
        return "ERROR:";
    const long double whole = std::trunc(x);
    const TFormatSettings& fs = FormatSettings();
    const std::string wholeText = GroupedWhole(static_cast<std::uint64_t>(whole), fs.ThousandSeparator);
    const std::string fraction = FractionDigits(x - whole);

    std::string out;
    if (!wholeText.empty() && wholeText.size() <= 3) {
        out = ThreeDigitsToWords(wholeText);
    } else if (!wholeText.empty()) {
        std::vector<std::string> groups;
        size_t start = 0;
        for (size_t sep; (sep = wholeText.find(fs.ThousandSeparator, start)) != std::string::npos; start = sep + 1)
            groups.push_back(wholeText.substr(start, sep - start));
        groups.push_back(wholeText.substr(start));
        for (size_t i = 0; i < groups.size(); ++i) {
            const std::string words = ThreeDigitsToWords(groups[i]);
            // A group of zeros gets no scale word: 1000005 gives "one million, five".
            if (words.empty())
                continue;
            out += words;
            out += kScales[groups.size() - 1 - i];
        }
    }
    // The comma after the last scale word goes when no words follow it.
    if (out.size() >= 2 && out[out.size() - 2] == fs.DecimalSeparator)
        out.erase(out.size() - 2, 1);

    if (money) {
        if (!fraction.empty()) {
            // Below one unit the unit word and "and" are left out: 0.45 gives "forty five groszy."
            if (!out.empty())
                out += unit + " and ";
            // The fraction has lost its trailing zeros, so "5" stands for 50 hundredths; "456" is
            // cut to 45.
            std::string cents = fraction.size() == 1 ? fraction + "0" : fraction.substr(0, 2);
            if (named)
                out += cents + fractionUnit + ".";
            else
                out += ThreeDigitsToWords(cents) + fractionUnit + ".";
        } else if (!out.empty()) {
            out += unit + ".";
        }
    } else if (!fraction.empty()) {
        out += "decimal ";
        for (char c : fraction)
            out += kOnes[c - '0'];
    }
    if (negative)
        out.insert(0, money ? "minus " : "negative ");
    return out;
}

}  // namespace orv::util
