/*
 * Tests the steps that turn a text template into printer output: replacing texts, filling fields
 * of fixed width, resolving conditional blocks, cutting out a repeated block, filling named
 * sections, and finally turning markup into control bytes. Most of them edit the template in
 * place, so the tables copy each text before the call. Since the result of one step is the input
 * of the next, the cases also fix what is left behind when a tag is missing or malformed. The last
 * test shows the required order of Mazovia conversion and markup.
 */
#include "util/text/text_printer_template.h"

#include "platform/win1250.h"
#include "util/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::literals;
using namespace orv::util;

namespace {

TEST(TextPrinterTemplate, ReplaceInPlace)
{
    struct Case {
        std::string find, replacement, text;
        int mode;
        std::string want;
    };
    // Modes 0 and 1 both replace every occurrence; from 2 upwards the mode is the largest number
    // of replacements. Matching is case-sensitive and runs from left to right without overlap, so
    // "aaa" gives "xa".
    for (const Case& c : std::vector<Case>{
             {"ab", "abab", "xabx", 0, "xababx"},  // inserted text is not searched again
             {"ab", "abab", "xabx", 1, "xababx"},
             {"a", "b", "a-a-a-a", 0, "b-b-b-b"},
             {"a", "b", "a-a-a-a", 1, "b-b-b-b"},
             {"a", "aa", "a-a-a-a", 2, "aa-aa-a-a"},  // a larger mode caps the count
             {"a", "b", "a-a", 5, "b-b"},
             {"aa", "x", "aaa", 0, "xa"},
             {"", "x", "abc", 0, "abc"},
             {"A", "x", "abc", 0, "abc"},
         }) {
        std::string text = c.text;
        ReplaceInPlace(c.find, c.replacement, text, c.mode);
        EXPECT_EQ(text, c.want) << c.find << " in " << c.text << " mode " << c.mode;
    }
}

TEST(TextPrinterTemplate, FillFixedWidthField)
{
    struct Case {
        std::string tag, value, text;
        bool alignRight, wrap;
        std::string want;
    };
    // A tag ending in "=" is followed by the width and two closing characters, all of which
    // disappear. With width 5 the value "15" gets three spaces, after it or before it. The width
    // is only a minimum: a longer value is printed whole and pushes the rest of the line to the
    // right.
    for (const Case& c : std::vector<Case>{
             {"<nr d=", "15", "Nr <nr d=5/>|", false, false, "Nr 15   |"},
             {"<nr d=", "15", "Nr <nr d=5/>|", true, false, "Nr    15|"},
             {"<netto d=", "1,00", "<netto d=10/>|", true, false, "      1,00|"},
             {"<netto d=", "1,00", "<netto d=10/>|", false, false, "1,00      |"},
             {"<n d=", "abc", "[<n d=0/>]", false, false, "[abc]"},
             {"<n d=", "abcdef", "[<n d=3/>]", true, false, "[abcdef]"},  // never cut
             {"<n d=", "ab", "<n d=3/>|<n d=4/>|<x d=2/>", false, false, "ab |ab  |<x d=2/>"},
             {"<n d=", "ab", "<n d=3xx|", false, false, "ab |"},  // closing characters not looked at
             {"<n d=", "ab", "x<n d=4", false, false, "xab  "},   // a field cut short at the end
             {"<n d=", "", "|<n d=2/>|", false, false, "|  |"},
             {"<n d=", "Żółw"_w, "<n d=6/>|", true, false, "  Żółw|"_w},
             // A value holding the tag is not taken for a field.
             {"<n d=", "<n d=1/>", "<n d=9/>|<n d=2/>", false, false, "<n d=1/> |<n d=1/>"},
             // A tag not ending in "=" is replaced everywhere.
             {"<firma>", "X", "a<firma>b<firma>", false, false, "aXbX"},
             {"", "X", "abc", false, false, "abc"},
         }) {
        std::string text = c.text;
        FillFixedWidthField(c.tag, c.value, text, {.AlignRight = c.alignRight, .Wrap = c.wrap});
        EXPECT_EQ(text, c.want) << c.tag << " " << c.value << " in " << c.text;
    }
}

TEST(TextPrinterTemplate, WrappedFieldPutsFurtherLinesBeforeTheLastLineBreak)
{
    // The value breaks into "Mleko ", "UHT 1l " and "karton". The first piece fills the field, and
    // the others are indented by its 1-based column, 3 here. As they go before the final line
    // break, the <c d= field stays on the first line and can still be filled afterwards.
    std::string text = "1 <t d=8/>|<c d=3/>\r\n";
    FillFixedWidthField("<t d=", "Mleko UHT 1l karton", text, {.Wrap = true});
    EXPECT_EQ(text, "1 Mleko   |<c d=3/>\r\n   UHT 1l \r\n   karton\r\n");
    FillFixedWidthField("<c d=", "5", text, {.AlignRight = true});
    EXPECT_EQ(text, "1 Mleko   |  5\r\n   UHT 1l \r\n   karton\r\n");

    std::string right = "<t d=8/>|\r\n";
    // Right alignment affects the first line only. Its piece keeps the space at the break, so
    // "Mleko " takes six of the eight places; the further line starts at the field's column.
    FillFixedWidthField("<t d=", "Mleko UHT", right, {.AlignRight = true, .Wrap = true});
    EXPECT_EQ(right, "  Mleko |\r\n UHT\r\n");

    // Without any line break the further lines go before the last character.
    std::string oneLine = "<t d=5/>|";
    FillFixedWidthField("<t d=", "aaa bbb", oneLine, {.Wrap = true});
    EXPECT_EQ(oneLine, "aaa  \r\n bbb|");

    // A value that fits, or one long word, needs no further lines.
    std::string fits = "<t d=8/>|\r\n";
    FillFixedWidthField("<t d=", "Mleko", fits, {.Wrap = true});
    EXPECT_EQ(fits, "Mleko   |\r\n");
    std::string longWord = "<t d=3/>|\r\n";
    FillFixedWidthField("<t d=", "Mleczarnia", longWord, {.Wrap = true});
    EXPECT_EQ(longWord, "Mleczarnia|\r\n");

    // Two wrapped fields of one line: the further lines of the first are not
    // searched for the second field's tag.
    std::string two = "<t=4/>|<t=4/>\r\n";
    // The second field starts in column 6, hence the six spaces before its further line. The
    // value's own "<t=1/>" must come out as plain text.
    FillFixedWidthField("<t=", "aa <t=1/>", two, {.Wrap = true});
    EXPECT_EQ(two, "aa  |aa  \r\n <t=1/>\r\n      <t=1/>\r\n");
}

TEST(TextPrinterTemplate, FieldWithoutWidthRaisesWithTheTagGone)
{
    // The tag is deleted before the width is read, so after the exception the text is already
    // changed and no longer holds the field.
    std::string text = "a<n d=x/>b";
    EXPECT_THROW(FillFixedWidthField("<n d=", "1", text), ConvertError);
    EXPECT_EQ(text, "ax/>b");
    std::string atEnd = "a<n d=";
    EXPECT_THROW(FillFixedWidthField("<n d=", "1", atEnd), ConvertError);
    EXPECT_EQ(atEnd, "a");
}

TEST(TextPrinterTemplate, ResolveIfBlocks)
{
    struct Case {
        std::string text;
        int value;
        std::string want;
    };
    // Blocks are resolved one after another from the left. In the case ending in "a", the outer
    // block closes at the first </if>, leaving "a<if rab=0>bc</if>"; the inner block then extends
    // to the remaining </if> and is dropped as a whole.
    for (const Case& c : std::vector<Case>{
             {"a<if rab=1>R</if>b", 1, "aRb"},
             {"a<if rab=1>R</if>b", 0, "ab"},
             {"<if rab=0>Z</if>|<if rab=1>J</if>|<if rab=0>z</if>", 0, "Z||z"},
             {"<if rab=1>R</if>", 10, ""},                     // two digits never match
             {"<if rab=1>a<if rab=1>b</if>c</if>", 1, "abc"},  // no nesting: the first </if> closes
             {"<if rab=1>a<if rab=0>b</if>c</if>", 1, "a"},
             {"x<if rab=1>R", 1, "xR"},  // no </if>: the block runs to the end
             {"x<if rab=1>R", 0, "x"},
             {"x<if rab=", 1, "x"},
             {"<if vat=1>V</if>", 0, "<if vat=1>V</if>"},
         }) {
        std::string text = c.text;
        ResolveIfBlocks("<if rab=", text, static_cast<std::uint8_t>(c.value));
        EXPECT_EQ(text, c.want) << c.text << " with " << c.value;
    }
}

TEST(TextPrinterTemplate, CutTaggedBlock)
{
    struct Case {
        std::string text;
        bool result;
        std::string block;
        int startPos;
        std::string textAfter;
    };
    // Only the first block is cut, and the position is the 1-based place where its opening tag
    // stood. A false result does not mean an unchanged text: an empty block is cut out and its
    // position set, yet the function returns false.
    for (const Case& c : std::vector<Case>{
             {"H<pozycja>L</pozycja>T", true, "L", 2, "HT"},
             {"H<pozycja></pozycja>T", false, "", 2, "HT"},
             {"<pozycja>a\r\nb</pozycja><pozycja>c</pozycja>", true, "a\r\nb", 1, "<pozycja>c</pozycja>"},
             // Missing or misplaced tags change nothing.
             {"H<pozycja>L", false, "old", 7, "H<pozycja>L"},
             {"</pozycja>x<pozycja>", false, "old", 7, "</pozycja>x<pozycja>"},
         }) {
        std::string text = c.text;
        // Preset values show that a failed search leaves both outputs untouched.
        std::string block = "old";
        int startPos = 7;
        EXPECT_EQ(CutTaggedBlock(text, "<pozycja>", "</pozycja>", block, startPos), c.result) << c.text;
        EXPECT_EQ(block, c.block) << c.text;
        EXPECT_EQ(startPos, c.startPos) << c.text;
        EXPECT_EQ(text, c.textAfter) << c.text;
    }
}

TEST(TextPrinterTemplate, FillTemplateSection)
{
    // The C++ literal "\\" is a single backslash, so the section opens with %X\% and closes with
    // %/X%. Its markers vanish and %X% inside becomes the value; an empty value removes the
    // section with its fixed text "x=".
    EXPECT_EQ(FillTemplateSection("A%X\\%x=%X%%/X%B", "X", "7"), "Ax=7B");
    EXPECT_EQ(FillTemplateSection("A%X\\%x=%X%%/X%B", "X", ""), "AB");
    // Without section markers just the first placeholder is replaced, and an empty value leaves
    // the text around it in place.
    EXPECT_EQ(FillTemplateSection("<a>%Now%</a><b>%Now%</b>", "Now", "2024"), "<a>2024</a><b>%Now%</b>");
    EXPECT_EQ(FillTemplateSection("<a>%Now%</a>", "Now", ""), "<a></a>");
    EXPECT_EQ(FillTemplateSection("<a/>", "Now", "1"), "<a/>");
    EXPECT_EQ(FillTemplateSection("%201\\%<W>%201%</W>%/201%%202\\%<Z>%202%</Z>%/202%", "201", "r"),
              "<W>r</W>%202\\%<Z>%202%</Z>%/202%");
}

TEST(TextPrinterTemplate, SectionWithoutItsClosingMarkerIsAnAssertion)
{
    // The closing marker is missing, stands before the opening one, or shares a percent sign with
    // it. The two markers may not overlap, so the third text has no closing marker either.
    for (const std::string text : {"A%X\\%x", "%/X%A%X\\%x", "%X\\%/X%"}) {
        try {
            FillTemplateSection(text, "X", "1");
            ADD_FAILURE() << text;
        } catch (const AssertionFailed& e) {
            // A search limited to position 0 tests the beginning of the message; the line number
            // that follows is left open, so moving code in the source does not break the test.
            EXPECT_EQ(std::string(e.what()).rfind("Assertion failure (text_printer_template.cpp, line ", 0), 0u)
                << e.what();
        }
    }
}

}  // namespace

