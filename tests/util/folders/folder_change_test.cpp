/*
 * Checks the record of one folder change: its text form, and its replay on a tree of named
 * folders. A change names folders instead of pointing at them, so ApplyTo has to look them up and
 * may find that the change no longer fits. The table runs every case on a fresh copy of the same
 * small tree and compares the returned flag, the Modified mark and the saved XML, in that order.
 */
#include "util/folders/folder_change.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace orv::util;

namespace {

// The reference is taken before the pointer is moved into the parent. The item stays at the same
// address, so the reference holds as long as the parent keeps it.
TTrItem& AddFolder(TTrItem& parent, const std::string& name)
{
    auto f = std::make_unique<TTrItem>();
    f->SetName(name);
    TTrItem& ref = *f;
    parent.Children().Add(std::move(f));
    return ref;
}

// Top with folders X (holding Y with the member m) and Z.
void BuildTree(TTrTree& tree)
{
    TTrItem& x = AddFolder(tree.Root(), "X");
    AddFolder(x, "Y").Values().Add("m");
    AddFolder(tree.Root(), "Z");
    // Building the tree may mark it as modified. The mark is cleared so that it later tells about
    // the replayed change alone.
    tree.SetModified(false);
}

}  // namespace

TEST(FolderChange, StoresKindAsDecimalTextThenTheThreeNames)
{
    // The constructor takes the parent, the new name and the old name, while the text holds the
    // old name, the new name and the parent.
    const TDodajUsunFolder change(TFolderChangeKind::RenameOrMove, "Nowe", "B", "A");
    // The literal is split after each separator because A and B are hexadecimal digits and would
    // be read as part of the escape.
    EXPECT_EQ(change.GetAsString(), "1\x95"
                                    "A\x95"
                                    "B\x95"
                                    "Nowe");
    TDodajUsunFolder back;
    back.SetAsString(change.GetAsString());
    EXPECT_EQ(back.Kind, TFolderChangeKind::RenameOrMove);
    EXPECT_EQ(back.OldName, "A");
    EXPECT_EQ(back.FolderName, "B");
    EXPECT_EQ(back.ParentName, "Nowe");

    // A kind that is no kind leaves the record's own.
    TDodajUsunFolder odd(TFolderChangeKind::Delete, "", "", "");
    // The other parts are still read although the kind is refused: an empty old name, the name "X"
    // and an empty parent.
    odd.SetAsString("7\x95\x95X\x95");
    EXPECT_EQ(odd.Kind, TFolderChangeKind::Delete);
    EXPECT_EQ(odd.FolderName, "X");
}

// Inside the change the order is kind, parent, new name, old name; an empty parent means the top
// of the tree.
struct ApplyCase {
    const char* name;
    TDodajUsunFolder change;
    bool changed;
    const char* xml;  // the tree afterwards
};

TEST(FolderChange, ReplaysChangesAndIgnoresThoseThatDoNotFit)
{
    const char* unchanged = "<node><node text=\"X\"><node text=\"Y\">m</node></node><node text=\"Z\"/></node>";
    // Names must be unique in the whole tree, not just among neighbours: adding "Y" under "Z" is
    // refused because "Y" already stands under "X". A move is also refused when the new parent is
    // the folder itself or lies below it.
    const ApplyCase cases[] = {
        {"add under the top",
         {TFolderChangeKind::Add, "", "A", ""},
         true,
         "<node><node text=\"A\"/><node text=\"X\"><node text=\"Y\">m</node></node><node text=\"Z\"/></node>"},
        {"add under a folder",
         {TFolderChangeKind::Add, "Z", "A", ""},
         true,
         "<node><node text=\"X\"><node text=\"Y\">m</node></node><node text=\"Z\"><node text=\"A\"/></node></node>"},
        {"add an existing name", {TFolderChangeKind::Add, "Z", "Y", ""}, false, unchanged},
        {"add under a missing parent", {TFolderChangeKind::Add, "Q", "A", ""}, false, unchanged},
        {"rename in place",
         {TFolderChangeKind::RenameOrMove, "X", "W", "Y"},
         true,
         "<node><node text=\"X\"><node text=\"W\">m</node></node><node text=\"Z\"/></node>"},
        {"move with its members",
         {TFolderChangeKind::RenameOrMove, "Z", "Y", "Y"},
         true,
         "<node><node text=\"X\"/><node text=\"Z\"><node text=\"Y\">m</node></node></node>"},
        {"move to the top",
         {TFolderChangeKind::RenameOrMove, "", "Y", "Y"},
         true,
         "<node><node text=\"X\"/><node text=\"Y\">m</node><node text=\"Z\"/></node>"},
        {"move into its own sub-tree", {TFolderChangeKind::RenameOrMove, "Y", "X", "X"}, false, unchanged},
        {"move into itself", {TFolderChangeKind::RenameOrMove, "X", "X", "X"}, false, unchanged},
        {"rename to another folder's name", {TFolderChangeKind::RenameOrMove, "X", "Z", "Y"}, false, unchanged},
        {"rename the top", {TFolderChangeKind::RenameOrMove, "X", "T", ""}, false, unchanged},
        {"rename a missing folder", {TFolderChangeKind::RenameOrMove, "", "T", "Q"}, false, unchanged},
        {"delete with sub-folders", {TFolderChangeKind::Delete, "", "X", ""}, true, "<node><node text=\"Z\"/></node>"},
        {"delete a missing folder", {TFolderChangeKind::Delete, "", "Q", ""}, false, unchanged},
        {"delete the top", {TFolderChangeKind::Delete, "", "", ""}, false, unchanged},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTrTree tree;
        BuildTree(tree);
        EXPECT_EQ(c.change.ApplyTo(tree), c.changed);
        EXPECT_EQ(tree.Modified(), c.changed);
        // Comes last because saving clears the Modified mark checked above.
        EXPECT_EQ(tree.SaveToXml(), c.xml);
    }
}
