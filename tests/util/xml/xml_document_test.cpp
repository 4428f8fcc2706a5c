/*
 * Checks that the XML wrapper decodes its input by byte-order mark, declaration or default
 * encoding, hands names and text to callers as Windows-1250 bytes, and encodes again on output.
 * The \x literals are therefore what callers see, while Polish letters typed directly stand for
 * UTF-8 bytes. An XmlNode held by value still edits its document, so changes made through it show
 * up when the document is serialized. Failures to parse or open a file arrive as XmlError.
 */
#include "util/xml/xml_document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using orv::util::xml::XmlDocument;
using orv::util::xml::XmlError;
using orv::util::xml::XmlNode;

TEST(XmlDocument, ReadsWindows1250AndUtf8Documents)
{
    // "Łódź" in Windows-1250 bytes, declared, and in UTF-8.
    const XmlDocument a =
        XmlDocument::Parse("<?xml version=\"1.0\" encoding=\"windows-1250\"?><a n=\"\xA3\xF3\x64\x9F\">\xB9</a>");
    EXPECT_EQ(a.Root().Attribute("n"), "\xA3\xF3\x64\x9F");
    EXPECT_EQ(a.Root().Text(), "\xB9");
    // With neither a declaration nor a default the bytes are read as UTF-8, so the two-byte ź
    // comes back as the single byte 9F.
    const XmlDocument b = XmlDocument::Parse("<a n=\"Łódź\">ą</a>");
    EXPECT_EQ(b.Root().Attribute("n"), "\xA3\xF3\x64\x9F");
    // Without a declaration the default encoding given by the caller counts.
    const XmlDocument c = XmlDocument::Parse("<a>\xA3\xF3\x64\x9F</a>", "windows-1250");
    EXPECT_EQ(c.Root().Text(), "\xA3\xF3\x64\x9F");
}

