/*
 * Draws a combo-like field with a glyph, a text or both, and turns mouse, keyboard and wheel input
 * into a request to open a list, sent as the pulledDown signal. PressField and the button's own
 * press lead to ButtonMouseDown, which marks the field dropped down and calls RequestDropDown at
 * once or, with freeze_ set, through a 10 ms timer. Whoever shows the list has to call CloseUp
 * afterwards, since droppedDown_ blocks further presses until then.
 */
#include "controls/fields/glyph_combo_box.h"

#include "controls/buttons/speed_buttons.h"
#include "controls/labels/my_accessible.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_height.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>

namespace orv::controls {

TGlyphComboBox::TGlyphComboBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GlyphComboBox"));
    InstallAccessibleFactory();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    resize(81, std::max(23, PolishTextHeight(font()) + 8));
    button_ = new TrmSpeedButton2(this);
    button_->setObjectName(QStringLiteral("GlyphComboButton"));
    // The same guard as in PressField, because a press on the button does not pass through there.
    connect(button_, &QAbstractButton::pressed, this, [this] {
        if (!droppedDown_ && !closedTimer_.isActive())
            ButtonMouseDown();
    });
    pullTimer_.setSingleShot(true);
    pullTimer_.setInterval(10);
    connect(&pullTimer_, &QTimer::timeout, this, [this] { RequestDropDown(); });
    closedTimer_.setSingleShot(true);
    closedTimer_.setInterval(10);
}

void TGlyphComboBox::SetGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    update();
}

void TGlyphComboBox::SetText(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
}

void TGlyphComboBox::SetImageAndText(bool on)
{
    if (on == imageAndText_)
        return;
    imageAndText_ = on;
    update();
}

void TGlyphComboBox::SetTextBackColor(TColor color)
{
    if (color == textBackColor_)
        return;
    textBackColor_ = color;
    update();
}

void TGlyphComboBox::RequestDropDown()
{
    DoPullDown();
    if (!freeze_)
        update();
}

void TGlyphComboBox::DoPullDown() { emit pulledDown(); }

void TGlyphComboBox::CloseUp()
{
    button_->SetDroppedDown(false);
    // With freeze_ set, mouseReleaseEvent leaves the button's state alone, so it is brought up to
    // date here.
    if (freeze_)
        button_->ResetState(TrmSpeedButton2::MouseState::FromCursor);
    droppedDown_ = false;
    if (!freeze_)
        update();
    // For 10 ms presses are ignored, so a click that closes the list does not open it again
    // straight away.
    closedTimer_.start();
    update();
}

void TGlyphComboBox::ButtonMouseDown()
{
    if (freeze_)
        pullTimer_.start();
    button_->SetDroppedDown(true);
    // Set before RequestDropDown, because a receiver of pulledDown may call CloseUp before the
    // signal returns; setting the flag afterwards would leave the field marked as open.
    droppedDown_ = true;
    if (!freeze_)
        RequestDropDown();
}

void TGlyphComboBox::PressField(bool real)
{
    if (droppedDown_ || closedTimer_.isActive())
        return;
    if (real || freeze_)
        button_->SetDroppedDown(true);
    ButtonMouseDown();
}

void TGlyphComboBox::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    // Arrows on the numeric keypad carry this modifier and would otherwise fail the exact
    // comparisons below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (OnKeyDown) {
        OnKeyDown(key, modifiers);
        // A key of 0 after the handler has run ends the processing here.
        if (key == 0) {
            event->accept();
            return;
        }
    }
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down;
    // Plain arrows open the list only with freeze_ set; otherwise they need Alt. F4 works only
    // without modifiers. While the list is open these keys are still accepted, without a second
    // request.
    if ((arrow && (freeze_ || modifiers == Qt::AltModifier)) || (key == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
        if (!droppedDown_)
            PressField(false);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TGlyphComboBox::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        PressField(true);
}

void TGlyphComboBox::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (!freeze_)
        button_->ResetState(TrmSpeedButton2::MouseState::FromCursor);
}

void TGlyphComboBox::wheelEvent(QWheelEvent* event)
{
    // Only with freeze_ set does the wheel open the list; otherwise the event takes the default
    // path.
    if (freeze_ && !droppedDown_) {
        PressField(false);
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void TGlyphComboBox::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    hot_ = true;
    button_->ResetState(TrmSpeedButton2::MouseState::Inside);
    update();
}

void TGlyphComboBox::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hot_ = false;
    button_->ResetState(TrmSpeedButton2::MouseState::Outside);
    update();
}

void TGlyphComboBox::FocusChanged()
{
    // The cached flag is what paintEvent reads, and comparing first avoids a repaint when nothing
    // changed.
    const bool focused = hasFocus();
    if (focused != focused_) {
        focused_ = focused;
        update();
    }
}

void TGlyphComboBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    FocusChanged();
}

void TGlyphComboBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    FocusChanged();
}

void TGlyphComboBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        button_->update();
        update();
    }
}

void TGlyphComboBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = button_->WantedWidth();
    // Leaves one pixel for the frame at the top, right and bottom: at a height of 23 the button is
    // 21 high.
    button_->setGeometry(this->width() - width - 1, 1, width, height() - 2);
}

void TGlyphComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int buttonWidth = button_->WantedWidth();
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = 1;
    // The style option's own focus and hover flags are replaced, so that the frame also looks
    // focused while the list is open, even if the focus has moved elsewhere.
    frame.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (isEnabled() && (focused_ || droppedDown_))
        frame.state |= QStyle::State_HasFocus;
    else if (isEnabled() && hot_)
        frame.state |= QStyle::State_MouseOver;
    painter.fillRect(rect(), ToQColor(clWindow));
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
    const bool showGlyph = text_.empty() || imageAndText_;
    if (showGlyph) {
        // A disabled field keeps its frame and background but shows neither glyph nor text.
        if (isEnabled() && !glyph_.isNull())
            painter.drawPixmap(10, (height() - glyph_.height()) / 2, glyph_);
        if (focused_ && drawFocusRect_ && text_.empty()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = QRect(QPoint(2, 2), QPoint(width() - buttonWidth - 3, height() - 3));
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
    if (!text_.empty() || imageAndText_) {
        // Both corners are inclusive. With a width of 81 and a button 17 wide the area ends at x =
        // 61, just short of the button at 63.
        QRect area(QPoint(3, 3), QPoint(width() - buttonWidth - 3, height() - 4));
        const QString text = ToQString(text_);
        if (imageAndText_) {
            // Makes room for the glyph, which is drawn from x = 10; the text area then starts at x
            // = 30.
            area.setLeft(area.left() + 27);
            area.setWidth(fontMetrics().horizontalAdvance(text) + 2);
        }
        QColor fill = ToQColor(clWindow);
        QColor ink = palette().color(QPalette::Text);
        // The text's own background applies only without focus. With focus the selection colours
        // take over, but an open list turns them off unless freeze_ is set.
        if (!focused_ && textBackColor_ != clNone) {
            fill = ToQColor(textBackColor_);
        } else if (focused_ && (freeze_ || !droppedDown_)) {
            fill = ToQColor(GetSelectionColor(true));
            ink = palette().color(QPalette::HighlightedText);
        }
        if (!imageAndText_)
            painter.fillRect(area, fill);
        if (isEnabled()) {
            painter.setPen(ink);
            painter.drawText(area.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
    }
}

}  // namespace orv::controls
