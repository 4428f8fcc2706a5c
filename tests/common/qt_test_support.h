#pragma once

#include "controls/dropdown/pull_memo.h"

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

// The memo of the window's drop-down field of the name (the company
// block's "cbFirma", "cbNazwa", "cbUlica" ...); null when there is none.
controls::TPullMemo* BlockField(const QWidget* window, const char* name);

// Types a counterparty into the window's company block as a user does: the
// identifier over what it held, then the name when the block left it
// empty.
void TypeCompany(const QWidget* window, const QString& identifier);

}  // namespace orv::test
