/*
 * Computes window positions and sizes from screen geometry, measures child widgets, shows balloon
 * tips, and turns a window's placement into text and back. PlaceFormOnMonitor feeds the screen
 * from GetActiveMonitor into FormPositionOnMonitor, which is pure arithmetic and can be checked
 * without a window. WindowPlacementToText and RestoreWindowPlacement are a pair: the first
 * character is the state, the rest the packed rectangle, and a change to one needs the same change
 * in the other.
 */
#include "controls/system/form_placement.h"

#include "controls/text/small_conversions.h"

#include "controls/text/qt_text.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace orv::controls {

QScreen* GetActiveMonitor()
{
    if (QWidget* active = QApplication::activeWindow())
        if (QScreen* screen = active->screen())
            return screen;
    return QGuiApplication::primaryScreen();
}

QPoint FormPositionOnMonitor(const QRect& monitor, const QSize& formSize)
{
    const int left = monitor.left() + (monitor.width() - formSize.width()) / 2;
    // The divisor sets the height of the window's centre. On a monitor 1080 high, a form 600 high
    // gets 1080 / 23400 * 10000 = 462 (rounded) less 300, so top 162; a form 400 high gets 370
    // less 200, so top 170.
    const double d = monitor.height() / 2 <= formSize.height() ? 23400.0 : 29200.0;
    // Rounding to nearest with ties to even (the default rounding mode).
    int top = static_cast<int>(std::nearbyint(monitor.height() / d * 10000.0)) - formSize.height() / 2;
    // The limit is relative to the monitor, so it must be applied before monitor.top() is added.
    if (top < 31)
        top = 30;
    return {left, monitor.top() + top};
}

void PlaceFormOnMonitor(QWidget* form)
{
    QScreen* screen = GetActiveMonitor();
    if (!screen)
        return;
    // The frame is counted only for a visible window; before that the window system may not have
    // given it one, so the plain size is used.
    const QSize size = form->isVisible() ? form->frameGeometry().size() : form->size();
    form->move(FormPositionOnMonitor(screen->geometry(), size));
}

void FitFormToMonitor(QWidget* form)
{
    QScreen* screen = form->screen();
    if (!screen)
        return;
    const QRect m = screen->geometry();
    // The window only ever shrinks here: a form already smaller than the limits keeps its size.
    form->resize(std::min(form->width(), m.width()), std::min(form->height(), m.height() - 60));
}

void SetScrollRangeToClientHeight(QScrollArea* area)
{
    // The minimum height is taken from the viewport as it is now and does not follow later
    // resizing, so call this again after the area changes its height.
    if (QWidget* content = area->widget())
        content->setMinimumHeight(area->viewport()->height());
    area->verticalScrollBar()->setTracking(true);
}

void FitHeightToChildren(QWidget* container)
{
    int bottom = 0;
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // isHidden, unlike isVisible, is false for a child whose container has simply not been
        // shown yet, so the height can be worked out before the window opens. The + 1 is needed
        // because QRect::bottom() is top + height - 1: a child at y 10 with height 20 gives 30.
        if (w && !w->isWindow() && !w->isHidden())
            bottom = std::max(bottom, w->geometry().bottom() + 1);
    }
    container->resize(container->width(), bottom);
}

bool HasVisibleChild(const QWidget* container)
{
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && !w->isHidden())
            return true;
    }
    return false;
}

int DropDownRowsForScreen(const QWidget* control, int rowHeight)
{
    QScreen* screen = GetActiveMonitor();
    if (!screen || rowHeight <= 0)
        return 0;
    const QRect m = screen->geometry();
    const QPoint top = control->mapToGlobal(QPoint(0, 0));
    const int bottom = top.y() + control->height();
    // A control that starts below the middle of the screen gets the space above it, any other the
    // space beneath its bottom edge.
    const int space = top.y() > m.top() + m.height() / 2 ? top.y() - m.top() : m.top() + m.height() - bottom;
    // One tenth of the space stays free. With 760 pixels and rows of 20 this is 684 / 20 = 34.2,
    // so 34 rows.
    return static_cast<int>(std::nearbyint(space * 0.9 / rowHeight));
}

