#pragma once

// Amounts and numbers: rounding to a number of decimals, display texts with
// the "n/d" mark of missing data, the lenient parsers of typed amounts,
// conversions to and from hundredths, comparisons and limits, the small
// amount arrays of the document editor, and the VAT-rate text parser.
//
// Formatting and parsing read the process-wide format settings
// (format_settings.h): decimal comma, no-break space (0xA0) between
// thousands.  Texts are Windows-1250 bytes.

#include "util/amounts/currency.h"
#include "util/amounts/dynamic_arrays.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::util {

// ---- Rounding --------------------------------------------------------------

// x rounded half away from zero to n decimals (n below 1 means none, n
// above 9 counts as 9).
// The decision is taken on one guard decimal computed in extended precision,
// so most inputs without an exact binary form (2.345, 2.675) round as
// written; a few whose binary value lies further below the half do not
// (1.005 gives 1.00).
// Any arithmetic error (a value too large, not a number) gives 0.
Currency RoundToDecimals(int n, double x);
// RoundToDecimals((decimals & 127) + 2, x): 0 means two decimals, 1 three,
// 2 four.
Currency RoundToDecimals2(std::uint8_t decimals, double x);
// amount × percent / 100 rounded to hundredths, half away from zero; the
// product is taken whole, so large amounts do not overflow.
Currency PercentOfToHundredths(Currency amount, Currency percent);

// ---- Display and plain text --------------------------------------------------

// How FormatAmount writes an amount; the default is two decimals.
struct FormatAmountOptions {
    // No decimals when the rounded value is whole.
    bool WholeIfInteger = false;
    // The empty text for 0.
    bool BlankZero = false;
    // One trailing "0" cut.
    bool TrimZero = false;
    // Decimals beyond two: 0 two, 1 three, 2 four.
    std::uint8_t Decimals = 0;
};
// The display text of an amount: the empty text for 0 with BlankZero; "n/d"
// for the no-data amount; otherwise the value rounded to Decimals + 2
// places, without decimals when WholeIfInteger and the rounded value is
// whole, one trailing "0" cut with TrimZero, "." between thousands except in
// a number of exactly four whole digits ("1234,50", "12.345,00"):
// FormatAmount(value, {.WholeIfInteger = true, .TrimZero = true}).
std::string FormatAmount(Currency value, FormatAmountOptions options = {});

// One amount formatted by a format text in which "%n" (thousands separated)
// and "%f" (not separated) stand for the amount, with an optional precision
// ("%.3n"; two decimals when none is given) and "%%" for a percent sign.
// The last kept decimal is rounded half away from zero.  A minus sign is
// written only when a non-zero digit is.  Raises ConvertError for any other
// specifier.
std::string FormatNumberSpec(std::string_view format, Currency value);
// FormatNumberSpec with every thousands separator of the settings removed
// and every decimal separator turned into ".": "%n" of 1234.5 is "1234.50".
std::string FormatCurrPlain(std::string_view format, Currency value);
// A typed amount made machine-readable: StrToCurrDefault(text, 0) as
// FormatCurrPlain with "%.3n" (threeDecimals) or "%n".
std::string NormalizeAmountText(std::string_view text, bool threeDecimals);
std::string FormatInt(std::int64_t value);
// The amount as digit words of transfer forms: the first three letters of
// each whole digit's Polish name followed by "*", then the hundredths and
// "/100": 123.45 is "jed*dwa*trz*45/100".  Raises ConvertError for an
// amount that rounds below zero.
std::string AmountToDigitWords(Currency value);

// ---- Parsing -------------------------------------------------------------------

// The platform's reading of a floating-point number: blanks around it, an
// optional sign, digits with at most one decimal separator (at least one
// digit), an optional exponent ("E" or "e", optional sign, digits).  Read
// with the given decimal separator, whatever the settings hold.  False for
// anything else and for a value beyond extended precision.
[[nodiscard]] bool TryTextToFloat(std::string_view text, char decimalSeparator, long double& value);
// A decimal integer with an optional sign and leading blanks, within the
// 32-bit range.
[[nodiscard]] bool TryStrToInt(std::string_view text, std::int32_t& value);

