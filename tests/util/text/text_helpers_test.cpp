/*
 * Exercises the small string helpers on literal inputs, with the edge cases that callers depend
 * on: empty text, positions out of range, overlapping matches, national letters and overflow.
 * Positions are 1-based, and a search returns 0 when nothing is found, except that ExtractDigitRun
 * reports -1. Texts marked _w are Windows-1250, one byte per letter, so a position counts bytes
 * and letters alike. Several helpers change their argument in place, which is why the tests
 * reassign a variable between calls.
 */
#include "util/text/text_helpers.h"

#include "platform/win1250.h"
#include "util/errors.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace orv::literals;
using namespace orv::util;

namespace {

TEST(TextHelpers, Searching)
{
    // Overlapping occurrences count: "aa" stands in "aaa" at 1 and at 2. ReplaceAll, in contrast,
    // does not overlap and turns "aaa" into "ba".
    EXPECT_EQ(CountSubstring("aa", "aaa"), 2);
    EXPECT_EQ(CountSubstring("", "aaa"), 0);
    struct Pos {
        int got, want;
    };
    // Both searches exclude the given position. PosAfter from 3 finds the match at 4, but from 4
    // finds none; LastPos limited by 4 skips that match and returns 1. A limit of 0 lets LastPos
    // search the whole text.
    for (const auto& [got, want] : std::vector<Pos>{
             {PosAfter("ab", "abcab", 0), 1},
             {PosAfter("ab", "abcab", 1), 4},
             {PosAfter("ab", "abcab", 3), 4},
             {PosAfter("ab", "abcab", 4), 0},
             {PosAfter("", "abc", 0), 0},
             {PosAfter("a", "", 0), 0},
             {LastPos("ab", "abcab", 0), 4},
             {LastPos("ab", "abcab", 4), 1},
             {LastPos("ab", "abcab", 5), 4},
             {LastPos("ab", "abcab", 1), 0},
             {LastPos("", "abc", 0), 0},
             {LastPos("x", "abc", 0), 0},
         })
        EXPECT_EQ(got, want);
    EXPECT_TRUE(MatchesAt("cd", "abcde", 3));
    EXPECT_FALSE(MatchesAt("cd", "abcde", 0));
    EXPECT_FALSE(MatchesAt("de", "abcde", 5));
    EXPECT_FALSE(MatchesAt("", "abcde", 1));
}

TEST(TextHelpers, WholeWordSearch)
{
    // FindWordPos and FindWordPosNational differ in what they take for a letter: the first accepts
    // "al." after Ż, the second rejects "al" in "Żal" and goes on to position 5.
    EXPECT_EQ(FindWordPos("ul", "ulica Długa 5"_w, {.WholeWord = true}), 0);
    EXPECT_EQ(FindWordPos("ul", "ul. Długa"_w, {.WholeWord = true}), 1);
    EXPECT_EQ(FindWordPos("al.", "Żal. X"_w, {.WholeWord = true}), 2);  // Ż is no word character here
    EXPECT_EQ(FindWordPos("UL", "ulica ul"_w, {.WholeWord = true}), 7);
    EXPECT_EQ(FindWordPos("UL", "ulica ul"_w, {.WholeWord = true, .CaseSensitive = true}), 0);
    EXPECT_EQ(FindWordPos("ul", "ulica", {.CaseSensitive = true}), 1);
    EXPECT_EQ(FindWordPos("łódź"_w, "w ŁÓDŹ"_w, {.WholeWord = true}), 3);
    EXPECT_EQ(FindWordPosNational("al", "Żal al"_w, {.CheckEnd = true}), 5);
    EXPECT_EQ(FindWordPosNational("al", "xal"_w), 0);
    EXPECT_EQ(FindWordPosNational("al", "alx"_w), 1);  // end not checked
    EXPECT_EQ(FindWordPosNational("al", "alx al"_w, {.CheckEnd = true}), 5);
    EXPECT_EQ(FindWordPosNational("aa", "aaa aa", {.CheckEnd = true}), 5);  // resumes after the rejected occurrence
}

TEST(TextHelpers, CuttingAndTrimming)
{
    // Both bounds are inclusive and are clamped to the text: -3 to 2 gives "ab", 5 to 99 gives
    // "ef". Reversed bounds give an empty text.
    EXPECT_EQ(CopyRange("abcdef", 2, 4), "bcd");
    EXPECT_EQ(CopyRange("abcdef", -3, 2), "ab");
    EXPECT_EQ(CopyRange("abcdef", 5, 99), "ef");
    EXPECT_EQ(CopyRange("abcdef", 4, 3), "");
    EXPECT_EQ(CopyRange("abcdef", 7, 9), "");
    EXPECT_EQ(TrimCharSet("--a-b--", "-"), "a-b");
    EXPECT_EQ(TrimCharSet("----", "-"), "");
    std::string s = "Firma, ";
    // At most one character goes from each end, so the space is removed and the comma behind it
    // stays. In a text of one character, both ends are the same character, which must be removed
    // only once.
    TrimCharsOnce(s, ",;. ");
    EXPECT_EQ(s, "Firma,");
    s = "\"";
    TrimCharOnce(s, '"');
    EXPECT_EQ(s, "");
    // In both functions true selects the longer part: after the first separator, or before the
    // last one. A separator that does not occur leaves the whole text.
    EXPECT_EQ(TextAfterSubstring("a b c", " ", false), "c");
    EXPECT_EQ(TextAfterSubstring("a b c", " ", true), "b c");
    EXPECT_EQ(TextBeforeSubstring("a b c", " ", false), "a");
    EXPECT_EQ(TextBeforeSubstring("a b c", " ", true), "a b");
    EXPECT_EQ(TextBeforeSubstring("abc", "x", false), "abc");
    EXPECT_EQ(TextAfterSubstring("abc", "x", true), "abc");
    // The limit includes the dots: 5 leaves two letters and "...". A limit of 2 has no room for
    // them, so the text is simply cut.
    EXPECT_EQ(CutWithEllipsis("abcdefgh", 5), "ab...");
    EXPECT_EQ(CutWithEllipsis("abcde", 5), "abcde");
    EXPECT_EQ(CutWithEllipsis("abcdefgh", 2), "ab");
    EXPECT_EQ(RemoveQuoteChars(" \"Firma\" „Kos” 'x' "_w), "Firma Kos x"_w);
    EXPECT_EQ(CollapseSpaces("a   b  c "), "a b c ");
    EXPECT_EQ(LineBreaksToSpaces("a\r\nb\rc\nd"), "a b c d");
    // Separators and escapes of packed records; the bytes around them stay.
    EXPECT_EQ(ReplaceReservedChars("\x94\x95\x96\x97\x98\x99\x9A\x9B"), "\x94*--???\x9B");
    EXPECT_EQ(Trim("\t a b \r\n"), "a b");
    EXPECT_EQ(Trim("\xA0"), "\xA0");  // the no-break space is above 32
}

TEST(TextHelpers, FillingAndJoining)
{
    EXPECT_EQ(PadLeft("7", '0', 3), "007");
    EXPECT_EQ(PadLeft("1234", '0', 3), "1234");
    // With a separator given, the fill goes after each separator and not before the first line,
    // and the missing width is counted from the length of the whole text.
    EXPECT_EQ(PadLeft("ab\ncd\nef", ' ', 10, "\n"), "ab\n  cd\n  ef");  // 10 - 8 = 2
    EXPECT_EQ(PadRight("ab", '.', 4), "ab..");
    EXPECT_EQ(RepeatChar('x', 3), "xxx");
    EXPECT_EQ(RepeatChar('x', -1), "");
    EXPECT_EQ(IncludeTrailingChar("a", ';'), "a;");
    EXPECT_EQ(IncludeTrailingChar("a;", ';'), "a;");
    EXPECT_EQ(IncludeTrailingChar("", ';'), "");
    EXPECT_EQ(IncludeTrailingDelimiter("dir/", '\\'), "dir/");
    EXPECT_EQ(IncludeTrailingDelimiter("dir", '\\'), "dir\\");
    // An empty path stays empty; adding the delimiter would turn it into the root directory.
    EXPECT_EQ(IncludeTrailingDelimiter("", '/'), "");
    // JoinWithChar keeps empty parts, while JoinWithDash and JoinNonEmptyParts skip them.
    // JoinWithDash also strips dashes and spaces from the parts, so "a-" and "b" do not give a
    // double dash.
    EXPECT_EQ(JoinWithChar({"a", ""}, ','), "a,");
    EXPECT_EQ(JoinWithChar({}, ','), "");
    EXPECT_EQ(JoinWithDash({"", "b", ""}), "b");
    EXPECT_EQ(JoinWithDash({"a-", "b"}), "a - b");
    EXPECT_EQ(JoinWithDash({"-a", " b ", "c"}), "a - b - c");
    EXPECT_EQ(JoinNonEmptyParts({" a ", "", "  ", "b"}, ", "), "a, b");
    EXPECT_EQ(ReplaceAll("aXbXXc", "X", "--"), "a--b----c");
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(EnsureFullStop("Koniec"), "Koniec.");
    EXPECT_EQ(EnsureFullStop("Koniec?"), "Koniec?");
    EXPECT_EQ(EnsureFullStop(""), "");
    EXPECT_EQ(CapitalizeWords("łódź  nad wisłą"_w), "Łódź  Nad Wisłą"_w);
}

TEST(TextHelpers, Accelerators)
{
    std::string used = "p";
    // The old mark is dropped first. P is taken, as the comparison ignores case, so the mark moves
    // to l, and l is added to the used letters.
    EXPECT_EQ(AssignAccelerator("&Plik", used), "P&lik");
    EXPECT_EQ(used, "pl");
    used = "";
    EXPECT_EQ(AssignAccelerator(" 1 Łódź"_w, used), " 1 Łó&dź"_w);  // Ł and ó are no ASCII letters
    EXPECT_EQ(used, "d");
    used = "abc";
    // With no free letter left, the text loses its mark and the list of used letters stays
    // unchanged.
    EXPECT_EQ(AssignAccelerator("&CAB", used), "CAB");
    EXPECT_EQ(used, "abc");
}

TEST(TextHelpers, SplitToArray)
{
    std::array<std::string, 2> arr = {"x", "y"};
    // Surplus parts are dropped, and missing ones clear the remaining elements, as "z" does below.
    // An empty text, however, leaves the array untouched.
    SplitToArray("a;b;c", arr, ';');
    EXPECT_EQ(arr[0], "a");
    EXPECT_EQ(arr[1], "b");
    SplitToArray("", arr, ';');
    EXPECT_EQ(arr[0], "a");
    SplitToArray("z", arr, ';');
    EXPECT_EQ(arr[1], "");
}

TEST(TextHelpers, ClassesAndFilters)
{
    // The empty text counts as alphanumeric, but neither as digits nor as letters.
    EXPECT_TRUE(IsAllAlnum("", false));
    EXPECT_FALSE(IsAllDigits("", false));
    EXPECT_FALSE(IsAllLetters(""));
    EXPECT_TRUE(IsAllAlnum("Łódź1"_w, true));
    EXPECT_FALSE(IsAllAlnum("Łódź1"_w, false));
    EXPECT_TRUE(IsAlnumChar('\x8A', {.AllowNational = true}));   // Š
    EXPECT_TRUE(IsAlnumChar('\xFE', {.AllowNational = true}));   // ţ
    EXPECT_FALSE(IsAlnumChar('\xA0', {.AllowNational = true}));  // no-break space
    EXPECT_FALSE(IsAlnumChar('\xFF', {.AllowNational = true}));
    EXPECT_FALSE(IsAlnumChar('\x89', {.AllowNational = true}));
    EXPECT_TRUE(IsAlnumChar('\r', {.AllowWhitespace = true}));
    EXPECT_TRUE(IsAllDigits("12-34 5,6.7\x96", true));
    EXPECT_FALSE(IsAllDigits("12-34", false));
    EXPECT_EQ(KeepDigits("tel. 12-34", false), "1234");
    // Allowed separators are kept wherever they stand, so the dot and the space after "tel"
    // remain.
    EXPECT_EQ(KeepDigits("tel. 12-34", true), ". 12-34");
    EXPECT_EQ(KeepAsciiAlnum("Ala-ma_kota ż"_w), "Alamakota");
    EXPECT_TRUE(SameTextTrimmed("  Łódź "_w, "ŁÓDŹ"_w));
    EXPECT_TRUE(SameTextAlnum("NIP: 123-45"_w, "nip12345"_w));
}

TEST(TextHelpers, DiacriticsAndLineBreaks)
{
    EXPECT_EQ(RemovePolishDiacritics("Zażółć GĘŚLĄ Jaźń ü"_w), "Zazolc GesLa Jazn ü"_w);
    // If the text holds a CRLF, only CRLFs become bullets and a lone LF stays; without one, each
    // LF does. The literals are split after \x95 because a following a or b would be read as
    // another hexadecimal digit.
    EXPECT_EQ(LinesToBullets("a\r\nb\nc", false), "a\x95"
                                                  "b\nc");
    EXPECT_EQ(LinesToBullets("a\nb", false), "a\x95"
                                             "b");
    EXPECT_EQ(LinesToBullets("a\nb", true), "\x95"
                                            "a\x95"
                                            "b");
    // The bullet made from the leading line break already opens the text, so the flag adds no
    // second one.
    EXPECT_EQ(LinesToBullets("\na", true), "\x95"
                                           "a");
    EXPECT_EQ(BulletsToLines("\x95"
                             "a\x95"),
              "\na\n");
}

TEST(TextHelpers, DigitRuns)
{
    // The position is both input and output: the search starts there, and it is moved to the first
    // digit of the run found, or to -1 if there is none.
    int pos = 1;
    EXPECT_EQ(ExtractDigitRun("FV 12/2024", pos), "12");
    EXPECT_EQ(pos, 4);
    pos = 6;
    EXPECT_EQ(ExtractDigitRun("FV 12/2024", pos), "2024");
    EXPECT_EQ(pos, 7);
    pos = 1;
    EXPECT_EQ(ExtractDigitRun("abc", pos), "");
    EXPECT_EQ(pos, -1);

    std::string a, b, c;
    // Two groups fill the first and the last variable, leaving the middle one empty; a single
    // group goes to the first, and a fourth is dropped.
    SplitDigitGroups("03/2024", a, b, c);
    EXPECT_EQ(a + "|" + b + "|" + c, "03||2024");
    SplitDigitGroups("1/2/3/4", a, b, c);
    EXPECT_EQ(a + "|" + b + "|" + c, "1|2|3");
    SplitDigitGroups("nr 5", a, b, c);
    EXPECT_EQ(a + "|" + b + "|" + c, "5||");

    // The first run of digits is raised and keeps its width through leading zeros, growing only
    // when it must: "009" gives "010", "99" gives "100".
    EXPECT_EQ(IncrementNumberInText("FV/009"), "FV/010");
    EXPECT_EQ(IncrementNumberInText("A99"), "A100");
    EXPECT_EQ(IncrementNumberInText("9"), "10");
    EXPECT_EQ(IncrementNumberInText("abc"), "abc");
    EXPECT_EQ(IncrementNumberInText("1/2"), "2/2");
    EXPECT_EQ(IncrementNumberInText("00000000000000000000041x"), "00000000000000000000042x");
    // The number has to fit a signed 64-bit integer both before and after the increment. The
    // second text is the largest such value, so adding one fails too. Leading zeros do not count,
    // as the long number above shows.
    EXPECT_THROW(IncrementNumberInText("99999999999999999999"), ConvertError);
    EXPECT_THROW(IncrementNumberInText("9223372036854775807"), ConvertError);
}

TEST(TextHelpers, HexadecimalFields)
{
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"7fFfFfFf", true, 0x7FFFFFFF},
        {"FFFFFFFF", true, -1},
        // Wider fields: the extra digits are leading zeros.
        {"000000010", true, 16},
        {"0000000000FFFFFFFF", true, -1},
        {"0000000000", true, 0},
        // The value itself must fit 8 digits.
        {"100000000", false, 0},
        {"0123456789", false, 0},
        {"", false, 0},
        {"12G4", false, 0},
        {" 12", false, 0},
        {"-1", false, 0},
    };
    for (const Case& c : cases) {
        // The preset value proves that a failed conversion leaves the output variable alone.
        std::int32_t value = 12345;
        EXPECT_EQ(TryHexToInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 12345) << c.text;
    }
}

TEST(TextHelpers, FlagsAndTransforms)
{
    EXPECT_EQ(BoolToDigit(true), "1");
    EXPECT_EQ(BoolToText(false), "false");
    EXPECT_TRUE(TextToBool("TRUE"));
    EXPECT_TRUE(TextToBool("1"));
    EXPECT_FALSE(TextToBool("yes"));
    EXPECT_EQ(ByteToText(255), "255");
    // Codes wrap around at 256: 255 plus 5 becomes 4, and minus 5 brings it back to 255. That
    // makes a shift reversible.
    EXPECT_EQ(ShiftCharCodes(ShiftCharCodes("ab\xFF", 5), -5), "ab\xFF");
    // Built with an explicit length, because a literal "\0" would end at its first byte and
    // compare as an empty text.
    EXPECT_EQ(ShiftCharCodes("\xFF", 1), std::string(1, '\0'));
    std::string s = "abcde";
    // Neighbours swap in twos; the last character of an odd length has no partner and stays.
    SwapCharPairs(s);
    EXPECT_EQ(s, "badce");
    s = "a";
    SwapCharPairs(s);
    EXPECT_EQ(s, "a");
}

}  // namespace
