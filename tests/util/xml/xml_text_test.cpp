/*
 * Compares the results of the text-level XML and HTML helpers with literal expectations. The
 * helpers work on Windows-1250 bytes, so literals with Polish letters carry the _w suffix, while
 * plain ones stay UTF-8. Helpers that return a string mostly go through tables given to ExpectAll;
 * those that change a string in place are checked step by step on one variable, each step starting
 * from the result before it. One test also passes the escaped text on to the real XML reader.
 */
#include "util/xml/xml_text.h"

#include "platform/win1250.h"
#include "util/xml/xml_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::literals;
using namespace orv::util;

namespace {

// The result is computed while the table is built, so every call of a table has run before the
// first comparison.
struct TextCase {
    std::string got;
    std::string want;
};

// All cases fail on the same source line, so the message gives the index, counted from 0 in table
// order. EXPECT_EQ lets the later cases run after a failure.
void ExpectAll(const std::vector<TextCase>& cases)
{
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(XmlText, EscapingAndBuilding)
{
    // The length limit counts characters before escaping: "a<cdefgh" cut to 5 is "a<" plus three
    // dots, and only then becomes "a&lt;...". Trimming comes before cutting, so " ab " fits in 5
    // and gets no dots. MakeXmlElement takes content and attributes already escaped and puts them
    // in unchanged. HtmlUnescape makes one pass, so "&amp;lt;" ends as "&lt;" and not as "<".
    ExpectAll({
        {XmlEscape("\x07\t<"), " \t&lt;"},
        {XmlEscape("a&b>c\r\nd\x1f"), "a&amp;b&gt;c\r\nd "},
        {XmlEscape("&lt;"), "&amp;lt;"},
        {XmlEscape(""), ""},
        {XmlEscape("Zażółć \"x\" 'y'"_w), "Zażółć \"x\" 'y'"_w},
        {XmlEscapeAttr("say \"hi\" & <go>"), "say &quot;hi&quot; &amp; &lt;go&gt;"},
        {XmlEscapeTrim("  a<b \r\n"), "a&lt;b"},
        {XmlEscapeCut("a<cdefgh", 5), "a&lt;..."},
        {XmlEscapeTrimCut("  a&cdefgh  ", 5), "a&amp;..."},
        {XmlEscapeTrimCut(" ab ", 5), "ab"},
        {MakeXmlElement("Nazwa", "X&amp;Y"), "<Nazwa>X&amp;Y</Nazwa>"},
        {MakeXmlElement("Nazwa", "", "a=\"1\""), "<Nazwa a=\"1\"></Nazwa>"},
        {MakeXmlElementIfValue("Nazwa", "X"), "<Nazwa>X</Nazwa>"},
        {MakeXmlElementIfValue("Nazwa", ""), ""},
        {HtmlUnescape("&amp;lt;"), "&lt;"},
        {HtmlUnescape("a &lt;b&gt; &amp; &quot;"), "a <b> & &quot;"},
        {HtmlUnescape("&AMP;"), "&AMP;"},
    });
}

// Every byte from 32 up, escaped, reads back as Windows-1250 XML: the bytes
// the code page leaves undefined, at which the reader would stop, become
// spaces like the control characters.
TEST(XmlText, EveryEscapedByteReadsAsWindows1250Xml)
{
    // Byte 0 is left out. The counter is an int because an 8-bit one could never reach 256.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string escaped = XmlEscapeAttr(all);
    // The message casts through unsigned char, since a signed char would print 0x81 as -127.
    for (const char undefined : {'\x81', '\x83', '\x88', '\x90', '\x98'})
        EXPECT_EQ(escaped.find(undefined), std::string::npos)
            << static_cast<int>(static_cast<unsigned char>(undefined));
    // The same bytes go in as content and as a quoted attribute value, which also needs its quotes
    // escaped. The text has no declaration, so the encoding is passed to Parse.
    const std::string xml = MakeXmlElement("Tekst", XmlEscape(all), "Label=\"" + escaped + "\"");
    const auto document = orv::util::xml::XmlDocument::Parse(xml, "windows-1250");
    EXPECT_EQ(document.Root().Name(), "Tekst");
    // Each undefined byte gives one space, so the length stays the same.
    EXPECT_EQ(XmlEscape("Sprzeda\x90\x98"), "Sprzeda  ");
}

TEST(XmlText, PatchingAttributes)
{
    std::string s = "<a x=\"\" y=\"1\">";
    ReplaceAttributeValue(s, "x", "v");
    EXPECT_EQ(s, "<a x=\"v\" y=\"1\">");
    ReplaceAttributeValue(s, "y", "");
    EXPECT_EQ(s, "<a x=\"v\" y=\"\">");
    ReplaceAttributeValue(s, "z", "1");  // not there
    EXPECT_EQ(s, "<a x=\"v\" y=\"\">");
    std::string open = "<a x=\"v>";  // no closing quote
    ReplaceAttributeValue(open, "x", "w");
    EXPECT_EQ(open, "<a x=\"v>");

    // The attribute goes before the end of the first tag; the later "<c>" stays as it is.
    std::string t = "<a b=\"1\">t<c>";
    AddAttribute(t, "c", "2");
    EXPECT_EQ(t, "<a b=\"1\" c=\"2\">t<c>");
    std::string plain = "no tag";
    AddAttribute(plain, "c", "2");
    EXPECT_EQ(plain, "no tag");
}

TEST(XmlText, ExtractingValues)
{
    // Names match by case and as a prefix: "<IMG" is skipped, but "<imgx" counts as "img" and
    // gives d.png. Values may stand in either kind of quotes. B.PNG is dropped as a duplicate of
    // b.png, because the list compares without case and keeps the first spelling.
    const std::string page = "<p><img src=\"b.png\"><IMG src=\"c.png\"><img alt=\"x\" src=\"a.png\"/>"
                             "<imgx src='d.png'><img src=\"B.PNG\"></p>";
    TStringList srcs = ExtractXmlValues(page, "img", "src");
    EXPECT_EQ(srcs.ToVector(), (std::vector<std::string>{"a.png", "b.png", "d.png"}));
    EXPECT_TRUE(srcs.Sorted());

    // An element without the attribute takes the next one's value; with no
    // attribute after it the search ends.
    EXPECT_EQ(ExtractXmlValues("<img src=\"a\"><img alt=\"x\"><img src=\"b\"><img src=\"c\">", "img", "src").ToVector(),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ExtractXmlValues("<img src=\"z\"><img alt=\"x\"><img>", "img", "src").ToVector(),
              (std::vector<std::string>{"z"}));
    // A value whose quote never closes is not taken.
    EXPECT_EQ(ExtractXmlValues("<img src=\"z", "img", "src").Count(), 0);

    // Without an attribute name the contents of the elements are collected; the second "y" merges
    // with the first and the unclosed "open" is dropped.
    EXPECT_EQ(ExtractXmlValues("<b>y</b> <b class=\"k\">x</b><b>y</b><b>open", "b").ToVector(),
              (std::vector<std::string>{"x", "y"}));
}

TEST(XmlText, RemovingMarkup)
{
    // StripHtmlTags decodes entities before it removes tags, so "&lt;b&gt;" turns into "<b>" and
    // vanishes too. A bare "&" opens an entity that runs to the next ";" or to the end of the
    // text, which is why "a &amp; b" leaves only "a ".
    ExpectAll({
        {RemoveXmlElement("b", "a<b>x</b>c<b k=1>y</b>d<b>z"), "acd<b>z"},
        {RemoveXmlElement("b", "</b>a<b>"), "</b>a<b>"},
        {RemoveXmlElement("script", "x<SCRIPT>y</SCRIPT>"), "x<SCRIPT>y</SCRIPT>"},
        {StripHtmlTags("a &lt;b&gt; c"), "a  c"},
        {StripHtmlTags("x;y"), "xy"},
        {StripHtmlTags("<b>a &amp; b</b>"), "a "},
        {StripHtmlTags("a&nbsp;b>c"), "abc"},
        {StripHtmlTagsAndEntities("<b>a &amp; b</b>"), "a "},
        {StripHtmlTagsAndEntities("<p>a&nbsp;b</p>;c"), "abc"},
        {StripHtmlTagsAndEntities("<a title=\"x;y\">t</a>"), "t"},  // a ";" ends no tag
        {StripHtmlTagsAndEntities("a &x<b>y</b>; z"), "a  z"},
        {RenameDefaultXmlNamespace("<a xmlns=\"urn:x\"><b xmlns:p=\"u\" xmlns=\"\"/></a>"),
         "<a xmlns:RenamedNamespace=\"urn:x\"><b xmlns:p=\"u\" xmlns:RenamedNamespace=\"\"/></a>"},
        {RenameDefaultXmlNamespace("XMLNS=\"a\""), "XMLNS=\"a\""},
    });
}

TEST(XmlText, HtmlToPlainText)
{
    EXPECT_EQ(HtmlToPlainText("<html><style>p{}</style><script>if (a<b) x();</script>"
                              "<p>Ala&nbsp;ma\r\n  kota &amp; psa</p></html>"),
              "Alama kota ");  // entities vanish; the decoded "&" swallows the rest
    // The line break in the source becomes a single space. The new break falls between words: the
    // first line keeps its trailing space, and the invoice number moves whole to the second.
    const std::string mail = "<p>Szanowni Państwo,\r\n w załączeniu przesyłamy fakturę numer FV/1/2024 "
                             "za usługi serwisowe wykonane w marcu.</p>"_w;
    EXPECT_EQ(HtmlToPlainText(mail), "Szanowni Państwo, w załączeniu przesyłamy fakturę numer \r\n"
                                     "FV/1/2024 za usługi serwisowe wykonane w marcu."_w);
}

TEST(XmlText, Addresses)
{
    // The host keeps its port, and the path comes without its leading slash. Text without any
    // slash gives an empty last part, not the whole text.
    ExpectAll({
        {ExtractUrlHost("serwer"), "serwer"},
        {ExtractUrlHost("https://srv/a/b"), "srv"},
        {ExtractUrlHost("http://host:8080"), "host:8080"},
        {ExtractUrlHost("host/x"), "host"},
        {ExtractUrlHost("http:///x/y"), "/x"},
        {ExtractUrlHost("http://"), ""},
        {ExtractUrlPath("https://srv/a/b"), "a/b"},
        {ExtractUrlPath("https://srv"), ""},
        {ExtractUrlPath("https://srv/"), ""},
        {ExtractUrlPath("host/sync"), "sync"},
        {ExtractUrlPath("http://"), ""},
        {TextAfterLastSlash("a/b/c.xml"), "c.xml"},
        {TextAfterLastSlash("abc"), ""},
        {TextAfterLastSlash("abc/"), ""},
        {FileNameToUrl("C:\\a b\\50%"), "file:///C:/a%20b/50%25"},
        {FileNameToUrl("C|\\~x"), "file:///C:/%7Ex"},
    });
    // Only the start of the text is compared, without case: no host is needed, but a leading space
    // already fails.
    EXPECT_TRUE(IsHttpsUrl("HTTPS://x"));
    EXPECT_TRUE(IsHttpsUrl("https://"));
    EXPECT_FALSE(IsHttpsUrl("http://x"));
    EXPECT_FALSE(IsHttpsUrl(" https://x"));

    // The suffix comes first and the changed text second. Case counts, and a suffix longer than
    // the text leaves it alone.
    std::string s = "raport.xml";
    RemoveSuffix(".XML", s);
    EXPECT_EQ(s, "raport.xml");
    RemoveSuffix(".xml", s);
    EXPECT_EQ(s, "raport");
    RemoveSuffix("dłuższy tekst"_w, s);
    EXPECT_EQ(s, "raport");
}

TEST(XmlText, DecodeUtf8Lenient)
{
    // Malformed UTF-8 comes back byte for byte instead of raising an error. In valid UTF-8, a
    // character missing from the code page becomes one "?", whatever its number of bytes.
    EXPECT_EQ(DecodeUtf8Lenient("Zażółć gęślą jaźń"), "Zażółć gęślą jaźń"_w);
    EXPECT_EQ(DecodeUtf8Lenient("Zażółć gęślą jaźń"_w), "Zażółć gęślą jaźń"_w);  // not UTF-8: taken as it is
    EXPECT_EQ(DecodeUtf8Lenient("ascii"), "ascii");
    EXPECT_EQ(DecodeUtf8Lenient(""), "");
    EXPECT_EQ(DecodeUtf8Lenient("\xE4\xB8\xAD x"), "? x");         // no such character in the code page
    EXPECT_EQ(DecodeUtf8Lenient("a\xC3"), "a\xC3");                // cut short
    EXPECT_EQ(DecodeUtf8Lenient("\xC0\xAF"), "\xC0\xAF");          // overlong
    EXPECT_EQ(DecodeUtf8Lenient("\xED\xA0\x80"), "\xED\xA0\x80");  // surrogate
}

}  // namespace
