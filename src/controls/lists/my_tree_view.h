#pragma once

// TMyTreeView: a tree view that keeps the arrow keys, Enter and Escape also
// inside a dialog: they reach OnKeyDown instead of the dialog's default and
// cancel buttons.

#include <QTreeWidget>

#include <functional>

namespace orv::controls {

class TMyTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit TMyTreeView(QWidget* parent = nullptr);

    // Runs before the view's own key handling; a key set to 0 is dropped.
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace orv::controls
