/*
 * Checks how the folder functions turn environment variables into paths, and what EnsureFolder
 * does with missing folders and with a file in the way. The fixture points HOME at a scratch
 * folder and unsets the XDG variables and TMPDIR, so each test starts from the built-in defaults
 * and sets again only the variables it is about.
 */
#include "platform/error.h"
#include "platform/folders.h"

#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace orv::platform;

namespace {

using orv::test::EnvGuard;

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run side by side apart. Tests within one process
        // share the path, hence the removal before it is made anew.
        home_ = fs::temp_directory_path() / ("orv-folders-" + std::to_string(::getpid()));
        fs::remove_all(home_);
        fs::create_directories(home_);
        env_.Set("HOME", home_.string());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
            env_.Set(name, std::nullopt);
    }
    void TearDown() override { fs::remove_all(home_); }

    fs::path home_;
    EnvGuard env_;
};

}  // namespace

TEST_F(FoldersTest, DefaultsLieUnderHome)
{
    EXPECT_EQ(HomeFolder(), home_);
    EXPECT_EQ(DataHome(), home_ / ".local/share");
    EXPECT_EQ(ConfigHome(), home_ / ".config");
    EXPECT_EQ(CacheHome(), home_ / ".cache");
    EXPECT_EQ(TempFolder(), fs::path("/tmp"));
    EXPECT_EQ(RuntimeFolder(), fs::path("/tmp"));
    EXPECT_EQ(AppDataFolder(), home_ / ".local/share/Orvanta");
    EXPECT_EQ(AppConfigFolder(), home_ / ".config/Orvanta");
}

TEST_F(FoldersTest, AbsoluteVariablesWinRelativeOnesAreIgnored)
{
    env_.Set("XDG_DATA_HOME", "/srv/data");
    env_.Set("XDG_CONFIG_HOME", "relative/config");
    env_.Set("XDG_RUNTIME_DIR", "/run/user/1000");
    // An empty TMPDIR counts as unset, so TempFolder still gives /tmp.
    env_.Set("TMPDIR", "");
    EXPECT_EQ(DataHome(), fs::path("/srv/data"));
    EXPECT_EQ(ConfigHome(), home_ / ".config");
    EXPECT_EQ(RuntimeFolder(), fs::path("/run/user/1000"));
    EXPECT_EQ(TempFolder(), fs::path("/tmp"));
}

TEST_F(FoldersTest, EnsureFolderCreatesPrivateParents)
{
    const fs::path target = AppDataFolder() / "firma 1";
    EXPECT_EQ(EnsureFolder(target), target);
    ASSERT_TRUE(fs::is_directory(target));
    struct stat st {};
    // SetUp made only home_, so .local is an intermediate folder here: the 0700 mode has to hold
    // for new parents too, not just for the target.
    ASSERT_EQ(::stat((home_ / ".local").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_NO_THROW(EnsureFolder(target));  // an existing folder is fine
}

TEST_F(FoldersTest, EnsureFolderOverAFileFailsWithAPolishMessage)
{
    const fs::path file = home_ / "plik";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    try {
        EnsureFolder(file / "pod");
        FAIL() << "no error";
    } catch (const orv::Error& e) {
        // The message is compared byte for byte in an eight-bit encoding. rfind with position 0
        // makes this a prefix test, leaving the rest of the text free.
        EXPECT_EQ(std::string(e.what()).rfind("Nie mo\xBFna utworzy\xE6 folderu", 0), 0u) << e.what();
    }
}
