/*
 * Keeps a strip along the bottom edge of its parent without a layout: an event filter on the
 * parent sees it resize, and Align then recomputes the geometry. With a parent 300 pixels high and
 * the default height of 45, the strip starts at y = 255.
 */
#include "controls/panels/bottom_line.h"

#include "controls/drawing/color_theme.h"
#include "controls/drawing/colors.h"

#include <QEvent>
#include <QPainter>

namespace orv::controls {

TBottomLine::TBottomLine(QWidget* parent) : QWidget(parent)
{
    setObjectName("BottomLine");
    parent->installEventFilter(this);
    Align();
    // Goes beneath its siblings, so buttons placed over the strip stay visible.
    lower();
}

void TBottomLine::SetStripHeight(int height)
{
    height_ = height;
    Align();
}

void TBottomLine::Align()
{
    if (QWidget* p = parentWidget())
        setGeometry(0, p->height() - height_, p->width(), height_);
}

bool TBottomLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        Align();
    return QWidget::eventFilter(watched, event);
}

void TBottomLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool theme = ColorTheme() == 1;
    painter.setPen(ToQColor(theme ? clThemeStripLine : 0xDFDFDF));
    painter.setBrush(ToQColor(theme ? clThemeStrip : clBtnFace));
    // Only the top edge of the rectangle shows.
    painter.drawRect(-1, 0, width() + 1, height() + 1);
}

}  // namespace orv::controls
