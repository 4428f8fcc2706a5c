#include "util/records/packed_record.h"

#include "platform/win1250.h"
#include "util/errors.h"
#include "util/text/text_helpers.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace orv::util {

using namespace orv::literals;

namespace {

using Byte = unsigned char;

constexpr std::uint64_t kInt32Max = 2147483647u;
constexpr std::uint64_t kInt64Max = 9223372036854775807u;

[[noreturn]] void NotANumber(std::string_view text)
{
    throw ConvertError("Nieprawidłowa liczba spakowana: \""_w + std::string(text) + "\"");
}

// The packed digits of a magnitude, appended to out.
void AppendPackedDigits(std::string& out, std::uint64_t magnitude)
{
    // Pairs from the lowest up, then reversed.
    std::array<char, 10> pairs{};
    size_t n = 0;
    do {
        pairs[n++] = static_cast<char>(magnitude % 100 + 32);
        magnitude /= 100;
    } while (magnitude != 0);
    while (n > 0)
        out += pairs[--n];
}

std::string PackSigned(std::int64_t value)
{
    std::string out;
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) {
        out += kMinusMarker;
        magnitude = 0 - magnitude;
    }
    AppendPackedDigits(out, magnitude);
    return out;
}

// Reads the packed digits of a magnitude: each byte is its code minus 32 in
// decimal (two digits, three for the bytes from 132 up).  False for the
// empty text, a byte below 32 or a magnitude above limit.
bool UnpackMagnitude(std::string_view digits, std::uint64_t limit, std::uint64_t& magnitude)
{
    if (digits.empty())
        return false;
    magnitude = 0;
    for (char c : digits) {
        const Byte code = static_cast<Byte>(c);
        if (code < 32)
            return false;
        const std::uint64_t v = code - 32u;
        const std::uint64_t scale = v < 100 ? 100 : 1000;
        if (magnitude > (limit - v) / scale)
            return false;
        magnitude = magnitude * scale + v;
    }
    return true;
}

// A signed packed number within [-(limit + 1), limit]; false when it does not
// decode.
bool UnpackSigned(std::string_view text, std::uint64_t limit, std::int64_t& value)
{
    const bool negative = !text.empty() && text.front() == kMinusMarker;
    if (negative)
        text.remove_prefix(1);
    std::uint64_t magnitude = 0;
    if (!UnpackMagnitude(text, negative ? limit + 1 : limit, magnitude))
        return false;
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// Characters from a 0-based position, clipped to the text.
std::string_view Part(std::string_view text, size_t pos, size_t count)
{
    return pos >= text.size() ? std::string_view() : text.substr(pos, count);
}

std::string TwoDigits(int v)
{
    std::string s(2, '0');
    s[0] = static_cast<char>('0' + v / 10 % 10);
    s[1] = static_cast<char>('0' + v % 10);
    return s;
}

template <class Each> void ForEachPart(std::string_view text, char separator, Each&& each)
{
    if (text.empty())
        return;
    const char* p = text.data();
    const char* const end = p + text.size();
    for (;;) {
        const void* hit = std::memchr(p, separator, static_cast<size_t>(end - p));
        if (hit == nullptr) {
            each(std::string_view(p, static_cast<size_t>(end - p)));
            return;
        }
        const char* sep = static_cast<const char*>(hit);
        each(std::string_view(p, static_cast<size_t>(sep - p)));
        p = sep + 1;
    }
}

int CountParts(std::string_view text, char separator)
{
    return text.empty() ? 0 : static_cast<int>(std::count(text.begin(), text.end(), separator)) + 1;
}

std::int64_t CurrencyScale(PackedAmountOptions options)
{
    return options.FourDecimals ? 1 : (options.ThreeDecimals ? 10 : 100);
}

struct EscapeTables {
    std::array<Byte, 256> escape{};
    std::array<Byte, 256> unescape{};
    EscapeTables()
    {
        for (int b = 0; b < 256; ++b)
            escape[b] = unescape[b] = static_cast<Byte>(b);
        escape[0x97] = 0x99;
        escape[0x98] = 0x9A;
        escape[0x95] = 0x97;
        escape[0x96] = 0x98;
        unescape[0x97] = 0x95;
        unescape[0x98] = 0x96;
        unescape[0x99] = 0x97;
        unescape[0x9A] = 0x98;
    }
};

std::string MapBytes(std::string_view text, const std::array<Byte, 256>& map)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(map[static_cast<Byte>(c)]);
    return out;
}

const EscapeTables& Escapes()
{
    static const EscapeTables t;
    return t;
}

}  // namespace

std::string DigitPairsToChars(std::string_view digits)
{
    std::string out;
    out.reserve(digits.size() / 2);
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        const char hi = digits[i];
        const char lo = digits[i + 1];
        if (hi < '0' || hi > '9' || lo < '0' || lo > '9')
            throw ConvertError("Nieprawidłowa para cyfr: \""_w + std::string(digits.substr(i, 2)) + "\"");
        out += static_cast<char>((hi - '0') * 10 + (lo - '0') + 32);
    }
    return out;
}

