#pragma once

// Windows-1250 text <-> QString, for windows.  Every text a widget shows or
// returns passes through these two; the mapping is the one of
// platform/win1250.h (unassigned bytes become the C1 characters U+0081 ...
// and come back unchanged; a character Windows-1250 lacks becomes '?').

#include <QString>

#include <string>
#include <string_view>

namespace orv::controls {

QString ToQString(std::string_view win1250);
std::string FromQString(const QString& text);

}  // namespace orv::controls
