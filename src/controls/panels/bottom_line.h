#pragma once

#include <QWidget>

namespace orv::controls {

// TBottomLine: the button strip at the bottom of dialogs, 45 pixels high,
// kept along the bottom edge of its parent across its whole width; a filled
// strip with a line along its top edge.
class TBottomLine : public QWidget {
    Q_OBJECT

public:
    explicit TBottomLine(QWidget* parent);

    // Height the strip keeps along the bottom.
    void SetStripHeight(int height);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Align();
    int height_ = 45;
};

}  // namespace orv::controls