namespace {

// The printer tags become their control bytes; anything else in angle
// brackets, tags in capitals included, stays as it is.
TEST(TextPrinterTemplate, MarkupToPrinterCodes)
{
    struct Case {
        std::string markup, want;
    };
    for (const Case& c : std::vector<Case>{
             {"<b>Ala</b>", "\x1B"
                            "GAla\x1B"
                            "H"},
             {"<B>Ala</B>", "<B>Ala</B>"},
             {"a</draft>b", "ab"},
             {"<draft>a</sdraft>", "\x1BI0a\x1BI0"},
             {"<sdraft>", "\x1BI1"},
             {"<roman>x</roman>", "\x1BI3\x1Bk0x\x1BI0"},
             {"<courier><boldps><serif>", "\x1BI3\x1Bk2\x1BI3\x1Bk6\x1BI3\x1Bk1"},
             {"<12cpi>a</12cpi><17cpi>b</17cpi>", "\x1B:a\x12\x0F"
                                                  "b\x12"},
             {"<bb>a</bb><h>b</h>", "\x1B"
                                    "Ea\x1B"
                                    "F\x1BW1b\x1BW0"},
             {"<u>a</u><o>b</o>", "\x1B-1a\x1B-0\x1B_1b\x1B_0"},
             {"<sup>1</sup><sub>2</sub>", "\x1BS01\x1BT\x1BS12\x1BT"},
             {"koniec<w/>", "koniec\x0C"},
             {"<pozycja><x d=2/>", "<pozycja><x d=2/>"},
         }) {
        EXPECT_EQ(MarkupToPrinterCodes(c.markup), c.want) << c.markup;
    }
}

// Values go to Mazovia letter by letter; a no-break space becomes a space
// before the conversion, so a capital Ź (0xA0 in Mazovia) survives the
// printer codes.
TEST(TextPrinterTemplate, MazoviaKeepsTheCapitalZiWhileNoBreakSpacesBecomeSpaces)
{
    // The pieces are separate literals because the digits 1 and 2 would otherwise continue the
    // escape \xA0.
    const std::string value = "Źródło"_w +
                              "\xA0"
                              "1\xA0"
                              "234,00 " +
                              "zł"_w;
    // The value is converted before the tags are put around it, and the markup step must then pass
    // bytes above 127 through unchanged: Ź arrives as A0, ó as A2 and ł as 92.
    const std::string printed = MarkupToPrinterCodes("<b>" + ConvertToMazovia(value) + "</b>");
    EXPECT_EQ(printed, "\x1BG\xA0r\xA2"
                       "d\x92o 1 234,00 z\x92\x1BH");
}

}  // namespace
