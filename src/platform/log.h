#pragma once

// The program's log: one line for each event worth keeping that needs no
// answer from the user (a database file re-indexed on opening, ...).  A line
// is Windows-1250 text without a line break; it goes to standard error as
// UTF-8 unless a sink takes it instead.

#include <functional>
#include <string_view>

namespace orv::platform {

using LogSink = std::function<void(std::string_view line)>;

void LogLine(std::string_view line);

// Sends the lines to the sink (an empty sink: back to standard error) and
// gives back the sink that was set before.
LogSink SetLogSink(LogSink sink);

}  // namespace orv::platform
