/*
 * Checks the conversions between Windows-1250 bytes, Unicode code points, UTF-8 text and file
 * paths. The cases first send the whole byte range through both directions, then pin single
 * characters to fixed values, since a round trip alone would also pass with two tables wrong in
 * the same way. The rest cover the edges: bytes the code page leaves unassigned, text it cannot
 * hold, and malformed UTF-8. No case shares state with another.
 */
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv::platform;
using namespace orv::literals;

TEST(Win1250, EveryByteSurvivesTheRoundTripThroughUtf8)
{
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = Win1250ToUtf8(all);
    EXPECT_EQ(Utf8ToWin1250(utf8), all);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(Win1250ByteOf(Win1250CodePoint(static_cast<unsigned char>(b))), b) << b;
}

TEST(Win1250, KnownCharacters)
{
    struct Case {
        unsigned char byte;
        char32_t codePoint;
        const char* utf8;
    };
    const Case cases[] = {
        {0x41, U'A', "A"}, {0xA5, U'Ą', "Ą"}, {0xC6, U'Ć', "Ć"},           {0xCA, U'Ę', "Ę"}, {0xA3, U'Ł', "Ł"},
        {0xD1, U'Ń', "Ń"}, {0xD3, U'Ó', "Ó"}, {0x8C, U'Ś', "Ś"},           {0x8F, U'Ź', "Ź"}, {0xAF, U'Ż', "Ż"},
        {0xB9, U'ą', "ą"}, {0xE6, U'ć', "ć"}, {0xEA, U'ę', "ę"},           {0xB3, U'ł', "ł"}, {0xF1, U'ń', "ń"},
        {0xF3, U'ó', "ó"}, {0x9C, U'ś', "ś"}, {0x9F, U'ź', "ź"},           {0xBF, U'ż', "ż"}, {0x80, U'€', "€"},
        {0x84, U'„', "„"}, {0x94, U'”', "”"}, {0x95, U'•', "•"},           {0x96, U'–', "–"}, {0x97, U'—', "—"},
        {0x99, U'™', "™"}, {0x8A, U'Š', "Š"}, {0xA0, U'\u00A0', "\u00A0"}, {0xA7, U'§', "§"}, {0xE9, U'é', "é"},
    };
    for (const Case& c : cases) {
        // The cast makes a failure print the byte as a number, not as a raw character.
        EXPECT_EQ(Win1250CodePoint(c.byte), c.codePoint) << int(c.byte);
        EXPECT_EQ(Win1250ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
        EXPECT_EQ(Utf8ToWin1250(c.utf8), std::string(1, static_cast<char>(c.byte))) << int(c.byte);
    }
}

TEST(Win1250, UnassignedBytesBecomeC1CharactersAndComeBack)
{
    for (unsigned char b : {0x81, 0x83, 0x88, 0x90, 0x98}) {
        EXPECT_EQ(Win1250CodePoint(b), char32_t(b));
        const std::string utf8 = Win1250ToUtf8(std::string("a") + char(b) + "b");
        // U+0080 to U+00BF encode as 0xC2 followed by the same value, so 0x81 becomes C2 81.
        EXPECT_EQ(utf8, std::string("a") + char(0xC2) + char(b) + "b");
        EXPECT_EQ(Utf8ToWin1250(utf8), std::string("a") + char(b) + "b");
    }
    // The other C1 code points have no byte of their own.
    EXPECT_EQ(Win1250ByteOf(U'\u0080'), -1);
    // Byte 0x80 belongs to the euro sign, so U+0080 has nowhere to go.
    EXPECT_EQ(Utf8ToWin1250("\u0080"), "?");
}

TEST(Win1250, CharactersOutsideTheCodePageAndMalformedUtf8BecomeQuestionMarks)
{
    // A valid character outside the code page gives one question mark however long its encoding:
    // three bytes for ≈, four for the emoji.
    EXPECT_EQ(Utf8ToWin1250("Cena 5€ ≈ 21 zł 😀"), "Cena 5\x80 ? 21 z\xB3 ?");
    EXPECT_EQ(Utf8ToWin1250("a\xC5"), "a?");          // cut short
    EXPECT_EQ(Utf8ToWin1250("a\xB3z"), "a?z");        // a stray continuation byte
    EXPECT_EQ(Utf8ToWin1250("\xC0\xAF"), "??");       // overlong form
    // Malformed input is replaced byte by byte, so these three bytes give three marks.
    EXPECT_EQ(Utf8ToWin1250("\xED\xA0\x80"), "???");  // a surrogate
    EXPECT_EQ(Utf8ToWin1250(""), "");
}

TEST(Win1250, LiteralsAndPaths)
{
    EXPECT_EQ("Zażółć gęślą jaźń"_w, "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1");
    // The d is written \x64 because a plain d after \xF3 would be read as another hex digit of
    // that escape.
    const std::filesystem::path p = Win1250ToPath("dane/Firma \xA3\xF3\x64\x9F");
    EXPECT_EQ(p.string(), "dane/Firma Łódź");
    EXPECT_EQ(PathToWin1250(p), "dane/Firma \xA3\xF3\x64\x9F");
}
