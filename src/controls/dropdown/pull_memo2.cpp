/*
 * Puts a frame, an arrow button and an optional error marker around a drop-down memo so that they
 * look like one field. Resizes, a new button width, button visibility and focus changes all lead
 * to AdjustLayout, which does nothing until SetMemo has supplied a memo. A button press goes to
 * the memo's DropDown, while a close request from the button travels as a kCloseList event through
 * the host to the memo. The border is painted in two places, by the host and by a strip lying over
 * the memo's lower edge, and both read the same focus and hover flags.
 */
#include "controls/dropdown/pull_memo2.h"

#include "controls/buttons/speed_buttons.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/screen_panel.h"
#include "controls/labels/my_accessible.h"
#include "controls/panels/my_panel.h"
#include "controls/text/text_height.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace orv::controls {

namespace {

// The red triangle in the top-left corner of a field with invalid content:
// strips of 7, 6, ... 1 pixels at rows 1 to 7, from the left edge + 1.
class ErrorMarker : public QWidget {
public:
    explicit ErrorMarker(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ErrorMarker"));
        // Clicks on the corner reach the widget beneath the marker.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 9, 9);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int i = 0; i < 7; ++i)
            painter.fillRect(1, 1 + i, 7 - i, 1, QColor(237, 28, 36));
    }
};

QPixmap ArrowGlyph(TArrowDirection direction, TColor color)
{
    switch (direction) {
    case TArrowDirection::adUp: return QPixmap::fromImage(MarlettGlyph(0, color, 0, 0, 0));
    case TArrowDirection::adLeft: return QPixmap::fromImage(MarlettGlyph(4, color, 0, 0, 0));
    case TArrowDirection::adRight: return QPixmap::fromImage(MarlettGlyph(5, color, 0, 0, 0));
    case TArrowDirection::adStop: {
        QImage image(7, 7, QImage::Format_ARGB32);
        image.fill(ToQColor(color));
        return QPixmap::fromImage(image);
    }
    case TArrowDirection::adUpDown: {
        const QImage up = MarlettGlyph(0, color, 12, 0, 0);
        const QImage down = MarlettGlyph(1, color, 12, 0, 0);
        // The glyphs are stacked with two clear rows between them: two glyphs 5 rows high make an
        // image of 12 rows, the lower one starting at row 7.
        QImage both(std::max(up.width(), down.width()), up.height() + down.height() + 2, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so the gap and the glyph surroundings must be cleared
        // before drawing.
        both.fill(Qt::transparent);
        QPainter painter(&both);
        painter.drawImage(0, 0, up);
        painter.drawImage(0, up.height() + 2, down);
        painter.end();
        return QPixmap::fromImage(both);
    }
    // Leaves the switch for the shared return below, which draws the down arrow.
    case TArrowDirection::adDown: break;
    }
    return QPixmap::fromImage(MarlettGlyph(1, color, 0, 0, 0));
}

}  // namespace

TPullMemo2::TPullMemo2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PullMemo2"));
    InstallAccessibleFactory();
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(clWindow));
    setPalette(p);
    setAutoFillBackground(true);
    button_ = new TrmSpeedButton2(this);
    button_->setObjectName(QStringLiteral("PullButton"));
    button_->installEventFilter(this);
    connect(button_, &QAbstractButton::pressed, this, [this] { ButtonPressed(); });
    connect(button_, &TrmSpeedButton2::CloseListRequested, this, [this] {
        // sendEvent delivers before it returns, so an event on the stack is enough.
        QEvent close(kCloseList);
        QCoreApplication::sendEvent(this, &close);
    });
    connect(button_, &TrmSpeedButton2::WantedWidthChanged, this, [this] { AdjustLayout(); });
    bottomLine_ = new TMyPanel(this);
    bottomLine_->setObjectName(QStringLiteral("BottomLine"));
    bottomLine_->SetBevelOuter(TMyPanel::Bevel::None);
    // The strip covers the memo's lowest rows, so mouse events must pass through it.
    bottomLine_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The lower edge of the host's border, over the memo.
    bottomLine_->OnPaint = [this](QPainter& painter) {
        painter.fillRect(bottomLine_->rect(), ToQColor(clWindow));
        // The whole host border is drawn, shifted up so that just its lowest rows fall inside the
        // strip. With a host 23 high and a strip 2 high the rectangle starts at -21 and ends on
        // the strip's last row.
        PaintBorder(painter, QRect(0, bottomLine_->height() - height(), width(), height()));
    };
    resize(121, 23);
}

TPullMemo2::~TPullMemo2() = default;

TMemMemo* TPullMemo2::HostedMemo() const { return memo_; }

void TPullMemo2::SetMemo(TPullMemo* memo)
{
    memo_ = memo;
    if (!memo)
        return;
    memo->setParent(this);
    memo->SetBorderStyle(TBorderStyle::bsNone);
    memo->SetHostButton(button_);
    // The memo fills the host from its top to its bottom edge; its text
    // stands kMemoInset rows below the host's top, lower still by any accent
    // that reaches above the font's line, so the memo's one-line height is
    // the host's.
    const int accent = std::max(0, PolishTextHeight(memo->font()) - memo->fontMetrics().lineSpacing());
    // With a text height of 18 and a line spacing of 16 the accent adds 2 rows to the gap; a text
    // height below the line spacing adds none.
    memo->SetGaps(0, kMemoInset + accent, 0, 0);
    AdjustLayout();
    bottomLine_->raise();
    button_->raise();
    // setParent hides a widget, so the memo has to be shown again.
    memo->show();
}

