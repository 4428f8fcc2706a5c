/*
 * Builds trimming, searching, cutting, joining and number routines over single-byte text, mostly
 * as free functions that take a view and return a new string. The filters run through KeepIf and
 * AllOf with the character classes as predicates, and both whole-word searches share FindWord.
 * Positions are 1-based at the interface and 0-based inside, so most of the arithmetic by 1
 * converts between the two. No state is kept between calls; where a scan continues or letters
 * accumulate, the caller carries it in a reference argument, such as pos or used.
 */
#include "util/text/text_helpers.h"

#include "platform/win1250.h"
#include "util/errors.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <limits>

namespace orv::util {

using namespace orv::literals;

namespace {

using Byte = unsigned char;

// The cast matters where char is signed: codes from 128 up would be negative there and would be
// trimmed as if they were blanks.
bool IsTrimmed(char c) { return static_cast<Byte>(c) <= 32; }
bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || IsLatinLetter(c); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

template <class Pred> std::string KeepIf(std::string_view s, Pred keep)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (keep(c))
            out += c;
    return out;
}

template <class Pred> bool AllOf(std::string_view s, Pred pred) { return std::all_of(s.begin(), s.end(), pred); }

// Position (1-based) of the first whole-word occurrence; see FindWordPos.
template <class IsWordChar>
[[nodiscard]] int FindWord(std::string_view word, std::string_view text, bool caseSensitive, bool checkStart,
                           bool checkEnd, bool resumeAfterEnd, IsWordChar isWordChar)
{
    if (word.empty() || text.empty())
        return 0;
    // These two strings stay outside the if block because word and text become views of them and
    // are read until the function returns.
    std::string foldedWord;
    std::string foldedText;
    // Lower-casing maps one byte to one byte, so a position found in the folded text is also right
    // for the caller's text.
    if (!caseSensitive) {
        foldedWord = AnsiLowerCase(word);
        foldedText = AnsiLowerCase(text);
        word = foldedWord;
        text = foldedText;
    }
    size_t from = 0;
    for (;;) {
        const size_t p = text.find(word, from);
        if (p == std::string_view::npos)
            return 0;
        const size_t end = p + word.size();
        // A start or end of the text counts as a word boundary; the range tests also keep the
        // neighbour lookups inside the text.
        const bool badStart = checkStart && p > 0 && isWordChar(text[p - 1]);
        const bool badEnd = checkEnd && end < text.size() && isWordChar(text[end]);
        if (!badStart && !badEnd)
            return static_cast<int>(p) + 1;
        // Both choices move forward because word is not empty, so the loop ends. They can give
        // different results: for "a a" in "xa a a" the match at 2 is rejected, then resuming one
        // character later finds position 4, while resuming after the end finds nothing.
        from = resumeAfterEnd ? end : p + 1;
    }
}

}  // namespace

