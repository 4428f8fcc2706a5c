#pragma once

// The logging category of the app folder, "orv.app": qCWarning(orv::app::Log)
// << "where:" << what; the lines reach the program's log (platform/log.h).

#include <QLoggingCategory>

namespace orv::app {

Q_DECLARE_LOGGING_CATEGORY(Log)

}  // namespace orv::app
