/*
 * Both fields catch Tab and Shift+Tab in event() and call their own keyPressEvent, before the base
 * class can move the focus. Both keyPressEvent methods hand their keys to TabFieldKeyPress, which
 * runs OnKeyDown first and then stops the key, strips its character or passes it on. The callback
 * lets one helper serve two different base classes.
 */
#include "controls/fields/tab_fields.h"

#include <QKeyEvent>

namespace orv::controls {

namespace {

// Tab and Shift+Tab, which Qt would spend on moving the focus.
bool IsTabKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Ctrl+Tab and Alt+Tab fail this test and take the base class's route through event().
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Runs the key-down handler, then the field's own handling (baseKeyPress) as
// the key asks.
template <typename BaseKeyPress>
void TabFieldKeyPress(const TTabKeyDownEvent& onKeyDown, QKeyEvent* event, BaseKeyPress baseKeyPress)
{
    // The handler may change this copy, while the event keeps the original key for the tests
    // below.
    int key = event->key();
    Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        modifiers |= Qt::ShiftModifier;
    }
    if (onKeyDown)
        onKeyDown(key, modifiers);
    // The event's own key is tested, so a handler that changes Tab to another key still ends it
    // here.
    if (key == 0 || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // The Tab character reaches the field as nothing.
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // The key without its character.
        QKeyEvent bare(event->type(), event->key(), event->modifiers(), QString(), event->isAutoRepeat(),
                       static_cast<quint16>(event->count()));
        baseKeyPress(&bare);
        // The base class marked the copy, so its verdict must go back to the event Qt is
        // delivering.
        event->setAccepted(bare.isAccepted());
        return;
    }
    baseKeyPress(event);
}

}  // namespace

TTabDateTimePicker::TTabDateTimePicker(QWidget* parent) : TMyDateTimePicker(parent) {}

bool TTabDateTimePicker::event(QEvent* event)
{
    if (IsTabKey(event)) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return TMyDateTimePicker::event(event);
}

void TTabDateTimePicker::keyPressEvent(QKeyEvent* event)
{
    TabFieldKeyPress(OnKeyDown, event, [this](QKeyEvent* e) { TMyDateTimePicker::keyPressEvent(e); });
}

TTabRxCalcEdit::TTabRxCalcEdit(QWidget* parent) : TMyCalc(parent) {}

bool TTabRxCalcEdit::event(QEvent* event)
{
    if (IsTabKey(event)) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return TMyCalc::event(event);
}

void TTabRxCalcEdit::keyPressEvent(QKeyEvent* event)
{
    TabFieldKeyPress(OnKeyDown, event, [this](QKeyEvent* e) { TMyCalc::keyPressEvent(e); });
}

}  // namespace orv::controls
