/*
 * Draws and drives two tool buttons and paints small arrow pictures. THotSpeedButton swaps its
 * palette's text colour when the mouse enters and puts it back when the mouse leaves.
 * TrmSpeedButton2 keeps three flags (mouse inside, pressed, list dropped down), which its event
 * handlers and its owner change; each change asks for a repaint, and painting turns the flags into
 * either a style-drawn combo box arrow or a glyph. The owner opens and closes the list and tells
 * the button through SetDroppedDown.
 */
#include "controls/buttons/speed_buttons.h"

#include "controls/text/text_room.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace orv::controls {

THotSpeedButton::THotSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    KeepCaptionRoom();
}

void THotSpeedButton::KeepCaptionRoom()
{
    // The caption is centred inside the frame.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The frame counts twice, at the top and at the bottom: letters 16 high in a frame of 2 need
    // 20.
    setMinimumHeight(CenteredLineHeight(font()) + 2 * frame);
}

void THotSpeedButton::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    // A new style counts as well as a new font, because the frame width comes from the style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        KeepCaptionRoom();
}

void THotSpeedButton::enterEvent(QEnterEvent* event)
{
    hot_ = true;
    const QColor current = palette().color(QPalette::ButtonText);
    // Text that is already black is left alone; savedColor_ then stays clNone, which tells
    // leaveEvent that there is nothing to restore.
    if (current != QColor(Qt::black)) {
        savedColor_ = FromQColor(current);
        QPalette pal = palette();
        pal.setColor(QPalette::ButtonText, Qt::black);
        setPalette(pal);
    }
    QToolButton::enterEvent(event);
}

void THotSpeedButton::leaveEvent(QEvent* event)
{
    hot_ = false;
    if (savedColor_ != clNone) {
        QPalette pal = palette();
        pal.setColor(QPalette::ButtonText, ToQColor(savedColor_));
        setPalette(pal);
        // Cleared after use, so that a later leave without a swap does not bring an old colour
        // back.
        savedColor_ = clNone;
    }
    QToolButton::leaveEvent(event);
}

TrmSpeedButton2::TrmSpeedButton2(QWidget* parent) : QToolButton(parent)
{
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    wantedWidth_ = ArrowWidth();
}

int TrmSpeedButton2::ArrowWidth() const
{
    // The scroll bar's width, or the style's drop-down arrow where that is
    // wider: the arrow is drawn whole.
    QStyleOptionComboBox option = ArrowOption();
    // The arrow is measured in a combo box 100 wide, not in the button, whose width is what is
    // being worked out. A height of 0 is raised to 1. An arrow starting at 80 gives 99 - 80 + 1 =
    // 20, which wins over a scroll bar of 16.
    option.rect = QRect(0, 0, 100, std::max(height(), 1));
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    return std::max(style()->pixelMetric(QStyle::PM_ScrollBarExtent), option.rect.right() - arrow.left() + 1);
}

void TrmSpeedButton2::SetGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    const int wanted = glyph.isNull() ? ArrowWidth() : glyph.width() + 2;
    // The owner hears only of a real change: replacing a glyph 10 wide with another of 10 keeps
    // the width at 12 and just repaints. The new width is stored before the signal, so a slot that
    // reads WantedWidth gets it.
    if (wanted != wantedWidth_) {
        wantedWidth_ = wanted;
        emit WantedWidthChanged();
    }
    update();
}

void TrmSpeedButton2::SetPressedGlyph(const QPixmap& glyph)
{
    pressedGlyph_ = glyph;
    update();
}

void TrmSpeedButton2::SetDroppedDown(bool dropped)
{
    droppedDown_ = dropped;
    update();
}

void TrmSpeedButton2::ResetState(MouseState state)
{
    switch (state) {
    case MouseState::Inside: mouseInside_ = true; break;
    case MouseState::Outside: mouseInside_ = false; break;
    case MouseState::FromCursor: mouseInside_ = rect().contains(mapFromGlobal(QCursor::pos())); break;
    }
    // The pressed look is dropped whichever state is asked for; droppedDown_ stays as it is.
    pressed_ = false;
    update();
}

QStyleOptionComboBox TrmSpeedButton2::ArrowOption() const
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    // The combo box starts 10 pixels left of the button, so that end of it is clipped away. In a
    // button 17 wide it runs from -10 to 16.
    option.rect = rect().adjusted(-10, 0, 0, 0);
    option.subControls = QStyle::SC_ComboBoxArrow | QStyle::SC_ComboBoxFrame;
    option.editable = true;
    if (pressed_ || droppedDown_) {
        option.state |= QStyle::State_Sunken;
        option.activeSubControls = QStyle::SC_ComboBoxArrow;
    }
    if (mouseInside_)
        option.state |= QStyle::State_MouseOver;
    return option;
}