int TPullMemo2::ButtonWidth() const { return btnVisible_ ? button_->WantedWidth() : 0; }

void TPullMemo2::AdjustLayout()
{
    if (!memo_)
        return;
    const int leftExtra = GetLeftExtraWidth();
    const int rightExtra = GetRightExtraWidth();
    const int buttonWidth = ButtonWidth();
    // For a width of 121, a button of 17 and no extras the memo gets 99. The button then starts at
    // 103 and ends at 119, leaving the last column for the border. The clamp keeps a very narrow
    // host from giving a negative width.
    const int memoWidth = std::max(0, width() - buttonWidth - 5 - leftExtra - rightExtra);
    // The host's height (set by the fitting memo) decides how many lines
    // show: the memo is as high as the host, focused or not.
    memo_->setGeometry(leftExtra + kMemoInset, 0, memoWidth, height());
    button_->setVisible(btnVisible_);
    button_->setGeometry(leftExtra + memoWidth + 4 + rightExtra, 1, buttonWidth, std::max(0, height() - 2));
    bottomLine_->setGeometry(0, height() - 2, width(), 2);
    // The stacking order matters: the strip lies over the memo, the button over the strip and the
    // error marker over everything.
    bottomLine_->raise();
    button_->raise();
    if (errorMarker_)
        errorMarker_->raise();
}

void TPullMemo2::SetBtnVisible(bool visible)
{
    btnVisible_ = visible;
    AdjustLayout();
}

void TPullMemo2::SetBtnColor(TColor color)
{
    if (color == btnColor_)
        return;
    btnColor_ = color;
    UpdateGlyph();
}

void TPullMemo2::SetBtnDirection(TArrowDirection direction)
{
    if (direction == btnDirection_)
        return;
    btnDirection_ = direction;
    UpdateGlyph();
}

void TPullMemo2::UpdateGlyph()
{
    // The plain black down arrow is the style's own.
    if (btnColor_ == clBlack && btnDirection_ == TArrowDirection::adDown)
        button_->SetGlyph(QPixmap());
    else
        button_->SetGlyph(ArrowGlyph(btnDirection_, btnColor_));
}

void TPullMemo2::SetPngImage(const QPixmap& image)
{
    pngImage_ = image;
    button_->SetGlyph(image);
}

void TPullMemo2::SetBtnActive(bool active)
{
    if (active == btnActive_)
        return;
    btnActive_ = active;
    // An active button looks hovered wherever the mouse is; an inactive one takes its look from
    // the cursor again.
    button_->ResetState(active ? TrmSpeedButton2::MouseState::Inside : TrmSpeedButton2::MouseState::FromCursor);
}

void TPullMemo2::SetError(bool error)
{
    if (error == Error())
        return;
    if (error) {
        errorMarker_ = new ErrorMarker(this);
        // A child added to a parent that is already visible stays hidden until it is shown.
        errorMarker_->show();
        errorMarker_->raise();
    } else {
        delete errorMarker_;
        // AdjustLayout tests this pointer on each layout, so it must not outlive the marker.
        errorMarker_ = nullptr;
    }
}

void TPullMemo2::SetBtnDown(bool down) { button_->SetDroppedDown(down); }

void TPullMemo2::SetFocusedLook(bool focused)
{
    focusedLook_ = focused;
    AdjustLayout();
    update();
    button_->update();
    // The strip paints its own piece of the border, so it is repainted along with the host
    // whenever the look changes.
    bottomLine_->update();
}

void TPullMemo2::ButtonPressed()
{
    if (!isEnabled() || !memo_)
        return;
    // The memo takes the focus first because it handles the keys while the list is open.
    memo_->setFocus(Qt::OtherFocusReason);
    memo_->DropDown();
}

bool TPullMemo2::event(QEvent* event)
{
    if (event->type() == kCloseList) {
        if (memo_)
            QCoreApplication::sendEvent(memo_, event);
        // The event counts as handled even when there is no memo to pass it to.
        return true;
    }
    return QWidget::event(event);
}

bool TPullMemo2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == button_ && event->type() == QEvent::MouseButtonRelease && btnMouseUp_) {
        // The handler may replace or remove itself.
        const auto handler = btnMouseUp_;
        handler(static_cast<QMouseEvent*>(event));
    }
    // The release is just observed: the base filter returns false, so the button still gets it
    // after the handler has run.
    return QWidget::eventFilter(watched, event);
}

void TPullMemo2::PaintBorder(QPainter& painter, const QRect& rect)
{
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect;
    option.lineWidth = 1;
    // Focus and hover come from the host's own flags instead of initFrom, since the focus belongs
    // to the memo inside. Disabled wins over focused, and focused over hovered.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (!isEnabled())
        option.state &= ~QStyle::State_Enabled;
    else if (focusedLook_)
        option.state |= QStyle::State_HasFocus;
    else if (hot_)
        option.state |= QStyle::State_MouseOver;
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
}

void TPullMemo2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clWindow));
    PaintBorder(painter, rect());
}

void TPullMemo2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AdjustLayout();
}

void TPullMemo2::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        update();
        button_->update();
        bottomLine_->update();
    }
}

void TPullMemo2::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Moving on to a child sends the host no leave event, so the flag stays set over the memo and
    // the button.
    hot_ = true;
    update();
    bottomLine_->update();
}

void TPullMemo2::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hot_ = false;
    update();
    bottomLine_->update();
}

}  // namespace orv::controls
