/*
 * Checks the folder tree, in which every folder holds sorted values and child folders, along with
 * its XML form and its lookups by folder or by value. The tests mostly build a tree by hand or
 * load one from text, then compare it through Items, Dump or the saved XML. Saving and loading
 * both clear the Modified mark, so it has to be read before either. The XML tests also hold the
 * reader of the stored form and the general XML reader to the same results and errors.
 */
#include "util/folders/folder_tree.h"

#include "util/xml/xml_document.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv::util;

namespace {

// The name is set before the item is added, because the children place a new item by its name and
// a later SetName does not move it.
TTrItem& AddFolder(TTrItem& parent, const std::string& name)
{
    auto f = std::make_unique<TTrItem>();
    f->SetName(name);
    TTrItem& ref = *f;
    parent.Children().Add(std::move(f));
    return ref;
}

// Keeps the order of the list, so a comparison checks the sorting as well as the content.
std::string Items(const TStringList& list)
{
    std::string out;
    for (int i = 0; i < list.Count(); ++i)
        out += (i ? "|" : "") + list[i];
    return out;
}

// Root a, b; folder X with c holding folder Y with d, e.
void BuildExample(TTrTree& tree)
{
    // The values go in out of order on purpose; the expected texts show them sorted.
    tree.Root().Values().Add("b");
    tree.Root().Values().Add("a");
    TTrItem& x = AddFolder(tree.Root(), "X");
    x.Values().Add("c");
    TTrItem& y = AddFolder(x, "Y");
    y.Values().Add("e");
    y.Values().Add("d");
}

}  // namespace

TEST(FolderTree, SavesTheDocumentedXmlAndReadsItBack)
{
    TTrTree tree;
    BuildExample(tree);
    EXPECT_TRUE(tree.Modified());
    const std::string xml = tree.SaveToXml();
    EXPECT_FALSE(tree.Modified());
    // Values are joined by CR LF, with the CR written as a reference. An XML reader turns a raw CR
    // LF into a single LF, but leaves a referenced CR alone.
    EXPECT_EQ(xml, "<node>a&#13;\nb<node text=\"X\">c<node text=\"Y\">d&#13;\ne</node></node></node>");

    TTrTree back;
    back.LoadFromXml(xml);
    EXPECT_FALSE(back.Modified());
    EXPECT_EQ(Items(back.Root().Values()), "a|b");
    ASSERT_NE(back.FindByName("Y"), nullptr);
    EXPECT_EQ(Items(back.FindByName("Y")->Values()), "d|e");
    // Loading must also link each folder to its parent, which the values alone would not show.
    EXPECT_EQ(back.FindByName("Y")->GetParent(), back.FindByName("X"));
    EXPECT_EQ(back.SaveToXml(), xml);
}

TEST(FolderTree, ReadsRawLineBreaksPolishNamesAndSkipsLayout)
{
    // As stored in the settings: raw CR LF (or LF after BulletsToLines),
    // Windows-1250 names, any element name; line breaks and indentation
    // around the elements add no values.
    TTrTree tree;
    tree.LoadFromXml(
        "<node>\r\n x \r\n\r\n\ty\n  <folder text=\"\xA3\xF3\x64\x9F\">\xBF\x61\x62\x61</folder>\n</node>");
    EXPECT_EQ(Items(tree.Root().Values()), "\ty| x ");  // blanks around a value belong to it
    ASSERT_NE(tree.FindByName("\xA3\xF3\x64\x9F"), nullptr);
    EXPECT_EQ(tree.FolderNameOf("\xAF\x41\x42\x41"), "\xA3\xF3\x64\x9F");  // ŻABA finds żaba
    // The element was read as "folder" but is saved as "node": its name is not kept, and the
    // layout around it is gone too.
    EXPECT_EQ(tree.SaveToXml(), "<node>\ty&#13;\n x <node text=\"\xA3\xF3\x64\x9F\">\xBF\x61\x62\x61</node></node>");
}

