/*
 * Describes fields and caption rows to assistive tools through Qt's accessibility interface. Qt
 * calls Factory with a class name and a widget, and for the classes it knows Factory pairs the
 * widget with its caption control. Each query then resolves the pair afresh: Caption finds the
 * control that names the field, Target the widget whose state is reported. Both widgets are held
 * by QPointer, so one that is destroyed reads as null.
 */
#include "controls/labels/my_accessible.h"

#include "controls/buttons/my_check_box.h"
#include "controls/caption_label.h"
#include "controls/labels/control_layout.h"
#include "controls/labels/desc_rows.h"
#include "controls/labels/my_label.h"
#include "controls/text/qt_text.h"

namespace orv::controls {

// The base class is attached to the field when there is one, and to the caption control otherwise.
TMyAccessible::TMyAccessible(QWidget* captionControl, QAccessible::Role role, QWidget* fallback)
    : QAccessibleWidget(fallback ? fallback : captionControl, role), caption_(captionControl), fallback_(fallback),
      role_(role)
{}

QWidget* TMyAccessible::Caption() const
{
    // A field's label may register after the field was first asked about.
    if (!caption_ && fallback_)
        return CaptionLabelOf(fallback_);
    return caption_;
}

// A label or check box stands for another widget, so its own target is returned, even when that is
// null; the fallback is used just when there is no caption control. Any other caption control,
// such as a TDescButton row, is its own target.
QWidget* TMyAccessible::Target() const
{
    QWidget* caption = Caption();
    if (auto* label = qobject_cast<TMyLabel*>(caption))
        return label->GetFocusTarget();
    if (auto* box = qobject_cast<TMyCheckBox*>(caption))
        return box->FocusControl();
    if (caption)
        return caption;
    return fallback_;
}

namespace {

std::string CaptionText(const QWidget* control)
{
    if (auto* row = qobject_cast<const TDescCheck*>(control))
        return row->CaptionCheck();
    if (auto* row = qobject_cast<const TDescButton*>(control))
        return row->GetCaptionButton();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return FromQString(label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return FromQString(button->text());
    return {};
}

}  // namespace

QString TMyAccessible::text(QAccessible::Text t) const
{
    QWidget* target = Target();
    if (!target)
        return {};
    QWidget* captionControl = Caption();
    // Without a caption control the text comes from the field itself, which gives an empty name
    // unless it is one of the kinds CaptionText knows.
    const std::string caption = CaptionText(captionControl ? captionControl : fallback_.data());
    switch (t) {
    case QAccessible::Name: return ToQString(StripCaptionSymbols(caption));
    case QAccessible::Accelerator: {
        const auto amp = caption.find('&');
        // "&Save" gives Alt+S. A caption without an ampersand, with one at its very end, or whose
        // first one is doubled, as in "A && B", has no shortcut.
        if (amp == std::string::npos || amp + 1 >= caption.size() || caption[amp + 1] == '&')
            return {};
        return QStringLiteral("Alt+") + ToQString(caption.substr(amp + 1, 1));
    }
    case QAccessible::Description: return target->toolTip();
    default: return QAccessibleWidget::text(t);
    }
}

// The flags come from the target, not from the widget the object is attached to. Without a target
// they all stay unset.
QAccessible::State TMyAccessible::state() const
{
    QAccessible::State s;
    QWidget* target = Target();
    if (!target)
        return s;
    s.focusable = true;
    s.focused = target->hasFocus();
    s.hotTracked = true;
    // isHidden tells of the widget's own hiding: a field on a hidden page is not reported as
    // invisible here.
    s.invisible = target->isHidden();
    s.disabled = !target->isEnabled();
    return s;
}

namespace {

// Qt asks with the object's class name and then with those of its base classes, so derived classes
// are found too. A null result lets Qt go on looking; an object returned belongs to Qt.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("orv::controls::TDescButton"))
        return new TMyAccessible(widget, QAccessible::Button, widget);
    if (className == QLatin1String("orv::controls::TDescCheck"))
        return new TMyAccessible(widget, QAccessible::CheckBox, widget);
    // Fields named by the label registered with them (Qt has no role of its
    // own for a drop-down list without an edit: the combo box's stands in).
    for (const char* field :
         {"orv::controls::TPullMemo2", "orv::controls::TMyCalc", "orv::controls::TMyDateTimePicker"})
        if (className == QLatin1String(field))
            return new TMyAccessible(CaptionLabelOf(widget), QAccessible::EditableText, widget);
    for (const char* field :
         {"orv::controls::TMyComboBox", "orv::controls::TMyComboBoxEx", "orv::controls::TGlyphComboBox"})
        if (className == QLatin1String(field))
            return new TMyAccessible(CaptionLabelOf(widget), QAccessible::ComboBox, widget);
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(Factory);
        installed = true;
    }
}

}  // namespace orv::controls
