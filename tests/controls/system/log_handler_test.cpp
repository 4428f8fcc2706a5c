/*
 * Sends messages through Qt's logging and through the platform log, then reads the log file back
 * to check the text and the rotation of a full file. The fixture redirects XDG_STATE_HOME before a
 * test body runs, so a test must ask for the default path itself and install the handler on it
 * before it logs. Handler, log file and environment belong to the whole process, which is why
 * TearDown undoes them.
 */
#include "controls/system/log_handler.h"

#include "controls/log_category.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/win1250.h"

#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace orv;
using namespace orv::literals;
namespace fs = std::filesystem;

namespace {

// Binary mode hands back the bytes as stored, so the UTF-8 comparisons see no translation. A file
// that can't be opened reads as an empty string.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Points XDG_STATE_HOME at a temporary folder and puts back Qt's handler
// and the log without a file afterwards.
class LogHandler : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        const char* old = std::getenv("XDG_STATE_HOME");
        oldState_ = old != nullptr ? old : "";
        // Keeps an unset variable apart from one set to an empty text, since both leave oldState_
        // empty. TearDown unsets the first and restores the second.
        hadState_ = old != nullptr;
        setenv("XDG_STATE_HOME", folder_.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override
    {
        // Runs while folder_ still exists, because the fixture's members are destroyed after
        // TearDown.
        qInstallMessageHandler(nullptr);
        platform::OpenLogFile({});
        if (hadState_)
            setenv("XDG_STATE_HOME", oldState_.c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }

    QTemporaryDir folder_;
    std::string oldState_;
    bool hadState_ = false;
};

TEST_F(LogHandler, CategoryMessagesAndLogLinesReachTheFileInUtf8)
{
    const fs::path file = platform::DefaultLogFile();
    EXPECT_EQ(file, fs::path(folder_.path().toStdString()) / "Orvanta" / "orvanta.log");
    ASSERT_TRUE(controls::InstallLogHandler(file));

    qCWarning(controls::Log) << "reading a list:"
                             << "Zażółć gęślą jaźń";
    platform::LogLine("Nie można odczytać "_w + "pliku");

    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("warning orv.controls: reading a list: Zażółć gęślą jaźń\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Nie można odczytać pliku\n"), std::string::npos) << text;
}

TEST_F(LogHandler, AFullFileMovesAsideAndOnlyOneOldFileStays)
{
    const fs::path file = platform::DefaultLogFile();
    ASSERT_TRUE(controls::InstallLogHandler(file));
    fs::path old = file;
    old += ".1";
    {
        // One byte past the limit makes the next message rotate the file. The inner scope closes
        // the stream, so the full size is on disk by then.
        std::ofstream full(file, std::ios::binary);
        full << std::string(platform::kLogFileLimit + 1, 'x');
    }
    {
        // An older ".1" file already stands in the way; the size check below shows that the full
        // file took its place.
        std::ofstream(old) << "oldest";
    }

    qCWarning(controls::Log) << "after the limit";

    EXPECT_EQ(fs::file_size(old), platform::kLogFileLimit + 1);
    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("after the limit"), std::string::npos);
    // A short file shows that logging started afresh instead of appending to the x's.
    EXPECT_LT(text.size(), 200U);
}

}  // namespace
