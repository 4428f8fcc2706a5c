#include "controls/buttons/my_check_box.h"

#include "controls/labels/caption_label.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_fitting.h"

#include <QEvent>

namespace orv::controls {

TMyCheckBox::TMyCheckBox(QWidget* parent) : QCheckBox(parent)
{
    resize(width(), 16);
    connect(this, &QCheckBox::toggled, this, [this] { ApplyFocusControl(); });
}

TMyCheckBox::TMyCheckBox(const std::string& caption, QWidget* parent) : TMyCheckBox(parent) { SetCaption(caption); }

std::string TMyCheckBox::Caption() const { return FromQString(text()); }

void TMyCheckBox::SetCaption(const std::string& caption) { setText(ToQString(caption)); }

void TMyCheckBox::FitWidth() { resize(ButtonWidthForCaption(Caption()) + 16, height()); }

void TMyCheckBox::SetFocusControl(QWidget* control)
{
    focusControl_ = control;
    RegisterCaptionLabel(control, this);
    ApplyFocusControl();
}

void TMyCheckBox::ApplyFocusControl()
{
    if (focusControl_)
        focusControl_->setEnabled(isChecked() && isEnabled());
}

void TMyCheckBox::changeEvent(QEvent* event)
{
    QCheckBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        ApplyFocusControl();
}

TMyRadioButton::TMyRadioButton(QWidget* parent) : QRadioButton(parent) { resize(width(), 16); }

void TMyRadioButton::FitWidth() { resize(ButtonWidthForCaption(FromQString(text())) + 16, height()); }

}  // namespace orv::controls
