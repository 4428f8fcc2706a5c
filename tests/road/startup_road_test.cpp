// The roads around the program's start and end: a file handed to it by a
// later start, the recycle bin that forgets old entries, the backup the
// settings ask for at exit, and an older installation carried over.

#include "app/recycle/recycle_bin.h"
#include "app/session/session.h"
#include "app/system/single_instance.h"
#include "controls/drawing/color_theme.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "store/text_ini_file.h"
#include "util/dates/date_time.h"

#include "road_support.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using namespace orv::literals;

// A road on a new machine; a window the road does not expect fails it.
class StartupRoad : public RoadTest {
protected:
    // One run of the program that only sets a company setting for the
    // next start (the options are read when the program starts).
    void SetForNextStart(const char* key, int value)
    {
        std::unique_ptr<orv::shell::Program> program = StartProgram();
        ASSERT_TRUE(program);
        program->GetSession().Ovconfig().WriteInteger("inne", key, value);
    }
};

// The user double-clicks a file while the program runs minimised: the
// program comes to the front and says it does not open that kind of file.
TEST_F(StartupRoad, AFileHandedOverByASecondStartRaisesTheWindowAndIsAnswered)
{
    std::unique_ptr<orv::shell::Program> program = StartProgram();
    ASSERT_TRUE(program);
    app::SingleInstance instance(app::SingleInstance::KeyForProgram(ProgramBinary()));
    ASSERT_TRUE(instance.TryBecomeFirst());
    program->FollowLaterStarts(instance);
    program->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->Window()));
    program->Window().showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->Window().isMinimized(); }));

    const fs::path note = home.Path() / "notatka.txt";
    std::ofstream(note) << "x";
    std::string message;
    answers.Then(
        [&](QWidget* window) {
            EXPECT_FALSE(program->Window().isMinimized()) << "the window comes first";
            message = WindowText(window);
            ClickButton(window, "OK");
        },
        "the file's message");
    QProcess second;
    second.setEnvironment(home.ProcessEnvironment());
    second.start(QString::fromStdString(ProgramBinary().string()), {QString::fromStdString(note.string())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(second.exitCode(), 0) << "the running program took the file";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed(); }, 10000));
    EXPECT_NE(message.find(platform::Win1250ToUtf8("Program nie otwiera plików tego rodzaju:"_w)), std::string::npos)
        << message;
    EXPECT_NE(message.find(note.string()), std::string::npos) << message;
    EXPECT_FALSE(program->Window().isMinimized());
}

// Deleted entries stay in the bin for the days the settings keep them
// ("Usuń z kosza po N dni"): shortening the time empties the older ones
// when the program ends.
TEST_F(StartupRoad, TheBinForgetsEntriesOlderThanTheDaysSetWhenTheProgramEnds)
{
    ASSERT_NO_FATAL_FAILURE(SetForNextStart("koszuspo", 14));
    const DateTime today = std::floor(util::Now());
    DateTime deletedAt = today - 5;
    fs::path older, newer;
    {
        app::TKosz bin(home.BaseFolder(), "", [&] { return deletedAt; });
        older = bin.AddItem(model::SectionCode::kSalesInvoice, "2024011/2024");
        deletedAt = today - 1;
        newer = bin.AddItem(model::SectionCode::kSalesInvoice, "2024012/2024");
        std::ofstream(older) << "[Info]\r\n";
        std::ofstream(newer) << "[Info]\r\n";
        ASSERT_TRUE(bin.Save());
    }
    const fs::path list = app::TKosz::ListFileOf(home.BaseFolder(), "");

    // Kept for 14 days: both stay.
    ASSERT_NO_FATAL_FAILURE(SetForNextStart("koszuspo", 3));
    EXPECT_EQ(app::TKosz(home.BaseFolder(), "").Count(), 2);
    EXPECT_TRUE(fs::exists(older));

    // Kept for 3 days: the entry of five days ago goes with its file.
    {
        std::unique_ptr<orv::shell::Program> program = StartProgram();
        ASSERT_TRUE(program);
    }
    const app::TKosz after(home.BaseFolder(), "");
    ASSERT_EQ(after.Count(), 1);
    EXPECT_EQ(after.Items().Item(0).Key, "2024012/2024");
    EXPECT_FALSE(fs::exists(older));
    EXPECT_TRUE(fs::exists(newer));
    EXPECT_TRUE(fs::exists(list));
}

