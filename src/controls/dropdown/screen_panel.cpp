/*
 * Shows a list in a small window of its own and passes input between that list and the host field.
 * Keys reach the list through KeyMessage, which lets the list act first and then sends the host a
 * renumbered copy. Mouse moves select rows, with lastMousePos_ deciding whether a move counts; the
 * panel resets it when it is shown or moved. Scrolling by the user arms a hook for outside clicks,
 * which gives the host the focus and asks it to close.
 */
#include "controls/dropdown/screen_panel.h"

#include "controls/drawing/drawing.h"
#include "controls/hooks/outside_click_hook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScrollBar>

namespace orv::controls {

bool IsListKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    default: return false;
    }
}

namespace {

QRegion RoundedRegion(int width, int height, int radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width, height), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

}  // namespace

// ---- TrmCustomScreenListBox -------------------------------------------------

TrmCustomScreenListBox::TrmCustomScreenListBox(QWidget* parent) : TVSTListBox(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    // The signal comes from slider actions and not from setValue, so code that scrolls a row into
    // view does not start the outside-click watch.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { UserScrolled(); });
}

TrmCustomScreenListBox::~TrmCustomScreenListBox() = default;

QWidget* TrmCustomScreenListBox::Host() const
{
    auto* panel = qobject_cast<TScreenPanel*>(parentWidget());
    return panel ? panel->Host() : nullptr;
}

bool TrmCustomScreenListBox::MouseHookOn() const { return mouseHook_ && mouseHook_->Hooked(); }

void TrmCustomScreenListBox::VisibilityChanging()
{
    // A point with both coordinates non-zero lets the next mouse move select a row; (0, 0), set by
    // WindowMoved, holds it back.
    lastMousePos_ = QPoint(1, 1);
    if (mouseHook_)
        mouseHook_->SetHooked(false);
}

void TrmCustomScreenListBox::WindowMoved() { lastMousePos_ = QPoint(0, 0); }

void TrmCustomScreenListBox::UserScrolled()
{
    if (!mouseHook_) {
        mouseHook_ = std::make_unique<TOutsideClickHook>(this);
        connect(mouseHook_.get(), &TOutsideClickHook::outsideClicked, this, [this] { OutsideClick(); });
    }
    mouseHook_->SetHooked(true);
}

void TrmCustomScreenListBox::OutsideClick()
{
    QWidget* host = Host();
    if (!host)
        return;
    host->setFocus(Qt::MouseFocusReason);
    // The host closes its list once the press has reached its receiver, so
    // that a press on the host's arrow button does not open it again.
    QCoreApplication::postEvent(host, new QEvent(kCloseList));
}

// The raised event type lets the host tell a key handed on by the list from a plain key press. The
// copy may live on the stack because sendEvent returns only after the host has handled it.
void TrmCustomScreenListBox::HandOn(QKeyEvent* event)
{
    QWidget* host = Host();
    if (!host)
        return;
    QKeyEvent raised(event->type() == QEvent::KeyRelease ? kListKeyRelease : kListKeyPress, event->key(),
                     event->modifiers(), event->text(), event->isAutoRepeat(), event->count());
    QCoreApplication::sendEvent(host, &raised);
}

void TrmCustomScreenListBox::KeyMessage(QKeyEvent* event)
{
    event->accept();
    if (event->type() == QEvent::KeyRelease) {
        HandOn(event);
        return;
    }
    const int key = event->key();
    if (IsListKey(key)) {
        int handled = key;
        // Setting the key to 0 skips only the list's own handling; HandOn below still sends the
        // host the original key.
        if (OnKeyDown)
            OnKeyDown(handled, event->modifiers());
        if (handled != 0)
            TVSTListBox::keyPressEvent(event);
        // The base handler may have ignored the event, which would let it travel on to the parent
        // widget.
        event->accept();
    } else if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        if (QWidget* host = Host())
            host->setFocus(Qt::TabFocusReason);
        QApplication::beep();
    }
    HandOn(event);
}

bool TrmCustomScreenListBox::event(QEvent* event)
{
    // Every key, Tab too, goes through the list's own key handling.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // QWidget::event would use Tab to move the focus before keyPressEvent ever saw it.
        KeyMessage(static_cast<QKeyEvent*>(event));
        return true;
    }
    return TVSTListBox::event(event);
}

bool TrmCustomScreenListBox::viewportEvent(QEvent* event)
{
    const bool result = TVSTListBox::viewportEvent(event);
    if (event->type() == QEvent::Leave && hoverNotify_) {
        // Both indices are cleared before the host is told, so it finds no hovered row while
        // handling the event.
        SetItemIndex(-1);
        hoveredIndex_ = -1;
        if (QWidget* host = Host()) {
            QEvent hover(kListHover);
            QCoreApplication::sendEvent(host, &hover);
        }
    }
    return result;
}

