#pragma once

// TTreeView: a tree view of folders; with ShowButtons off no expand button
// is drawn beside a node (the nodes stay expanded).
// TMyTreeView: a tree view that keeps the arrow keys, Enter and Escape also
// inside a dialog: they reach OnKeyDown instead of the dialog's default and
// cancel buttons.

#include <QTreeWidget>

#include <functional>

namespace orv::controls {

class TTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit TTreeView(QWidget* parent = nullptr);

    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool on);

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    bool showButtons_ = true;
};

class TMyTreeView : public TTreeView {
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
