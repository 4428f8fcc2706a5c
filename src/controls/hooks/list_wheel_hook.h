#pragma once

// The program's mouse-wheel rule, hooked by the main window: every wheel
// turn over a list box or grid of the kit (focused or not) goes to that
// list, which moves its top row by the negated wheel delta divided by 40
// (three rows a notch, down for a turn towards the user), kept within its
// rows; the selection stays and the turn is consumed.  A grid never scrolls
// above its first data row.  Other controls get the wheel as usual.

#include "controls/hooks/hooks.h"

class QWidget;

namespace orv::controls {

class TCustomVSTListBox;

class TListWheelHook : public TMouseHook {
    Q_OBJECT

public:
    // Hooked from the start.
    explicit TListWheelHook(QObject* owner = nullptr);

protected:
    int HookProc(const THookMessage& message) override;
};

// The list box or grid the widget is a part of (the list itself, its
// viewport, header or scroll bars); none for any other widget, also for
// widgets placed inside a list.
TCustomVSTListBox* ListOfWidget(QWidget* widget);
// Moves the list's top row by the rule for a wheel delta (1/8 degrees).
void ScrollListByWheel(TCustomVSTListBox& list, int delta);

}  // namespace orv::controls
