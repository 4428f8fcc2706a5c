/*
 * Converts amounts between text, floating point and a fixed-point integer that counts
 * ten-thousandths, and offers rounding, comparison and array helpers on them. Display goes from
 * RoundToDecimals through AmountDigits, which works on the integer alone, and then adjusts the
 * separators. Typed text goes through TryTextToFloat into extended precision and from there
 * through TryUnitsToCurr, which holds the range check. The format settings are fetched anew on
 * each call that needs them, so a change of separators affects both reading and writing. The Try
 * functions report failure by their result and leave the output value unchanged, while the Parse
 * functions for amounts raise ConvertError.
 */
#include "util/amounts/amounts.h"

#include "platform/win1250.h"
#include "util/amounts/format_settings.h"
#include "util/errors.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace orv::util {

using namespace orv::literals;

namespace {

constexpr char kNoBreakSpace = '\xA0';
// 2^63: the first value that no longer fits a signed 64-bit integer.
constexpr long double kInt64Limit = 9223372036854775808.0L;

// A plain comparison also suits bytes above 0x7F, which may be negative as char and are then not
// valid arguments for std::isdigit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A value in units as an amount, to the nearest ten-thousandth, ties to even
// (the processor's store into the amount type).  False beyond the range.
[[nodiscard]] bool TryUnitsToCurr(long double units, Currency& value)
{
    const long double raw = std::nearbyint(units * Currency::kScale);
    // The check has to precede the cast, since converting a floating value outside the 64-bit
    // range is undefined. With four decimals the limit lies a little above 922 trillion units.
    if (!std::isfinite(raw) || std::fabs(raw) >= kInt64Limit)
        return false;
    value = Currency::FromRaw(static_cast<std::int64_t>(raw));
    return true;
}

Currency UnitsToCurr(long double units, std::string_view text)
{
    Currency value;
    if (!TryUnitsToCurr(units, value))
        throw ConvertError("Liczba poza zakresem kwoty: "_w + std::string(text));
    return value;
}

// The amount as it reaches a routine that takes a double.
double CurrToDouble(Currency value) { return static_cast<double>(value.ToLongDouble()); }

// Digits of an amount rounded half away from zero to `decimals` places, with
// the thousands grouped by `thousands` (none when 0).
std::string AmountDigits(Currency value, int decimals, char thousands, char decimalSep)
{
    const bool negative = value.Raw() < 0;
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose positive
    // counterpart does not fit the signed type.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value.Raw()) : static_cast<std::uint64_t>(value.Raw());
    // An amount stores four decimals, so rounding happens only down to four or fewer; places
    // beyond that are filled with zeros further down.
    int kept = decimals < 4 ? decimals : 4;
    std::uint64_t scale = 1;
    for (int i = kept; i < 4; ++i)
        scale *= 10;
    // For 1.005 at two places the magnitude is 10050 and the scale 100: q is 100, the remainder 50
    // doubled reaches the scale, and q becomes 101, written as 1.01.
    std::uint64_t q = magnitude / scale;
    if ((magnitude % scale) * 2 >= scale && scale > 1)
        ++q;
    std::uint64_t fracScale = 1;
    for (int i = 0; i < kept; ++i)
        fracScale *= 10;
    const std::string whole = std::to_string(q / fracScale);
    std::string frac = std::to_string(q % fracScale);
    // Restores the leading zeros of the fraction, as the remainder 1 of 101 must be written "01".
    if (kept > 0)
        frac.insert(0, static_cast<size_t>(kept) - frac.size(), '0');
    else
        frac.clear();
    if (decimals > kept)
        frac.append(static_cast<size_t>(decimals - kept), '0');

    std::string out;
    // The sign depends on the rounded digits, so -0.001 at two places is written without a minus.
    if (negative && q != 0)
        out += '-';
    for (size_t i = 0; i < whole.size(); ++i) {
        if (thousands != 0 && i > 0 && (whole.size() - i) % 3 == 0)
            out += thousands;
        out += whole[i];
    }
    if (decimals > 0) {
        out += decimalSep;
        out += frac;
    }
    return out;
}

std::string RemoveChars(std::string_view s, std::string_view chars)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (chars.find(c) == std::string_view::npos)
            out += c;
    return out;
}