TEST(FolderTree, ReadsCharacterReferencesAndKeepsBytesWithoutALetter)
{
    // A reference names its letter; a byte that names no letter in
    // Windows-1250 (0x81) is kept as it was stored.
    TTrTree tree;
    // Letter U+017C becomes the byte BF and U+0141 the byte A3. The literal is split before "d",
    // which would otherwise belong to the hexadecimal escape.
    tree.LoadFromXml("<node>&#x17C;aba\n\x81x<node text=\"&#x141;\xF3"
                     "d\xBA\"/></node>");
    EXPECT_EQ(Items(tree.Root().Values()), "\x81x|\xBF\x61\x62\x61");
    EXPECT_NE(tree.FindByName("\xA3\xF3\x64\xBA"), nullptr);
}

// Every folder of a tree, with its values, in one text.
std::string Dump(TTrTree& tree)
{
    // Puts each folder name in brackets and ends each value with a bar. Depth is not shown, so
    // equal dumps prove the same folders, values and order, but not the same nesting.
    std::string out;
    for (TTrItem* folder : tree.AllFolders()) {
        out += "[" + folder->Name() + "]";
        for (int i = 0; i < folder->Values().Count(); ++i)
            out += folder->Values()[i] + "|";
    }
    return out;
}

// The stored form is read without a parsed document; a text with anything
// else (here a comment after the tree) goes through the general XML reader.
// Both read every form alike.
TEST(FolderTree, TheStoredFormReadsAsTheGeneralReaderReadsIt)
{
    // Puts all 128 bytes from 80 to FF into a value and, in reverse, into a folder name, as the
    // two places are read under different rules.
    std::string everyByte = "<node>";
    for (int c = 0x80; c <= 0xFF; ++c)
        everyByte += static_cast<char>(c);
    everyByte += "\n<node text=\"";
    for (int c = 0xFF; c >= 0x80; --c)
        everyByte += static_cast<char>(c);
    everyByte += "\"/></node>";
    // Between them the texts hold mixed line ends, both kinds of quotes, named and numeric
    // references, a letter beyond Windows-1250, extra attributes, and values that go on after a
    // child element.
    const std::vector<std::string> texts = {
        "<node>a&#13;\nb<node text=\"X\">c<node text=\"Y\">d&#13;\ne</node></node></node>",
        "  <node >\r\n x \r\r\ty\n<folder text='&quot;&apos;&lt;&gt;&amp;' other=\"1\">v</folder >\n</node>\n",
        "<node>&#x17C;a&#378;\n&#65;&#x10000;b\n\x81x<n text=\"&#x141;\xF3"
        "d\xBA\"/>tail</node>",
        "<node><a text=\"two\r\nlines\tand&#10;ref\"/><b/><c text=\"\"></c></node>",
        "<node>v1<x text=\"b\">in</x>v2\n</node>",
        everyByte,
    };
    for (const std::string& text : texts) {
        TTrTree quick;
        quick.LoadFromXml(text);
        TTrTree general;
        // The comment added at the end is what sends the same text through the general reader.
        general.LoadFromXml(text + "<!-- -->");
        EXPECT_EQ(Dump(quick), Dump(general)) << text;
        EXPECT_FALSE(quick.Modified());
    }
    // What neither reads is an error either way.
    for (const std::string bad : {"<node><x></node>", "<node>&nbsp;</node>", "<node a=\"1\" a=\"2\"/>",
                                  "<node>\x01</node>", "<node>&#0;</node>", "<node/>x", "<node text=\"<\"/>"}) {
        // The bad texts have a wrong closing tag, an unknown entity, a repeated attribute, a
        // control character, a reference to character zero, text after the tree and a bare "<" in
        // an attribute. The tree must be left empty, not half filled.
        TTrTree tree;
        EXPECT_THROW(tree.LoadFromXml(bad), xml::XmlError) << bad;
        EXPECT_TRUE(tree.IsRootEmpty()) << bad;
    }
}

