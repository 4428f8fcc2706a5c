/*
 * Converts between text, numbers, flag masks, arrays and geometry without keeping any state.
 * StrToInt64 is the strict parser underneath: VersionToInt64 and StringsToIntArray rely on it to
 * reject bad parts, and CompareVersions compares the packed results of VersionToInt64. Points and
 * rectangles go out through JoinPacked and come back through PackedParts, so both directions must
 * keep the same order of parts. Bad numbers and too many flags throw Error, while missing packed
 * parts throw util::ListError.
 */
#include "controls/text/small_conversions.h"

#include "platform/error.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orv::controls {

namespace {

[[noreturn]] void NotAnInteger(const std::string& text) { throw Error("'" + text + "' is not a valid integer value"); }

void Check(bool condition, const char* what)
{
    if (!condition)
        throw Error(std::string("Assertion failed: ") + what + " (small_conversions.cpp)");
}

}  // namespace

std::int64_t StrToInt64(const std::string& text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Text that ends after the sign or prefix, as in "", "-", "$" or "0x", is no number.
    if (i >= text.size())
        NotAnInteger(text);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = util::HexDigitValue(text[i]);
        if (digit < 0 || digit >= base)
            NotAnInteger(text);
        const auto d = static_cast<unsigned>(digit);
        // Tests before multiplying whether value * base + d would pass UINT64_MAX; a wrapped
        // result could no longer be recognised afterwards.
        if (value > (UINT64_MAX - d) / static_cast<unsigned>(base))
            NotAnInteger(text);
        value = value * static_cast<unsigned>(base) + d;
    }
    // A negative number may be one larger in magnitude, so -9223372036854775808 passes and
    // 9223372036854775808 does not. Hexadecimal text has the same limit: "$FFFFFFFFFFFFFFFF"
    // throws instead of meaning -1.
    if (value > static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1u : 0u))
        NotAnInteger(text);
    // The negation is done unsigned, because the magnitude 2^63 does not fit a positive int64_t.
    return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
}

int CompareInt64(std::int64_t x, std::int64_t y) { return x < y ? -1 : (x > y ? 1 : 0); }

std::int64_t VersionToInt64(const std::string& version)
{
    const char separator = version.find('.') != std::string::npos ? '.' : ',';
    std::vector<std::string> parts;
    if (!version.empty()) {
        std::size_t start = 0;
        for (;;) {
            const auto p = version.find(separator, start);
            parts.push_back(version.substr(start, p == std::string::npos ? std::string::npos : p - start));
            if (p == std::string::npos)
                break;
            start = p + 1;
        }
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint64_t part = i < parts.size() ? static_cast<std::uint64_t>(StrToInt64(parts[i])) : 0;
        // Each part keeps its low 16 bits, so 65537 counts as 1 and cannot spill into its
        // neighbour.
        value |= (part & 0xFFFF) << (48 - 16 * i);
    }
    return static_cast<std::int64_t>(value);
}

int CompareVersions(const std::string& a, const std::string& b)
{
    return CompareInt64(VersionToInt64(a), VersionToInt64(b));
}

int ProportionalPosition(int index, int count, int total)
{
    if (count == 0)
        return total;
    // The index counts from 0. With count 8 and total 100, index 2 gives 37.5 and rounds to 38,
    // while index 0 gives 12.5 and rounds to 12.
    const double exact = static_cast<double>(index + 1) / count * total;
    return std::min(static_cast<int>(std::nearbyint(exact)), total);
}

int BoolArrayToMask(const std::vector<bool>& flags)
{
    Check(flags.size() <= 31, "more than 31 flags");
    unsigned mask = 0;
    // Bit 0 stays unused: {true, false, true} gives 2 + 8 = 10. The 31st flag lands in bit 31, so
    // no more would fit.
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i])
            mask |= 1u << (i + 1);
    return static_cast<int>(mask);
}

void MaskToBoolArray(int mask, int count, std::vector<bool>& flags)
{
    Check(count <= 31, "more than 31 flags");
    flags.assign(static_cast<std::size_t>(std::max(count, 0)), false);
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = (static_cast<unsigned>(mask) >> (i + 1)) & 1u;
}

// high is the index of the last byte, so high + 1 bytes are copied and -1 means none. memmove
// allows the two ranges to overlap.
void CopyBytes(const void* source, int high, void* dest)
{
    if (high >= 0)
        std::memmove(dest, source, static_cast<std::size_t>(high) + 1);
}

void FillBytes(void* buffer, int high, unsigned char value)
{
    if (high >= 0)
        std::memset(buffer, value, static_cast<std::size_t>(high) + 1);
}

int IndexOfByte(bool value, const std::vector<bool>& flags)
{
    const auto it = std::find(flags.begin(), flags.end(), value);
    return it == flags.end() ? -1 : static_cast<int>(it - flags.begin());
}

void ResetBoolArr(std::vector<bool>& flags, int count)
{
    flags.assign(static_cast<std::size_t>(std::max(count, 0)), false);
}

