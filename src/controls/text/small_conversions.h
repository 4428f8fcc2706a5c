#pragma once

// Small value routines: versions, 64-bit comparison, positions, flag masks,
// byte and array helpers and a few text and list picks.

#include "util/amounts/currency.h"
#include "util/amounts/dynamic_arrays.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orv::controls {

// -1, 0 or 1.
int CompareInt64(std::int64_t x, std::int64_t y);
// Up to four numbers separated by "." (by "," when there is no "."), each as
// 16 bits: major << 48 | minor << 32 | release << 16 | build.  A part that is
// no number throws orv::Error.
std::int64_t VersionToInt64(const std::string& version);
// 1 when A is newer than B, -1 when older, 0 when equal.
int CompareVersions(const std::string& a, const std::string& b);

// Value limited first by Upper, then by Lower; a zero bound means no bound,
// so with Lower > Upper the lower bound wins.
Currency ClampAmount(Currency upper, Currency lower, Currency value);
// |C|, negated unless positive.
Currency CurrencyWithSign(bool positive, Currency c);
// Round(mm * 3.78): 3.78 screen pixels per millimetre (halves to even).
std::int64_t MmToPixels(Currency mm);

// A point or rectangle as packed integers separated by tabs (X, Y and
// Left, Top, Right, Bottom; Right and Bottom exclusive) and back.  The empty
// text gives zeros; each part reads with default 0; a text with too few parts
// raises util::ListError.
std::string PointToPackedText(const QPoint& p);
QPoint PackedTextToPoint(const std::string& text);
std::string RectToPackedText(const QRect& r);
QRect PackedTextToRect(const std::string& text);

// Total when Count is 0, else min(Round((Index + 1) / Count * Total), Total)
// (halves to the even neighbour).
int ProportionalPosition(int index, int count, int total);

// Element i of the flags is bit i + 1 of the mask; at most 31 flags.
int BoolArrayToMask(const std::vector<bool>& flags);
void MaskToBoolArray(int mask, int count, std::vector<bool>& flags);

void CopyBytes(const void* source, int high, void* dest);
void FillBytes(void* buffer, int high, unsigned char value);
int IndexOfByte(bool value, const std::vector<bool>& flags);
void ResetBoolArr(std::vector<bool>& flags, int count);
void ResetFlArr(util::TFlArr& values, int count);
void CopyStringArray(const std::vector<std::string>& source, std::vector<std::string>& dest);

std::string FirstNonEmpty(const std::string& text1, const std::string& text2);
// The smaller 1-based position of text1 or text2 in text (one that does not
// occur is ignored), or the text's length + 1 when neither occurs.  An empty
// text1 or text2 never occurs.
int PosOfFirstOf(const std::string& text1, const std::string& text2, const std::string& text);
// The element nearest to the value; on a tie the lower one unless
// preferUpper; 0 for an empty list.
int NearestValueInList(int value, const std::vector<int>& values, bool preferUpper);
// Each text as an integer; a text that is no number throws orv::Error.
std::vector<int> StringsToIntArray(const std::vector<std::string>& strings);
// CR LF, CR, LF and TAB each become one space.
std::string ControlCharsToSpaces(const std::string& text);

// The handler's result for the value, or the value when no handler is set.
template <typename T> T CallEventOrDefault(const T& value, const std::function<T(const T&)>& handler)
{
    return handler ? handler(value) : value;
}

// The integer of a text as the platform's conversion reads it (decimal, or
// hexadecimal after "$" or "0x"; surrounding spaces not allowed); throws
// orv::Error "'...' is not a valid integer value".
std::int64_t StrToInt64(const std::string& text);

}  // namespace orv::controls