std::string Trim(std::string_view s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsTrimmed(s[b]))
        ++b;
    // Stopping at b keeps a text of blanks alone from pushing e below b; it yields an empty
    // string.
    while (e > b && IsTrimmed(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string TrimLeft(std::string_view s)
{
    size_t b = 0;
    while (b < s.size() && IsTrimmed(s[b]))
        ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s)
{
    size_t e = s.size();
    while (e > 0 && IsTrimmed(s[e - 1]))
        --e;
    return std::string(s.substr(0, e));
}

std::string LowerCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

std::string UpperCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return out;
}

// The 1-based after is at the same time the 0-based index of the character following it. For "a"
// in "aba" with after = 1 the search starts at index 1, finds index 2 and returns 3, so passing
// back the last result steps through the occurrences.
int PosAfter(std::string_view sub, std::string_view s, int after)
{
    if (sub.empty() || s.empty() || sub.size() > s.size())
        return 0;
    const long start = std::max<long>(after, 0);  // 0-based first start
    // The subtraction cannot wrap, because a sub longer than s has already returned 0.
    if (start > static_cast<long>(s.size() - sub.size()))
        return 0;
    const size_t p = s.find(sub, static_cast<size_t>(start));
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// Limits where the occurrence starts, not where it ends, so it may reach past before.
int LastPos(std::string_view sub, std::string_view s, int before)
{
    if (sub.empty() || s.empty() || sub.size() > s.size() || before < 0)
        return 0;
    size_t last = s.size() - sub.size();  // 0-based last possible start
    if (before > 0) {
        // Nothing can start before position 1. Without this return, the unsigned subtraction below
        // would wrap for before = 1 and the whole text would be searched.
        if (before < 2)
            return 0;
        // One is taken off for the 0-based index and one for "strictly before": with before = 3
        // the last allowed index is 1.
        last = std::min(last, static_cast<size_t>(before) - 2);
    }
    const size_t p = s.rfind(sub, last);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

bool MatchesAt(std::string_view sub, std::string_view s, int pos)
{
    // Checked before comparing, since string_view::compare throws when the start lies beyond the
    // end of s.
    if (pos < 1 || sub.empty() || static_cast<size_t>(pos) - 1 + sub.size() > s.size())
        return false;
    return s.compare(static_cast<size_t>(pos) - 1, sub.size(), sub) == 0;
}

int CountSubstring(std::string_view sub, std::string_view s)
{
    if (sub.empty())
        return 0;
    int n = 0;
    for (size_t p = s.find(sub); p != std::string_view::npos; p = s.find(sub, p + 1))
        ++n;
    return n;
}

int FindWordPos(std::string_view word, std::string_view text, WordSearchOptions options)
{
    return FindWord(word, text, options.CaseSensitive, options.WholeWord, options.WholeWord, false, IsAsciiAlnum);
}

int FindWordPosNational(std::string_view word, std::string_view text, NationalWordSearchOptions options)
{
    return FindWord(word, text, options.CaseSensitive, true, options.CheckEnd, true,
                    [](char c) { return IsAlnumChar(c, {.AllowNational = true}); });
}

std::string CopyRange(std::string_view s, int from, int to)
{
    const int len = static_cast<int>(s.size());
    if (from < 2)
        from = 1;
    if (to > len)
        to = len;
    // Tested after clipping, so a range wholly past the end comes out empty: for "abc" with 5..9,
    // to becomes 3, which is below from.
    if (s.empty() || to < from || to < 1 || from > len)
        return {};
    return std::string(s.substr(static_cast<size_t>(from) - 1, static_cast<size_t>(to - from + 1)));
}

std::string TrimCharSet(std::string_view s, std::string_view chars)
{
    const size_t b = s.find_first_not_of(chars);
    if (b == std::string_view::npos)
        return {};
    // Needs no check of its own: b has shown that some character outside the set exists, so e is
    // at least b.
    const size_t e = s.find_last_not_of(chars);
    return std::string(s.substr(b, e - b + 1));
}

void TrimCharOnce(std::string& s, char c)
{
    if (!s.empty() && s.front() == c)
        s.erase(0, 1);
    // The second emptiness test is needed because the erase above may have removed the sole
    // character.
    if (!s.empty() && s.back() == c)
        s.pop_back();
}

// The order of chars decides the result. For "'a'" inside double quotes, listing the double quote
// first strips both pairs, while listing the apostrophe first leaves the apostrophes in place.
void TrimCharsOnce(std::string& s, std::string_view chars)
{
    for (char c : chars)
        TrimCharOnce(s, c);
}

std::string TextBeforeSubstring(std::string_view s, std::string_view sub, bool fromLast)
{
    // An empty sub is treated as not found; a plain find would match it at index 0 and return an
    // empty text instead of the whole one.
    const size_t p = sub.empty() ? std::string_view::npos : (fromLast ? s.rfind(sub) : s.find(sub));
    return std::string(p == std::string_view::npos ? s : s.substr(0, p));
}

std::string TextAfterSubstring(std::string_view s, std::string_view sub, bool first)
{
    const size_t p = sub.empty() ? std::string_view::npos : (first ? s.find(sub) : s.rfind(sub));
    return std::string(p == std::string_view::npos ? s : s.substr(p + sub.size()));
}

std::string CutWithEllipsis(std::string_view s, int maxLen)
{
    // The comparison is done in signed numbers, so a negative maxLen is not taken for a huge
    // limit; it falls through to the next branch and gives an empty text.
    if (static_cast<long>(s.size()) <= maxLen)
        return std::string(s);
    if (maxLen < 3)
        return std::string(s.substr(0, static_cast<size_t>(std::max(maxLen, 0))));
    // The dots count towards the limit: "abcdef" cut to 5 becomes "ab...".
    return std::string(s.substr(0, static_cast<size_t>(maxLen) - 3)) + "...";
}

std::string RemoveQuoteChars(std::string_view s)
{
    // Trimming comes after the quotes are gone, so blanks that stood just inside them are removed
    // too.
    return Trim(KeepIf(s, [](char c) { return c != '"' && c != '\'' && c != '\x84' && c != '\x94'; }));
}

std::string CollapseSpaces(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out += c;
    return out;
}

std::string LineBreaksToSpaces(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Skips the CR of a pair so that its LF alone produces the space; "a\r\nb" becomes "a b"
        // with one space.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
            ++i;
        out += s[i] == '\r' || s[i] == '\n' ? ' ' : s[i];
    }
    return out;
}

std::string ReplaceReservedChars(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        // The cast makes the labels match where char is signed. The first of them is kBullet, so a
        // text already passed through LinesToBullets has its bullets turned into asterisks here.
        switch (static_cast<unsigned char>(c)) {
        case 0x95: c = '*'; break;
        case 0x96:
        case 0x97: c = '-'; break;
        case 0x98:
        case 0x99:
        case 0x9A: c = '?'; break;
        default: break;
        }
    }
    return out;
}

std::string PadLeft(std::string_view s, char fill, int width, std::string_view lineSep)
{
    // The count comes from the length of the whole text, separators included, not from single
    // lines. For "ab\ncd" with width 7 and "\n" as lineSep it is 7 - 5 = 2, and two fills go
    // before "cd".
    const long n = static_cast<long>(width) - static_cast<long>(s.size());
    if (n <= 0)
        return std::string(s);
    const std::string pad(static_cast<size_t>(n), fill);
    if (lineSep.empty())
        return pad + std::string(s);
    std::string out;
    size_t from = 0;
    for (size_t p = s.find(lineSep); p != std::string_view::npos; p = s.find(lineSep, from)) {
        out.append(s.substr(from, p + lineSep.size() - from));
        out += pad;
        from = p + lineSep.size();
    }
    out.append(s.substr(from));
    return out;
}

std::string PadRight(std::string_view s, char fill, int width)
{
    std::string out(s);
    // Comparing first keeps the unsigned subtraction from wrapping when the text is already wide
    // enough.
    if (static_cast<long>(out.size()) < width)
        out.append(static_cast<size_t>(width) - out.size(), fill);
    return out;
}

std::string RepeatChar(char c, int count)
{
    return count <= 0 ? std::string() : std::string(static_cast<size_t>(count), c);
}

std::string IncludeTrailingChar(std::string_view s, char c)
{
    std::string out(s);
    if (!out.empty() && out.back() != c)
        out += c;
    return out;
}

std::string IncludeTrailingDelimiter(std::string_view s, char delim)
{
    if ((delim == '/' || delim == '\\') && !s.empty() && (s.back() == '/' || s.back() == '\\'))
        return std::string(s);
    return IncludeTrailingChar(s, delim);
}

std::string JoinWithChar(const std::vector<std::string>& items, char sep)
{
    std::string out;
    for (const std::string& item : items) {
        out += item;
        out += sep;
    }
    // Removes the separator left after the last item. Empty items still get theirs, so "a" and ""
    // joined with a comma give "a,".
    if (!out.empty())
        out.pop_back();
    return out;
}

std::string JoinWithDash(const std::vector<std::string>& parts)
{
    std::string out;
    // Trimming the whole result at each step drops the dash that an empty part or the empty start
    // would leave: "a", "", "b" goes through "a", then "a" again, then "a - b". It also strips a
    // part's own dash at the outer ends, so a first part "-5" becomes "5".
    for (const std::string& part : parts)
        out = TrimCharSet(out + " - " + Trim(part), " -");
    return out;
}

std::string JoinNonEmptyParts(const std::vector<std::string>& parts, std::string_view sep)
{
    std::string out;
    bool first = true;
    for (const std::string& part : parts) {
        const std::string t = Trim(part);
        if (t.empty())
            continue;
        if (!first)
            out.append(sep);
        out += t;
        first = false;
    }
    return out;
}

std::string ReplaceAll(std::string_view s, std::string_view oldText, std::string_view newText)
{
    // An empty oldText would match without moving from forward, and the loop below would not end.
    if (oldText.empty())
        return std::string(s);
    std::string out;
    out.reserve(s.size());
    size_t from = 0;
    // The search runs over s and not over out, so newText may contain oldText without being
    // replaced again.
    for (size_t p = s.find(oldText); p != std::string_view::npos; p = s.find(oldText, from)) {
        out.append(s.substr(from, p - from));
        out.append(newText);
        from = p + oldText.size();
    }
    out.append(s.substr(from));
    return out;
}

std::string EnsureFullStop(std::string_view s)
{
    std::string out(s);
    if (!out.empty() && std::string_view(".!? ").find(out.back()) == std::string_view::npos)
        out += '.';
    return out;
}

std::string CapitalizeWords(std::string_view s)
{
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i)
        if (i == 0 || out[i - 1] == ' ')
            out[i] = AnsiUpperChar(out[i]);
    return out;
}

