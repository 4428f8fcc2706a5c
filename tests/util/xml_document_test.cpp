/*
 * Checks that XmlDocument reads, builds and writes XML while its callers see Windows-1250 strings,
 * whatever the encoding of the document. Nodes taken from a document change that document, so
 * edits made through them show up when it is serialized. Bad input ends in XmlError.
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
    const XmlDocument a = XmlDocument::Parse("<?xml version=\"1.0\" encoding=\"windows-1250\"?><a n=\"\xA3\xF3\x64\x9F\">\xB9</a>");
    // The "d" is written as \x64 because a hex escape would take a plain "d" as one more digit.
    EXPECT_EQ(a.Root().Attribute("n"), "\xA3\xF3\x64\x9F");
    EXPECT_EQ(a.Root().Text(), "\xB9");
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
    // A parser turns CR LF into LF, so the CR is written as "&#13;" to survive the round trip
    // checked below.
    root.AppendText("a\r\nb");
    XmlNode child = root.AppendElement("node");
    child.SetAttribute("text", "\xA3\xF3\x64\x9F & <x>");
    child.SetText("c");
    // SerializeRoot leaves out the declaration and the final line end that Serialize writes.
    EXPECT_EQ(doc.SerializeRoot("windows-1250"),
              "<node>a&#13;\nb<node text=\"\xA3\xF3\x64\x9F &amp; &lt;x&gt;\">c</node></node>");
    EXPECT_EQ(doc.Serialize("UTF-8"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<node>a&#13;\nb<node text=\"Łódź &amp; &lt;x&gt;\">c</node></node>\n");

    const XmlDocument back = XmlDocument::Parse(doc.Serialize("windows-1250"));
    // Only elements are counted, not the text before the child. ASSERT stops here, as the next
    // line needs that child.
    ASSERT_EQ(back.Root().ChildElements().size(), 1u);
    EXPECT_EQ(back.Root().ChildElement("node").Attribute("text"), "\xA3\xF3\x64\x9F & <x>");
    EXPECT_EQ(back.Root().FirstChild().Value(), "a\r\nb");
    // A missing child gives a node that tests as false, not an exception.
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
    // The file really exists, so an entity that was loaded would show its text.
    const auto secret = std::filesystem::temp_directory_path() / "orv-xml-secret.txt";
    {
        std::ofstream(secret) << "SECRET";
    }
    const std::string text = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + secret.string()
                             + "\">]><a>&e;</a>";
    try {
        const XmlDocument doc = XmlDocument::Parse(text);
        EXPECT_EQ(doc.Root().Text().find("SECRET"), std::string::npos);
    } catch (const XmlError&) {
        // refusing the document is fine too
    }
    std::filesystem::remove(secret);
}
