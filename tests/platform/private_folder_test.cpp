/*
 * Checks that MakePrivateFolder makes a fresh folder below a given parent on each call, open to
 * its owner only, and that a failure raises orv::Error with the text the caller passed in.
 */
#include "platform/error.h"
#include "platform/private_folder.h"

#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using orv::platform::MakePrivateFolder;

namespace {

TEST(PrivateFolder, EachCallMakesANewFolderOnlyItsUserMayEnter)
{
    orv::test::TempDir parent("orv-private");
    const fs::path first = MakePrivateFolder(parent.Path(), "orvanta-", "unused");
    const fs::path second = MakePrivateFolder(parent.Path(), "orvanta-", "unused");
    EXPECT_NE(first, second);
    for (const fs::path& folder : {first, second}) {
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_EQ(folder.parent_path(), parent.Path());
        const std::string name = folder.filename().string();
        EXPECT_TRUE(name.starts_with("orvanta-")) << name;
        // The prefix is followed by six characters that tell the folders apart: 8 + 6 = 14 in all.
        EXPECT_EQ(name.size(), std::string("orvanta-").size() + 6) << name;
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        // The mask drops the file type bits that st_mode also holds.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << name;
    }
}

TEST(PrivateFolder, AFolderThatCannotBeMadeRaisesTheCallersText)
{
    orv::test::TempDir parent("orv-private");
    try {
        (void)MakePrivateFolder(parent.Path() / "brak", "", "no private folder");
        ADD_FAILURE() << "no error raised";
    } catch (const orv::Error& error) {
        EXPECT_STREQ(error.what(), "no private folder");
    }
}

}  // namespace
