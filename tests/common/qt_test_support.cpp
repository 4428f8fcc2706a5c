#include "qt_test_support.h"

#include "road_hand.h"

#include <QTest>
#include <QWidget>

namespace orv::test {

void TypeText(QWidget* widget, const QString& text) { road::TypeText(widget, text); }

void Settle() { road::Settle(); }

void TypeOverAndLeave(QWidget* field, const QString& text)
{
    field->setFocus();
    Settle();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    TypeText(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

}  // namespace orv::test