// The trimmed text without the given characters, read with the settings'
// decimal separator as an amount; 0 for a blank text.
Currency ParseAmountWithout(std::string_view text, std::string_view removed)
{
    // Trimming comes first so that a blank text counts as 0 instead of failing as a number. The
    // error message quotes the text as it was passed in, before any characters were removed.
    const std::string trimmed = Trim(text);
    if (trimmed.empty())
        return Currency{};
    long double v = 0;
    if (!TryTextToFloat(RemoveChars(trimmed, removed), FormatSettings().DecimalSeparator, v))
        throw ConvertError("Nieprawidłowa liczba: "_w + std::string(text));
    return UnitsToCurr(v, text);
}

}  // namespace

// ---- Rounding --------------------------------------------------------------

Currency RoundToDecimals(int n, double x)
{
    // Nine steps give 1000000000, the largest power of ten that fits 32 bits; a tenth would
    // overflow.
    std::int32_t factor = 1;
    for (int i = 0; i < n && i < 9; ++i)
        factor *= 10;
    // The value with one guard decimal, in extended precision, stored as a
    // double: this absorbs the representation error of inputs like 2.345.
    const double guarded = static_cast<double>(static_cast<long double>(factor) * x * 10.0L);
    // Catches NaN, infinity and values too large for the integer cast below, which would otherwise
    // be undefined.
    if (!std::isfinite(guarded) || std::fabs(guarded) >= kInt64Limit)
        return Currency{};
    // Everything past the guard decimal is dropped, and that decimal alone decides. For 12.346 at
    // two places the guarded value is 12346, a tenth of it 1234.6, plus a half 1235.1, cut to 1235
    // and divided by 100: 12.35. For 1.2349 the cut gives 1234, then 123.4 and 123.9, so the
    // result is 1.23.
    const std::int64_t cut = static_cast<std::int64_t>(guarded);
    const double tenth = static_cast<double>(static_cast<long double>(cut) * 0.1L);
    const long double away = tenth < 0 ? tenth - 0.5L : tenth + 0.5L;
    const std::int64_t whole = static_cast<std::int64_t>(away);
    Currency result;
    if (!TryUnitsToCurr(static_cast<long double>(whole) / factor, result))
        return Currency{};
    return result;
}

// The mask drops the top bit of the byte, so 129 counts as 1 and asks for three decimals.
Currency RoundToDecimals2(std::uint8_t decimals, double x) { return RoundToDecimals((decimals & 127) + 2, x); }

Currency PercentOfToHundredths(Currency amount, Currency percent)
{
    // Two 64-bit factors multiply to at most 126 bits plus sign, so the 128-bit product cannot
    // overflow.
    __extension__ using Wide = __int128;
    const Wide product = Wide(amount.Raw()) * percent.Raw();
    // One hundredth of the result in units of the product.
    const Wide hundredth = Wide(100) * Currency::kScale * (Currency::kScale / 100);
    // Rounding the magnitude and restoring the sign at the end makes halves go away from zero on
    // both sides. For 12.50 at 23 percent the product is 125000 * 230000 = 28750000000; divided by
    // 100000000 that is 287 with exactly half left, so 288 hundredths, or 2.88.
    const Wide magnitude = product < 0 ? -product : product;
    Wide hundredths = magnitude / hundredth;
    if ((magnitude % hundredth) * 2 >= hundredth)
        ++hundredths;
    const auto raw = static_cast<std::int64_t>(hundredths * (Currency::kScale / 100));
    return Currency::FromRaw(product < 0 ? -raw : raw);
}

// ---- Display and plain text --------------------------------------------------

