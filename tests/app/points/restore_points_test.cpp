/*
 * Checks restore points: numbered folders under a root folder, each holding copies of files from
 * the protected folders, one subfolder per alias. The list folders.lst ties each path to its alias
 * and toclean.lst names the points waiting to be removed. Make writes a point and marks the oldest
 * ones, CleanUp later removes those marked. The cases work on real files, and state passes from
 * one maker to the next only through the disk.
 */
#include "app/points/restore_points.h"

#include "app_test_support.h"
#include "util/files/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using orv::app::TRestorePointsMaker;

// The parent folders come first because a stream does not create them. Binary mode keeps the \r\n
// of the list files as written on each platform.
void WriteFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& file) { return orv::util::LoadFileToString(file); }

class RestorePointsTest : public ::testing::Test {
protected:
    RestorePointsTest()
    {
        WriteFile(data_ / "data.db", "company");
        WriteFile(data_ / "seria.lst", "series");
        WriteFile(data_ / "sub" / "inner.txt", "not copied: subfolders are left out");
        WriteFile(common_ / "common.db", "common");
    }

    // A new maker each time, as after a program start. The data folder is added before the common
    // one, so with no earlier list they get the aliases 1 and 2.
    TRestorePointsMaker Make()
    {
        TRestorePointsMaker maker;
        maker.RootFolder = root_;
        maker.AddFolder(data_);
        maker.AddFolder(common_);
        maker.Make();
        return maker;
    }

    // Must stay the first member: the three paths below are built from it, and members are
    // initialized in the order of their declaration.
    orv::test::TempDir dir_{"orv-restore"};
    fs::path root_ = dir_.Path() / "restore";
    fs::path data_ = dir_.Path() / "data.abc";
    fs::path common_ = dir_.Path() / "data";
};

TEST_F(RestorePointsTest, FirstPointCopiesEveryFileAndTheNextOnlyChangedOnes)
{
    TRestorePointsMaker first = Make();
    EXPECT_EQ(first.PointName(), "0000000001");
    EXPECT_EQ(ReadFile(root_ / "folders.lst"), data_.string() + "/*1\r\n" + common_.string() + "/*2\r\n");
    EXPECT_EQ(orv::test::FilesBelow(root_ / "0000000001"),
              (std::vector<std::string>{"1", "1/data.db", "1/seria.lst", "2", "2/common.db"}));
    EXPECT_EQ(ReadFile(root_ / "0000000001" / "1" / "data.db"), "company");

    // Nothing changed: no point folder at all.
    TRestorePointsMaker second = Make();
    // The number follows the points found on disk. This one left no folder, so the third run below
    // is 0000000002 again.
    EXPECT_EQ(second.PointName(), "0000000002");
    EXPECT_FALSE(fs::exists(root_ / "0000000002"));

    // A file written again (its time moves by more than a second) is copied
    // alone; a change of less than a whole second is not a change.
    WriteFile(data_ / "data.db", "company 2");
    // The time is pushed on by hand, because the whole case can run within one second and the
    // rewrite alone might not count as a change.
    fs::last_write_time(data_ / "data.db", fs::last_write_time(data_ / "data.db") + std::chrono::seconds(5));
    fs::last_write_time(common_ / "common.db",
                        fs::last_write_time(common_ / "common.db") + std::chrono::milliseconds(300));
    Make();
    EXPECT_EQ(orv::test::FilesBelow(root_ / "0000000002"), (std::vector<std::string>{"1", "1/data.db"}));
    EXPECT_EQ(ReadFile(root_ / "0000000002" / "1" / "data.db"), "company 2");
    // The known folders keep their lines, so repeated runs do not make the list longer.
    EXPECT_EQ(ReadFile(root_ / "folders.lst"), data_.string() + "/*1\r\n" + common_.string() + "/*2\r\n");
}

