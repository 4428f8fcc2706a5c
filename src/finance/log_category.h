#pragma once

// The logging category of the finance folder, "orv.finance": qCWarning(orv::finance::Log)
// << "where:" << what; the lines reach the program's log (platform/log.h).

#include <QLoggingCategory>

namespace orv::finance {

Q_DECLARE_LOGGING_CATEGORY(Log)

}  // namespace orv::finance
