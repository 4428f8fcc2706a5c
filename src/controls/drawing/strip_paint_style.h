#pragma once

// A style that draws a main window's toolbar in strips across its length,
// each strip clipped to itself.  Qt's raster engine hands a line or a
// gradient of more than about a hundred pixels (or pixel rows) to its worker
// threads and waits for them; for the toolbar's few one-pixel bevel lines
// the hand-over costs far more than the drawing, most of all on a busy
// machine.  A strip of kStripLength pixels stays on the painting thread.
// Every pixel is drawn once, by the same operations: the picture is the base
// style's.
//
// Only the Fusion style's toolbar is drawn so (its drawing keeps to the
// painter's clip, which the strips need); under any other application
// style PaintInStrips leaves the toolbar alone.  The base is a style of the
// application style's kind (a QProxyStyle owns its base, so the
// application's own object cannot be it).

#include <QProxyStyle>

class QWidget;

namespace orv::controls {

class StripPaintStyle : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int kStripLength = 64;

    StripPaintStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// Gives the toolbar its own strip style, owned by the toolbar (a widget
// whose style is gone falls back to the application's), when the
// application style is Fusion.
void PaintInStrips(QWidget& toolbar);

}  // namespace orv::controls
