/*
 * Paints by precedence: an OnPaint handler replaces everything, otherwise the standard panel is
 * drawn and then covered by the bitmap or, without one, by a line edit frame if a bevel is set.
 */
#include "controls/panels/my_panel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace orv::controls {

TMyPanel::TMyPanel(QWidget* parent) : Panel(parent)
{
    SetBevelOuter(Bevel::Raised);
    SetBorder(true);
}

void TMyPanel::SetBitmap(const QImage& bitmap)
{
    bitmap_ = bitmap;
    update();
}

bool TMyPanel::Border() const
{
    if (BevelOuter() == Bevel::None && BevelInner() == Bevel::None)
        return true;
    return BorderWidth() == 1;
}

// The width becomes 1 only if a bevel exists at the time of the call, so set the bevels first, as
// the constructor does; changing a bevel later leaves the width alone.
void TMyPanel::SetBorder(bool border)
{
    const bool bevel = BevelOuter() != Bevel::None || BevelInner() != Bevel::None;
    SetBorderWidth(border && bevel ? 1 : 0);
}

void TMyPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (OnPaint) {
        OnPaint(painter);
        return;
    }
    PaintPanel(painter);
    if (!bitmap_.isNull()) {
        painter.drawImage(0, 0, bitmap_);
    } else if (BevelOuter() != Bevel::None || BevelInner() != Bevel::None) {
        // The frame of a combo box.
        QStyleOptionFrame option;
        option.initFrom(this);
        option.lineWidth = 1;
        if (!isEnabled())
            option.state &= ~QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
    }
}

}  // namespace orv::controls
