#pragma once

// The program's log: one line for each event worth keeping that needs no
// answer from the user (a database file re-indexed on opening, an error
// caught and turned into a default, ...).  A line goes to standard error as
// UTF-8 and, once OpenLogFile has named one, to the log file too, unless a
// sink takes it instead.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {

using LogSink = std::function<void(std::string_view line)>;

// A line of Windows-1250 text without a line break.
void LogLine(std::string_view line);

// The same for a line of UTF-8 text (Qt's messages, texts of exceptions
// from outside libraries).
void LogLineUtf8(std::string_view line);

// Sends the lines to the sink (an empty sink: back to standard error and the
// log file) and gives back the sink that was set before.  The sink gets the
// lines of LogLine as they are (Windows-1250) and those of LogLineUtf8
// converted to Windows-1250.
LogSink SetLogSink(LogSink sink);

// The log file of the program: $XDG_STATE_HOME/Orvanta/orvanta.log.
std::filesystem::path DefaultLogFile();

// The log file's size above which it is renamed to "<name>.1" (replacing
// the older one) before the next line is written.
inline constexpr std::uintmax_t kLogFileLimit = 1024 * 1024;

// Writes every later line to the file as well (its folder is created); an
// empty path stops writing to a file.  Returns false (and writes a line to
// standard error) when the folder cannot be created.
bool OpenLogFile(const std::filesystem::path& file);

// The file OpenLogFile named last; empty when none.
std::filesystem::path LogFile();

// The last `count` lines of the log file (UTF-8, oldest first); none when
// there is no file or it cannot be read.
std::vector<std::string> LogTail(const std::filesystem::path& file, std::size_t count);

}  // namespace orv::platform