// The trimmed text without its dots, read with the settings' decimal
// separator, to the nearest ten-thousandth; 0 for a blank text.  Raises
// ConvertError for a text that is not a number or beyond an amount's range.
Currency ParseAmountDots(std::string_view text);
// defaultValue for the empty text, else ParseAmountDots.
Currency StrToCurrDefault(std::string_view text, Currency defaultValue);
// Like ParseAmountDots, but removes every space and no-break space instead
// of the dots.
Currency ParseAmountSpaces(std::string_view text);
// The lenient reading of a typed number: a blank text or "-" is 0; else the
// trimmed text, then the text without spaces and no-break spaces, then that
// text with the other decimal separator ("," and "." swapped).  Never
// raises; false when no attempt reads.
[[nodiscard]] bool TryParseNumber(std::string_view text, double& value);
// TryParseNumber to the nearest ten-thousandth; false also for a number
// beyond an amount's range.
[[nodiscard]] bool TryParseCurrency(std::string_view text, Currency& value);
// The VAT rate of a label as a fraction: "zw"/"zw." (any case, blanks
// around) is 0; a text ending in "%" with digits is all its digits as one
// number divided by 100 ("23%" 0.23, "5,5%" 0.55) when that number fits
// 32 bits.  Anything else is 0, or with raiseIfNotPercent raises
// ConvertError "Not a percent: " + text.
Currency ParseVatRatePercent(std::string_view text, bool raiseIfNotPercent);

// ---- Conversions -----------------------------------------------------------------

// The amount in hundredths (thousandths with threeDecimals), rounded to the
// nearest, ties to even: 12.345 gives 1234, 12.355 gives 1236.
std::int64_t CurrToMinorUnits(Currency value, bool threeDecimals);
Currency MinorUnitsToCurr(std::int32_t value, bool threeDecimals);
std::int64_t CurrToRawInt64(Currency value);
Currency IntToCurr(std::int32_t value);
double IntToDouble(std::int32_t value);
// x cut toward zero; raises ConvertError when it does not fit.
std::int64_t TruncToInt64(double x);

// ---- Comparison and limits (-1, 0, 1 as a is smaller, equal, greater) -------

int CompareInt(std::int32_t a, std::int32_t b);
int CompareCurr(Currency a, Currency b);
int CompareFloat(double a, double b);
std::int32_t IntMax(std::int32_t a, std::int32_t b);
std::int32_t IntMin(std::int32_t a, std::int32_t b);
Currency CurrMax(Currency a, Currency b);
Currency CurrMin(Currency a, Currency b);
// value limited first to at most max, then to at least min (min wins).
std::int32_t ClampInt(std::int32_t value, std::int32_t min, std::int32_t max);
// max(a, 1) * max(b, 1), but 0 when both are 0.  Raises ConvertError when
// the product leaves an amount's range.
Currency MultiplyFactors(Currency a, Currency b);

// ---- Arrays of amounts and integers ----------------------------------------------

int IndexOfCurr(const TFlArr& array, Currency value);  // -1 when none
int IndexOfInt(const TIntArr& array, std::int32_t value);
int AddCurr(TFlArr& array, Currency value);  // the new element's index
// Raises ListError for an index outside the array.
void DeleteCurrAt(TFlArr& array, int index);
// replace: target becomes a copy of source; else source is appended.
void AppendCurrArray(const TFlArr& source, TFlArr& target, bool replace);
void CopyIntArray(const TIntArr& source, TIntArr& target);
bool SameIntLists(const TIntArr& a, const TIntArr& b);
bool IsCurrArrayZero(const TFlArr& array);  // true for an empty array
Currency SumCurrArray(const TFlArr& array);
// The index of the element nearest to value in an ordered array: an equal
// element's (the first); otherwise, ascending (fromEnd false), the first
// element greater than value (or the last one) or the one before it when
// that is strictly nearer; descending (fromEnd true), the last element
// greater than value (or the first one) or the one after it when that is
// strictly nearer.  An empty array gives -1 (ascending) or 0.
int NearestCurrIndex(const TFlArr& array, bool fromEnd, Currency value);
// Sorts the strings together with the parallel amounts: by amount
// ascending, equal amounts by text (the locale's case-sensitive order).  The
// strings' object slots are overwritten.  Raises ListError when the array
// is shorter than the list.
void SortWithCurrArray(TStringList& strings, TFlArr& array);

}  // namespace orv::util
