#include "qt_test_support.h"

#include "road_hand.h"

namespace orv::test {

void TypeText(QWidget* widget, const QString& text) { road::TypeText(widget, text); }

void Settle() { road::Settle(); }

}  // namespace orv::test
