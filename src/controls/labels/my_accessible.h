#pragma once

// TMyAccessible: what a screen reader learns of one of the kit's fields:
// its name from the caption control (the label or row that names it), "Alt+"
// and the accelerator letter as its shortcut, its role, state and place.

#include <QAccessibleWidget>
#include <QPointer>

namespace orv::controls {

class TMyAccessible : public QAccessibleWidget {
public:
    // `captionControl` names the field; `fallback` is the field when the
    // caption control stands for none.
    TMyAccessible(QWidget* captionControl, QAccessible::Role role, QWidget* fallback);

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override;

    // The field the object speaks of; nullptr when none.
    QWidget* Target() const;

private:
    // The caption control: the one given, or the label registered with the
    // field now.
    QWidget* Caption() const;

    QPointer<QWidget> caption_;
    QPointer<QWidget> fallback_;
    QAccessible::Role role_;
};

// Registers the factory that gives the kit's rows and fields their
// accessibility objects (done once).
void InstallAccessibleFactory();

}  // namespace orv::controls
