#pragma once

#include <QIcon>
#include <QMenu>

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

}  // namespace orv::controls