void TrmCustomScreenListBox::mouseMoveEvent(QMouseEvent* event)
{
    // Screen positions are compared, so a repeated event from a resting mouse does nothing. With
    // lastMousePos_ at (0, 0), a move to (500, 300) is only recorded; the next one, to (501, 300),
    // selects the row under it.
    const QPoint pos = event->globalPosition().toPoint();
    if (pos != lastMousePos_) {
        // The first move after the list was placed (a window opening under a
        // resting mouse gets one) selects nothing.
        const QModelIndex index = indexAt(event->position().toPoint());
        if (lastMousePos_.x() != 0 && lastMousePos_.y() != 0 && index.isValid()) {
            SetItemIndex(index.row());
            if (hoverNotify_)
                if (QWidget* host = Host()) {
                    QEvent hover(kListHover);
                    QCoreApplication::sendEvent(host, &hover);
                }
            viewport()->update();
            hoveredIndex_ = index.row();
        }
        lastMousePos_ = pos;
    }
    TVSTListBox::mouseMoveEvent(event);
}

void TrmCustomScreenListBox::mousePressEvent(QMouseEvent* event)
{
    TVSTListBox::mousePressEvent(event);
    emit mousePressed(event->button(), event->position().toPoint());
}

void TrmCustomScreenListBox::focusInEvent(QFocusEvent* event)
{
    TVSTListBox::focusInEvent(event);
    hoveredIndex_ = -1;
}

void TrmCustomScreenListBox::focusOutEvent(QFocusEvent* event)
{
    TVSTListBox::focusOutEvent(event);
    hoveredIndex_ = -1;
}

void TrmCustomScreenListBox::moveEvent(QMoveEvent* event)
{
    TVSTListBox::moveEvent(event);
    WindowMoved();
}

// ---- TScreenPanel -------------------------------------------------------------

TScreenPanel::TScreenPanel(QWidget* host, QWidget* innerControl) : TMyPanel(host)
{
    setObjectName(QStringLiteral("ScreenPanel"));
    // A window of its own above every other, which never takes the focus
    // (the kind of window a tool tip is).
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    SetBevelOuter(Bevel::None);
    SetBevelInner(Bevel::None);
    SetColor(clWindow);
    SetBorderWidth(1);
    if (innerControl) {
        inner_ = innerControl;
        innerControl->setParent(this);
    } else {
        list_ = new TrmCustomScreenListBox(this);
        list_->setObjectName(QStringLiteral("ScreenList"));
        inner_ = list_;
    }
    // setParent hides a widget, so a control handed in needs show() to appear together with the
    // panel.
    inner_->show();
}

void TScreenPanel::SetWindowBorder(bool on)
{
    windowBorder_ = on;
    PlaceInner();
    update();
}

int TScreenPanel::FrameExtent() const { return windowBorder_ ? 2 : 2 * BorderWidth(); }

void TScreenPanel::setVisible(bool visible)
{
    // Only a real change resets the list, so a repeated call while shown leaves the outside-click
    // watch running.
    if (visible != isVisible() && list_)
        list_->VisibilityChanging();
    TMyPanel::setVisible(visible);
    // A list shown under a resting mouse keeps its row until the mouse moves.
    if (visible && list_)
        list_->WindowMoved();
}

void TScreenPanel::PlaceInner()
{
    if (!inner_)
        return;
    const int b = windowBorder_ ? 1 : BorderWidth();
    // A panel 100 wide gives the inner control 98 under the window border, or 96 with a border
    // width of 2; a panel smaller than its frame gives 0, not a negative size.
    inner_->setGeometry(b, b, std::max(0, width() - 2 * b), std::max(0, height() - 2 * b));
    if (rounded_)
        inner_->setMask(RoundedRegion(inner_->width() + 1, inner_->height() + 1, 3));
}

void TScreenPanel::resizeEvent(QResizeEvent* event)
{
    TMyPanel::resizeEvent(event);
    PlaceInner();
    if (rounded_)
        setMask(RoundedRegion(width(), height(), 3));
}

void TScreenPanel::moveEvent(QMoveEvent* event)
{
    TMyPanel::moveEvent(event);
    if (list_)
        list_->WindowMoved();
}

void TScreenPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clWindow));
    if (rounded_) {
        DrawRoundedFrame(painter, width(), height());
    } else if (windowBorder_) {
        painter.setPen(ToQColor(clWindowFrame));
        // drawRect's outline reaches one pixel past the given width and height, so the rectangle
        // is reduced to keep the right and bottom lines inside.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// ---- TRoundedScreenPanel --------------------------------------------------------

TRoundedScreenPanel::TRoundedScreenPanel(QWidget* host, QWidget* innerControl) : TScreenPanel(host, innerControl)
{
    // This call lays out the inner control with the values from before; the resize event Qt
    // delivers ahead of the first show places it again with the two-pixel frame and the rounded
    // masks.
    SetWindowBorder(false);
    SetRounded(true);
    SetBorderWidth(2);
}

}  // namespace orv::controls
