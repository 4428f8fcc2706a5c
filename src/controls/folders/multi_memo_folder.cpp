/*
 * Adapts the multi-value memo to folders, reading the suggestions anew from the tree each time
 * focus arrives other than through a popup.
 */
#include "controls/folders/multi_memo_folder.h"

#include "controls/folders/combo_down.h"

#include <QAction>
#include <QFocusEvent>

namespace orv::controls {

TMultiMemoFolder::TMultiMemoFolder(QWidget* parent) : TMultiMemo(parent)
{
    setObjectName(QStringLiteral("MultiMemoFolder"));
    SetImages(&FolderImages());
    SetClearCaption(AllCaption());
}

void TMultiMemoFolder::DoUpdateItem(QAction& item)
{
    SetItemImage(item, 1);
    TMultiMemo::DoUpdateItem(item);
}

void TMultiMemoFolder::focusInEvent(QFocusEvent* event)
{
    // Focus coming back from a popup leaves the items as they are.
    if (tree_ && event->reason() != Qt::PopupFocusReason)
        SetItems(*tree_->GetNames());
    TMultiMemo::focusInEvent(event);
}

}  // namespace orv::controls
