#pragma once

// The filters of open and save dialogs: the program builds them in the form
// "description (*.a; *.b)|*.a;*.b|..." (BuildFileFilter of util/shell.h);
// Qt's file dialogs take "description (*.a *.b);;...".

#include <QString>
#include <QStringList>

#include <string_view>

namespace orv::controls {

// The filter's entries for QFileDialog, in order: each description with its
// bracketed masks (the last "(...)" of the description, or appended when it
// has none) replaced by the entry's masks separated by spaces.
QStringList FileFilterToQt(std::string_view filter);

}  // namespace orv::controls
