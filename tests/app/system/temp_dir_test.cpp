/*
 * Makes temporary folders under a $TMPDIR set by the test and looks at them through the file
 * system. The QTemporaryDir owns the folder, so the path is kept outside the inner scope to check
 * it after the owner is gone.
 */
#include "app/system/temp_dir.h"

#include "platform/error.h"

#include "../../common/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// The folder lies in $TMPDIR, is private, and goes with its contents.
TEST(TempDir, PrivateFolderInTmpdirRemovedWithItsContents)
{
    orv::test::TempHome home;
    const fs::path tmp = home.Path() / "tmp";
    fs::create_directory(tmp);
    home.Env().Set("TMPDIR", tmp.string());
    fs::path made;
    {
        const QTemporaryDir dir = orv::app::MakeTempDir();
        made = orv::app::TempDirPath(dir);
        // The path ends in a separator, so the first parent_path only drops that: "/t/x/" gives
        // "/t/x", then "/t".
        EXPECT_EQ(made.parent_path().parent_path(), tmp);
        EXPECT_FALSE(made.has_filename());  // ends in a separator
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        fs::create_directory(made / "data");
        std::ofstream(made / "data" / "plik.dat") << "x";
        // The second folder lives only to the end of this statement, so it is gone before $TMPDIR
        // is expected to be empty.
        EXPECT_NE(orv::app::TempDirPath(orv::app::MakeTempDir()), made);
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::is_empty(tmp));
}

TEST(TempDir, FolderThatCannotBeMadeThrows)
{
    orv::test::TempHome home;
    // "brak" is never created, so no folder can be made inside it.
    home.Env().Set("TMPDIR", (home.Path() / "brak").string());
    EXPECT_THROW(orv::app::MakeTempDir(), orv::Error);
}

}  // namespace
