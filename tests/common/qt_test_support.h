#pragma once

#include <QString>

class QWidget;

namespace orv::test {

// Types text into a widget as key presses.  QTest::keyClicks aborts on
// characters outside ASCII, so Polish letters are sent one by one as
// Qt::Key_unknown events carrying the character.
void TypeText(QWidget* widget, const QString& text);

// Lets the controls' short timers (a few milliseconds, and chains of them)
// run: twenty rounds of the event loop at least a millisecond apart.  Rounds
// rather than a fixed wait, because a loaded machine may not schedule the
// test for longer than a timer's delay, and a plain wait then ends before
// the timer that fell due was ever handled.
void Settle();

// Replaces a field's text as a user does (focus, Ctrl+A, Delete, the text
// typed) and leaves the field with Tab.
void TypeOverAndLeave(QWidget* field, const QString& text);

}  // namespace orv::test
