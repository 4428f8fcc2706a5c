/*
 * Gives the folder trees two behaviours Qt's tree lacks: leaving the branch area unpainted, and
 * keeping Return, Enter and Escape from the surrounding window. Such a key is first claimed in
 * event as a shortcut override, then arrives in keyPressEvent, where OnKeyDown sees it before the
 * base class does.
 */
#include "controls/lists/my_tree_view.h"

#include <QKeyEvent>

namespace orv::controls {

namespace {

bool IsDialogKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape; }

}  // namespace

TTreeView::TTreeView(QWidget* parent) : QTreeWidget(parent) { setObjectName(QStringLiteral("TreeView")); }

void TTreeView::SetShowButtons(bool on)
{
    showButtons_ = on;
    setItemsExpandable(on);
    viewport()->update();
}

void TTreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (showButtons_)
        QTreeWidget::drawBranches(painter, rect, index);
}

TMyTreeView::TMyTreeView(QWidget* parent) : TTreeView(parent) { setObjectName(QStringLiteral("MyTreeView")); }

bool TMyTreeView::event(QEvent* event)
{
    // No shortcut of the window takes these keys from the view.
    if (event->type() == QEvent::ShortcutOverride && IsDialogKey(static_cast<QKeyEvent*>(event)->key())) {
        event->accept();
        return true;
    }
    return TTreeView::event(event);
}

void TMyTreeView::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    // OnKeyDown gets a local copy by reference. Setting it to 0 ends the handling, while another
    // value only affects the IsDialogKey test below: the base class still gets the unchanged
    // event.
    if (OnKeyDown) {
        OnKeyDown(key, event->modifiers() & ~Qt::KeypadModifier);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    TTreeView::keyPressEvent(event);
    // The dialog never sees them.
    if (IsDialogKey(key))
        event->accept();
}

}  // namespace orv::controls
