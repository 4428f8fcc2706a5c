#pragma once

// The logging category of the output folder, "orv.output": qCWarning(orv::output::Log)
// << "where:" << what; the lines reach the program's log (platform/log.h).

#include <QLoggingCategory>

namespace orv::output {

Q_DECLARE_LOGGING_CATEGORY(Log)

}  // namespace orv::output
