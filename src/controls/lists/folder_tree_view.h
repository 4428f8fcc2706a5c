#pragma once

#include "util/folders/folder_tree.h"

#include <string>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace orv::controls {

class TTreeView;

// Role under which each node keeps its picture index (0 the root, 1 a
// folder); the node's TTrItem pointer is kept under Qt::UserRole + 1.
inline constexpr int kImageIndexRole = 0x0100;  // Qt::UserRole

// Fills the tree view with the folder tree: one top-level node for the root
// with rootCaption and picture 0, under it one node per folder in child order
// with its name and picture 1; then everything is expanded.
void FillTreeNodes(QTreeWidget* view, util::TTrTree& tree, const std::string& rootCaption);

// A read-only folder tree as the folder dialogs show it: no header, no root
// lines and no expand buttons.
TTreeView* NewFolderTreeView(QWidget* parent);

// The folder a node stands for; none for no node.
util::TTrItem* NodeFolder(const QTreeWidgetItem* node);
// The first node, in the view's order, that stands for the folder; none
// when none does.
[[nodiscard]] QTreeWidgetItem* FindFolderNode(QTreeWidget* view, const util::TTrItem* folder);

}  // namespace orv::controls
