#pragma once

// The logging category of the shell folder, "orv.shell": qCWarning(orv::shell::Log)
// << "where:" << what; the lines reach the program's log (platform/log.h).

#include <QLoggingCategory>

namespace orv::shell {

Q_DECLARE_LOGGING_CATEGORY(Log)

}  // namespace orv::shell
