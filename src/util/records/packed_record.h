#pragma once

// Packed record strings: the byte format in which every record of the
// program is stored (one value per store key; several fields of one value
// packed into one Windows-1250 string).
//
// Reserved bytes: 0x95 separates the fields of a record, 0x96 the records of
// a list; 0x97..0x9A are the escapes of a nested record (see
// EscapeNestedSeparators); 0x84 marks a negative packed number; TAB separates
// the items of a string or integer list kept in one field.  A separator is
// never written after the last part: n separators delimit n + 1 parts, and
// the empty text holds no part at all.
//
// Packed digits: a string of decimal digits of even length is stored two
// digits to a byte, the pair's value N (00..99) as the byte N + 32, so every
// packed digit lies in 0x20..0x83 and never collides with a separator, an
// escape or the minus marker.
//
//   integer        digits of the absolute value ("0" in front when their
//                  count is odd), packed, 0x84 in front when negative:
//                  0 -> " ", 1234 -> ",B", -5 -> 84 25
//   amount         hundredths (or thousandths, ten-thousandths), cut toward
//                  zero, as a packed Int64
//   date           yyyy mm dd packed: 4 bytes ("48#%" = 2024-03-05)
//   time           hh nn ss packed: 3 bytes, milliseconds dropped
//   date-time      date then time: 7 bytes
//   boolean        " " (true) or empty (false); digit form "1"/"0"
//
// Settled here: the smallest integers have packed forms too (-2147483648 is
// 0x84 and the packed digits of 2147483648, likewise the smallest Int64) and
// read back to themselves; PackedToTime (and the time part of
// PackedToDateTime) reads a missing character as 0, so "" is midnight and a
// one-byte text is that hour.

#include "util/amounts/currency.h"
#include "util/amounts/dynamic_arrays.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::util {

inline constexpr char kFieldSeparator = '\x95';
inline constexpr char kRecordSeparator = '\x96';
inline constexpr char kMinusMarker = '\x84';
inline constexpr char kListSeparator = '\t';

// Digit pairs.  DigitPairsToChars ignores a trailing odd digit and raises
// ConvertError for a pair that is not two digits.  CharsToDigitPairs gives
// each byte's code minus 32 as decimal text, at least two digits.
std::string DigitPairsToChars(std::string_view digits);
std::string CharsToDigitPairs(std::string_view text);

// Integers.  PackedToInt: the empty text gives the default; a text that does
// not decode to a 32-bit number (a byte below 32, a value out of range) gives
// 0.  PackedToInt64: the empty text gives 0; a text that does not decode
// raises ConvertError.
std::string IntToPacked(std::int32_t value);
std::int32_t PackedToInt(std::string_view text, std::int32_t defaultValue);
std::string Int64ToPacked(std::int64_t value);
std::int64_t PackedToInt64(std::string_view text);

// The unit of a packed amount: hundredths, or thousandths (ThreeDecimals),
// or ten-thousandths (FourDecimals, which wins).
struct PackedAmountOptions {
    bool ThreeDecimals = false;
    bool FourDecimals = false;
};
// Amounts in the unit of the options, cut toward zero when written:
// CurrToPacked(rate, {.FourDecimals = true}).  PackedToCurr raises
// ConvertError for a text that does not decode or a value beyond the
// amount's range.
std::string CurrToPacked(Currency value, PackedAmountOptions options = {});
Currency PackedToCurr(std::string_view text, PackedAmountOptions options = {});

// Dates and times.  The readers raise ConvertError for an impossible date or
// time; the empty text gives the default.
std::string DateToPacked(DateTime date);
DateTime PackedToDate(std::string_view text, DateTime defaultValue);
std::string TimeToPacked(DateTime time);
DateTime PackedToTime(std::string_view text);
std::string DateTimeToPacked(DateTime dateTime);
DateTime PackedToDateTime(std::string_view text, DateTime defaultValue);

// Booleans.
std::string BoolToFieldText(bool value);
bool FieldTextToBool(std::string_view text);
std::string BoolToDigitText(bool value);
bool DigitTextToBool(std::string_view text, bool defaultValue);

// Joining and splitting (linear in the length of the text).
std::string JoinStrings(const TStringList& list, char separator);
// The texts part(0) .. part(count - 1) joined with the separator.
template <class Part> std::string JoinEach(size_t count, char separator, Part&& part)
{
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            out += separator;
        out += part(i);
    }
    return out;
}
TStringList SplitToList(std::string_view text, char separator);
// Clears the list and fills it with the parts.
void SplitIntoStrings(TStringList& list, std::string_view text, char separator);
void PadStringsToCount(TStringList& list, int count);
// The 0x95-fields of a record, padded to at least count fields.
void UnpackFieldsToList(TStringList& list, std::string_view text, int count);

// Integer lists.
TIntArr SplitToIntList(std::string_view text, char separator);
void SplitIntoIntList(TIntArr& list, std::string_view text, char separator);
// Sets the integer object of item i to part i; the list must have at least
// as many items as the text has parts (else StringListError).
void SplitIntoObjects(TStringList& strings, std::string_view text, char separator);
std::string IntListToPackedText(const TIntArr& list, char separator);
std::string ObjectsToPackedText(const TStringList& strings, char separator);
std::string IntArrayToPackedText(const TIntArr& array, char separator);
void PackedTextToIntArray(TIntArr& array, std::string_view text, char separator);

// Hexadecimal integer lists: count fields of width hexadecimal digits.
// Reading appends to the list; a reading error empties the list and appends
// the default count times, as does the empty text.  Writing gives the empty
// text when every entry equals the default; an entry that needs more than
// width digits (a negative one takes eight) is written at its full length.
void HexToIntList(TIntArr& list, int count, std::string_view text, std::int32_t defaultValue, int width);
std::string IntListToHex(const TIntArr& list, std::int32_t defaultValue, int width);

// Amount arrays: hundredths joined with 0x95.
std::string CurrArrayToPackedText(const TFlArr& array);
void PackedTextToCurrArray(TFlArr& array, std::string_view text);

// Names stored as indexes into a list of names (0x95-joined names).
void PackedNamesToIndexes(TIntArr& list, std::string_view text, const TStringList& names);
void PackedNamesToIndexesAdding(TIntArr& list, std::string_view text, TStringList& names);
std::string IndexesToPackedNames(const TIntArr& list, const TStringList& names);

// Keys.  StringCrc32: the CRC-32 of zlib and ZIP files (0 for the empty
// text).  ShortHashKey: the CRC as an unsigned packed Int64, padded on the
// left with spaces to 5 bytes.
std::uint32_t StringCrc32(std::string_view text);
std::string ShortHashKey(std::string_view text);

// Nesting.  Escape: 0x97 -> 0x99, 0x98 -> 0x9A, 0x95 -> 0x97, 0x96 -> 0x98;
// unescape: 0x97 -> 0x95, 0x98 -> 0x96, 0x99 -> 0x97, 0x9A -> 0x98.  The
// round trip restores every text without 0x99 and 0x9A, so a record may hold
// a nested record that holds a nested record, and no deeper.
std::string EscapeNestedSeparators(std::string_view text);
std::string UnescapeNestedSeparators(std::string_view text);

}  // namespace orv::util
