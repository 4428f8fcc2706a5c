/*
 * Stores the panel's look and paints it from the outside in: background, outer bevel, border gap,
 * inner bevel, caption. PaintPanel is separate from paintEvent so that a derived panel can draw
 * the standard look and add to it.
 */
#include "controls/panels/panel.h"

#include <QPainter>

namespace orv::controls {

Panel::Panel(QWidget* parent) : QFrame(parent) { ApplyPalette(); }

void Panel::SetColor(TColor color)
{
    color_ = color;
    ApplyPalette();
}

void Panel::SetParentBackground(bool value)
{
    parentBackground_ = value;
    ApplyPalette();
}

void Panel::SetFontColor(TColor color)
{
    fontColor_ = color;
    // Without this ApplyPalette would pass over the new colour, as it leaves the text colour alone
    // while the parent's font is in use.
    parentFont_ = false;
    ApplyPalette();
}

void Panel::SetBevelOuter(Bevel bevel)
{
    bevelOuter_ = bevel;
    update();
}

void Panel::SetBevelInner(Bevel bevel)
{
    bevelInner_ = bevel;
    update();
}

void Panel::SetBorderWidth(int width)
{
    borderWidth_ = width;
    update();
}

void Panel::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void Panel::ApplyPalette()
{
    QPalette pal = palette();
    if (!parentFont_)
        pal.setColor(QPalette::WindowText, ToQColor(fontColor_));
    setPalette(pal);
    update();
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPanel(painter);
}

void Panel::PaintPanel(QPainter& painter)
{
    // When nothing is filled here, what lies behind the panel shows through.
    if (!parentBackground_ && ToQColor(color_).isValid())
        painter.fillRect(rect(), ToQColor(color_));
    QRect r = rect();
    // Each bevel drawn shrinks r by one pixel per side, so the next layer fits inside it;
    // Bevel::None leaves r as it is. A 100 by 30 panel with an outer bevel, border width 1 and no
    // inner bevel leaves 96 by 26 for the caption.
    auto drawBevel = [&](Bevel bevel) {
        if (bevel == Bevel::None)
            return;
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor topLeft = bevel == Bevel::Raised ? light : dark;
        const QColor bottomRight = bevel == Bevel::Raised ? dark : light;
        painter.setPen(topLeft);
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
        painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
        painter.setPen(bottomRight);
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
    };
    drawBevel(bevelOuter_);
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    drawBevel(bevelInner_);
    // A caption of blanks counts as none.
    if (!caption_.trimmed().isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r, Qt::AlignCenter, caption_);
    }
}

}  // namespace orv::controls
