/*
 * Checks both directions of an editor round trip: BuildEditorDocument wraps a stored note in an
 * HTML page, and CleanBodyHtml reduces such a page to the note again. The default paragraph
 * returned by the first must be handed to the second, which needs it to see that a page holds
 * nothing but that styled filler. ParseSizeList is tested apart from them. The cases are tables of
 * input and expected text, and no state passes between tests.
 */
#include "util/text/formatted_html.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::util;

namespace {

TEST(FormattedHtml, DocumentToLoad)
{
    const std::string arial = "<p style=\"font-size: 10pt; font-family: Arial\">&nbsp;</p>";
    struct Case {
        std::string html, font, size;
        std::string document, defaultParagraph;
    };
    // An empty note in Times New Roman 12 gets a plain filler paragraph and no default paragraph;
    // if the font or the size differs, the styled filler is returned as well. A note with text
    // ignores both. The body tag is found in any case, so a note with its own BODY gains only the
    // html tags.
    for (const Case& c : std::vector<Case>{
             {"", "Times New Roman", "12", "<html><body><p>&nbsp;</p></body></html>", ""},
             {"", "Arial", "10", "<html><body>" + arial + "</body></html>", arial},
             {"", "Times New Roman", "10",
              "<html><body><p style=\"font-size: 10pt; font-family: Times New Roman\">&nbsp;</p></body></html>",
              "<p style=\"font-size: 10pt; font-family: Times New Roman\">&nbsp;</p>"},
             {"tekst", "Arial", "10", "<html><body>tekst</body></html>", ""},
             {"<BODY bgcolor=red>x</BODY>", "Arial", "10", "<html><BODY bgcolor=red>x</BODY></html>", ""},
         }) {
        SCOPED_TRACE(c.html + "/" + c.font + "/" + c.size);
        const EditorDocument doc = BuildEditorDocument(c.html, c.font, c.size);
        EXPECT_EQ(doc.Document, c.document);
        EXPECT_EQ(doc.DefaultParagraph, c.defaultParagraph);
    }
}

TEST(FormattedHtml, StoredNoteOfADocument)
{
    const std::string arial = "<p style=\"font-size: 10pt; font-family: Arial\">&nbsp;</p>";
    struct Case {
        std::string name, document, defaultParagraph, note;
    };
    // A single paragraph loses its p tags, while two keep them. CR, LF and the pair CRLF each give
    // one space, so "a\r\nb\rc\nd" reads "a b c d".
    for (const Case& c : std::vector<Case>{
             {"empty default paragraph", "<html><body>" + arial + "</body></html>", arial, ""},
             {"empty plain paragraph", "<html><body><p>&nbsp;</p></body></html>", "", ""},
             {"one paragraph", "<html><body><p>Słowo</p></body></html>", "", "Słowo"},
             {"one paragraph, capitals", "<HTML><BODY><P>Słowo</P></BODY></HTML>", "", "Słowo"},
             {"two paragraphs", "<body><p>a</p><p>b</p></body>", "", "<p>a</p><p>b</p>"},
             {"line ends", "<body>\r\n<p>a\r\nb\rc\nd</p>\r\n</body>", "", "a b c d"},
             {"empty font element", "<body><FONT face=Arial size=2></FONT>tekst</body>", "", "tekst"},
             {"font with text stays", "<body><font size=2>x</font></body>", "", "<font size=2>x</font>"},
             {"empty paragraphs at both ends", "<body><p>&nbsp;</p><p>a</p><p>b</p><p>&nbsp;</p></body>", "",
              "<p>a</p><p>b</p>"},
             {"body with attributes kept", "<html><body style=\"x\"><p>a</p></body></html>", "",
              "<body style=\"x\"><p>a</p></body>"},
             {"head dropped", "<html><head><title>t</title></head><body>a</body></html>", "", "a"},
             {"no body", "plain", "", "plain"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CleanBodyHtml(c.document, c.defaultParagraph), c.note);
    }
}

TEST(FormattedHtml, EveryNoteLoadsAndReadsBackUnchanged)
{
    for (const std::string note : {"", "a", "<p>a</p><p>b</p>", "<strong>a</strong><br>b", "x &amp; y"}) {
        const EditorDocument doc = BuildEditorDocument(note, "Arial", "10");
        EXPECT_EQ(CleanBodyHtml(doc.Document, doc.DefaultParagraph), note);
    }
}

// In the second list "1" repeats entry 1 ("10"), "3" repeats the entry just added that way, "0"
// and the blank line add nothing, and "2" gives "12".
TEST(FormattedHtml, SizeList)
{
    EXPECT_EQ(ParseSizeList("(8 pt)\n(10 pt)\n(12 pt)\n(14 pt)\n(18 pt)\n(24 pt)\n(36 pt)"),
              (std::vector<std::string>{"8", "10", "12", "14", "18", "24", "36"}));
    // A space as second character makes a value of the rest ("8 pt" is the
    // empty value " pt"); lines without "pt" refer to the entries so far, and
    // references that lead nowhere give nothing.
    EXPECT_EQ(ParseSizeList("x 10\r\ny 12\r\n1\r\n3\r\n0\r\n\r\n2\r\n8 pt\r\n(1,5 pt)"),
              (std::vector<std::string>{"10", "12", "10", "10", "12", "", "1,5"}));
    EXPECT_EQ(ParseSizeList(""), std::vector<std::string>{});
}

}  // namespace
