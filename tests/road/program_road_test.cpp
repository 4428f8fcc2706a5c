// The program as its user meets it: started on a new machine, its own
// company entered, and closed the way its user closes it.

#include "app/crash/crash_report.h"
#include "app/session/session.h"
#include "app/system/single_instance.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"

#include "road_support.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include <csignal>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using Road = RoadTest;

// A new user starts the program: the company's data are made, the main
// window shows, and the window "Moja firma" asks for the own company's
// data, which the user types and closes; they are stored on its card.
TEST_F(Road, AFirstStartMakesTheCompanyAndAsksForTheOwnCompanysData)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    EXPECT_TRUE(program->Window().isMaximized());
    EXPECT_TRUE(fs::exists(home.BaseFolder() / "data" / "data.db"));
    EXPECT_EQ(program->Window().windowTitle().toStdString(), "Orvanta");
    EXPECT_FALSE(program->Window().GoToList().empty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.Seen().empty() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(answers.Seen().size(), 1u);
    store::TBiggerIniFile& companies = program->GetSession().Adresy();
    using Company = OwnCompanyOfTheRoads;
    EXPECT_EQ(platform::Win1250ToUtf8(companies.ReadString("Moja firma", "Nazwa", "")), Company::Name);
    EXPECT_EQ(companies.ReadString("Moja firma", "NIP", ""), Company::Nip);
    const std::string address = platform::Win1250ToUtf8(companies.ReadString("Moja firma", "Adr", ""));
    EXPECT_NE(address.find(Company::Street), std::string::npos) << address;
    EXPECT_NE(address.find("31-150"), std::string::npos) << address;
    EXPECT_NE(address.find(Company::City), std::string::npos) << address;
    std::string accounts = companies.ReadString("Moja firma", "Konta", "");
    std::erase(accounts, ' ');
    EXPECT_NE(accounts.find(Company::Account), std::string::npos) << accounts;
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
    // Ends it as its user's desktop does: the close of its main window.
    void Close() { process_.terminate(); }
    bool WaitForEnd() { return process_.waitForFinished(60000); }
    QProcess& Process() { return process_; }

private:
    QProcess process_;
};

// The user closes the program and starts it again, twice: it ends with
// status 0 every time and no crash report waits for the next start.
TEST_F(Road, ClosedAsItsUserClosesItTheProgramEndsCleanlyAndNextStartsWithoutACrashReport)
{
    {
        // The first start, with the own company's data typed in.
        std::unique_ptr<orv::shell::Program> first = StartAndShow();
        ASSERT_TRUE(first);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.Seen().empty() && !QApplication::activeModalWidget(); }));
    }
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        RunningProgram program(home);
        ASSERT_TRUE(program.WaitUntilUp()) << program.Process().readAll().toStdString();
        program.Close();
        ASSERT_TRUE(program.WaitForEnd()) << program.Process().readAll().toStdString();
        EXPECT_EQ(program.Process().exitStatus(), QProcess::NormalExit) << program.Process().readAll().toStdString();
        EXPECT_EQ(program.Process().exitCode(), 0);
        // A crash would have left its report for the next start.
        EXPECT_FALSE(fs::exists(app::PendingCrashPath()));
    }
}

// The desktop ends its session while the program's first start waits for
// the own company's data: SIGTERM ends the program by itself, cleanly.
TEST_F(Road, TheDesktopsTerminationEndsTheFirstStartThatWaitsForTheOwnCompany)
{
    RunningProgram program(home);
    ASSERT_TRUE(program.WaitUntilUp()) << program.Process().readAll().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(home.BaseFolder() / "data" / "data.db"); }, 60000));
    ::kill(static_cast<pid_t>(program.Process().processId()), SIGTERM);
    ASSERT_TRUE(program.WaitForEnd()) << program.Process().readAll().toStdString();
    EXPECT_EQ(program.Process().exitStatus(), QProcess::NormalExit) << program.Process().readAll().toStdString();
    EXPECT_EQ(program.Process().exitCode(), 0);
    EXPECT_FALSE(fs::exists(app::PendingCrashPath()));
}

}  // namespace
}  // namespace orv::test
