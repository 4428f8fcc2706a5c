#include "controls/fields/pass_edit.h"

#include "controls/text/fonts.h"

namespace orv::controls {

TPassEdit::TPassEdit(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    // "MS Shell Dlg" at 8 points; another sans-serif face where it is missing.
    QFont f = MakeFont("MS Shell Dlg", -11);
    setFont(f);
}

}  // namespace orv::controls
