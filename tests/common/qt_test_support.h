#pragma once

#include <QString>

class QWidget;

namespace orv::test {

// Types text into a widget as key presses.  QTest::keyClicks aborts on
// characters outside ASCII, so Polish letters are sent one by one as
// Qt::Key_unknown events carrying the character.
void TypeText(QWidget* widget, const QString& text);

}  // namespace orv::test
