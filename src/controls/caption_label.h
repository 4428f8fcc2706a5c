#pragma once

// The label that names a field.  A TMyLabel or TMyCheckBox whose focus
// control is set registers itself with that control; the control's
// accessibility object and its remembered state take the field's name from
// the label.

class QWidget;

namespace orv::controls {

void RegisterCaptionLabel(QWidget* control, QWidget* label);
// The label registered with the control, nullptr when none.
QWidget* CaptionLabelOf(const QWidget* control);

}  // namespace orv::controls
