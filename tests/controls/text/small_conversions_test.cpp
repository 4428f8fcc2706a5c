/*
 * Checks small pure conversions by fixed examples: versions, positions, flag masks, list and text
 * searches, and colours. They have no order of calls except for the selection colour, which
 * depends on the colour theme set before it.
 */
#include "controls/text/small_conversions.h"

#include "controls/drawing/color_theme.h"
#include "controls/drawing/colors.h"
#include "controls/text/fonts.h"
#include "platform/error.h"

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

TEST(SmallConversions, Versions)
{
    // Parts compare as numbers, so 10 is above 9, where a text comparison would say the opposite.
    EXPECT_EQ(CompareVersions("1.10", "1.9"), 1);
    EXPECT_EQ(CompareVersions("2", "2.0.0.0"), 0);
    EXPECT_EQ(CompareVersions("1,2", "1.2"), 0);
    // The first different part from the left decides: 0 against 1 in third place outweighs the
    // extra fourth part.
    EXPECT_EQ(CompareVersions("3.0.0.1", "3.0.1"), -1);
    // Each part takes 16 bits, with the first part highest.
    EXPECT_EQ(VersionToInt64("1.2.3.4"), (1LL << 48) | (2LL << 32) | (3LL << 16) | 4);
    EXPECT_THROW(VersionToInt64("1.x"), orv::Error);
    EXPECT_EQ(CompareInt64(INT64_MIN, 0), -1);
}

TEST(SmallConversions, ProportionalPositionRoundsHalvesToEven)
{
    // The values follow (position + 1) * total / count: 1 * 10 / 4 = 2.5 rounds to the even 2. A
    // count of 0 gives the total, and 10 * 10 / 4 = 25 is held down to 10.
    EXPECT_EQ(ProportionalPosition(0, 4, 10), 2);
    EXPECT_EQ(ProportionalPosition(3, 4, 10), 10);
    EXPECT_EQ(ProportionalPosition(5, 0, 10), 10);
    EXPECT_EQ(ProportionalPosition(9, 4, 10), 10);
}

TEST(SmallConversions, FlagMasks)
{
    // Flag i sets bit i + 1 and bit 0 stays clear, so flags 0 and 2 give 2 + 8 = 10. That leaves
    // room for 31 flags; 32 are refused in both directions.
    EXPECT_EQ(BoolArrayToMask({true, false, true}), 10);
    std::vector<bool> flags;
    MaskToBoolArray(10, 3, flags);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
    EXPECT_THROW(BoolArrayToMask(std::vector<bool>(32, true)), orv::Error);
    EXPECT_THROW(MaskToBoolArray(1, 32, flags), orv::Error);
    EXPECT_EQ(BoolArrayToMask(std::vector<bool>(31, true)), static_cast<int>(0xFFFFFFFEu));
    EXPECT_EQ(IndexOfByte(true, {false, false, true}), 2);
    EXPECT_EQ(IndexOfByte(true, {false}), -1);
}

TEST(SmallConversions, PicksFromTextsAndLists)
{
    // 5 lies 4 away from both values, so the last argument settles the tie. Against 7 and 20 the
    // distance decides, and an empty list gives 0.
    EXPECT_EQ(NearestValueInList(5, {1, 9}, false), 1);
    EXPECT_EQ(NearestValueInList(5, {1, 9}, true), 9);
    EXPECT_EQ(NearestValueInList(5, {}, true), 0);
    EXPECT_EQ(NearestValueInList(5, {7, 20}, false), 7);
    // Positions count from 1 and the earlier match wins. With no match the result is the length
    // plus one, here 11, and 1 for an empty text.
    EXPECT_EQ(PosOfFirstOf("x", "y", "abcdefghij"), 11);
    EXPECT_EQ(PosOfFirstOf("de", "b", "abcdefghij"), 2);
    // An empty search text is never found, so it cannot win.
    EXPECT_EQ(PosOfFirstOf("", "de", "abcdefghij"), 4);
    EXPECT_EQ(PosOfFirstOf("fg", "", "abcdefghij"), 6);
    EXPECT_EQ(PosOfFirstOf("", "", "abcdefghij"), 11);
    EXPECT_EQ(PosOfFirstOf("", "", ""), 1);
    EXPECT_EQ(FirstNonEmpty("", "b"), "b");
    // CR LF counts as one break and becomes one space; a lone CR, LF or tab becomes one too.
    EXPECT_EQ(ControlCharsToSpaces("a\r\nb\rc\nd\te"), "a b c d e");
    // The "$" prefix marks hexadecimal, so "$10" is 16.
    EXPECT_EQ(StringsToIntArray({"1", "-20", "$10"}), (std::vector<int>{1, -20, 16}));
    EXPECT_THROW(StringsToIntArray({"1", "dwa"}), orv::Error);
    EXPECT_EQ(CallEventOrDefault<int>(4, {}), 4);
    EXPECT_EQ(CallEventOrDefault<int>(4, [](const int& v) { return v * 2; }), 8);
}

TEST(Colours, HtmlColours)
{
    // HTML puts red first, while the colour value keeps red in its lowest byte.
    EXPECT_EQ(HtmlColorToColorName("#FF0000"), "$000000FF");
    EXPECT_EQ(HtmlColorToColor("#FF0000"), 0x0000FFu);
    // The short three-digit form is not accepted and gives clNone, like wrong digits or an unknown
    // name.
    EXPECT_EQ(HtmlColorToColor("#F00"), clNone);
    EXPECT_EQ(HtmlColorToColor("#GG0000"), clNone);
    EXPECT_EQ(HtmlColorToColor("red"), 0x0000FFu);
    EXPECT_EQ(HtmlColorToColor("NAVY"), 0x800000u);
    EXPECT_EQ(HtmlColorToColor("btnface"), clBtnFace);
    EXPECT_EQ(HtmlColorToColor("pistachio"), clNone);
}

TEST(Colours, GradientSelectionAndSizes)
{
    EXPECT_EQ(GradientColorAt(0x000000, 0xFFFFFF, 0), 0x000000u);
    // Halfway from 0xC8 (200) to 0 is 100, or 0x64. Step 0 is valid, but step 100 already gives
    // clNone.
    EXPECT_EQ(GradientColorAt(0x0000C8, 0x000000, 50), 0x000064u);
    EXPECT_EQ(GradientColorAt(0x000000, 0xFFFFFF, 100), clNone);
    // The theme is shared state, so the test sets it before reading each pair of colours and ends
    // on theme 0.
    SetColorTheme(1);
    EXPECT_EQ(GetSelectionColor(true), 0xFED597u);
    EXPECT_EQ(GetSelectionColor(false), 0xFFE0B3u);
    SetColorTheme(0);
    EXPECT_EQ(GetSelectionColor(true), 0xCCAE9Au);
    EXPECT_EQ(FontSizeForCode(14), 10.5);
    EXPECT_EQ(FontSizeForCode(17), 0);
    EXPECT_EQ(ColorToRgbOnly(0xFF00000F), 0x00000Fu);
    // Bytes wrap on underflow: 10 - 20 = -10 becomes 246.
    EXPECT_EQ(SubtractByteArrays({10, 0, 5}, {20, 0, 1}), (std::array<std::uint8_t, 3>{246, 0, 4}));
}

}  // namespace
