#pragma once

// The logging category of the controls folder, "orv.controls": qCWarning(orv::controls::Log)
// << "where:" << what; the lines reach the program's log (platform/log.h).

#include <QLoggingCategory>

namespace orv::controls {

Q_DECLARE_LOGGING_CATEGORY(Log)

}  // namespace orv::controls
