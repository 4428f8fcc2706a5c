/*
 * Draws a long toolbar by repeating the base style's whole drawing once per strip, each time
 * clipped to that strip. Other elements and short toolbars go straight to the base style.
 * PaintInStrips installs the style on one toolbar.
 */
#include "controls/drawing/strip_paint_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace orv::controls {

StripPaintStyle::StripPaintStyle() : QProxyStyle(QApplication::style()->name()) {}

void StripPaintStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const QRect& area = option->rect;
    const bool alongWidth = option->state & State_Horizontal;
    const int length = alongWidth ? area.width() : area.height();
    if (element != CE_ToolBar || !painter || length <= kStripLength) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // A toolbar 150 pixels long gives strips of 64, 64 and 22.
    for (int offset = 0; offset < length; offset += kStripLength) {
        const int size = std::min(kStripLength, length - offset);
        const QRect strip = alongWidth ? QRect(area.left() + offset, area.top(), size, area.height())
                                       : QRect(area.left(), area.top() + offset, area.width(), size);
        painter->save();
        // Intersecting keeps any clip the caller has set, and the restore drops this strip's clip;
        // without it the next strip would intersect to nothing.
        painter->setClipRect(strip, Qt::IntersectClip);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
    }
}

void PaintInStrips(QWidget& toolbar)
{
    if (QApplication::style()->name() != QLatin1String("fusion"))
        return;
    auto* style = new StripPaintStyle;
    style->setParent(&toolbar);
    toolbar.setStyle(style);
}

}  // namespace orv::controls