TEST_F(RestorePointsTest, From110PointsTheOldestAreMarkedAndRemovedAtTheNextStart)
{
    for (int i = 1; i <= 110; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%010d", i);
        fs::create_directories(root_ / name / "1");
    }
    WriteFile(root_ / "0000000001" / "1" / "old.db", "old");
    // A line left from before, for a folder that does not exist. It has to stay in front of the
    // new lines and must not stop the cleaning.
    WriteFile(root_ / "toclean.lst", "~0000000000\r\n");
    WriteFile(root_ / "folders.lst", data_.string() + "/*1\r\n");

    // The 110 points and the new one make 111. The 11 oldest are marked, which leaves 100, from
    // 0000000012 to 0000000111.
    TRestorePointsMaker maker = Make();
    EXPECT_EQ(maker.PointName(), "0000000111");
    EXPECT_EQ(maker.Points().size(), 100u);
    EXPECT_EQ(maker.Points().front(), "0000000012");
    std::string expected = "~0000000000\r\n";
    for (int i = 1; i <= 11; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "~%010d", i);
        expected += std::string(name) + "\r\n";
        // A marked point is still on disk, under its number with a tilde in front, until CleanUp
        // runs.
        EXPECT_TRUE(fs::exists(root_ / name)) << name;
    }
    EXPECT_EQ(ReadFile(root_ / "toclean.lst"), expected);
    EXPECT_TRUE(fs::exists(root_ / "0000000111" / "1" / "data.db"));

    TRestorePointsMaker::CleanUp(root_);
    EXPECT_FALSE(fs::exists(root_ / "toclean.lst"));
    EXPECT_FALSE(fs::exists(root_ / "~0000000001"));
    EXPECT_FALSE(fs::exists(root_ / "~0000000011"));
    EXPECT_TRUE(fs::exists(root_ / "0000000012"));
}

TEST_F(RestorePointsTest, ANewFolderTakesTheSmallestFreeAliasAndOldLinesStay)
{
    // Alias 1 is held by a folder no longer protected and 3 by the data folder, so the common
    // folder gets 2. Aliases follow the order of AddFolder, hence 3 before 2.
    WriteFile(root_ / "folders.lst", "/gone/*1\r\n" + data_.string() + "/*3\r\n");
    TRestorePointsMaker maker = Make();
    EXPECT_EQ(maker.Aliases, (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(ReadFile(root_ / "folders.lst"),
              "/gone/*1\r\n" + data_.string() + "/*3\r\n" + common_.string() + "/*2\r\n");
    EXPECT_TRUE(fs::exists(root_ / "0000000001" / "3" / "data.db"));
    EXPECT_TRUE(fs::exists(root_ / "0000000001" / "2" / "common.db"));
}

TEST_F(RestorePointsTest, CleaningTouchesNothingOutsideTheRootFolder)
{
    WriteFile(dir_.Path() / "outside" / "1" / "keep.txt", "keep");
    WriteFile(root_ / "folders.lst", "/x/*1\r\n/y/*..\r\n");
    WriteFile(root_ / "~0000000001" / "1" / "a.db", "a");
    // Only the first line is a plain marked name. The others lead out of the root folder, one of
    // them in spite of its leading tilde.
    WriteFile(root_ / "toclean.lst", "~0000000001\r\n../outside\r\n~/../../outside\r\n~..\r\n");
    TRestorePointsMaker::CleanUp(root_);
    EXPECT_FALSE(fs::exists(root_ / "~0000000001"));
    EXPECT_EQ(ReadFile(dir_.Path() / "outside" / "1" / "keep.txt"), "keep");
    // The alias .. listed above, joined to the point's folder, would mean the root folder itself,
    // so its own files must still be there.
    EXPECT_TRUE(fs::exists(root_ / "folders.lst"));
}

// A damaged or planted alias of a protected folder would put the copies
// outside the point (or into it whole): the folder gets a new alias and
// nothing is written outside the root folder.
TEST_F(RestorePointsTest, AnAliasThatIsNoPlainNameIsReplaced)
{
    // From restore/0000000001 the first alias leads to ucieczka beside the root folder, and the
    // second to the root folder itself.
    WriteFile(root_ / "folders.lst", data_.string() + "/*../../ucieczka\r\n" + common_.string() + "/*..\r\n");
    TRestorePointsMaker maker = Make();
    EXPECT_EQ(maker.Aliases, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(fs::exists(dir_.Path() / "ucieczka"));
    EXPECT_EQ(orv::test::FilesBelow(root_ / "0000000001"),
              (std::vector<std::string>{"1", "1/data.db", "1/seria.lst", "2", "2/common.db"}));
    // The whole temporary tree is compared, so a stray copy anywhere in it fails the case.
    EXPECT_EQ(orv::test::FilesBelow(dir_.Path()),
              (std::vector<std::string>{"data", "data.abc", "data.abc/data.db", "data.abc/seria.lst", "data.abc/sub",
                                        "data.abc/sub/inner.txt", "data/common.db", "restore", "restore/0000000001",
                                        "restore/0000000001/1", "restore/0000000001/1/data.db",
                                        "restore/0000000001/1/seria.lst", "restore/0000000001/2",
                                        "restore/0000000001/2/common.db", "restore/folders.lst"}));
}

}  // namespace
