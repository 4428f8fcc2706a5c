/*
 * Checks TXreg, a key store over one XML document with a current position, the active element.
 * SelectPath moves that position, and the read and write calls work from it, on child elements or
 * on attributes. The source is a file path or, when the fourth constructor argument is true, the
 * XML text itself. A file store is saved by its destructor unless SaveOnDestroy is off, and also
 * at each write while AutoSave is on. Names and values are Windows-1250, and namespaces are given
 * by URI, not by prefix.
 */
#include "util/xml/xml_key_store.h"

#include "platform/win1250.h"
#include "util/errors.h"

#include "../common/test_env.h"
#include "xml_test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::util;
using orv::test::ReadFileBytes;
using orv::test::TempDir;
using orv::test::WriteBytes;
using orv::test::XmlErrorMessage;
using orv::util::xml::XmlError;

namespace {

// Builds a store from XML text; the empty root name lets any root element through.
std::unique_ptr<TXreg> FromText(const std::string& text) { return std::make_unique<TXreg>(text, "", "", true); }

}  // namespace

TEST(XmlKeyStore, AnEmptyStoreReadsDefaults)
{
    const auto reg = TXreg::CreateEmpty("k");
    EXPECT_TRUE(reg->Loaded());
    EXPECT_TRUE(reg->IsText());
    EXPECT_EQ(reg->GetXml(true), "<k/>");
    EXPECT_EQ(reg->ActiveElement().Name(), "k");
    EXPECT_EQ(reg->ReadString("x", "d"), "d");
    EXPECT_EQ(reg->ReadString("x", "d", true), "d");
    EXPECT_EQ(reg->ReadText(2, "x", "d"), "d");
    EXPECT_EQ(reg->ReadString(".", "d"), "");  // the active element itself
    EXPECT_EQ(reg->ReadInteger("x", -7), -7);
    EXPECT_TRUE(reg->ReadBool("x", true));
}

TEST(XmlKeyStore, WritesAttributesAndElements)
{
    const auto reg = TXreg::CreateEmpty("k");
    reg->WriteValue("@n", "x");
    // The third argument and the @ prefix are two ways to address the same attribute.
    EXPECT_EQ(reg->ReadString("n", "", true), "x");
    EXPECT_EQ(reg->ReadString("@n", ""), "x");
    EXPECT_EQ(reg->WriteValue("n", "y", {.IsAttribute = true}).Text(), "y");  // the same attribute, returned

    reg->WriteValue("t", "1");
    const xml::XmlNode t = reg->WriteValue("t", "2");
    EXPECT_EQ(t.Name(), "t");
    EXPECT_EQ(reg->GetXml(true), "<k n=\"y\"><t>2</t></k>");
    // AlwaysAdd appends a second t where a plain write would have replaced the text of the first.
    // Reads still take the first, so t stays 2 for them.
    reg->WriteValue("t", "3", {.AlwaysAdd = true});
    EXPECT_EQ(reg->GetXml(true), "<k n=\"y\"><t>2</t><t>3</t></k>");
    EXPECT_EQ(reg->ReadString("t", ""), "2");

    reg->WriteInteger("i", -42);
    reg->WriteBool("b", true);
    reg->WriteBool("@c", false);
    reg->WriteValue("e", "");
    EXPECT_EQ(reg->GetXml(true), "<k n=\"y\" c=\"0\"><t>2</t><t>3</t><i>-42</i><b>1</b><e></e></k>");
    EXPECT_EQ(reg->ReadInteger("i", 0), -42);
    EXPECT_TRUE(reg->ReadBool("b", false));
    EXPECT_FALSE(reg->ReadBool("@c", true));
    // The element e exists, so its empty text is returned and not the default. TXMLFile differs
    // here: it gives the default for an empty element.
    EXPECT_EQ(reg->ReadString("e", "d"), "");

    // An empty name or "." writes the active element's own text.
    reg->SelectPath("t");
    // The active element is the first of the two t elements, so its 2 is replaced and the second
    // keeps its 3.
    reg->WriteValue(".", "own");
    EXPECT_EQ(reg->GetXml(true), "<k n=\"y\" c=\"0\"><t>own</t><t>3</t><i>-42</i><b>1</b><e></e></k>");
}

