#pragma once

// TMyPanel: a panel that paints a picture (Bitmap) or hands all its painting
// to OnPaint.  Created with a raised outer bevel and a border.

#include "controls/panels/panel.h"

#include <QImage>

#include <functional>

namespace orv::controls {

class TMyPanel : public Panel {
    Q_OBJECT

public:
    explicit TMyPanel(QWidget* parent = nullptr);

    // When set it does all the painting.
    std::function<void(QPainter&)> OnPaint;

    const QImage& Bitmap() const { return bitmap_; }
    void SetBitmap(const QImage& bitmap);

    bool Border() const;
    void SetBorder(bool border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage bitmap_;
};

}  // namespace orv::controls