QRect TrmSpeedButton2::ArrowRect() const
{
    const QStyleOptionComboBox option = ArrowOption();
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
}

void TrmSpeedButton2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (glyph_.isNull()) {
        const QStyleOptionComboBox option = ArrowOption();
        style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
        return;
    }
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // The pressed glyph is optional: without one the normal glyph also serves while the button is
    // down. Either is centred by its own size, so the two may differ.
    const QPixmap& shown = (pressed_ || droppedDown_) && !pressedGlyph_.isNull() ? pressedGlyph_ : glyph_;
    painter.drawPixmap((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown);
}

void TrmSpeedButton2::mousePressEvent(QMouseEvent* event)
{
    // While the list is down, a left press only asks the owner to close it. It does not reach
    // QToolButton, so no click follows that could open the list again.
    if (droppedDown_ && event->button() == Qt::LeftButton) {
        emit CloseListRequested();
        return;
    }
    pressed_ = true;
    update();
    QToolButton::mousePressEvent(event);
}

void TrmSpeedButton2::mouseReleaseEvent(QMouseEvent* event)
{
    pressed_ = false;
    update();
    QToolButton::mouseReleaseEvent(event);
}

void TrmSpeedButton2::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a fast pair arrives as a double click, so it needs the same test as a
    // single press.
    if (droppedDown_ && event->button() == Qt::LeftButton) {
        emit CloseListRequested();
        return;
    }
    QToolButton::mouseDoubleClickEvent(event);
}

void TrmSpeedButton2::enterEvent(QEnterEvent* event)
{
    mouseInside_ = true;
    update();
    QToolButton::enterEvent(event);
}

void TrmSpeedButton2::leaveEvent(QEvent* event)
{
    mouseInside_ = false;
    update();
    QToolButton::leaveEvent(event);
}

QImage MarlettGlyph(int kind, TColor color, int size, int x, int y)
{
    if (size == 0)
        size = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The shape is 3 pixels smaller than the size, but at least 3. Size 16 gives s = 13 and half =
    // 6; at (0, 0) the default arrow then has the corners (0, 3), (13, 3) and (6, 9) on a canvas
    // of 15 by 15.
    const int s = std::max(size - 3, 3);
    QImage canvas(x + s + 2, y + s + 2, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(color));
    const int half = s / 2;
    QPolygon arrow;
    switch (kind) {
    case 0:
        arrow << QPoint(x, y + half + half / 2) << QPoint(x + s, y + half + half / 2) << QPoint(x + half, y + half / 2);
        break;
    case 2:
        arrow << QPoint(x + s / 4, y + half - 1) << QPoint(x + s - s / 4, y + half - 1)
              << QPoint(x + half, y + half + s / 4 - 1);
        break;
    case 3:
        painter.setPen(QPen(ToQColor(color), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygon() << QPoint(x + 1, y + half / 2) << QPoint(x + half, y + half + half / 2)
                                        << QPoint(x + s - 1, y + half / 2));
        break;
    case 4:
        arrow << QPoint(x + half + half / 2, y) << QPoint(x + half + half / 2, y + s) << QPoint(x + half / 2, y + half);
        break;
    case 5:
        arrow << QPoint(x + half / 2, y) << QPoint(x + half / 2, y + s) << QPoint(x + half + half / 2, y + half);
        break;
    // Kind 1 and every number without a case of its own give the full-size down arrow.
    default:
        arrow << QPoint(x, y + half / 2) << QPoint(x + s, y + half / 2) << QPoint(x + half, y + half + half / 2);
        break;
    }
    if (!arrow.isEmpty())
        painter.drawPolygon(arrow);
    painter.end();
    // Cut to the drawn extent.
    int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
    // The bounds start inverted, so the first visible pixel sets all four. If none is visible,
    // right stays -1 and the result is a null image.
    for (int py = 0; py < canvas.height(); ++py)
        for (int px = 0; px < canvas.width(); ++px)
            if (qAlpha(canvas.pixel(px, py)) != 0) {
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
    if (right < 0)
        return QImage();
    // Both edges are inclusive, hence the + 1: columns 0 to 12 are 13 wide.
    return canvas.copy(left, top, right - left + 1, bottom - top + 1);
}

}  // namespace orv::controls
