#pragma once

// TTabDateTimePicker and TTabRxCalcEdit: a date field and an amount field
// that keep the Tab key for themselves, for use as the editors inside the
// cells of a grid whose editing moves to the next cell on Tab.
//
// Tab and Shift+Tab do not move the focus: they reach OnKeyDown (as Tab,
// with Shift for Shift+Tab) and then go nowhere.  Escape reaches OnKeyDown
// and then the field without its character: a handler that sets the key to
// 0 keeps it from the window (which would close on it).  Every other key
// reaches OnKeyDown and then the field as usual.

#include "controls/fields/my_calc.h"
#include "controls/fields/my_date_time_picker.h"

#include <functional>

class QKeyEvent;

namespace orv::controls {

// The field's key-down handler: sees the key first; setting it to 0 stops
// the key there.
using TTabKeyDownEvent = std::function<void(int& key, Qt::KeyboardModifiers modifiers)>;

class TTabDateTimePicker : public TMyDateTimePicker {
    Q_OBJECT

public:
    explicit TTabDateTimePicker(QWidget* parent = nullptr);

    TTabKeyDownEvent OnKeyDown;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TTabRxCalcEdit : public TMyCalc {
    Q_OBJECT

public:
    explicit TTabRxCalcEdit(QWidget* parent = nullptr);

    TTabKeyDownEvent OnKeyDown;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace orv::controls