// Passing the same used for a group of captions gives them different letters. With used = "o",
// "Open" becomes "O&pen" and used becomes "op". When no letter is free the caption comes back
// without a mark and used stays unchanged.
std::string AssignAccelerator(std::string_view caption, std::string& used)
{
    std::string out = KeepIf(caption, [](char c) { return c != '&'; });
    const std::string usedLower = AnsiLowerCase(used);
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (c != ' ' && IsLatinLetter(c) && usedLower.find(AnsiLowerChar(c)) == std::string::npos) {
            out.insert(i, 1, '&');
            used += c;
            break;
        }
    }
    return out;
}

void SplitToArray(std::string_view s, std::span<std::string> arr, char delim)
{
    if (s.empty())
        return;
    // The elements are cleared before s is read, so s must not be a view of one of them.
    for (std::string& item : arr)
        item.clear();
    size_t index = 0;
    for (char c : s) {
        // The index keeps counting past the end of arr, which is how surplus pieces get dropped;
        // "a;b;;c" into three elements gives "a", "b" and "".
        if (c == delim)
            ++index;
        else if (index < arr.size())
            arr[index] += c;
    }
}

bool SameTextTrimmed(std::string_view a, std::string_view b) { return AnsiSameText(Trim(a), Trim(b)); }

bool SameTextAlnum(std::string_view a, std::string_view b)
{
    // Punctuation and blanks are dropped before comparing, so "A-1" equals "a 1", and two texts
    // without a kept character are equal as well.
    return AnsiSameText(KeepAlnumChars(a, true), KeepAlnumChars(b, true));
}

