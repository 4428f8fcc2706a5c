/*
 * Implements the label that names a field, and the heading label built on it. Caption, automatic
 * size and font changes all lead to Adjust, which decides whether the label follows its text or
 * treats its size as a minimum. SetFocusControl ties the label to its field, both as Qt's buddy
 * and in the caption registry that accessibility lookups use.
 */
#include "controls/labels/my_label.h"

#include "controls/caption_label.h"
#include "controls/drawing/color_theme.h"
#include "controls/drawing/colors.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_fitting.h"
#include "controls/text/text_room.h"

#include <QEvent>

namespace orv::controls {

TMyLabel::TMyLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    KeepTextRoom(this);
    // The member starts as true, so the ordinary label turns it off here; the KeepAutoSize
    // constructor leaves it on.
    autoSize_ = false;
    resize(width(), 15);
}

TMyLabel::TMyLabel(const std::string& caption, QWidget* parent) : TMyLabel(parent) { SetCaption(caption); }

TMyLabel::TMyLabel(KeepAutoSize, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    KeepTextRoom(this);
}

std::string TMyLabel::Caption() const { return FromQString(text()); }

void TMyLabel::SetCaption(const std::string& caption)
{
    setText(ToQString(caption));
    Adjust();
}

void TMyLabel::SetFocusControl(QWidget* control)
{
    focusControl_ = control;
    setBuddy(control);
    RegisterCaptionLabel(GetFocusTarget(), this);
}

void TMyLabel::SetAutoSize(bool on)
{
    autoSize_ = on;
    Adjust();
}

void TMyLabel::Adjust()
{
    if (!autoSize_) {
        // The size given is the least: the label grows to its text.
        KeepTextRoom(this);
        return;
    }
    // Wrapped text keeps its width and gets the height that this width needs; unwrapped text sets
    // both.
    if (wordWrap())
        resize(width(), heightForWidth(width()));
    else
        adjustSize();
}

void TMyLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && autoSize_) {
        KeepTextRoom(this);
        Adjust();
    }
}

void TMyLabel::FitWidth(bool force)
{
    if (force)
        resize(ButtonWidthForCaption(Caption()), height());
}

// The setFont below reaches changeEvent, which adjusts the size, since automatic size is still on.
TMainLabel::TMainLabel(QWidget* parent) : TMyLabel(KeepAutoSize{}, parent)
{
    QFont f = font();
    QPalette pal = palette();
    if (ColorTheme() == 1) {
        f.setPointSize(13);
        pal.setColor(QPalette::WindowText, ToQColor(clThemeHeading));
    } else {
        f.setPointSize(12);
        pal.setColor(QPalette::WindowText, ToQColor(0x993300));
    }
    setFont(f);
    setPalette(pal);
}

}  // namespace orv::controls
