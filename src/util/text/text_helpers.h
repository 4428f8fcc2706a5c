#pragma once

// General text routines over Windows-1250 text (one byte a character).
// Positions are counted from 1, as the stored formats and their callers
// count them; 0 (or -1 where stated) means "none".
//
// Character classes: the national letters are every code from 138 to 254
// except 160 (the no-break space), taken whole, so the signs and quotation
// marks in that range count too.  Trim removes every code up to 32 from both
// ends.  Locale case and comparison come from locale_compare.h (AnsiUpperChar,
// AnsiLowerCase, AnsiSameText ...); ASCII case maps only a..z and A..Z.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {

inline constexpr char kBullet = '\x95';

// Trimming and ASCII case.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string LowerCase(std::string_view s);
std::string UpperCase(std::string_view s);

// Searching.  PosAfter: the first occurrence starting at after + 1 or later.
// LastPos: the last occurrence starting before `before` (0: anywhere).
// MatchesAt: sub occurs exactly at pos.  CountSubstring counts overlapping
// occurrences ("aa" twice in "aaa").  Empty texts find nothing.
int PosAfter(std::string_view sub, std::string_view s, int after);
int LastPos(std::string_view sub, std::string_view s, int before);
bool MatchesAt(std::string_view sub, std::string_view s, int pos);
int CountSubstring(std::string_view sub, std::string_view s);
struct WordSearchOptions {
    bool WholeWord = false;
    bool CaseSensitive = false;
};
// The first position of word in text, 0 when none; without CaseSensitive
// both compare in locale lower case.  With WholeWord the characters right
// before and after the occurrence must not be ASCII letters or digits
// (national letters count as separators); a rejected occurrence resumes the
// search one character later.
[[nodiscard]] int FindWordPos(std::string_view word, std::string_view text, WordSearchOptions options = {});
struct NationalWordSearchOptions {
    bool CaseSensitive = false;
    bool CheckEnd = false;
};
// The same whole-word search where national letters are word characters
// too; the character after the occurrence is tested only with CheckEnd; a
// rejected occurrence resumes the search after its end.
[[nodiscard]] int FindWordPosNational(std::string_view word, std::string_view text,
                                      NationalWordSearchOptions options = {});

// Cutting, trimming and cleaning.
// Characters from..to inclusive; from below 2 counts as 1, to is clipped.
std::string CopyRange(std::string_view s, int from, int to);
std::string TrimCharSet(std::string_view s, std::string_view chars);
// Removes c once from the start, then, if s is not empty, once from the end.
void TrimCharOnce(std::string& s, char c);
// TrimCharOnce for each character of chars, in order.
void TrimCharsOnce(std::string& s, std::string_view chars);
// The text before the first (fromLast: the last) occurrence of sub; the whole
// text when sub does not occur.
std::string TextBeforeSubstring(std::string_view s, std::string_view sub, bool fromLast);
// The text after the first (first set) or the last occurrence of sub; the
// whole text when sub does not occur.
std::string TextAfterSubstring(std::string_view s, std::string_view sub, bool first);
// s itself when it fits maxLen; else its first maxLen characters ending in
// "...".  A limit below 3 cuts the text to the limit without dots.
std::string CutWithEllipsis(std::string_view s, int maxLen);
// s without " ' „ ”, trimmed.
std::string RemoveQuoteChars(std::string_view s);
// Every run of spaces becomes one space.
std::string CollapseSpaces(std::string_view s);
// Every CR LF, lone CR and lone LF becomes one space.
std::string LineBreaksToSpaces(std::string_view s);
// The bytes 0x95, 0x96, 0x97, 0x98, 0x99 and 0x9A replaced by "*", "-", "-",
// "?", "?" and "?": the separators and escapes of packed records never
// reach a record from a text the user typed.
std::string ReplaceReservedChars(std::string_view text);