TEST(FolderTree, BlanksAroundValuesSurviveSavingAndLoading)
{
    struct Case {
        std::vector<std::string> values;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{" x", "y "}, " x|y "},     {{"\td"}, "\td"}, {{"a", "\tb\t", " c "}, "\tb\t| c |a"},
        {{"", "e", " ", "\t"}, "e"},  // a blank value is no value
        {{"f\r", "g"}, "f\r|g"},      // a CR of its own stays
    };
    for (const Case& c : cases) {
        TTrTree tree;
        TTrItem& folder = AddFolder(tree.Root(), "F");
        // The same values go into the top and into a folder, because one text is followed by a
        // child element and the other by its closing tag.
        for (const std::string& value : c.values) {
            tree.Root().Values().Add(value);
            folder.Values().Add(value);
        }
        TTrTree back;
        back.LoadFromXml(tree.SaveToXml());
        EXPECT_EQ(Items(back.Root().Values()), c.expected) << c.expected;
        ASSERT_NE(back.FindByName("F"), nullptr);
        EXPECT_EQ(Items(back.FindByName("F")->Values()), c.expected) << c.expected;
    }
}

TEST(FolderTree, LoadedFoldersTakeTheirPlaceInNameOrder)
{
    TTrTree tree;
    // The children arrive out of order at both levels. The name "X" stands below "b" and again at
    // the top, and loading keeps both.
    tree.LoadFromXml("<node><node text=\"b\"><node text=\"Y\"/><node text=\"X\"/></node><node text=\"X\xD9\"/>"
                     "<node text=\"X\"/></node>");
    std::string names;
    for (int i = 0; i < tree.Root().Children().Count(); ++i)
        names += tree.Root().Children().Items(i)->Name() + "|";
    EXPECT_EQ(names, "b|X|X\xD9|");
    EXPECT_EQ(tree.SaveToXml(), "<node><node text=\"b\"><node text=\"X\"/><node text=\"Y\"/></node>"
                                "<node text=\"X\"/><node text=\"X\xD9\"/></node>");
}

TEST(FolderTree, EmptyTreesAndBadXml)
{
    TTrTree tree;
    const std::string empty = tree.SaveToXml();
    EXPECT_EQ(empty, "<node/>");
    tree.LoadFromXml(empty);
    EXPECT_TRUE(tree.IsRootEmpty());
    EXPECT_EQ(tree.Root().Children().Count(), 0);

    BuildExample(tree);
    // Empty text is no error but an empty tree. The example is built again before this call, so
    // the emptiness can come only from loading.
    tree.LoadFromXml("");
    EXPECT_TRUE(tree.IsRootEmpty());
    EXPECT_EQ(tree.Root().Children().Count(), 0);

    BuildExample(tree);
    EXPECT_THROW(tree.LoadFromXml("<node><node></node>"), xml::XmlError);
    EXPECT_TRUE(tree.IsRootEmpty());  // emptied before the error
}

TEST(FolderTree, ValuesIgnoreCaseAndChildrenKeepNameOrder)
{
    TTrTree tree;
    TStringList& v = tree.Root().Values();
    // Of "A" and "a" only the first added stays, with its own spelling, and the rest is sorted
    // without regard to case.
    v.Add("b");
    v.Add("A");
    v.Add("a");
    EXPECT_EQ(Items(v), "A|b");

    TTrItem& b = AddFolder(tree.Root(), "b");
    AddFolder(tree.Root(), "C");
    TTrItem& a = AddFolder(tree.Root(), "a");
    auto names = [&] {
        std::string out;
        for (int i = 0; i < tree.Root().Children().Count(); ++i)
            out += tree.Root().Children().Items(i)->Name();
        return out;
    };
    EXPECT_EQ(names(), "abC");
    // Renaming leaves the item where it was, so the order is wrong until Sort is called.
    a.SetName("z");
    EXPECT_EQ(names(), "zbC");
    tree.Root().Children().Sort();
    EXPECT_EQ(names(), "bCz");
    EXPECT_EQ(Items(*tree.GetNames()), "b|C|z");

    // Delete hands the item over instead of destroying it and clears its parent, so the caller
    // owns it from here on.
    auto taken = tree.Root().Children().Delete(tree.Root().Children().IndexOf(&b));
    EXPECT_EQ(taken->GetParent(), nullptr);
    EXPECT_EQ(names(), "Cz");
}