TEST(XmlDocument, BuildsAndWritesInTheAskedEncoding)
{
    XmlDocument doc = XmlDocument::New("node");
    XmlNode root = doc.Root();
    root.AppendText("a\r\nb");
    XmlNode child = root.AppendElement("node");
    child.SetAttribute("text", "\xA3\xF3\x64\x9F & <x>");
    child.SetText("c");
    // The carriage return must go out as &#13;, because an XML parser turns a literal CR LF into a
    // lone LF and the text would not survive the round trip below.
    EXPECT_EQ(doc.SerializeRoot("windows-1250"),
              "<node>a&#13;\nb<node text=\"\xA3\xF3\x64\x9F &amp; &lt;x&gt;\">c</node></node>");
    EXPECT_EQ(doc.Serialize("UTF-8"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<node>a&#13;\nb<node text=\"Łódź "
                                      "&amp; &lt;x&gt;\">c</node></node>\n");

    // No default encoding is passed, so the declaration that Serialize writes is what lets Parse
    // decode the Windows-1250 bytes.
    const XmlDocument back = XmlDocument::Parse(doc.Serialize("windows-1250"));
    ASSERT_EQ(back.Root().ChildElements().size(), 1u);
    EXPECT_EQ(back.Root().ChildElement("node").Attribute("text"), "\xA3\xF3\x64\x9F & <x>");
    EXPECT_EQ(back.Root().FirstChild().Value(), "a\r\nb");
    // A missing child gives a node that converts to false, not an exception.
    EXPECT_FALSE(back.Root().ChildElement("missing"));
}

TEST(XmlDocument, MalformedInputThrows)
{
    EXPECT_THROW(XmlDocument::Parse("<a><b></a>"), XmlError);
    EXPECT_THROW(XmlDocument::Parse(""), XmlError);
    EXPECT_THROW(XmlDocument::ParseFile("/nonexistent/file.xml"), XmlError);
}

TEST(XmlDocument, ExternalEntitiesAreNeverLoaded)
{
    const auto secret = std::filesystem::temp_directory_path() / "orv-xml-secret.txt";
    {
        std::ofstream(secret) << "SECRET";
    }
    // The entity e names the file just written and is used in the root, so SECRET in the text
    // would mean the parser had opened it.
    const std::string text =
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + secret.string() + "\">]><a>&e;</a>";
    try {
        const XmlDocument doc = XmlDocument::Parse(text);
        EXPECT_EQ(doc.Root().Text().find("SECRET"), std::string::npos);
    } catch (const XmlError&) {
        // refusing the document is fine too
    }
    std::filesystem::remove(secret);
}

TEST(XmlDocument, DeclaredEncodingWinsOverTheDefault)
{
    // "ą" in UTF-8 under a UTF-8 declaration, in Windows-1250 under none.
    const XmlDocument a =
        XmlDocument::Parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC4\x85</a>", "windows-1250");
    EXPECT_EQ(a.Root().Text(), "\xB9");
    const XmlDocument b = XmlDocument::Parse("<?xml version=\"1.0\"?><a>\xB9</a>", "windows-1250");
    EXPECT_EQ(b.Root().Text(), "\xB9");
    // The byte-order mark also outranks the default: C4 85 becomes one ą (B9), where Windows-1250
    // would have made two characters of it.
    const XmlDocument c = XmlDocument::Parse("\xEF\xBB\xBF<a>\xC4\x85</a>", "windows-1250");
    EXPECT_EQ(c.Root().Text(), "\xB9");
}

TEST(XmlDocument, ParseErrorsCarryEveryMessage)
{
    try {
        XmlDocument::Parse("<a><b></a>");
        FAIL();
    } catch (const XmlError& e) {
        ASSERT_GE(e.Messages().size(), 1u);
        EXPECT_NE(e.Messages()[0].find("mismatch"), std::string::npos);
        EXPECT_NE(e.Messages()[0].find("(line 1)"), std::string::npos);
    }
    try {
        XmlDocument::ParseFile("/nonexistent/file.xml");
        FAIL();
    } catch (const XmlError& e) {
        // Messages come from the parser, so a file that could not be opened has none; a handler
        // must check the list before taking its first entry.
        EXPECT_TRUE(e.Messages().empty());
    }
    // An undeclared prefix is no well-formedness error: the document loads.
    EXPECT_EQ(XmlDocument::Parse("<p:a/>").Root().QualifiedName(), "p:a");
}

TEST(XmlDocument, NamesAttributesNamespacesAndNodeValues)
{
    const XmlDocument doc = XmlDocument::Parse(
        "<r xmlns=\"urn:d\" xmlns:p=\"urn:p\" a=\"1\" p:b=\"2\"><p:c/>t<![CDATA[<x>]]><!--k--><?pi data?></r>");
    const XmlNode r = doc.Root();
    EXPECT_EQ(r.NamespaceDeclarations(),
              (std::vector<std::pair<std::string, std::string>>{{"", "urn:d"}, {"p", "urn:p"}}));
    std::vector<std::string> attributes;
    for (const XmlNode& a : r.Attributes())
        attributes.push_back(a.QualifiedName() + "=" + a.Text() + "/" + std::to_string(a.Type()));
    // Namespace declarations are kept out of the attribute list. Type 2 is an attribute.
    EXPECT_EQ(attributes, (std::vector<std::string>{"a=1/2", "p:b=2/2"}));

    std::vector<std::string> children;
    for (XmlNode c = r.FirstChild(); c; c = c.Next())
        children.push_back(std::to_string(c.Type()) + ":" + (c.IsElement() ? c.QualifiedName() : "") + ":" + c.Value());
    // The numbers are DOM node types: 1 element, 3 text, 4 CDATA, 7 processing instruction, 8
    // comment. An element has an empty Value, even when it has a name.
    EXPECT_EQ(children, (std::vector<std::string>{"1:p:c:", "3::t", "4::<x>", "8::k", "7::data"}));
    EXPECT_EQ(r.FirstChild().Name(), "c");
}

TEST(XmlDocument, SerializesOneElementInTheAskedEncoding)
{
    XmlDocument doc = XmlDocument::New("a");
    XmlNode b = doc.Root().AppendElement("b");
    b.SetText("\xB9\x80");  // "ą€"; Windows-1250 has both
    b.AppendElement("c");
    EXPECT_EQ(b.Serialize("UTF-8"), "<b>ą€<c/></b>");
    EXPECT_EQ(b.Serialize("windows-1250"), "<b>\xB9\x80<c/></b>");
    // ISO-8859-1 has neither letter, so they become references to their code points, 261 for ą and
    // 8364 for €.
    EXPECT_EQ(doc.Root().Serialize("ISO-8859-1"), "<a><b>&#261;&#8364;<c/></b></a>");
}
