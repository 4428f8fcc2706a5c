/*
 * Draws the chosen shape with two pens, picked anew from the current look at each paint. The
 * setters just store a value and ask for a repaint.
 */
#include "controls/panels/my_bevel.h"

#include "controls/drawing/color_theme.h"
#include "controls/panels/colorizer.h"

#include <QPainter>

namespace orv::controls {

// Mouse events pass through to whatever lies beneath the bevel.
TMyBevel::TMyBevel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void TMyBevel::SetShape(Shape shape)
{
    shape_ = shape;
    update();
}

void TMyBevel::SetStyle(Style style)
{
    style_ = style;
    update();
}

void TMyBevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool theme = ColorTheme() == 1;
    QColor first = ToQColor(theme ? clThemeAccent : TColorizer::LineColor());
    QColor second = ToQColor(theme ? TColorizer::BackColor() : 0xF7F5F2);
    // Raised differs from lowered just by this exchange, so the shapes below need no case for it.
    if (style_ == Style::Raised)
        std::swap(first, second);
    const int r = width() - 1;
    const int b = height() - 1;
    auto line = [&](const QColor& c, int x1, int y1, int x2, int y2) {
        painter.setPen(c);
        painter.drawLine(x1, y1, x2, y2);
    };
    switch (shape_) {
    case Shape::Box:
        line(first, 0, 0, r, 0);
        line(first, 0, 0, 0, b);
        // Drawn after the first colour, so the second one owns the top right and bottom left
        // corner pixels.
        line(second, 0, b, r, b);
        line(second, r, 0, r, b);
        break;
    case Shape::Frame:
        // Two outlines one pixel apart; the first colour is drawn last and wins where they cross.
        // At a width of 10, r is 9: the second outline spans columns 1 to 9, the first 0 to 8.
        painter.setPen(second);
        painter.drawRect(1, 1, r - 1, b - 1);
        painter.setPen(first);
        painter.drawRect(0, 0, r - 1, b - 1);
        break;
    case Shape::TopLine:
        line(first, 0, 0, r, 0);
        line(second, 0, 1, r, 1);
        break;
    case Shape::BottomLine:
        line(first, 0, b - 1, r, b - 1);
        line(second, 0, b, r, b);
        break;
    case Shape::LeftLine:
        line(first, 0, 0, 0, b);
        line(second, 1, 0, 1, b);
        break;
    case Shape::RightLine:
        line(first, r - 1, 0, r - 1, b);
        line(second, r, 0, r, b);
        break;
    case Shape::Spacer: break;
    }
}

}  // namespace orv::controls
