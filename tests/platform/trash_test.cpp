/*
 * Checks moving files, folders and links to the trash in the user's home folder. A moved item
 * lands in the "files" folder, and a matching .trashinfo file in "info" records where it came from
 * and when. The fixture gives each test its own home and a separate work folder to move things
 * from. Failed moves must leave both sides as they were.
 */
#include "platform/trash.h"

#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace fs = std::filesystem;
using namespace orv::platform;

namespace {

class TrashTest : public ::testing::Test {
protected:
    fs::path MakeFile(const std::string& name, const std::string& content = "dane")
    {
        const fs::path p = work_.Path() / name;
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    fs::path Trash() const { return home_.Path() / ".local/share/Trash"; }

    orv::test::TempHome home_;
    orv::test::TempDir work_{"orv-trash-work"};
};

TEST_F(TrashTest, FileGoesToTheHomeTrashWithItsInfo)
{
    const fs::path file = MakeFile("faktura 1%.txt", "treść");
    EXPECT_EQ(HomeTrashFolder(), Trash());
    ASSERT_TRUE(MoveToTrash(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(orv::test::ReadFileBytes(Trash() / "files/faktura 1%.txt"), "treść");
    const std::string info = orv::test::ReadFileBytes(Trash() / "info/faktura 1%.txt.trashinfo");
    // The recorded path has its links resolved, hence the canonical form of the work folder. A
    // space becomes %20 and a percent sign %25, while slashes stay.
    const std::string escaped = fs::canonical(work_.Path()).string() + "/faktura%201%25.txt";
    // The date is the time of the move, so only its form is checked.
    EXPECT_TRUE(std::regex_match(info, std::regex("\\[Trash Info\\]\nPath=" + escaped +
                                                  "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
        << info;
}

TEST_F(TrashTest, SameNamesGetNumbersAndFoldersGoWhole)
{
    ASSERT_TRUE(MoveToTrash(MakeFile("a.txt", "1")));
    ASSERT_TRUE(MoveToTrash(MakeFile("a.txt", "2")));
    ASSERT_TRUE(MoveToTrash(MakeFile("a.txt", "3")));
    EXPECT_EQ(orv::test::ReadFileBytes(Trash() / "files/a.txt"), "1");
    // The number goes before the extension and starts at 2, since the first file keeps its plain
    // name.
    EXPECT_EQ(orv::test::ReadFileBytes(Trash() / "files/a.2.txt"), "2");
    EXPECT_EQ(orv::test::ReadFileBytes(Trash() / "files/a.3.txt"), "3");
    EXPECT_TRUE(fs::exists(Trash() / "info/a.3.txt.trashinfo"));

    fs::create_directories(work_.Path() / "folder/pod");
    MakeFile("folder/pod/b.txt");
    // With the trailing slash the path's last component is empty, yet the folder must arrive under
    // its own name.
    ASSERT_TRUE(MoveToTrash(work_.Path() / "folder/"));
    EXPECT_TRUE(fs::exists(Trash() / "files/folder/pod/b.txt"));
    EXPECT_FALSE(fs::exists(work_.Path() / "folder"));
}

TEST_F(TrashTest, LinkGoesItselfNotItsTarget)
{
    const fs::path target = MakeFile("cel.txt");
    fs::create_symlink(target, work_.Path() / "link");
    ASSERT_TRUE(MoveToTrash(work_.Path() / "link"));
    // symlink_status looks at the link itself; a plain status call would follow it to the target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Trash() / "files/link")));
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(TrashTest, FailuresChangeNothing)
{
    EXPECT_FALSE(MoveToTrash(work_.Path() / "nie ma.txt"));
    EXPECT_FALSE(MoveToTrash("/"));
    ASSERT_TRUE(MoveToTrash(MakeFile("x.txt")));
    EXPECT_FALSE(MoveToTrash(Trash()));       // the trash itself
    // Moving this folder would put the trash inside itself.
    EXPECT_FALSE(MoveToTrash(home_.Path()));  // a folder holding it
    EXPECT_TRUE(fs::exists(Trash() / "files/x.txt"));
    // A file whose folder cannot be changed stays, and leaves no info file.
    if (::geteuid() != 0) {
        const fs::path file = MakeFile("zostaje.txt");
        // Taking a file out of a folder needs write permission on that folder. Root is not bound
        // by it, so the check runs for other users only.
        fs::permissions(work_.Path(), fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(MoveToTrash(file));
        // Given back so that the work folder can be emptied and removed after the test.
        fs::permissions(work_.Path(), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_TRUE(fs::exists(file));
        EXPECT_FALSE(fs::exists(Trash() / "info/zostaje.txt.trashinfo"));
    }
}

}  // namespace
