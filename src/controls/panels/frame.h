#pragma once

#include <QWidget>

namespace orv::controls {

// Base of the program's frames: pages and parts of windows built as widgets
// of their own and placed into a window.  The look is applied to frames as
// to forms.
class Frame : public QWidget {
    Q_OBJECT

public:
    explicit Frame(QWidget* parent = nullptr) : QWidget(parent) {}
};

}  // namespace orv::controls