TEST(XmlKeyStore, ReadsNumbersFlagsAndMixedContent)
{
    // The name m occurs as an attribute, as an element and in upper case, so the reads below can
    // tell the modes and the case rule apart. Element m yields a from its text, <b> from CDATA, c
    // from the processing instruction and g from the closing text, while d and f are left out.
    const auto reg = FromText("<k a=\"A\" m=\"attr\"><i> 12 </i><bad>1x</bad><t1> TRUE </t1><t2>yes</t2>"
                              "<m>a<![CDATA[<b>]]><?p c?><!--d--><e>f</e>g</m><M>upper</M></k>");
    EXPECT_EQ(reg->ReadInteger("i", 0), 12);
    // The default covers a missing name, not a bad number: 1x throws.
    EXPECT_THROW(reg->ReadInteger("bad", 0), ConvertError);
    EXPECT_TRUE(reg->ReadBool("t1", false));
    // The text yes counts as false and does not fall back to the default, which is true here.
    EXPECT_FALSE(reg->ReadBool("t2", true));
    // Text, CDATA and processing instructions join; comments and elements
    // do not count.
    EXPECT_EQ(reg->ReadString("m", ""), "a<b>cg");
    // Modes: 2 prefers the element; "@" turns 0 into 1; case only when asked.
    EXPECT_EQ(reg->ReadText(2, "m", ""), "a<b>cg");
    // There is no element a, so mode 2 goes on to the attribute.
    EXPECT_EQ(reg->ReadText(2, "a", ""), "A");
    // Mode 0 looks at elements alone, so the attribute a does not count.
    EXPECT_EQ(reg->ReadText(0, "a", "d"), "d");
    EXPECT_EQ(reg->ReadText(0, "@m", ""), "attr");
    EXPECT_EQ(reg->ReadText(0, "I", "d"), "d");
    // ReadText keeps the spaces round the value; ReadInteger drops them.
    EXPECT_EQ(reg->ReadText(0, "I", "d", "", false), " 12 ");
    EXPECT_EQ(reg->ReadText(1, "A", "d", "", false), "A");
    EXPECT_EQ(reg->ReadText(0, "M", "d"), "upper");
}

TEST(XmlKeyStore, SelectsAndCreatesPaths)
{
    const auto reg = TXreg::CreateEmpty("k");
    // The second argument creates the missing steps, and the last one becomes the active element.
    EXPECT_TRUE(reg->SelectPath("a/b", true));
    EXPECT_EQ(reg->ActiveElement().Name(), "b");
    reg->WriteValue("v", "1");
    EXPECT_EQ(reg->GetXml(true), "<k><a><b><v>1</v></b></a></k>");

    EXPECT_TRUE(reg->SelectPath(".", false));
    EXPECT_EQ(reg->ActiveElement().Name(), "b");
    // The walk starts at the root and finds a but no c. The active element does not stop halfway
    // at a; it moves when the whole path is found.
    EXPECT_FALSE(reg->SelectPath("a/c"));
    EXPECT_FALSE(reg->Found());
    EXPECT_EQ(reg->ActiveElement().Name(), "b");  // a failed walk keeps it
    EXPECT_EQ(reg->ReadString("v", ""), "1");

    EXPECT_TRUE(reg->SelectPath("/a"));
    EXPECT_EQ(reg->ActiveElement().Name(), "a");
    // A leading dot starts the walk at the active element, here a, instead of the root.
    EXPECT_TRUE(reg->SelectPath("./b"));
    EXPECT_EQ(reg->ActiveElement().Name(), "b");
    EXPECT_TRUE(reg->SelectPath(""));
    EXPECT_EQ(reg->ActiveElement().Name(), "k");
    EXPECT_TRUE(reg->SelectPath(".a//b/", true));  // empty steps are skipped
    EXPECT_EQ(reg->GetXml(true), "<k><a><b><v>1</v></b></a></k>");
    // The first of two elements of a name is taken.
    reg->SelectPath("");
    reg->WriteValue("a", "second", {.AlwaysAdd = true});
    // The walk takes the first a, which holds b; the second a has just text.
    EXPECT_TRUE(reg->SelectPath("a/b"));
    EXPECT_EQ(reg->ReadString("v", ""), "1");
}

