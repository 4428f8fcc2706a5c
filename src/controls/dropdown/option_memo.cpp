/*
 * Adds a left and a right option button to the drop-down memo. AdjustLayout places them after the
 * base class has laid out its own parts, and the two width functions report how much room they
 * take. Presses and releases are caught by an event filter on the buttons, which turns them into
 * the down and up signals.
 */
#include "controls/dropdown/option_memo.h"

#include "controls/buttons/speed_buttons.h"
#include "controls/labels/control_layout.h"

#include <QMouseEvent>

namespace orv::controls {

TOptionMemo::TOptionMemo(QWidget* parent) : TPullMemo3(parent)
{
    setObjectName(QStringLiteral("OptionMemo"));
    left_ = NewButton("OptionLeft");
    right_ = NewButton("OptionRight");
    AdjustLayout();
}

TrmSpeedButton2* TOptionMemo::NewButton(const char* name)
{
    auto* button = new TrmSpeedButton2(this);
    button->setObjectName(QString::fromLatin1(name));
    // A click must not move the focus to the button; the event filter gives it to the memo
    // instead.
    button->setFocusPolicy(Qt::NoFocus);
    button->installEventFilter(this);
    // Its width when shown: the scroll bar's (the arrow's), whatever its
    // pictures.
    SetTag(button, button->WantedWidth());
    button->hide();
    return button;
}

void TOptionMemo::SetPngLeft(const QPixmap& picture) { left_->SetGlyph(picture); }
void TOptionMemo::SetPngLeftDown(const QPixmap& picture) { left_->SetPressedGlyph(picture); }
void TOptionMemo::SetPngRight(const QPixmap& picture) { right_->SetGlyph(picture); }
void TOptionMemo::SetPngRightDown(const QPixmap& picture) { right_->SetPressedGlyph(picture); }

void TOptionMemo::SetVisibleLeft(bool visible)
{
    visibleLeft_ = visible;
    AdjustLayout();
}

void TOptionMemo::SetVisibleRight(bool visible)
{
    visibleRight_ = visible;
    AdjustLayout();
}

// A hidden button, or one not yet created, takes no room.
int TOptionMemo::GetLeftExtraWidth() const { return visibleLeft_ && left_ ? Tag(left_) : 0; }

int TOptionMemo::GetRightExtraWidth() const { return visibleRight_ && right_ ? Tag(right_) : 0; }

void TOptionMemo::AdjustLayout()
{
    // Goes first, because the right button is placed from the arrow button's x below.
    TPullMemo3::AdjustLayout();
    // The constructor of the host lays out before the buttons exist.
    if (!left_ || !right_)
        return;
    const int buttonHeight = std::max(0, height() - 2);
    const int leftWidth = GetLeftExtraWidth();
    const int rightWidth = GetRightExtraWidth();
    left_->setGeometry(1, 1, leftWidth, buttonHeight);
    // With the arrow button at x = 180 and a width of 17 the button starts at 162 and ends at 178,
    // which leaves one pixel free before the arrow.
    right_->setGeometry(Button()->x() - 1 - rightWidth, 1, rightWidth, buttonHeight);
    left_->setVisible(visibleLeft_);
    right_->setVisible(visibleRight_);
    left_->raise();
    right_->raise();
}

bool TOptionMemo::eventFilter(QObject* watched, QEvent* event)
{
    const bool isLeft = watched == left_;
    if ((isLeft || watched == right_) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* button = static_cast<QWidget*>(watched);
        const int x = mouse->position().toPoint().x();
        const int deadLeft = isLeft ? deadLeftLeft_ : deadRightLeft_;
        const int deadRight = isLeft ? deadLeftRight_ : deadRightRight_;
        // A release is judged by its own position, so a press that counted may have no matching up
        // signal when the mouse was moved off the live part. Listeners must not rely on pairs.
        const bool counts = mouse->button() == Qt::LeftButton && x >= deadLeft && x <= button->width() - deadRight;
        if (counts && event->type() == QEvent::MouseButtonPress) {
            // Comes before the signal, so that its listeners find the memo already asked to take
            // the focus.
            Memo()->setFocus(Qt::MouseFocusReason);
            if (isLeft)
                emit downLeft();
            else
                emit downRight();
        } else if (counts) {
            if (isLeft)
                emit upLeft();
            else
                emit upRight();
        }
    }
    return TPullMemo3::eventFilter(watched, event);
}

}  // namespace orv::controls
