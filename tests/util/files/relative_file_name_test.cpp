/*
 * Checks how TNazwaRelatywna keeps a file name together with the number of a shell folder and the
 * position where the part below that folder begins, and how it finds the file again when the
 * folder has moved. SetFileName works out both numbers, GetAsString and SetAsString carry them as
 * text, and Resolve tries the rest of the name below today's folder. Each test runs in a TempHome,
 * where the written user-dirs.dirs decides which folders count; both must be in place before a
 * name is set or resolved.
 */
#include "util/files/relative_file_name.h"

#include "platform/win1250.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::util;
using orv::platform::PathToWin1250;
using orv::platform::Win1250ToPath;
using orv::test::TempDir;
using orv::test::TempHome;

namespace {

// Resolve depends on whether the file exists, so tests call this to make a candidate path real.
// The content does not matter.
void Touch(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(NazwaRelatywna, NameUnderNoShellFolderIsStoredWithMinusOneAndZero)
{
    TempHome home;
    TempDir elsewhere;
    const std::string name = PathToWin1250(elsewhere.Path() / "faktura.pdf");
    TNazwaRelatywna file;
    file.SetFileName(name);
    EXPECT_EQ(file.FolderIndex(), -1);
    EXPECT_EQ(file.RelativeStart(), 0);
    // The text holds the name, the folder number and the start, split by tabs, with both numbers
    // in packed form. An empty name gives an empty text without tabs.
    EXPECT_EQ(file.GetAsString(), name + "\t\x84\x21\t ");
    EXPECT_EQ(file.Resolve(), name);

    TNazwaRelatywna empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetAsString(), "");
    EXPECT_EQ(empty.Resolve(), "");
}

TEST(NazwaRelatywna, FileInTheDocumentsFolderFollowsTheFolder)
{
    // Declared outside the block so that the text outlives the first home folder, which ends
    // before the second one begins.
    std::string stored;
    {
        TempHome home;
        // An English desktop names its documents folder "Documents".
        std::filesystem::create_directories(home.Path() / ".config");
        std::ofstream(home.Path() / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
        const std::string name = PathToWin1250(home.Path()) + "/Documents/Umowy/umowa łódzka.pdf"_w;
        TNazwaRelatywna file;
        file.SetFileName(name);
        EXPECT_EQ(file.FolderIndex(), 5);
        // The start counts characters from 1: "/Documents/" has 11, so "Umowy" begins at the
        // length of the home path plus 12.
        EXPECT_EQ(file.RelativeStart(), static_cast<int>(PathToWin1250(home.Path()).size() + 12));
        stored = file.GetAsString();
        EXPECT_EQ(stored, name + "\t" + IntToPacked(5) + "\t" + IntToPacked(file.RelativeStart()));
    }

    // Another machine: the documents folder lies elsewhere.
    TempHome other;
    // An English desktop names its documents folder "Documents".
    std::filesystem::create_directories(other.Path() / ".config");
    std::ofstream(other.Path() / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    TNazwaRelatywna file;
    file.SetAsString(stored);
    const std::string storedName = stored.substr(0, stored.find('\t'));
    // Until the file exists below the new folder, the stored name is returned unchanged. The same
    // object gives the new path once the file is there, so the disk is looked at again on each of
    // these calls.
    EXPECT_EQ(file.Resolve(), storedName);  // not there yet

    const fs::path moved = other.Path() / "Documents" / "Umowy" / Win1250ToPath("umowa łódzka.pdf"_w);
    Touch(moved);
    EXPECT_EQ(file.Resolve(), PathToWin1250(moved));
}

TEST(NazwaRelatywna, NameStoredByTheWindowsVersionResolvesBelowTodaysFolder)
{
    TempHome home;
    // An English desktop names its documents folder "Documents".
    std::filesystem::create_directories(home.Path() / ".config");
    std::ofstream(home.Path() / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    const std::string name = "C:\\Users\\Jan\\Documents\\Umowy\\a.pdf";
    TNazwaRelatywna file;
    // "C:\Users\Jan\Documents\" has 23 characters, so the part below it starts at 24. On
    // resolving, that part is joined to today's folder and its backslash becomes a slash.
    file.SetAsString(name + "\t" + IntToPacked(5) + "\t" + IntToPacked(24));
    EXPECT_EQ(file.FileName(), name);
    EXPECT_EQ(file.Resolve(), name);
    Touch(home.Path() / "Documents" / "Umowy" / "a.pdf");
    EXPECT_EQ(file.Resolve(), PathToWin1250(home.Path()) + "/Documents/Umowy/a.pdf");
}

TEST(NazwaRelatywna, ShellFoldersAreComparedIgnoringCaseLowestNumberFirst)
{
    TempHome home;
    // An English desktop names its own folders.
    std::filesystem::create_directories(home.Path() / ".config");
    std::ofstream(home.Path() / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
                                                             "XDG_MUSIC_DIR=\"$HOME/Music\"\n"
                                                             "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n"
                                                             "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n"
                                                             "XDG_TEMPLATES_DIR=\"$HOME/Templates\"\n";
    // The desktop (0) wins over the desktop folder (16), which is the same.
    const std::string base = PathToWin1250(home.Path());
    TNazwaRelatywna file;
    // The upper-case spelling still counts as the desktop folder. "/DESKTOP/" has 9 characters,
    // which puts the start at the base length plus 10.
    file.SetFileName(base + "/DESKTOP/x.txt");
    EXPECT_EQ(file.FolderIndex(), 0);
    EXPECT_EQ(file.RelativeStart(), static_cast<int>(base.size() + 10));

    // The data folder (26 before 28).
    file.SetFileName(base + "/.local/share/Orvanta/x.txt");
    EXPECT_EQ(file.FolderIndex(), 26);
}

TEST(NazwaRelatywna, ReadingKeepsTheStoredFolderAndChecksTheParts)
{
    TempHome home;
    TNazwaRelatywna file;
    // "/gdzies/" has 8 characters, so the start is 9. The folder is not the documents folder, yet
    // number 5 is kept: reading takes the numbers as stored and does not work them out again.
    file.SetAsString("/gdzies/plik.txt\t" + IntToPacked(5) + "\t" + IntToPacked(9));
    EXPECT_EQ(file.FolderIndex(), 5);
    EXPECT_EQ(file.RelativeStart(), 9);

    // The empty text empties the name only.
    file.SetAsString("");
    EXPECT_TRUE(file.IsEmpty());
    EXPECT_EQ(file.FolderIndex(), 5);

    // Two parts instead of three are refused, although an entirely empty text is accepted.
    EXPECT_THROW(file.SetAsString("plik.txt\t" + IntToPacked(5)), StringListError);
}

}  // namespace
