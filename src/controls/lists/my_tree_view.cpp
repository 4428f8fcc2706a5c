#include "controls/lists/my_tree_view.h"

#include <QKeyEvent>

namespace orv::controls {

namespace {

bool IsDialogKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape; }

}  // namespace

TMyTreeView::TMyTreeView(QWidget* parent) : QTreeWidget(parent) { setObjectName(QStringLiteral("MyTreeView")); }

bool TMyTreeView::event(QEvent* event)
{
    // No shortcut of the window takes these keys from the view.
    if (event->type() == QEvent::ShortcutOverride && IsDialogKey(static_cast<QKeyEvent*>(event)->key())) {
        event->accept();
        return true;
    }
    return QTreeWidget::event(event);
}

void TMyTreeView::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (OnKeyDown) {
        OnKeyDown(key, event->modifiers() & ~Qt::KeypadModifier);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
    // The dialog never sees them.
    if (IsDialogKey(key))
        event->accept();
}

}  // namespace orv::controls