bool IsNationalChar(char c)
{
    const Byte b = static_cast<Byte>(c);
    // kBullet (149) and the dashes 150 and 151 fall inside this range, so filters that allow
    // national letters keep them.
    return b >= 138 && b <= 254 && b != 160;
}

bool IsAlnumChar(char c, AlnumCharOptions options)
{
    return IsAsciiAlnum(c) || (options.AllowNational && IsNationalChar(c)) ||
           (options.AllowWhitespace && (c == '\t' || c == '\n' || c == '\r'));
}

bool IsLatinLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsDigitChar(char c, bool allowPunct)
{
    return IsAsciiDigit(c) ||
           (allowPunct && (c == ' ' || c == ',' || c == '-' || c == '.' || c == '\x96' || c == '\x97'));
}

bool IsAllAlnum(std::string_view s, bool allowNational)
{
    return AllOf(s, [allowNational](char c) { return IsAlnumChar(c, {.AllowNational = allowNational}); });
}

bool IsAllLetters(std::string_view s) { return !s.empty() && AllOf(s, IsLatinLetter); }

bool IsAllDigits(std::string_view s, bool allowPunct)
{
    // With allowPunct a text of spaces or dashes alone passes too, so true does not promise that a
    // digit is present.
    return !s.empty() && AllOf(s, [allowPunct](char c) { return IsDigitChar(c, allowPunct); });
}

std::string KeepAlnumChars(std::string_view s, bool allowNational)
{
    return KeepIf(s, [allowNational](char c) { return IsAlnumChar(c, {.AllowNational = allowNational}); });
}

std::string KeepAsciiAlnum(std::string_view s) { return KeepIf(s, IsAsciiAlnum); }

std::string KeepDigits(std::string_view s, bool allowPunct)
{
    return KeepIf(s, [allowPunct](char c) { return IsDigitChar(c, allowPunct); });
}

std::string RemovePolishDiacritics(std::string_view s)
{
    // The two strings are parallel, 18 characters each: a letter's index in from picks its
    // replacement in to. Any change must keep them equal in length and order, one byte to a
    // letter.
    static const std::string from = "ęóąśłżźćńĘÓĄŚŁŻŹĆŃ"_w;
    static const std::string to = "eoaslzzcneoaslzzcn";
    std::string out(s);
    for (char& c : out) {
        const size_t i = from.find(c);
        if (i != std::string::npos)
            c = to[i];
    }
    return out;
}

std::string LinesToBullets(std::string_view s, bool leadingBullet)
{
    // One separator is chosen for the whole text, so when a CR LF occurs, a lone LF elsewhere
    // stays as it is.
    const std::string_view sep = s.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    std::string text(s);
    // Adding a line break rather than a bullet lets a text that already starts with a break get
    // one leading bullet, not two.
    if (leadingBullet && !text.starts_with(sep))
        text.insert(0, sep);
    return ReplaceAll(text, sep, std::string(1, kBullet));
}

