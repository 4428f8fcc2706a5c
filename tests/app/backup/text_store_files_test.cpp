#include "app/backup/text_store_files.h"

#include "app/backup/backup.h"
#include "app/companies/company_switch.h"
#include "app/session/session.h"
#include "app_test_support.h"
#include "util/archive/zip_archive.h"
#include "util/dates/dates.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace orv::app;

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The two folders before the move: the target holds its own "text.lst"
// only, the source both files; each case says what the target holds after.
struct MoveCase {
    std::string Name;
    bool SmallBackup;
    bool WithSource;
    // The target's "text.dat" and "text.lst" after ("" when missing).
    std::string Data;
    std::string List;
};

class TextStoreMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TextStoreMoveTest, CopiesMissingFilesOrDeletesOnlyWithTheOption)
{
    const MoveCase& c = GetParam();
    orv::test::TempDir dir("orv-text-move");
    const fs::path target = dir.Path() / "target";
    const fs::path source = dir.Path() / "source";
    fs::create_directories(target);
    fs::create_directories(source);
    Write(target / "text.lst", "own list");
    Write(target / "other.db", "kept");
    Write(source / "text.dat", "source data");
    Write(source / "text.lst", "source list");

    MoveTextStoreFiles(target, c.WithSource ? source : fs::path(), {.SmallBackup = c.SmallBackup});

    EXPECT_EQ(fs::exists(target / "text.dat") ? Read(target / "text.dat") : "", c.Data);
    EXPECT_EQ(fs::exists(target / "text.lst") ? Read(target / "text.lst") : "", c.List);
    EXPECT_EQ(Read(target / "other.db"), "kept");
    // The source is never touched.
    EXPECT_EQ(Read(source / "text.dat"), "source data");
    EXPECT_EQ(Read(source / "text.lst"), "source list");
}

INSTANTIATE_TEST_SUITE_P(Cases, TextStoreMoveTest,
                         ::testing::Values(MoveCase{"OffWithSource", false, true, "", "own list"},
                                           MoveCase{"OffWithoutSource", false, false, "", "own list"},
                                           MoveCase{"OnCopiesWhatIsMissingKeepsWhatIsThere", true, true, "source data",
                                                    "own list"},
                                           MoveCase{"OnWithoutSourceDeletes", true, false, "", ""}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.Name; });

class NoWindow : public CompanySwitchWindow {
public:
    bool FinishEditing() override { return true; }
    void BeginSwitch() override {}
    void ReleaseCompany() override {}
    void LoadCompany() override {}
    void EndSwitch() override {}
};

// A backup of a company whose text store holds its organizer texts: with
// the small backup the archive leaves the store out and a restore keeps the
// company's own; without it the store goes into the archive and comes back
// from it.
class SmallBackupTest : public ::testing::TestWithParam<bool> {
protected:
    SmallBackupTest()
    {
        orv::test::WriteFactoryData(program_.Path() / "defaults" / "data");
        session_ =
            std::make_unique<Session>(SessionOptions{.VersionText = "5.2.0.1", .ProgramFolder = program_.Path()});
        EXPECT_EQ(RunStartup(*session_, {.Prompts = &prompts_, .LanguageId = [] { return 1045; }}),
                  StartupOutcome::kStarted);
    }

    orv::test::TempHome home_;
    orv::test::TempDir program_{"orv-program"};
    orv::test::RecordingPrompts prompts_;
    NoWindow window_;
    std::unique_ptr<Session> session_;
};

TEST_P(SmallBackupTest, TheTextStoreTravelsOnlyWithoutTheOption)
{
    const bool small = GetParam();
    session_->Ovconfig().WriteBool("inne", "maly-backup", small);
    const fs::path data = session_->Folders().Data;
    Write(data / "text.dat", "backed up data");
    Write(data / "text.lst", "backed up list");
    const fs::path backupFolder = home_.Path() / "kopie";
    fs::create_directories(backupFolder);

    const BackupResult backup = CreateBackup(*session_, prompts_, window_, backupFolder,
                                             orv::util::EncodeDate(2024, 3, 3) + orv::util::EncodeTime(10, 0, 0, 0));
    ASSERT_EQ(backup.Outcome, BackupOutcome::kCreated);
    const fs::path layout = home_.Path() / "layout";
    ASSERT_TRUE(orv::util::UnzipFileToFolder(backup.Archive, layout, ""));
    EXPECT_EQ(fs::exists(layout / "data" / "text.dat"), !small);
    EXPECT_EQ(fs::exists(layout / "data" / "text.lst"), !small);
    // The company's own files stay where they are.
    EXPECT_EQ(Read(data / "text.dat"), "backed up data");

    // Texts written after the backup: the restore keeps them with the
    // small backup, and brings the archived ones back without it.
    Write(data / "text.dat", "newer data");
    Write(data / "text.lst", "newer list");
    ASSERT_EQ(RestoreBackup(*session_, prompts_, window_, backup.Archive), RestoreOutcome::kRestored);
    EXPECT_EQ(Read(session_->Folders().Data / "text.dat"), small ? "newer data" : "backed up data");
    EXPECT_EQ(Read(session_->Folders().Data / "text.lst"), small ? "newer list" : "backed up list");
}

INSTANTIATE_TEST_SUITE_P(Options, SmallBackupTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("Small") : std::string("Whole");
});

}  // namespace