std::string CharsToDigitPairs(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        const int v = static_cast<Byte>(c) - 32;
        if (v >= 0 && v < 10)
            out += '0';
        out += std::to_string(v);
    }
    return out;
}

std::string IntToPacked(std::int32_t value) { return PackSigned(value); }

std::int32_t PackedToInt(std::string_view text, std::int32_t defaultValue)
{
    if (text.empty())
        return defaultValue;
    std::int64_t value = 0;
    return UnpackSigned(text, kInt32Max, value) ? static_cast<std::int32_t>(value) : 0;
}

std::string Int64ToPacked(std::int64_t value) { return PackSigned(value); }

std::int64_t PackedToInt64(std::string_view text)
{
    if (text.empty())
        return 0;
    std::int64_t value = 0;
    if (!UnpackSigned(text, kInt64Max, value))
        NotANumber(text);
    return value;
}

std::string CurrToPacked(Currency value, PackedAmountOptions options)
{
    // Integer division cuts toward zero, exactly as cutting the scaled amount.
    return Int64ToPacked(value.Raw() / CurrencyScale(options));
}

Currency PackedToCurr(std::string_view text, PackedAmountOptions options)
{
    const std::int64_t stored = PackedToInt64(text);
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(stored, CurrencyScale(options), &raw))
        NotANumber(text);
    return Currency::FromRaw(raw);
}

std::string DateToPacked(DateTime date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    // A year below 1000 (read from a damaged record) is written with four
    // digits too, so that it reads back.
    if (year >= 1 && year <= 9999) {
        const char packed[] = {static_cast<char>(year / 100 + 32), static_cast<char>(year % 100 + 32),
                               static_cast<char>(month + 32), static_cast<char>(day + 32)};
        return std::string(packed, 4);
    }
    return DigitPairsToChars(std::to_string(year) + TwoDigits(month) + TwoDigits(day));
}

DateTime PackedToDate(std::string_view text, DateTime defaultValue)
{
    if (text.empty())
        return defaultValue;
    return EncodeDate(PackedToInt(Part(text, 0, 2), 0), PackedToInt(Part(text, 2, 1), 0),
                      PackedToInt(Part(text, 3, 1), 0));
}

std::string TimeToPacked(DateTime time)
{
    int hour = 0, minute = 0, second = 0, ms = 0;
    DecodeTime(time, hour, minute, second, ms);
    const char packed[] = {static_cast<char>(hour + 32), static_cast<char>(minute + 32),
                           static_cast<char>(second + 32)};
    return std::string(packed, 3);
}

DateTime PackedToTime(std::string_view text)
{
    return EncodeTime(PackedToInt(Part(text, 0, 1), 0), PackedToInt(Part(text, 1, 1), 0),
                      PackedToInt(Part(text, 2, 1), 0), 0);
}

std::string DateTimeToPacked(DateTime dateTime) { return DateToPacked(dateTime) + TimeToPacked(dateTime); }

DateTime PackedToDateTime(std::string_view text, DateTime defaultValue)
{
    if (text.empty())
        return defaultValue;
    // Before 1899-12-30 the time counts forward from midnight as well.
    return CombineDateTime(PackedToDate(text.substr(0, 4), defaultValue), PackedToTime(Part(text, 4, 3)));
}

std::string BoolToFieldText(bool value) { return value ? " " : ""; }
bool FieldTextToBool(std::string_view text) { return !text.empty(); }
std::string BoolToDigitText(bool value) { return value ? "1" : "0"; }

bool DigitTextToBool(std::string_view text, bool defaultValue)
{
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    return defaultValue;
}

std::string JoinStrings(const TStringList& list, char separator)
{
    if (list.Empty())
        return {};
    size_t size = static_cast<size_t>(list.Count()) - 1;
    for (const TStringItem& item : list)
        size += item.Str.size();
    std::string out;
    out.reserve(size);
    bool first = true;
    for (const TStringItem& item : list) {
        if (!first)
            out += separator;
        first = false;
        out += item.Str;
    }
    return out;
}

TStringList SplitToList(std::string_view text, char separator)
{
    TStringList list;
    SplitIntoStrings(list, text, separator);
    return list;
}

void SplitIntoStrings(TStringList& list, std::string_view text, char separator)
{
    list.BeginUpdate();
    list.Clear();
    ForEachPart(text, separator, [&list](std::string_view part) { list.Add(std::string(part)); });
    list.EndUpdate();
}

void PadStringsToCount(TStringList& list, int count)
{
    list.SetCapacity(count);
    while (list.Count() < count)
        list.Add(std::string());
}

