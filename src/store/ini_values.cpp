/*
 * Converts integers and floating-point numbers to and from the text kept in ini stores. The
 * readers return no value for text they can't accept, which lets the typed reads fall back to
 * their default. The float writer takes the digits and exponent from std::to_chars and lays them
 * out itself, with the stored decimal separator.
 */
#include "store/ini_values.h"

#include "util/amounts/amounts.h"
#include "util/text/text_helpers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orv::store {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int32_t> IniTextToInteger(std::string_view s)
{
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s.remove_prefix(1);  // "0x1F" reads as "$1F"; the 'x' stands for the '$'
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const bool hex = i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X');
    if (hex)
        ++i;
    // Covers empty text as well as a lone sign or a lone hexadecimal prefix.
    if (i == s.size())
        return std::nullopt;
    uint64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const int d = hex ? util::HexDigitValue(s[i]) : (IsDigit(s[i]) ? s[i] - '0' : -1);
        if (d < 0)
            return std::nullopt;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(d);
        // Testing after each digit keeps the 64-bit magnitude from overflowing, however long the
        // text is.
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (hex) {
        // Hexadecimal text gives the 32-bit pattern: $FFFFFFFF is -1.
        const auto bits = static_cast<uint32_t>(magnitude);
        const auto value = static_cast<int32_t>(bits);
        // The negation is done on unsigned bits, where wrapping is defined: "-$1F" gives -31.
        return negative ? static_cast<int32_t>(0u - bits) : value;
    }
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    if (negative ? magnitude > 2147483648ull : magnitude > 2147483647ull)
        return std::nullopt;
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
}

std::string IniIntegerToText(int32_t value) { return std::to_string(value); }

std::optional<double> IniTextToFloat(std::string_view s)
{
    long double value = 0;
    // Finiteness is tested after narrowing to double, so a number that only a wider long double
    // could hold is refused too.
    if (!util::TryTextToFloat(s, kIniDecimalSeparator, value) || !std::isfinite(static_cast<double>(value)))
        return std::nullopt;
    return static_cast<double>(value);
}

std::string IniFloatToText(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    // Negative zero also compares equal to 0, so it is written without a sign.
    if (value == 0)
        return "0";
    // 15 significant digits: d.dddddddddddddde<exp>.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    std::string out;
    size_t i = 0;
    if (sci[i] == '-') {
        out += '-';
        ++i;
    }
    std::string digits;
    for (; i < sci.size() && sci[i] != 'e'; ++i)
        if (IsDigit(sci[i]))
            digits += sci[i];
    const int exponent = std::atoi(std::string(sci.substr(i + 1)).c_str());
    // At least one digit stays. 1.5 leaves "15" with exponent 0, and 1200 leaves "12" with
    // exponent 3.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Exponents from -5 to 14 get plain notation: 0.00001 becomes "0,00001", while 1e15 becomes
    // "1E15".
    if (exponent < 15 && exponent >= -5) {
        if (exponent >= 0) {
            // The count of digits before the separator: 1234.5 has exponent 3, so "12345" splits
            // after four into "1234,5". 1200 has only "12" and is padded with two zeros.
            const auto whole = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole);
                out += kIniDecimalSeparator;
                out += digits.substr(whole);
            }
        } else {
            out += '0';
            out += kIniDecimalSeparator;
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += kIniDecimalSeparator;
        out += digits.substr(1);
    }
    // Only a minus is written for the exponent, never a plus: 2.5e20 gives "2,5E20".
    out += 'E';
    if (exponent < 0)
        out += '-';
    out += std::to_string(std::abs(exponent));
    return out;
}

}  // namespace orv::store
