/*
 * Stores a control's label as a dynamic property on the control itself, so any widget can have one
 * without a member for it; registering again replaces the earlier label.
 */
#include "controls/caption_label.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace orv::controls {

namespace {
const char* const kProperty = "orvCaptionLabel";
}

void RegisterCaptionLabel(QWidget* control, QWidget* label)
{
    if (control)
        control->setProperty(kProperty, QVariant::fromValue(static_cast<QObject*>(label)));
}

QWidget* CaptionLabelOf(const QWidget* control)
{
    if (!control)
        return nullptr;
    return qobject_cast<QWidget*>(control->property(kProperty).value<QObject*>());
}

}  // namespace orv::controls