namespace {

// A frameless tool-tip window that builds, places and shows itself in its constructor. It is a
// child of the window it belongs to, so Qt destroys it with that window at the latest.
class BalloonTip : public QWidget {
public:
    BalloonTip(QWidget* window, const QString& title, const QString& text, int icon, TColor back, TColor fore)
        : QWidget(window, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setObjectName("BalloonTip");
        // The tip must not take the keyboard focus from the window the user is working in.
        setAttribute(Qt::WA_ShowWithoutActivating);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, back == clDefault ? pal.color(QPalette::ToolTipBase) : ToQColor(back));
        pal.setColor(QPalette::WindowText, fore == clDefault ? pal.color(QPalette::ToolTipText) : ToQColor(fore));
        setPalette(pal);
        setAutoFillBackground(true);

        auto* layout = new QVBoxLayout(this);
        auto* head = new QHBoxLayout;
        // After the modulo, 1 to 3 give 16-pixel icons and 4 to 6 the same three at 32 pixels:
        // icon 5 is above 3, so large, and (5 - 1) % 3 = 1 picks the warning.
        icon %= 7;
        if (icon != 0) {
            static const QStyle::StandardPixmap kIcons[] = {QStyle::SP_MessageBoxInformation,
                                                            QStyle::SP_MessageBoxWarning,
                                                            QStyle::SP_MessageBoxCritical};
            const int size = icon > 3 ? 32 : 16;
            auto* picture = new QLabel(this);
            picture->setPixmap(style()->standardIcon(kIcons[(icon - 1) % 3]).pixmap(size, size));
            head->addWidget(picture);
        }
        auto* caption = new QLabel(title, this);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        // Plain text keeps Qt from reading markup in the title; the body label does the same.
        caption->setTextFormat(Qt::PlainText);
        head->addWidget(caption, 1);
        auto* close = new QToolButton(this);
        close->setObjectName("btnClose");
        close->setAutoRaise(true);
        close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        // Closing only hides the tip; the object lives on until it is deleted or its parent window
        // goes.
        connect(close, &QToolButton::clicked, this, &QWidget::hide);
        head->addWidget(close);
        layout->addLayout(head);
        auto* body = new QLabel(text, this);
        body->setObjectName("lbText");
        body->setTextFormat(Qt::PlainText);
        body->setWordWrap(true);
        layout->addWidget(body);
        // The size must be settled before the move, which uses width() to centre the tip; its top
        // edge then lies at the window's middle.
        adjustSize();
        const QRect r = window->rect();
        move(window->mapToGlobal(r.center()) - QPoint(width() / 2, 0));
        show();
    }
};

}  // namespace

QWidget* ShowBalloonTip(QWidget* window, const std::string& title, const QString& text, int icon, TColor backColor,
                        TColor textColor)
{
    if (!window)
        return nullptr;
    return new BalloonTip(window, ToQString(title), text, icon, backColor, textColor);
}

std::string WindowPlacementToText(const QWidget* form)
{
    const Qt::WindowStates state = form->windowState();
    // A window that is both maximised and minimised is stored as '0', so its maximised state is
    // not kept.
    const char digit = (state & Qt::WindowMaximized) && !(state & Qt::WindowMinimized) ? '2' : '0';
    // While maximised or minimised, geometry() is not the rectangle to return to, so
    // normalGeometry() is asked; if that is invalid, the current geometry is stored instead.
    const QRect normal = form->isMaximized() || form->isMinimized() ? form->normalGeometry() : form->geometry();
    return std::string(1, digit) + RectToPackedText(normal.isValid() ? normal : form->geometry());
}

void RestoreWindowPlacement(const std::string& text, QWidget* form)
{
    if (text.empty())
        return;
    // The rectangle is set before the state, so that a maximised window has it as the size to
    // return to.
    form->setGeometry(PackedTextToRect(text.substr(1)));
    switch (text[0]) {
    // WindowPlacementToText never writes '1', but a text holding it is still honoured.
    case '1': form->setWindowState(Qt::WindowMinimized); break;
    case '2': form->setWindowState(Qt::WindowMaximized); break;
    default: form->setWindowState(Qt::WindowNoState); break;
    }
}

}  // namespace orv::controls