std::string FormatAmount(Currency value, FormatAmountOptions options)
{
    // Looks at the amount before rounding, so 0.001 with BlankZero is still written as "0,00".
    if (value.Raw() == 0 && options.BlankZero)
        return {};
    if (value.IsNoData())
        return "n/d";
    const Currency rounded = RoundToDecimals2(options.Decimals, CurrToDouble(value));
    const TFormatSettings& fs = FormatSettings();
    std::string text;
    // The test uses the rounded amount: 4.999 becomes 5.00 at two places and is therefore written
    // as "5".
    if (options.WholeIfInteger && rounded.Raw() % Currency::kScale == 0) {
        text = AmountDigits(rounded, 0, fs.ThousandSeparator, fs.DecimalSeparator);
    } else {
        text = AmountDigits(rounded, options.Decimals + 2, fs.ThousandSeparator, fs.DecimalSeparator);
        if (options.TrimZero && !text.empty() && text.back() == '0')
            text.pop_back();
    }
    // Display texts use a dot between thousands, while the settings may hold a blank or a no-break
    // space there.
    for (char& c : text)
        if (c == kNoBreakSpace || c == ' ')
            c = '.';
    // A number of exactly four whole digits is written without its
    // thousands separator.
    const std::int64_t wholeUnits = (rounded.Raw() < 0 ? -rounded.Raw() : rounded.Raw()) / Currency::kScale;
    if (wholeUnits >= 1000 && wholeUnits <= 9999) {
        // In a four-digit number the thousands dot follows the first digit, at index 1, or at
        // index 2 behind a minus sign. Testing the position keeps a dot found anywhere else.
        const size_t dot = text.find('.');
        if (dot == 1 || dot == 2)
            text.erase(dot, 1);
    }
    return text;
}

std::string FormatNumberSpec(std::string_view format, Currency value)
{
    const TFormatSettings& fs = FormatSettings();
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        size_t j = i + 1;
        if (j < format.size() && format[j] == '%') {
            out += '%';
            i = j;
            continue;
        }
        int precision = 2;
        if (j < format.size() && format[j] == '.') {
            ++j;
            // A dot without digits means no decimals, unlike a missing dot, which means two.
            // Reading stops once the number reaches 100, so in "%.1234n" it ends after 123 and the
            // 4 is then refused as a specifier.
            precision = 0;
            while (j < format.size() && IsDigit(format[j]) && precision < 100)
                precision = precision * 10 + (format[j++] - '0');
        }
        if (j >= format.size() || (format[j] != 'n' && format[j] != 'N' && format[j] != 'f' && format[j] != 'F'))
            throw ConvertError("Nieprawidłowy format liczby: "_w + std::string(format));
        const bool grouped = format[j] == 'n' || format[j] == 'N';
        out += AmountDigits(value, precision, grouped ? fs.ThousandSeparator : 0, fs.DecimalSeparator);
        i = j;
    }
    return out;
}

std::string FormatCurrPlain(std::string_view format, Currency value)
{
    const TFormatSettings& fs = FormatSettings();
    // The replacement below runs over the finished text, so separators written in the format
    // itself are changed as well.
    std::string text = FormatNumberSpec(format, value);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == fs.ThousandSeparator)
            continue;
        out += c == fs.DecimalSeparator ? '.' : c;
    }
    return out;
}

// With the decimal comma, "1.234,5" loses its dot, is read as 1234.5 and comes out as "1234.50".
// The empty text gives "0.00", and an unreadable one raises ConvertError from the parser.
std::string NormalizeAmountText(std::string_view text, bool threeDecimals)
{
    return FormatCurrPlain(threeDecimals ? "%.3n" : "%n", StrToCurrDefault(text, Currency{}));
}

std::string FormatInt(std::int64_t value) { return std::to_string(value); }

std::string AmountToDigitWords(Currency value)
{
    static constexpr const char* kDigitWords[10] = {"zer", "jed", "dwa", "trz", "czt",
                                                    "pie", "sze", "sie", "osi", "dzi"};
    // Rounding before the split lets hundredths carry into the whole part: 1.996 becomes 2.00 and
    // gives "dwa*00/100" instead of a hundredths field of three digits. The sign is tested
    // afterwards, so -0.001 passes as zero.
    const Currency rounded = RoundToDecimals(2, CurrToDouble(value));
    if (rounded.Raw() < 0)
        throw ConvertError("Kwota ujemna: "_w + FormatAmount(value));
    // Integer division cuts the decimals: raw 1234500 becomes 1230000, which is 123 whole units.
    const Currency whole = Currency::FromRaw(rounded.Raw() / Currency::kScale * Currency::kScale);
    std::string out;
    for (char c : FormatAmount(whole, {.WholeIfInteger = true})) {
        if (c == '.')
            continue;
        if (!IsDigit(c))
            throw ConvertError("Nieprawidłowa kwota: "_w + FormatAmount(value));
        out += kDigitWords[c - '0'];
        out += '*';
    }
    const std::string fraction = FormatNumberSpec("%n", rounded - whole);  // "0,45"
    // The remainder is below one unit, so its text has one digit and the separator before the
    // hundredths, which therefore start at index 2.
    out += fraction.substr(2, 2);
    out += "/100";
    return out;
}