// "Kopia zapasowa przy zamykaniu": closing the program opens the backup
// window, and "Utwórz" writes the archive into the folder shown.
TEST_F(StartupRoad, TheBackupAtExitRunsWhenTheSettingsAskForIt)
{
    ASSERT_NO_FATAL_FAILURE(SetForNextStart("backup-exit", 1));
    const fs::path folder = home.Path() / "kopie";
    fs::create_directories(folder);
    {
        store::TTextIniFile dirs(home.BaseFolder() / "dirs.dat");
        dirs.WriteString("katalogi", "BackUp", platform::PathToWin1250(folder));
        dirs.UpdateFile();
    }
    std::unique_ptr<orv::shell::Program> program = StartProgram();
    ASSERT_TRUE(program);
    program->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->Window()));
    answers.Then([](QWidget* window) { ClickButton(window, platform::Win1250ToUtf8("Utwórz"_w).c_str()); },
                 "the backup window");
    std::string done;
    answers.Then(
        [&](QWidget* window) {
            done = WindowText(window);
            ClickButton(window, "OK");
        },
        "the backup's message");
    program->Window().close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed(); }, 30000));
    EXPECT_NE(done.find(platform::Win1250ToUtf8("Kopia zapasowa została pomyślnie utworzona."_w)), std::string::npos)
        << done;
    int archives = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        archives += entry.path().extension() == ".vro";
    EXPECT_EQ(archives, 1);
}

// "Błękitne tło okien" in the settings: the next start shows the program
// in the colour theme, the main window on its light blue; switched off, the
// classic look comes back.
TEST_F(StartupRoad, TheColourThemeOfTheSettingsColoursTheProgram)
{
    const QColor themeBack(216, 239, 255);
    {
        // A new user (no invoices yet) starts in the colour theme.
        std::unique_ptr<orv::shell::Program> program = StartProgram();
        ASSERT_TRUE(program);
        EXPECT_EQ(controls::ColorTheme(), 1);
        EXPECT_EQ(program->Window().palette().color(QPalette::Window), themeBack);
        program->GetSession().Parametry().WriteBool("inne", "lighten", false);
    }
    {
        std::unique_ptr<orv::shell::Program> program = StartProgram();
        ASSERT_TRUE(program);
        EXPECT_EQ(controls::ColorTheme(), 0);
        EXPECT_NE(program->Window().palette().color(QPalette::Window), themeBack);
        program->GetSession().Parametry().WriteBool("inne", "lighten", true);
    }
    std::unique_ptr<orv::shell::Program> program = StartProgram();
    ASSERT_TRUE(program);
    EXPECT_EQ(controls::ColorTheme(), 1);
    EXPECT_EQ(program->Window().palette().color(QPalette::Window), themeBack);
    controls::SetColorTheme(0);
}

// A user of an older version (its settings still in .dat files) starts the
// new program: the data are imported, and a downgrade point keeps them as
// they were for going back.
TEST_F(StartupRoad, AnOlderInstallationsImportMakesItsDowngradePointFirst)
{
    const fs::path data = home.BaseFolder() / "data";
    fs::create_directories(data);
    std::ofstream(data / "parametry.dat", std::ios::binary) << "[last]\r\nversion=0.0.9.0\r\n";
    std::ofstream(data / "ovconfig.dat", std::ios::binary) << "[inne]\r\nautozapis=1\r\n";
    std::ofstream(home.BaseFolder() / "dirs.dat", std::ios::binary) << "[katalogi]\r\n";
    // The conversions of the imported data show their progress.
    answers.Then([](QWidget*) {}, "the import's progress");
    std::unique_ptr<orv::shell::Program> program = StartProgram();
    ASSERT_TRUE(program);
    EXPECT_FALSE(fs::exists(data / "ovconfig.dat"));
    EXPECT_EQ(program->GetSession().Ovconfig().ReadString("inne", "autozapis", ""), "1");
    // The import's point holds the old files; the version check that
    // follows keeps the imported data too.
    ASSERT_TRUE(fs::is_directory(home.BaseFolder() / "downgrade"));
    int withOldFiles = 0;
    for (const auto& entry : fs::directory_iterator(home.BaseFolder() / "downgrade")) {
        EXPECT_EQ(entry.path().filename().string().rfind("0.0.9.0_", 0), 0u) << entry.path();
        withOldFiles += fs::exists(entry.path() / "00000" / "ovconfig.dat");
    }
    EXPECT_EQ(withOldFiles, 1);
}

}  // namespace
}  // namespace orv::test
