#pragma once

#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QPoint>

#include <vector>

namespace orv::controls {

// TMyPopupMenu: a popup menu with its own picture list; items refer to
// pictures by index.
class TMyPopupMenu : public QMenu {
    Q_OBJECT

public:
    explicit TMyPopupMenu(QWidget* parent = nullptr) : QMenu(parent) {}

    std::vector<QIcon>& Images() { return images_; }
    const std::vector<QIcon>& Images() const { return images_; }

private:
    std::vector<QIcon> images_;
};

// Shows the menu at the screen point and waits until it closes; the
// pending events are processed then.  Returns the chosen item, whose
// triggered signal has not been sent yet (its checked state has changed
// already): the caller sends it once the menu is gone, so that what the
// item does (moving the focus, a dialog) meets the window as it is after
// the menu.  nullptr when nothing was chosen.
inline QAction* ExecMenu(QMenu& menu, const QPoint& at)
{
    const QList<QAction*> actions = menu.actions();
    for (QAction* action : actions)
        action->blockSignals(true);
    QAction* chosen = menu.exec(at);
    QCoreApplication::processEvents();
    for (QAction* action : actions)
        action->blockSignals(false);
    return chosen;
}

}  // namespace orv::controls