std::string BulletsToLines(std::string_view s)
{
    std::string out(s);
    std::replace(out.begin(), out.end(), kBullet, '\n');
    return out;
}

// To go on to the next run, the caller adds the run's length to pos, as SplitDigitGroups does. It
// must first check for -1, since any pos below 1 starts again from the beginning. In "FV/009" from
// 1, the result is "009" and pos becomes 4.
std::string ExtractDigitRun(std::string_view s, int& pos)
{
    size_t i = pos < 1 ? 0 : static_cast<size_t>(pos) - 1;
    while (i < s.size() && !IsAsciiDigit(s[i]))
        ++i;
    if (i >= s.size()) {
        pos = -1;
        return {};
    }
    size_t e = i;
    while (e < s.size() && IsAsciiDigit(s[e]))
        ++e;
    pos = static_cast<int>(i) + 1;
    return std::string(s.substr(i, e - i));
}

void SplitDigitGroups(std::string_view s, std::string& a, std::string& b, std::string& c)
{
    std::string runs[3];
    int pos = 1;
    for (std::string& run : runs) {
        run = ExtractDigitRun(s, pos);
        if (pos < 0)
            break;
        pos += static_cast<int>(run.size());
    }
    a = runs[0];
    // A run that was found is never empty, so an empty third entry means fewer than three runs:
    // "12-34" gives a = "12", b = "" and c = "34".
    if (runs[2].empty()) {
        b.clear();
        c = runs[1];
    } else {
        b = runs[1];
        c = runs[2];
    }
}

std::string IncrementNumberInText(std::string_view s)
{
    int pos = 1;
    const std::string run = ExtractDigitRun(s, pos);
    if (pos < 0)
        return std::string(s);
    std::uint64_t value = 0;
    constexpr std::uint64_t kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    for (char d : run) {
        const std::uint64_t digit = static_cast<std::uint64_t>(d - '0');
        // Tests for overflow before multiplying. With a limit of 127, a value of 12 may take the
        // digit 7, as (127 - 7) / 10 is 12, but not 8, as (127 - 8) / 10 is 11.
        if (value > (kMax - digit) / 10)
            throw ConvertError("Liczba zbyt duża: "_w + run);
        value = value * 10 + digit;
    }
    // The largest value itself passes the loop, but adding 1 to it would leave the signed 64-bit
    // range.
    if (value == kMax)
        throw ConvertError("Liczba zbyt duża: "_w + run);
    std::string next = std::to_string(value + 1);
    // Restores the leading zeros lost in the conversion: "009" gives "10" and then "010". A run of
    // nines grows instead, "999" to "1000".
    if (next.size() < run.size())
        next.insert(0, run.size() - next.size(), '0');
    std::string out(s);
    out.replace(static_cast<size_t>(pos) - 1, run.size(), next);
    return out;
}

bool TryHexToInt(std::string_view s, std::int32_t& value)
{
    if (s.empty())
        return false;
    std::uint32_t v = 0;
    int significant = 0;
    for (char c : s) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return false;
        // Counts digits from the first non-zero one on. The shift below silently drops high bits,
        // so this count is what reveals a value that is too long: "100000000" leaves v at 0 but
        // counts 9.
        if (significant > 0 || digit != 0)
            ++significant;
        v = v << 4 | static_cast<std::uint32_t>(digit);
    }
    if (significant > 8)
        return false;
    // Written on success alone; after false the caller's value is unchanged.
    value = static_cast<std::int32_t>(v);
    return true;
}

std::string BoolToDigit(bool b) { return b ? "1" : "0"; }
std::string BoolToText(bool b) { return b ? "true" : "false"; }
bool TextToBool(std::string_view s) { return s == "1" || LowerCase(s) == "true"; }
std::string ByteToText(std::uint8_t b) { return std::to_string(b); }

std::string ShiftCharCodes(std::string_view s, int delta)
{
    std::string out(s);
    // The sum is computed as an int and the cast back to a byte wraps it: 250 + 10 gives 4, and
    // shifting by -10 restores 250.
    for (char& c : out)
        c = static_cast<char>(static_cast<Byte>(static_cast<Byte>(c) + delta));
    return out;
}

void SwapCharPairs(std::string& s)
{
    // Written as i + 1 < size because size - 1 would wrap on an empty text. A second call undoes
    // the first.
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        std::swap(s[i], s[i + 1]);
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace orv::util