void CopyStringArray(const std::vector<std::string>& source, std::vector<std::string>& dest)
{
    // dest only grows; elements beyond the source's length keep their old values.
    if (dest.size() < source.size())
        dest.resize(source.size());
    std::copy(source.begin(), source.end(), dest.begin());
}

std::string FirstNonEmpty(const std::string& text1, const std::string& text2) { return text1.empty() ? text2 : text1; }

// An absent text gets length + 1, past every real position, so the minimum ignores it: "c" and "x"
// in "abc" give min(3, 4) = 3.
int PosOfFirstOf(const std::string& text1, const std::string& text2, const std::string& text)
{
    auto pos = [&](const std::string& what) {
        const auto p = what.empty() ? std::string::npos : text.find(what);
        return p == std::string::npos ? static_cast<int>(text.size()) + 1 : static_cast<int>(p) + 1;
    };
    return std::min(pos(text1), pos(text2));
}

// One pass finds the closest element on either side, so the list need not be sorted. An element
// equal to the value becomes both lower and upper and wins with distance 0.
int NearestValueInList(int value, const std::vector<int>& values, bool preferUpper)
{
    bool hasLower = false;
    bool hasUpper = false;
    int lower = 0;
    int upper = 0;
    for (int v : values) {
        if (v <= value && (!hasLower || v > lower)) {
            lower = v;
            hasLower = true;
        }
        if (v >= value && (!hasUpper || v < upper)) {
            upper = v;
            hasUpper = true;
        }
    }
    if (hasLower && hasUpper) {
        // The distance between two ints can exceed an int, hence long long. For 5 in {2, 8} both
        // distances are 3, giving 2, or 8 with preferUpper.
        const long long dl = static_cast<long long>(value) - lower;
        const long long du = static_cast<long long>(upper) - value;
        return du < dl || (du == dl && preferUpper) ? upper : lower;
    }
    if (hasLower)
        return lower;
    return hasUpper ? upper : 0;
}

std::vector<int> StringsToIntArray(const std::vector<std::string>& strings)
{
    std::vector<int> out;
    out.reserve(strings.size());
    for (const std::string& s : strings) {
        const std::int64_t v = StrToInt64(s);
        // Without this check the cast would silently change a number that needs more than 32 bits.
        if (v < INT32_MIN || v > INT32_MAX)
            NotAnInteger(s);
        out.push_back(static_cast<int>(v));
    }
    return out;
}

std::string ControlCharsToSpaces(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out.push_back(' ');
            ++i;
        } else if (c == '\r' || c == '\n' || c == '\t') {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

Currency ClampAmount(Currency upper, Currency lower, Currency value)
{
    if (upper != Currency() && value > upper)
        value = upper;
    if (lower != Currency() && value < lower)
        value = lower;
    return value;
}

Currency CurrencyWithSign(bool positive, Currency c)
{
    const Currency magnitude = c < Currency() ? -c : c;
    return positive ? magnitude : -magnitude;
}

std::int64_t MmToPixels(Currency mm) { return static_cast<std::int64_t>(std::nearbyint(mm.ToLongDouble() * 3.78L)); }

void ResetFlArr(util::TFlArr& values, int count)
{
    values.clear();
    values.resize(static_cast<size_t>(std::max(count, 0)));
}

namespace {

std::vector<std::int32_t> PackedParts(const std::string& text, size_t needed)
{
    // Empty text returns these zeros; parts beyond the needed ones are ignored.
    std::vector<std::int32_t> out(needed, 0);
    if (text.empty())
        return out;
    const util::TStringList parts = util::SplitToList(text, '\t');
    if (static_cast<size_t>(parts.Count()) < needed)
        throw util::ListError("List index out of bounds (" + std::to_string(parts.Count()) + ")");
    for (size_t i = 0; i < needed; ++i)
        out[i] = util::PackedToInt(parts[static_cast<int>(i)], 0);
    return out;
}

std::string JoinPacked(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) {
        if (!out.empty())
            out += '\t';
        out += util::IntToPacked(v);
    }
    return out;
}

}  // namespace

std::string PointToPackedText(const QPoint& p) { return JoinPacked({p.x(), p.y()}); }

QPoint PackedTextToPoint(const std::string& text)
{
    const auto v = PackedParts(text, 2);
    return QPoint(v[0], v[1]);
}

std::string RectToPackedText(const QRect& r)
{
    // QRect::right() is x + width - 1, so the exclusive edges are computed here: x 10 and width 5
    // give 15, and PackedTextToRect gets the width back as 15 - 10.
    return JoinPacked({r.left(), r.top(), r.x() + r.width(), r.y() + r.height()});
}

QRect PackedTextToRect(const std::string& text)
{
    const auto v = PackedParts(text, 4);
    return QRect(v[0], v[1], v[2] - v[0], v[3] - v[1]);
}

}  // namespace orv::controls