TEST(XmlKeyStore, WalksAndReadsThroughNamespaces)
{
    const auto reg = FromText("<r xmlns=\"urn:d\" xmlns:p=\"urn:p\">"
                              "<p:a xmlns:q=\"urn:q\" p:x=\"1\" y=\"2\"><p:b>pb</p:b><b>plain</b><q:c>qc</q:c>"
                              "<p:s xmlns:p=\"urn:p2\"/></p:a><d>def</d></r>");
    EXPECT_EQ(reg->RootNamespaces(), (TXreg::TNamespaces{{"", "urn:d"}, {"p", "urn:p"}}));
    EXPECT_EQ(reg->ReadText(0, "d", "", "urn:d"), "def");
    EXPECT_EQ(reg->ReadString("@xmlns:p", ""), "urn:p");

    // Here the URI applies to the first step alone, so b matches the unprefixed element. With the
    // fourth argument true, as in the next walk, each step must be in urn:p and p:b is found.
    EXPECT_TRUE(reg->SelectPath("a/b", false, "urn:p"));
    EXPECT_EQ(reg->ReadString(".", ""), "plain");
    EXPECT_TRUE(reg->SelectPath("a/b", false, "urn:p", true));
    EXPECT_EQ(reg->ReadString(".", ""), "pb");
    EXPECT_FALSE(reg->SelectPath("a", false, "urn:none"));
    EXPECT_FALSE(reg->SelectPath("a"));  // p:a is not a

    ASSERT_TRUE(reg->SelectPath("a", false, "urn:p"));
    // The list runs from the root's declarations down to those of the active element, which adds
    // q.
    EXPECT_EQ(reg->Namespaces(), (TXreg::TNamespaces{{"", "urn:d"}, {"p", "urn:p"}, {"q", "urn:q"}}));
    EXPECT_EQ(reg->ReadText(0, "c", "", "urn:q"), "qc");
    EXPECT_EQ(reg->ReadText(0, "c", "d", "urn:none"), "d");
    EXPECT_EQ(reg->ReadText(1, "x", "", "urn:p"), "1");
    // The element carries the prefix p, so its unprefixed attribute counts.
    EXPECT_EQ(reg->ReadText(1, "y", "", "urn:p"), "2");
    // The element's own prefix p does not stand for urn:q, so its unprefixed attribute y is not
    // matched.
    EXPECT_EQ(reg->ReadText(1, "y", "d", "urn:q"), "d");

    // A prefix declared again takes the new URI below.
    ASSERT_TRUE(reg->SelectPath(".s", false, "urn:p"));
    EXPECT_EQ(TXreg::NamespaceAt(reg->Namespaces(), TXreg::IndexOfPrefix(reg->Namespaces(), "p"))->second, "urn:p2");
    EXPECT_EQ(TXreg::IndexOfUri(reg->Namespaces(), "urn:p"), -1);
    // The redeclared p took the place of the old entry, so there are still three entries and index
    // 3 lies past the end.
    EXPECT_EQ(TXreg::NamespaceAt(reg->Namespaces(), 3), nullptr);

    // A created step takes the declared prefix.
    ASSERT_TRUE(reg->SelectPath("n/m", true, "urn:p", true));
    EXPECT_NE(reg->GetXml(true).find("<p:n><p:m/></p:n>"), std::string::npos);
}

TEST(XmlKeyStore, GivesTheXmlInUtf8OrWindows1250)
{
    const auto reg = FromText("<?xml version=\"1.0\" encoding=\"UTF-8\"?><k a=\"ó\">ąΩ</k>");
    EXPECT_EQ(reg->GetXml(true), "<k a=\"ó\">ąΩ</k>");
    // Windows-1250 has no Ω, so it is written as a reference to code point 937, while ó and ą
    // become the bytes F3 and B9.
    EXPECT_EQ(reg->GetXml(false), "<k a=\"\xF3\">\xB9&#937;</k>");
    // A text without declaration is Windows-1250.
    EXPECT_EQ(FromText("<k a=\"\xF3\">\xB9</k>")->ReadString("@a", ""), "\xF3");
}