// ---- Parsing -------------------------------------------------------------------

bool TryTextToFloat(std::string_view text, char decimalSeparator, long double& value)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    std::string c;  // the number in the C form from_chars reads
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        // Only a minus is copied, because from_chars does not accept a leading plus.
        if (text[i] == '-')
            c += '-';
        ++i;
    }
    size_t digits = 0;
    while (i < n && IsDigit(text[i])) {
        c += text[i++];
        ++digits;
    }
    // Whatever separator the caller names is written as a dot, the one from_chars expects
    // regardless of locale.
    if (i < n && text[i] == decimalSeparator) {
        c += '.';
        ++i;
        while (i < n && IsDigit(text[i])) {
            c += text[i++];
            ++digits;
        }
    }
    // Digits on both sides of the separator are counted together, so "5," and ",5" are numbers
    // while a lone separator or sign is not.
    if (digits == 0)
        return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        c += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            c += text[i++];
        size_t expDigits = 0;
        while (i < n && IsDigit(text[i])) {
            c += text[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return false;
    long double v = 0;
    // The syntax is already checked, so what can still fail here is mainly the range, such as an
    // exponent too large for the type. The output is assigned only after this test.
    const auto [ptr, ec] = std::from_chars(c.data(), c.data() + c.size(), v);
    if (ec != std::errc() || ptr != c.data() + c.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool TryStrToInt(std::string_view text, std::int32_t& value)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size())
        return false;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return false;
        v = v * 10 + (text[i] - '0');
        // Stopping at the first excess keeps the 64-bit accumulator from overflowing on long digit
        // runs. The bound is one above the positive maximum so that -2147483648 can still be read.
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    // Refuses 2147483648 without a minus, which the bound in the loop lets through.
    if (v > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

// Dots count as thousands separators wherever they stand, so with the decimal comma "12.50" is
// read as 1250. TryParseNumber reads the same text as 12.5.
Currency ParseAmountDots(std::string_view text) { return ParseAmountWithout(text, "."); }

// The default applies to a text of length zero; one made of blanks goes to the parser and gives 0.
Currency StrToCurrDefault(std::string_view text, Currency defaultValue)
{
    return text.empty() ? defaultValue : ParseAmountDots(text);
}

Currency ParseAmountSpaces(std::string_view text) { return ParseAmountWithout(text, " \xA0"); }

bool TryParseNumber(std::string_view text, double& value)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed == "-") {
        value = 0;
        return true;
    }
    const char separator = FormatSettings().DecimalSeparator;
    // Each attempt writes the result only on success, so a failed one leaves nothing behind for
    // the next. The second test refuses numbers that extended precision holds but a double does
    // not.
    const auto attempt = [&value](std::string_view s, char sep) {
        long double v = 0;
        if (!TryTextToFloat(s, sep, v) || !std::isfinite(static_cast<double>(v)))
            return false;
        value = static_cast<double>(v);
        return true;
    };
    if (attempt(trimmed, separator))
        return true;
    // The order of attempts decides ambiguous texts: the configured separator wins, and the other
    // is tried only when that reading fails. With the decimal comma "1.234" fails twice and is
    // then read as 1.234, not as a thousand. "1 234.5" loses its space and succeeds on the last
    // attempt.
    const std::string compact = RemoveChars(trimmed, " \xA0");
    if (attempt(compact, separator))
        return true;
    // The other decimal separator, read directly (the settings stay as they are).
    return attempt(compact, separator != ',' ? ',' : '.');
}

// The number passes through a double, so amounts with more than about 15 significant digits may
// lose their last decimals.
bool TryParseCurrency(std::string_view text, Currency& value)
{
    double d = 0;
    return TryParseNumber(text, d) && TryUnitsToCurr(d, value);
}

Currency ParseVatRatePercent(std::string_view text, bool raiseIfNotPercent)
{
    const std::string trimmed = Trim(text);
    const std::string lower = LowerCase(trimmed);
    if (lower == "zw." || lower == "zw")
        return Currency{};
    const std::string digits = KeepDigits(text, false);
    // Digits beyond the 32-bit range make no percentage either.
    std::int32_t percent = 0;
    // A percent is a hundredth of a unit, which is 100 in raw form: "23%" gives 23 * 100 = 2300,
    // or 0.23.
    if (!trimmed.empty() && trimmed.back() == '%' && !digits.empty() && TryStrToInt(digits, percent))
        return Currency::FromRaw(static_cast<std::int64_t>(percent) * (Currency::kScale / 100));
    if (raiseIfNotPercent)
        throw ConvertError("Not a percent: " + std::string(text));
    return Currency{};
}

// ---- Conversions -----------------------------------------------------------------

std::int64_t CurrToMinorUnits(Currency value, bool threeDecimals)
{
    const std::int64_t divisor = threeDecimals ? 10 : 100;
    std::int64_t q = value.Raw() / divisor;
    const std::int64_t rem = value.Raw() % divisor;
    // Division cuts toward zero and the remainder takes the sign of the amount, so its magnitude
    // is compared and the correction moves away from zero. For -12.355 the quotient is -1235 and
    // the remainder -50, an exact tie; -1235 is odd, so the result is -1236. The parity test
    // compares with 0 because an odd negative number gives -1.
    const std::int64_t twice = 2 * (rem < 0 ? -rem : rem);
    if (twice > divisor || (twice == divisor && q % 2 != 0))
        q += rem < 0 ? -1 : 1;
    return q;
}

// Widening to 64 bits before multiplying keeps large 32-bit inputs from overflowing. 1234 gives
// raw 123400, which is 12.34, or with three decimals raw 12340, which is 1.234.
Currency MinorUnitsToCurr(std::int32_t value, bool threeDecimals)
{
    return Currency::FromRaw(static_cast<std::int64_t>(value) * (threeDecimals ? 10 : 100));
}

std::int64_t CurrToRawInt64(Currency value) { return value.Raw(); }

Currency IntToCurr(std::int32_t value) { return Currency::FromUnits(value); }

double IntToDouble(std::int32_t value) { return value; }

std::int64_t TruncToInt64(double x)
{
    // The cast below is undefined for NaN and for values outside the range, so both are refused
    // first.
    if (!std::isfinite(x) || std::fabs(x) >= static_cast<double>(kInt64Limit))
        throw ConvertError("Liczba poza zakresem: "_w + std::to_string(x));
    return static_cast<std::int64_t>(x);
}

// ---- Comparison and limits --------------------------------------------------------

int CompareInt(std::int32_t a, std::int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }
int CompareCurr(Currency a, Currency b) { return a < b ? -1 : a > b ? 1 : 0; }
// With a NaN on either side both comparisons are false and the result is 0, the same as for equal
// numbers.
int CompareFloat(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }
std::int32_t IntMax(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
std::int32_t IntMin(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
Currency CurrMax(Currency a, Currency b) { return a > b ? a : b; }
Currency CurrMin(Currency a, Currency b) { return a < b ? a : b; }

std::int32_t ClampInt(std::int32_t value, std::int32_t min, std::int32_t max)
{
    if (value > max)
        value = max;
    if (value < min)
        value = min;
    return value;
}

Currency MultiplyFactors(Currency a, Currency b)
{
    // Zero on one side alone acts as 1: 0 and 2.5 give 2.5, while 0 and 0 give 0.
    if (a.Raw() == 0 && b.Raw() == 0)
        return Currency{};
    const Currency one = Currency::FromUnits(1);
    const long double product = CurrMax(a, one).ToLongDouble() * CurrMax(b, one).ToLongDouble();
    return UnitsToCurr(product, "");
}

// ---- Arrays ---------------------------------------------------------------------------

int IndexOfCurr(const TFlArr& array, Currency value)
{
    for (size_t i = 0; i < array.size(); ++i)
        if (array[i] == value)
            return static_cast<int>(i);
    return -1;
}

int IndexOfInt(const TIntArr& array, std::int32_t value)
{
    for (size_t i = 0; i < array.size(); ++i)
        if (array[i] == value)
            return static_cast<int>(i);
    return -1;
}

int AddCurr(TFlArr& array, Currency value)
{
    array.push_back(value);
    return static_cast<int>(array.size()) - 1;
}

void DeleteCurrAt(TFlArr& array, int index)
{
    // The sign is tested first, since a negative index cast to an unsigned type would become a
    // huge number.
    if (index < 0 || static_cast<size_t>(index) >= array.size())
        throw ListError("Indeks poza tablicą: "_w + std::to_string(index));
    array.erase(array.begin() + index);
}

void AppendCurrArray(const TFlArr& source, TFlArr& target, bool replace)
{
    if (replace)
        target = source;
    else
        target.insert(target.end(), source.begin(), source.end());
}

void CopyIntArray(const TIntArr& source, TIntArr& target) { target = source; }

bool SameIntLists(const TIntArr& a, const TIntArr& b) { return a == b; }

bool IsCurrArrayZero(const TFlArr& array)
{
    for (Currency c : array)
        if (c.Raw() != 0)
            return false;
    return true;
}

Currency SumCurrArray(const TFlArr& array)
{
    Currency sum;
    for (Currency c : array)
        sum += c;
    return sum;
}

int NearestCurrIndex(const TFlArr& array, bool fromEnd, Currency value)
{
    // An exact match ends the search, so the scans below deal only with values that lie between
    // elements or outside them.
    const int equal = IndexOfCurr(array, value);
    if (equal >= 0)
        return equal;
    const int last = static_cast<int>(array.size()) - 1;
    const auto distance = [&](int i) {
        const std::int64_t d = array[static_cast<size_t>(i)].Raw() - value.Raw();
        return d < 0 ? -d : d;
    };
    // In 10, 20, 30 the value 24 stops at 30; its distance 6 exceeds the 4 of 20, so index 1 is
    // returned. The value 25 is equally far from both and stays at 30.
    if (!fromEnd) {
        int i = last;
        for (int k = 0; k <= last; ++k)
            if (array[static_cast<size_t>(k)] > value) {
                i = k;
                break;
            }
        // Covers the first element, which has no neighbour before it, and the empty array, where
        // the index is -1.
        if (i <= 0)
            return i;
        return distance(i) > distance(i - 1) ? i - 1 : i;
    }
    // The mirror image for descending order: in 30, 20, 10 the scan from the end stops at 30 for
    // 24, and the following 20 is nearer, giving index 1.
    int i = 0;
    for (int k = last; k >= 0; --k)
        if (array[static_cast<size_t>(k)] > value) {
            i = k;
            break;
        }
    // The last element has no neighbour after it. For an empty array last is -1, so index 0 is
    // returned without reading an element.
    if (i >= last)
        return i;
    return distance(i) > distance(i + 1) ? i + 1 : i;
}

void SortWithCurrArray(TStringList& strings, TFlArr& array)
{
    const int count = strings.Count();
    if (array.size() < static_cast<size_t>(count))
        throw ListError("Tablica kwot krótsza niż lista"_w);
    // Each string carries its original position through the sort, which links it to its amount
    // while the array itself stays unmoved. Object values stored by the caller are lost.
    for (int i = 0; i < count; ++i)
        strings.SetIntObjects(i, i);
    strings.CustomSort([&array](const TStringList& list, int a, int b) {
        const int byAmount =
            CompareCurr(array[static_cast<size_t>(list.IntObjects(a))], array[static_cast<size_t>(list.IntObjects(b))]);
        return byAmount != 0 ? byAmount : AnsiCompareStr(list.Strings(a), list.Strings(b));
    });
    // The copy is needed because writing in place would overwrite amounts still to be moved.
    // Strings b, a with amounts 5, 3 sort to a, b with positions 1, 0, so the array becomes 3, 5.
    // Amounts beyond the number of strings keep their places.
    const TFlArr old = array;
    for (int i = 0; i < count; ++i)
        array[static_cast<size_t>(i)] = old[static_cast<size_t>(strings.IntObjects(i))];
}

}  // namespace orv::util
