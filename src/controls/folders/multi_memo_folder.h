#pragma once

// TMultiMemoFolder: a multi-value memo choosing folders of a folder tree:
// entering it makes the tree's folder names its suggestions; its menu shows
// every folder with the folder picture and offers "Wszystkie" to untick all.

#include "controls/dropdown/multi_memo.h"
#include "util/folders/folder_tree.h"

namespace orv::controls {

class TMultiMemoFolder : public TMultiMemo {
    Q_OBJECT

public:
    explicit TMultiMemoFolder(QWidget* parent = nullptr);

    util::TTrTree* Tree() const { return tree_; }
    void SetTree(util::TTrTree* tree) { tree_ = tree; }

protected:
    void DoUpdateItem(QAction& item) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    util::TTrTree* tree_ = nullptr;
};

}  // namespace orv::controls
