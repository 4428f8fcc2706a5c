/*
 * Pins down how texts in Windows-1250 are ordered and when they count as equal. Hand-written lists
 * fix the expected order for both comparisons, and ExpectStrictOrder checks each list pair by
 * pair. A last test feeds random texts to the same functions and checks the general laws instead:
 * antisymmetry, transitivity, and equality that agrees with AnsiLowerCase or with the bytes.
 */
#include "util/text/locale_compare.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace orv::literals;
using orv::util::AnsiCompareStr;
using orv::util::AnsiCompareText;
using orv::util::AnsiLowerCase;
using orv::util::AnsiSameText;
using orv::util::AnsiUpperCase;

namespace {

// Reduces a result to -1, 0 or 1, so the tests rely on its sign and not on its size.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Every earlier text sorts strictly before every later one.
void ExpectStrictOrder(const std::vector<std::string>& texts, bool caseSensitive)
{
    // Tests the full square and not just neighbours, so both argument orders and each text against
    // itself (which must give 0) are covered. A list must therefore hold no two texts that compare
    // equal.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = 0; j < texts.size(); ++j) {
            const int r = caseSensitive ? AnsiCompareStr(texts[i], texts[j]) : AnsiCompareText(texts[i], texts[j]);
            EXPECT_EQ(Sign(r), i < j ? -1 : (i > j ? 1 : 0))
                << orv::platform::Win1250ToUtf8(texts[i]) << " vs " << orv::platform::Win1250ToUtf8(texts[j]);
        }
}

