#include "platform/log.h"

#include "platform/win1250.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace orv::platform {
namespace {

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

}  // namespace

void LogLine(std::string_view line)
{
    LogSink sink;
    {
        const std::lock_guard lock(LogMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(line);
        return;
    }
    // One write a line, so lines of several threads do not mix.
    const std::string text = Win1250ToUtf8(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

LogSink SetLogSink(LogSink sink)
{
    const std::lock_guard lock(LogMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace orv::platform
