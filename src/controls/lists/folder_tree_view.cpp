/*
 * Shows a folder tree in a tree widget and finds the way between nodes and folders. FillTreeNodes
 * builds one node for each folder, and each node carries a plain pointer to its folder. NodeFolder
 * reads that pointer back, and FindFolderNode searches for it.
 */
#include "controls/lists/folder_tree_view.h"

#include "controls/lists/my_tree_view.h"

#include "controls/text/qt_text.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace orv::controls {
namespace {

QTreeWidgetItem* NewNode(const std::string& caption, int image, util::TTrItem* folder)
{
    auto* node = new QTreeWidgetItem(QStringList{ToQString(caption)});
    node->setData(0, kImageIndexRole, image);
    // The node does not own the folder: the tree must outlive the nodes, and the view has to be
    // filled again after folders are removed.
    node->setData(0, kImageIndexRole + 1, QVariant::fromValue(static_cast<void*>(folder)));
    node->setIcon(0, QApplication::style()->standardIcon(image == 0 ? QStyle::SP_DirHomeIcon : QStyle::SP_DirIcon));
    return node;
}

// Goes depth first and keeps the order of the folders.
void AddChildren(QTreeWidgetItem* parent, util::TTrItem& folder)
{
    for (int i = 0; i < folder.Children().Count(); ++i) {
        util::TTrItem* child = folder.Children().Items(i);
        QTreeWidgetItem* node = NewNode(child->Name(), 1, child);
        parent->addChild(node);
        AddChildren(node, *child);
    }
}

}  // namespace

void FillTreeNodes(QTreeWidget* view, util::TTrTree& tree, const std::string& rootCaption)
{
    view->clear();
    QTreeWidgetItem* top = NewNode(rootCaption, 0, &tree.Root());
    view->addTopLevelItem(top);
    AddChildren(top, tree.Root());
    top->setExpanded(true);
    view->expandAll();
}

util::TTrItem* NodeFolder(const QTreeWidgetItem* node)
{
    return node ? static_cast<util::TTrItem*>(node->data(0, kImageIndexRole + 1).value<void*>()) : nullptr;
}

QTreeWidgetItem* FindFolderNode(QTreeWidget* view, const util::TTrItem* folder)
{
    // Nodes without a stored folder also read as null, so a null folder must not reach the
    // comparison.
    if (!folder)
        return nullptr;
    for (QTreeWidgetItemIterator it(view); *it; ++it)
        if (NodeFolder(*it) == folder)
            return *it;
    return nullptr;
}

TTreeView* NewFolderTreeView(QWidget* parent)
{
    auto* view = new TTreeView(parent);
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->SetShowButtons(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

}  // namespace orv::controls
