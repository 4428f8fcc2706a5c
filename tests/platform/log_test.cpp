#include "platform/log.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>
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
    EXPECT_FALSE(SetLogSink([&](std::string_view line) { lines.emplace_back(line); }));
    testing::internal::CaptureStderr();
    LogLine("łza"_w);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(lines, std::vector<std::string>{"łza"_w});

    EXPECT_TRUE(SetLogSink({}));
    testing::internal::CaptureStderr();
    LogLine("a");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a\n");
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