TEST(LocaleCompare, CaseOfPolishLetters)
{
    // The signs × and ÷ lie 32 apart in Windows-1250, like many letter pairs, yet must not be
    // turned into each other.
    EXPECT_EQ(AnsiLowerCase("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"_w), "zażółć gęślą jaźń"_w);
    EXPECT_EQ(AnsiUpperCase("zażółć gęślą jaźń"_w), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"_w);
    EXPECT_EQ(AnsiUpperCase("šťžľ ß µ ×÷"_w), "ŠŤŽĽ ß µ ×÷"_w);
}

TEST(LocaleCompare, PolishAlphabetAndSymbolsOrder)
{
    // A foreign accent is only a tie-breaker, while a Polish letter stands on its own: "ľ" comes
    // before "lz", but "ł" comes after it. Digits go character by character, so "10" precedes "9".
    ExpectStrictOrder({""_w,  "-"_w,  " "_w,  "!"_w, "."_w, "@"_w, "_"_w, "~"_w, "„"_w, "€"_w, "+"_w, "="_w,  "§"_w,
                       "0"_w, "1"_w,  "10"_w, "9"_w, "a"_w, "á"_w, "ä"_w, "ą"_w, "b"_w, "c"_w, "č"_w, "ç"_w,  "ć"_w,
                       "d"_w, "ď"_w,  "e"_w,  "é"_w, "ě"_w, "ë"_w, "ę"_w, "f"_w, "k"_w, "l"_w, "ľ"_w, "lz"_w, "ł"_w,
                       "m"_w, "n"_w,  "ň"_w,  "ń"_w, "o"_w, "ô"_w, "ö"_w, "ő"_w, "ó"_w, "p"_w, "s"_w, "š"_w,  "ss"_w,
                       "ß"_w, "st"_w, "ś"_w,  "t"_w, "u"_w, "ü"_w, "z"_w, "ž"_w, "ź"_w, "ż"_w, "µ"_w},
                      false);
}

TEST(LocaleCompare, WordsIgnoringCase)
{
    ExpectStrictOrder({"a1"_w, "aa"_w, "coop"_w, "co-op"_w, "cop"_w, "Cz"_w, "Ćma"_w, "Lwów"_w, "Łódź"_w}, false);
    ExpectStrictOrder({"Zakład"_w, "Źródło"_w, "Żabka"_w}, false);
    // The hyphen counts only after the letters: "Kowalski-Nowak" sorts as "KowalskiNowak".
    ExpectStrictOrder({"Kowalski Jan"_w, "Kowalskia"_w, "KowalskiNowak"_w, "Kowalski-Nowak"_w, "Kowalskio"_w}, false);
}

TEST(LocaleCompare, CaseSensitiveOrderPutsLowerCaseFirst)
{
    // Case decides only between texts otherwise equal: "TOWARY" still precedes "towarz". An accent
    // weighs more than case, so "A" precedes "á".
    ExpectStrictOrder({"a"_w, "A"_w, "á"_w, "Á"_w, "ą"_w, "Ą"_w, "b"_w}, true);
    ExpectStrictOrder({"towary"_w, "Towary"_w, "TOWARY"_w, "towarz"_w}, true);
    EXPECT_NE(AnsiCompareStr("łódź"_w, "ŁÓDŹ"_w), 0);
}

TEST(LocaleCompare, EqualIgnoringCaseExactlyWhenLowerCaseIsEqual)
{
    struct Case {
        std::string a, b;
        bool same;
    };
    // Characters of little weight in sorting, such as the hyphen or a control byte, must still
    // keep two texts from being equal.
    const std::vector<Case> cases = {
        {"Towary"_w, "towary"_w, true}, {"ŁÓDŹ"_w, "łódź"_w, true},   {"ŚĆŻŹĄĘŃÓŁ"_w, "śćżźąęńół"_w, true},
        {"ÁÉŠŤ"_w, "áéšť"_w, true},     {""_w, ""_w, true},           {"e"_w, "é"_w, false},
        {"ss"_w, "ß"_w, false},         {"co-op"_w, "coop"_w, false}, {"a b"_w, "ab"_w, false},
        {"Š"_w, "S"_w, false},          {"l"_w, "ł"_w, false},        {"a\x01"_w, "a"_w, false},
        {"a\xA0"_w, "a "_w, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiCompareText(c.a, c.b) == 0, c.same) << orv::platform::Win1250ToUtf8(c.a);
        EXPECT_EQ(AnsiSameText(c.a, c.b), c.same) << orv::platform::Win1250ToUtf8(c.a);
        EXPECT_EQ(AnsiCompareStr(c.a, c.b) == 0, c.a == c.b);
    }
}

// Random texts over the interesting bytes: the comparisons are total orders,
// and text equality is lower-case equality.
TEST(LocaleCompare, RandomTextsAreTotallyOrdered)
{
    const std::string alphabet = "aAbBeEsSzZ09 -'!\x01\x81"_w + "ąĄéÉšŠśŚßżŻźŹłŁóÓöÖ•–µ\xA0\xAD"_w;
    // The fixed seed and the plain remainder give the same texts on each run and with each
    // standard library, which a distribution object would not guarantee.
    std::mt19937 rng(1250);
    std::vector<std::string> texts;
    for (int i = 0; i < 400; ++i) {
        std::string s;
        const int len = static_cast<int>(rng() % 5);
        for (int k = 0; k < len; ++k)
            s += alphabet[rng() % alphabet.size()];
        texts.push_back(s);
    }
    for (bool caseSensitive : {false, true}) {
        const auto cmp = [caseSensitive](const std::string& a, const std::string& b) {
            return caseSensitive ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
        };
        std::vector<std::string> sorted = texts;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return cmp(a, b) < 0; });
        // After sorting, an earlier text may never compare greater than a later one, even far
        // apart; a cycle among three texts would show up here.
        for (size_t i = 0; i < sorted.size(); ++i)
            for (size_t j = 0; j < sorted.size(); ++j) {
                const int r = cmp(sorted[i], sorted[j]);
                ASSERT_EQ(Sign(r), -Sign(cmp(sorted[j], sorted[i])));
                if (i < j) {
                    ASSERT_LE(r, 0) << "not transitive";
                }
                const bool equal =
                    caseSensitive ? sorted[i] == sorted[j] : AnsiLowerCase(sorted[i]) == AnsiLowerCase(sorted[j]);
                ASSERT_EQ(r == 0, equal);
            }
    }
}

}  // namespace
