#include "platform/log.h"

#include "platform/folders.h"
#include "platform/win1250.h"

#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

using namespace orv::literals;

namespace orv::platform {
namespace {

namespace fs = std::filesystem;

std::mutex& LogMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogSink& CurrentSink()
{
    static LogSink sink;
    return sink;
}

fs::path& CurrentFile()
{
    static fs::path file;
    return file;
}

// Renames a full file to "<name>.1" and appends the text; called under the
// mutex.  A file that cannot be written loses the line (standard error has
// it already).
void AppendToFile(const fs::path& file, const std::string& text)
{
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (!error && size > kLogFileLimit) {
        fs::path old = file;
        old += ".1";
        fs::rename(file, old, error);
    }
    if (std::FILE* out = std::fopen(file.c_str(), "ab")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
}

// "2026-03-01 14:05:09 ": the local time a line of the file begins with.
std::string TimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &local);
    return std::string(text, length);
}

// One write a line, so lines of several threads do not mix.
void WriteUtf8(std::string_view line)
{
    const std::string text = std::string(line) + "\n";
    const std::lock_guard lock(LogMutex());
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    if (!CurrentFile().empty()) {
        AppendToFile(CurrentFile(), TimeStamp() + text);
    }
}

LogSink TakeSink()
{
    const std::lock_guard lock(LogMutex());
    return CurrentSink();
}

}  // namespace

void LogLine(std::string_view line)
{
    if (const LogSink sink = TakeSink()) {
        sink(line);
        return;
    }
    WriteUtf8(Win1250ToUtf8(line));
}

void LogLineUtf8(std::string_view line)
{
    if (const LogSink sink = TakeSink()) {
        sink(Utf8ToWin1250(line));
        return;
    }
    WriteUtf8(line);
}

LogSink SetLogSink(LogSink sink)
{
    const std::lock_guard lock(LogMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

fs::path DefaultLogFile() { return StateHome() / "Orvanta" / "orvanta.log"; }

bool OpenLogFile(const fs::path& file)
{
    if (!file.empty()) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error) {
            WriteUtf8(
                Win1250ToUtf8("Nie można utworzyć folderu dziennika "_w + PathToWin1250(file.parent_path()) + ": ") +
                error.message());
            return false;
        }
    }
    const std::lock_guard lock(LogMutex());
    CurrentFile() = file;
    return true;
}

fs::path LogFile()
{
    const std::lock_guard lock(LogMutex());
    return CurrentFile();
}

std::vector<std::string> LogTail(const fs::path& file, std::size_t count)
{
    std::vector<std::string> lines;
    if (file.empty() || count == 0)
        return lines;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return lines;
    // The file is at most a little over its limit: read it whole and keep
    // the last lines.
    std::deque<std::string> last;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        last.push_back(std::move(line));
        if (last.size() > count)
            last.pop_front();
    }
    lines.assign(std::make_move_iterator(last.begin()), std::make_move_iterator(last.end()));
    return lines;
}

}  // namespace orv::platform