TEST(XmlKeyStore, FileStoresAreCreatedSavedAndReadBackWithPolishNames)
{
    TempDir dir;
    const fs::path file = dir.Path() / "kolumny księgi.xml";
    const std::string source = orv::platform::PathToWin1250(file);
    {
        TXreg reg(source, "k");
        // A missing file is created by the constructor, with the root name it was given.
        EXPECT_EQ(ReadFileBytes(file), "<?xml version=\"1.0\"?><k></k>");
        ASSERT_TRUE(reg.SelectPath("Łódź/zażółć"_w, true));
        reg.WriteValue("gęś"_w, "jaźń"_w);
        reg.WriteValue("@ćma"_w, "ó"_w);
        EXPECT_EQ(ReadFileBytes(file), "<?xml version=\"1.0\"?><k></k>");  // no AutoSave
    }
    EXPECT_EQ(ReadFileBytes(file), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<k><Łódź><zażółć ćma=\"ó\"><gęś>jaźń</gęś></zażółć></Łódź></k>\n");
    {
        TXreg reg(source, "k");
        ASSERT_TRUE(reg.SelectPath("Łódź/zażółć"_w));
        EXPECT_EQ(reg.ReadString("gęś"_w, ""), "jaźń"_w);
        EXPECT_EQ(reg.ReadString("@ćma"_w, ""), "ó"_w);
        // AutoSave writes at once; without SaveOnDestroy nothing more is.
        reg.SetAutoSave(true);
        reg.WriteValue("x", "1");
        EXPECT_NE(ReadFileBytes(file).find("<x>1</x>"), std::string::npos);
        // AutoSave has to be off before y is written, or that write would reach the file at once
        // and the check on the saved bytes would fail.
        reg.SetAutoSave(false);
        reg.SetSaveOnDestroy(false);
        reg.WriteValue("y", "2");
    }
    EXPECT_EQ(ReadFileBytes(file).find("<y>"), std::string::npos);
}

TEST(XmlKeyStore, ReadsFilesWithAByteOrderMarkOrInUtf16)
{
    TempDir dir;
    const fs::path bom = dir.Path() / "bom.xml";
    WriteBytes(bom, "\xEF\xBB\xBF<?xml version=\"1.0\"?><k><v>ą</v></k>");
    const std::string utf16 = orv::test::Utf16LeWithBom("<?xml version=\"1.0\" encoding=\"UTF-16\"?><k><v>w</v></k>");
    const fs::path wide = dir.Path() / "wide.xml";
    WriteBytes(wide, utf16);
    {
        TXreg a(orv::platform::PathToWin1250(bom), "k");
        EXPECT_EQ(a.ReadString("v", ""), "\xB9");
        TXreg b(orv::platform::PathToWin1250(wide), "k");
        EXPECT_EQ(b.ReadString("v", ""), "w");
    }
    // The stores were not changed, but their destructors still rewrote both files as UTF-8 without
    // a byte-order mark.
    EXPECT_EQ(ReadFileBytes(bom), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<k><v>ą</v></k>\n");
    EXPECT_EQ(ReadFileBytes(wide), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<k><v>w</v></k>\n");
}

TEST(XmlKeyStore, LoadFailuresAndAMissingActiveElement)
{
    EXPECT_EQ(XmlErrorMessage([] { TXreg r("<x/>", "k", "", true); }), "Incompatible XML. Required k doc.");
    // With "1" as the third argument a root other than the required k is accepted.
    EXPECT_EQ(XmlErrorMessage([] { TXreg r("<x/>", "k", "1", true); }), "no error");
    EXPECT_EQ(XmlErrorMessage([] { TXreg r("<x/>", "", "", true); }), "no error");

    const std::string broken = XmlErrorMessage([] { TXreg r("<k><a></k>", "k", "", true); });
    // The parser's messages follow a line break, so the text begins with one.
    EXPECT_EQ(broken.substr(0, 1), "\n");
    EXPECT_NE(broken.find("mismatch"), std::string::npos);

    TempDir dir;
    const std::string unreachable = orv::platform::PathToWin1250(dir.Path() / "brak" / "k.xml");
    EXPECT_EQ(XmlErrorMessage([&] { TXreg r(unreachable, "k"); }), "File \"" + unreachable + "\" not loaded.");

    // An empty text gives a store without a document.
    TXreg empty("", "k", "", true);
    EXPECT_FALSE(empty.Loaded());
    // With no document there is no root to start from, and even the create flag cannot add a path.
    EXPECT_FALSE(empty.SelectPath("a", true));
    EXPECT_EQ(empty.GetXml(true), "");
    // Without an active element a read throws and does not return the default, so callers should
    // check Loaded() first.
    EXPECT_EQ(XmlErrorMessage([&] { empty.ReadString("a", ""); }), "ActiveElement property isn't specified.");
    EXPECT_EQ(XmlErrorMessage([&] { empty.WriteValue("a", ""); }), "ActiveElement property isn't specified.");
}
