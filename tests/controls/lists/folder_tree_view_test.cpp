/*
 * Loads a small tree from XML, fills a Qt tree widget from it and checks order, texts, image
 * indexes, expansion and the link from an item back to its node.
 */
#include "controls/lists/folder_tree_view.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace orv;

TEST(FolderTreeView, FillsNodesInChildOrderAndExpandsThem)
{
    util::TTrTree tree;
    // The d is written as \x64 because a plain d after \xF3 would be read as one more hex digit.
    tree.LoadFromXml("<node>a<node text=\"B\"><node text=\"\xA3\xF3\x64\x9F\"/></node><node text=\"A\"/></node>");
    QTreeWidget view;
    // An item left from before must be gone after the fill, hence the count of one below.
    view.addTopLevelItem(new QTreeWidgetItem(QStringList{"stale"}));
    controls::FillTreeNodes(&view, tree, "Wszystkie");

    ASSERT_EQ(view.topLevelItemCount(), 1);
    QTreeWidgetItem* top = view.topLevelItem(0);
    EXPECT_EQ(top->text(0), "Wszystkie");
    EXPECT_EQ(top->data(0, controls::kImageIndexRole).toInt(), 0);
    ASSERT_EQ(top->childCount(), 2);
    EXPECT_EQ(top->child(0)->text(0), "A");
    EXPECT_EQ(top->child(1)->text(0), "B");
    EXPECT_EQ(top->child(1)->data(0, controls::kImageIndexRole).toInt(), 1);
    EXPECT_EQ(top->child(1)->child(0)->text(0), QString::fromUtf8("Łódź"));
    EXPECT_TRUE(top->isExpanded());
    EXPECT_TRUE(top->child(1)->isExpanded());
    // The item holds a bare pointer into the tree, so the tree has to outlive its use.
    EXPECT_EQ(top->child(1)->data(0, controls::kImageIndexRole + 1).value<void*>(), tree.FindByName("B"));
}
