#pragma once

// Qt's messages (qCWarning(orv::trade::Log) << ..., Qt's own warnings) in the
// program's log: standard error and the log file of platform/log.h.

#include <filesystem>

namespace orv::controls {

// Opens the log file (platform::OpenLogFile) and sends every Qt message to
// the log as one line "<level> <category>: <text>".  Returns false when the
// file's folder cannot be created; the messages still reach standard error.
bool InstallLogHandler(const std::filesystem::path& logFile);

}  // namespace orv::controls