// Filling, joining and building.
// Without lineSep: fill before s up to width.  With lineSep: the first line
// stays, and width - length(s) fills are inserted after every lineSep.
std::string PadLeft(std::string_view s, char fill, int width, std::string_view lineSep = {});
std::string PadRight(std::string_view s, char fill, int width);
std::string RepeatChar(char c, int count);
// c appended to a non-empty s that does not end with it.
std::string IncludeTrailingChar(std::string_view s, char c);
// Like IncludeTrailingChar; for "/" or "\" either slash at the end counts.
std::string IncludeTrailingDelimiter(std::string_view s, char delim);
// Every item followed by sep, then the last character removed.
std::string JoinWithChar(const std::vector<std::string>& items, char sep);
// The trimmed parts joined with " - ", spaces and "-" trimmed from both ends
// after every step (empty parts leave no dash).
std::string JoinWithDash(const std::vector<std::string>& parts);
// The trimmed non-empty parts joined with sep.
std::string JoinNonEmptyParts(const std::vector<std::string>& parts, std::string_view sep);
// Every occurrence of oldText replaced, case-sensitive.
std::string ReplaceAll(std::string_view s, std::string_view oldText, std::string_view newText);
// "." appended to a non-empty s not ending in ".", "!", "?" or a space.
std::string EnsureFullStop(std::string_view s);
// The first character of every space-separated word in locale upper case.
std::string CapitalizeWords(std::string_view s);
// The caption without "&", with "&" put before its first ASCII letter that
// `used` does not hold (in locale lower case); that letter is appended to
// `used`.
std::string AssignAccelerator(std::string_view caption, std::string& used);
// A non-empty s is split at delim into the elements of arr (cleared first);
// pieces beyond the last element are dropped.  An empty s leaves arr as is.
void SplitToArray(std::string_view s, std::span<std::string> arr, char delim);

// Comparing under the locale, ignoring case.
bool SameTextTrimmed(std::string_view a, std::string_view b);
bool SameTextAlnum(std::string_view a, std::string_view b);

// Character classes and filters.
bool IsNationalChar(char c);
struct AlnumCharOptions {
    // Polish and other national letters count.
    bool AllowNational = false;
    // Tab, line feed and carriage return count.
    bool AllowWhitespace = false;
};
// An ASCII letter or digit, or one of the characters the options allow.
bool IsAlnumChar(char c, AlnumCharOptions options = {});
bool IsLatinLetter(char c);
// "0".."9", or with allowPunct also space , - . and the dashes 150, 151.
bool IsDigitChar(char c, bool allowPunct);
// The value of a hexadecimal digit (either case), -1 for any other character.
int HexDigitValue(char c);
bool IsAllAlnum(std::string_view s, bool allowNational);  // true for ""
bool IsAllLetters(std::string_view s);                    // false for ""
bool IsAllDigits(std::string_view s, bool allowPunct);    // false for ""
std::string KeepAlnumChars(std::string_view s, bool allowNational);
std::string KeepAsciiAlnum(std::string_view s);
std::string KeepDigits(std::string_view s, bool allowPunct);

// Diacritics and line breaks.
// ę ó ą ś ł ż ź ć ń and their capitals become e o a s l z z c n.
std::string RemovePolishDiacritics(std::string_view s);
// Every line break (CR LF when s has one, else LF) becomes a bullet; with
// leadingBullet the result starts with one.
std::string LinesToBullets(std::string_view s, bool leadingBullet);
std::string BulletsToLines(std::string_view s);

// Digit runs.
// The first run of digits from position pos; pos becomes the run's
// position, -1 when there is none.
std::string ExtractDigitRun(std::string_view s, int& pos);
// The first three runs of digits; with only two, the second goes to c.
void SplitDigitGroups(std::string_view s, std::string& a, std::string& b, std::string& c);
// The first run of digits plus 1, at least as wide as before ("FV/009" ->
// "FV/010").  Raises ConvertError when the run does not fit a 64-bit integer
// or its successor does not.
std::string IncrementNumberInText(std::string_view s);

// A text of hexadecimal digits (either case) as a 32-bit pattern
// ("FFFFFFFF" is -1); leading zeros beyond the eighth digit are allowed
// ("000000010" is 16).  False for an empty text, any other character or a
// value that needs more than 8 digits.
[[nodiscard]] bool TryHexToInt(std::string_view s, std::int32_t& value);

// Flags and small values.
std::string BoolToDigit(bool b);
std::string BoolToText(bool b);
// "1" or "true" in any ASCII case.
bool TextToBool(std::string_view s);
std::string ByteToText(std::uint8_t b);

// Adds delta to every character code, modulo 256.
std::string ShiftCharCodes(std::string_view s, int delta);
// Exchanges characters 1 and 2, 3 and 4 ...; an odd last character stays.
void SwapCharPairs(std::string& s);

}  // namespace orv::util