void UnpackFieldsToList(TStringList& list, std::string_view text, int count)
{
    SplitIntoStrings(list, text, kFieldSeparator);
    PadStringsToCount(list, count);
}

TIntArr SplitToIntList(std::string_view text, char separator)
{
    TIntArr list;
    SplitIntoIntList(list, text, separator);
    return list;
}

void SplitIntoIntList(TIntArr& list, std::string_view text, char separator)
{
    list.clear();
    list.reserve(static_cast<size_t>(CountParts(text, separator)));
    ForEachPart(text, separator, [&list](std::string_view part) { list.push_back(PackedToInt(part, 0)); });
}

void SplitIntoObjects(TStringList& strings, std::string_view text, char separator)
{
    int i = 0;
    ForEachPart(text, separator, [&](std::string_view part) { strings.SetIntObjects(i++, PackedToInt(part, 0)); });
}

std::string IntListToPackedText(const TIntArr& list, char separator)
{
    return JoinEach(list.size(), separator, [&list](size_t i) { return IntToPacked(list[i]); });
}

std::string ObjectsToPackedText(const TStringList& strings, char separator)
{
    return JoinEach(static_cast<size_t>(strings.Count()), separator, [&strings](size_t i) {
        return IntToPacked(static_cast<std::int32_t>(strings.IntObjects(static_cast<int>(i))));
    });
}

std::string IntArrayToPackedText(const TIntArr& array, char separator) { return IntListToPackedText(array, separator); }

void PackedTextToIntArray(TIntArr& array, std::string_view text, char separator)
{
    SplitIntoIntList(array, text, separator);
}

void HexToIntList(TIntArr& list, int count, std::string_view text, std::int32_t defaultValue, int width)
{
    if (count <= 0)
        return;
    if (!text.empty()) {
        bool ok = width > 0;
        for (int i = 0; ok && i < count; ++i) {
            const std::string_view field =
                Part(text, static_cast<size_t>(i) * static_cast<size_t>(width), static_cast<size_t>(width));
            std::int32_t v = 0;
            ok = TryHexToInt(field, v);
            if (ok)
                list.push_back(v);
        }
        if (ok)
            return;
        list.clear();
    }
    list.insert(list.end(), static_cast<size_t>(count), defaultValue);
}

std::string IntListToHex(const TIntArr& list, std::int32_t defaultValue, int width)
{
    if (std::all_of(list.begin(), list.end(), [defaultValue](std::int32_t v) { return v == defaultValue; }))
        return {};
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::int32_t v : list) {
        std::uint32_t u = static_cast<std::uint32_t>(v);
        std::string digits;
        do {
            digits += kHex[u & 15];
            u >>= 4;
        } while (u != 0);
        if (static_cast<int>(digits.size()) < width)
            digits.append(static_cast<size_t>(width) - digits.size(), '0');
        out.append(digits.rbegin(), digits.rend());
    }
    return out;
}

std::string CurrArrayToPackedText(const TFlArr& array)
{
    return JoinEach(array.size(), kFieldSeparator, [&array](size_t i) { return CurrToPacked(array[i]); });
}

void PackedTextToCurrArray(TFlArr& array, std::string_view text)
{
    array.clear();
    array.reserve(static_cast<size_t>(CountParts(text, kFieldSeparator)));
    ForEachPart(text, kFieldSeparator, [&array](std::string_view part) { array.push_back(PackedToCurr(part)); });
}

void PackedNamesToIndexes(TIntArr& list, std::string_view text, const TStringList& names)
{
    list.clear();
    ForEachPart(text, kFieldSeparator, [&](std::string_view part) { list.push_back(names.IndexOf(part)); });
}

void PackedNamesToIndexesAdding(TIntArr& list, std::string_view text, TStringList& names)
{
    list.clear();
    ForEachPart(text, kFieldSeparator, [&](std::string_view part) {
        const int index = names.IndexOf(part);
        list.push_back(index >= 0 ? index : names.Add(std::string(part)));
    });
}

std::string IndexesToPackedNames(const TIntArr& list, const TStringList& names)
{
    return JoinEach(list.size(), kFieldSeparator, [&](size_t i) {
        const int index = list[i];
        return index >= 0 && index < names.Count() ? names.Strings(index) : std::string();
    });
}

std::uint32_t StringCrc32(std::string_view text)
{
    return static_cast<std::uint32_t>(crc32_z(0L, reinterpret_cast<const Bytef*>(text.data()), text.size()));
}

std::string ShortHashKey(std::string_view text)
{
    std::string key = Int64ToPacked(StringCrc32(text));
    if (key.size() < 5)
        key.insert(0, 5 - key.size(), ' ');
    return key;
}

std::string EscapeNestedSeparators(std::string_view text) { return MapBytes(text, Escapes().escape); }

std::string UnescapeNestedSeparators(std::string_view text) { return MapBytes(text, Escapes().unescape); }

}  // namespace orv::util
