// The program as its user meets it: started on a new machine, used, and
// closed the way its user closes it.

#include "app/crash/crash_report.h"
#include "app/session/session.h"
#include "app/system/single_instance.h"
#include "app/ui/main_window.h"
#include "shell/program.h"

#include "road_support.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<shell::Program> StartProgram()
{
    return shell::Program::Start({.ProgramFolder = ProgramFolder(), .VersionText = "0.1.0.0"});
}

// A road on a new machine; a window the road does not expect fails it and
// is closed, so a road never hangs.
class Road : public ::testing::Test {
protected:
    RoadHome home;
    ModalAnswers answers;
};

TEST_F(Road, AFirstStartOnANewMachineMakesTheCompanyAndShowsTheMainWindow)
{
    std::unique_ptr<shell::Program> program = StartProgram();
    ASSERT_TRUE(program);
    program->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->Window()));
    EXPECT_TRUE(program->Window().isMaximized());
    EXPECT_TRUE(fs::exists(home.BaseFolder() / "data" / "data.db"));
    EXPECT_EQ(program->Window().windowTitle().toStdString(), "Orvanta");
    EXPECT_FALSE(program->Window().GoToList().empty());
}

// The program's own binary, as a child process on the offscreen platform.
class RunningProgram {
public:
    explicit RunningProgram(const RoadHome& home)
    {
        process_.setEnvironment(home.ProcessEnvironment());
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QString::fromStdString(ProgramBinary().string()), {});
    }
    ~RunningProgram()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    // Up: the running program answers a second start (its event loop runs).
    bool WaitUntilUp()
    {
        const QString key = app::SingleInstance::KeyForProgram(ProgramBinary());
        return QTest::qWaitFor([&] { return app::SingleInstance::HandOver(key, {}, 1000); }, 60000);
    }
    // Ends it as its user does: the close of its main window.
    void Close() { process_.terminate(); }
    bool WaitForEnd() { return process_.waitForFinished(60000); }
    QProcess& Process() { return process_; }

private:
    QProcess process_;
};

TEST(RoadProgram, ClosedAsItsUserClosesItTheProgramEndsCleanlyAndNextStartsWithoutACrashReport)
{
    RoadHome home;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        RunningProgram program(home);
        ASSERT_TRUE(program.WaitUntilUp()) << program.Process().readAll().toStdString();
        program.Close();
        ASSERT_TRUE(program.WaitForEnd());
        EXPECT_EQ(program.Process().exitStatus(), QProcess::NormalExit) << program.Process().readAll().toStdString();
        EXPECT_EQ(program.Process().exitCode(), 0);
        // A crash would have left its report for the next start.
        EXPECT_FALSE(fs::exists(app::PendingCrashPath()));
    }
    EXPECT_TRUE(fs::exists(home.BaseFolder() / "data" / "data.db"));
}

}  // namespace
}  // namespace orv::test
