/*
 * Checks where log lines go and how the end of a log file is read back. A line is written to
 * standard error as UTF-8 unless a sink is set, in which case the sink alone receives it. LogTail
 * works on a file given by path and shares no state with the sink.
 */
#include "platform/log.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <unistd.h>
#include <vector>

using namespace orv::literals;
using orv::platform::LogLine;
using orv::platform::SetLogSink;

namespace {

TEST(Log, LinesGoToStandardErrorAsUtf8UnlessASinkTakesThem)
{
    testing::internal::CaptureStderr();
    LogLine("Zażółć gęślą jaźń"_w);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zażółć gęślą jaźń\n");

    std::vector<std::string> lines;
    // The result is false when no sink was set before, and true below when this one is removed.
    // The lambda refers to the local vector, so the sink must be cleared before the test returns.
    EXPECT_FALSE(SetLogSink([&](std::string_view line) { lines.emplace_back(line); }));
    testing::internal::CaptureStderr();
    LogLine("łza"_w);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The sink gets the line in the program's own encoding, not converted to UTF-8.
    EXPECT_EQ(lines, std::vector<std::string>{"łza"_w});

    EXPECT_TRUE(SetLogSink({}));
    testing::internal::CaptureStderr();
    LogLine("a");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a\n");
    EXPECT_EQ(lines.size(), 1u);
}

TEST(Log, TheTailIsTheFilesLastLinesOldestFirst)
{
    const auto dir = std::filesystem::temp_directory_path() / ("orv-log-tail-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "orvanta.log";
    {
        std::ofstream out(file, std::ios::binary);
        // The last line ends in CR LF, yet the tail must give "wiersz 25" without the CR.
        for (int i = 1; i <= 25; ++i)
            out << "wiersz " << i << (i == 25 ? "\r\n" : "\n");
    }
    const struct {
        std::size_t count;
        std::vector<std::string> expected;
    } cases[] = {
        {3, {"wiersz 23", "wiersz 24", "wiersz 25"}},
        {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orv::platform::LogTail(file, c.count), c.expected) << c.count;
    EXPECT_EQ(orv::platform::LogTail(file, 100).size(), 25u);
    EXPECT_TRUE(orv::platform::LogTail(dir / "brak.log", 5).empty());
    EXPECT_TRUE(orv::platform::LogTail({}, 5).empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
