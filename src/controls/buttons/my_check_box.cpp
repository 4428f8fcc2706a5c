/*
 * Keeps a check box and a radio button tall enough for their captions, and ties a check box to the
 * enabled state of another control. Both classes run KeepCaptionRoom at construction and again on
 * a font change, so the minimum height follows the font. ApplyFocusControl sets the dependent
 * control's state; toggling the box, enabling or disabling it and SetFocusControl all lead there.
 */
#include "controls/buttons/my_check_box.h"

#include "controls/caption_label.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_fitting.h"
#include "controls/text/text_room.h"

#include <QEvent>

namespace orv::controls {

namespace {

// 16 pixels high, or taller when the caption's letters need it: the style
// centres the caption in the box's height.
void KeepCaptionRoom(QWidget* box) { box->setMinimumHeight(CenteredLineHeight(box->font())); }

}  // namespace

TMyCheckBox::TMyCheckBox(QWidget* parent) : QCheckBox(parent)
{
    resize(width(), 16);
    KeepCaptionRoom(this);
    connect(this, &QCheckBox::toggled, this, [this] { ApplyFocusControl(); });
}

TMyCheckBox::TMyCheckBox(const std::string& caption, QWidget* parent) : TMyCheckBox(parent) { SetCaption(caption); }

std::string TMyCheckBox::Caption() const { return FromQString(text()); }

void TMyCheckBox::SetCaption(const std::string& caption) { setText(ToQString(caption)); }

// A caption with a button width of 60 gives a box 76 wide. SetCaption does not call this, so a new
// caption needs another call.
void TMyCheckBox::FitWidth() { resize(ButtonWidthForCaption(Caption()) + 16, height()); }

void TMyCheckBox::SetFocusControl(QWidget* control)
{
    focusControl_ = control;
    RegisterCaptionLabel(control, this);
    ApplyFocusControl();
}

void TMyCheckBox::ApplyFocusControl()
{
    // focusControl_ is a QPointer: it reads as null when no control was set and also after the
    // control has been destroyed.
    if (focusControl_)
        focusControl_->setEnabled(isChecked() && isEnabled());
}

void TMyCheckBox::changeEvent(QEvent* event)
{
    QCheckBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        ApplyFocusControl();
    else if (event->type() == QEvent::FontChange)
        KeepCaptionRoom(this);
}

TMyRadioButton::TMyRadioButton(QWidget* parent) : QRadioButton(parent)
{
    resize(width(), 16);
    KeepCaptionRoom(this);
}

void TMyRadioButton::changeEvent(QEvent* event)
{
    QRadioButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        KeepCaptionRoom(this);
}

void TMyRadioButton::FitWidth() { resize(ButtonWidthForCaption(FromQString(text())) + 16, height()); }

}  // namespace orv::controls