TEST(FolderTree, LookupsAndMembership)
{
    TTrTree tree;
    BuildExample(tree);
    TTrItem& x = *tree.FindByName("X");

    EXPECT_EQ(tree.FindByName(""), &tree.Root());
    EXPECT_EQ(tree.FindByName("x"), nullptr);  // names are exact
    EXPECT_EQ(tree.ValuesOf("nope", false)->Count(), 0);
    // For an unknown folder OwnValuesOf gives null, while ValuesOf gives an empty list.
    EXPECT_EQ(tree.OwnValuesOf("nope"), nullptr);
    // With true, the values of sub-folders are added for an ordinary folder but not for the root.
    EXPECT_EQ(Items(*tree.ValuesOf("", true)), "a|b");  // the root: its own only
    EXPECT_EQ(Items(*tree.ValuesOf("X", true)), "c|d|e");
    EXPECT_EQ(Items(*x.GetSubfolderValues()), "d|e");

    tree.Root().Values().Add("c");
    // The root now holds "c" as well, yet "X" is returned. The value "a", which only the root
    // holds, is therefore not found at all.
    EXPECT_EQ(tree.FindFolderOf("C"), &x);  // never the root
    EXPECT_EQ(tree.FindFolderOf("a"), nullptr);
    // In this text the byte 96 stands for the root and 95 separates the folders.
    EXPECT_EQ(tree.FoldersOfValue("c"), "\x96\x95X");
    EXPECT_TRUE(tree.FolderContains("C", "X"));
    EXPECT_FALSE(tree.FolderContains("c", "Q"));

    // Move "d" from Y to the root and X.
    EXPECT_TRUE(tree.SetFoldersOfValue("d", "\x96\x95x"));
    // The folder was given as "x" but is found and reported as "X", although FindByName is exact.
    // Folders left out of the text lose the value, so "Y" no longer has it.
    EXPECT_EQ(tree.FoldersOfValue("d"), "\x96\x95X");
    // Setting the folders the value already has changes nothing and returns false.
    EXPECT_FALSE(tree.SetFoldersOfValue("d", "\x96\x95X"));

    // One call takes the value out of every folder that holds it, here the root and "X", ignoring
    // case.
    EXPECT_TRUE(tree.RemoveValue("D"));
    EXPECT_EQ(tree.FoldersOfValue("d"), "");
    EXPECT_FALSE(tree.RemoveValue("d"));
}

TEST(FolderTree, RenameKeepsADuplicateAndGetValuesEventSeesCopies)
{
    int calls = 0;
    // The handler is called when values are asked for through ValuesOf, and what it adds goes into
    // the copy being returned.
    TTrTree tree([&](TStringList& list, TTrItem&) {
        ++calls;
        list.Add("extra");
    });
    TTrItem& x = AddFolder(tree.Root(), "X");
    x.Values().Add("old");
    x.Values().Add("new");
    // Adding drops a value that is already there, but renaming does not, so "new" stands twice
    // afterwards.
    tree.RenameValue("OLD", "new");
    EXPECT_EQ(Items(x.Values()), "new|new");

    const auto copy = tree.ValuesOf("X", false);
    // "extra" comes after "new" although it sorts before it: the handler's additions stay at the
    // end of the copy.
    EXPECT_EQ(Items(*copy), "new|new|extra");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Items(x.Values()), "new|new");  // the folder's own list is untouched
}
