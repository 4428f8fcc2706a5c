#include "app/migration/price_ending.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace orv::app {

namespace {

// Two decimals with a comma and no thousands separator ("123,45").
std::string PriceText(orv::Currency price)
{
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<long double>(price.Raw()) / 10000.0L,
                      std::chars_format::fixed, 2);
    std::string text(buffer, error == std::errc() ? end : buffer);
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

// An ending or tail put into the form "d,dd": "9" gives "0,09", "99" gives
// "0,99"; texts of four characters or more stay as they are.
std::string PadToAmount(std::string text)
{
    while (text.size() < 4) {
        const size_t next = text.size() + 1;
        text.insert(text.begin(), next == 3 ? ',' : '0');
    }
    return text;
}

// The text as hundredths, its comma ignored; characters other than digits
// are skipped.
std::int64_t Hundredths(const std::string& text)
{
    std::int64_t value = 0;
    bool decimals = false;
    int decimalDigits = 0;
    for (char c : text) {
        if (c == ',') {
            decimals = true;
            continue;
        }
        if (c < '0' || c > '9')
            continue;
        value = value * 10 + (c - '0');
        if (decimals)
            ++decimalDigits;
    }
    for (; decimalDigits < 2; ++decimalDigits)
        value *= 10;
    for (; decimalDigits > 2; --decimalDigits)
        value /= 10;
    return value;
}

int DigitCount(std::int64_t value)
{
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// Mode 1: the first digit of the tail rounded by the next one.
bool TailGoesUp(const std::string& tail)
{
    const std::int64_t x = Hundredths(PadToAmount(tail));
    long double quotient = static_cast<long double>(x);
    for (int i = 0; i < DigitCount(x) + 1; ++i)
        quotient /= 10;
    const long double rounded = std::round(quotient * 100) / 100;
    return std::llround(rounded * 100) > 4;
}

}  // namespace

orv::Currency ApplyPriceEnding(const model::TZaokraglajItem& rule, orv::Currency price)
{
    if (price.Raw() < 0)
        return orv::Currency::FromRaw(-ApplyPriceEnding(rule, orv::Currency::FromRaw(-price.Raw())).Raw());
    const std::string s = PriceText(price);
    const std::string& pattern = rule.Text;
    const int n = static_cast<int>(pattern.size());
    const int length = static_cast<int>(s.size());

    // T is the price with the tail under the pattern set to zeros.
    std::string t = s;
    std::string tail;
    for (int i = n; i >= 1; --i) {
        const int j = length - (n - i);
        if (j <= 0)
            break;
        if (s[j - 1] != ',')
            t[j - 1] = '0';
        tail.insert(tail.begin(), s[j - 1]);
    }
    const std::int64_t ending = Hundredths(PadToAmount(pattern));
    const std::int64_t base = Hundredths(t);

    bool up = false;
    if (rule.Value == static_cast<std::uint8_t>(PriceEndingMode::kUp))
        up = true;
    else if (rule.Value == static_cast<std::uint8_t>(PriceEndingMode::kNearest))
        up = TailGoesUp(tail);

    std::int64_t result = 0;
    if (up) {
        result = base + ending;
    } else {
        // One unit of the first place under the pattern.
        int k = length - n;
        if (k < 1)
            k = 1;
        if (t[k - 1] == ',' && k > 1)
            --k;
        std::string step = t.substr(static_cast<size_t>(k - 1));
        step[0] = '1';
        result = base - Hundredths(PadToAmount(step)) + ending;
    }
    return orv::Currency::FromRaw(result * 100);
}

}  // namespace orv::app
