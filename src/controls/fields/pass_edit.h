#pragma once

#include <QLineEdit>

namespace orv::controls {

// TPassEdit: a password field; typed characters are masked and its font
// does not follow its parent.
class TPassEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TPassEdit(QWidget* parent = nullptr);
};

}  // namespace orv::controls
