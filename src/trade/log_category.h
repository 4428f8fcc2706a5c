#pragma once

// The logging category of the trade folder, "orv.trade": qCWarning(orv::trade::Log)
// << "where:" << what; the lines reach the program's log (platform/log.h).

#include <QLoggingCategory>

namespace orv::trade {

Q_DECLARE_LOGGING_CATEGORY(Log)

}  // namespace orv::trade
