#pragma once

#include <QStackedWidget>

#include <functional>

namespace orv::controls {

// TMyNotebook: pages of which one shows at a time; reports when it is shown
// or hidden.
class TMyNotebook : public QStackedWidget {
    Q_OBJECT

public:
    explicit TMyNotebook(QWidget* parent = nullptr) : QStackedWidget(parent) {}

signals:
    void visibilityChanged();

public:
    void setVisible(bool visible) override
    {
        const bool before = !isHidden();
        QStackedWidget::setVisible(visible);
        if (before != visible)
            emit visibilityChanged();
    }
};

}  // namespace orv::controls
