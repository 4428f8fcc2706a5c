/*
 * Runs the whole-file, listing and folder-tree helpers against real files in temporary folders and
 * compares what is on disk afterwards. Each test builds its own tree with Write, calls the helper
 * and reads the result back, sorting listings first wherever the order does not matter. Questions
 * asked by a failing write go to the prompts registered with SetFileWritePrompts, so a
 * RetryPrompts object has to be alive while the write runs. The two fixtures hold the temporary
 * folder and build the paths, and their tests rely on file ages and on Windows-1250 names being
 * set up before the call.
 */
#include "util/files/files.h"

#include "platform/win1250.h"

#include "../common/recording_prompts.h"
#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::util;
using orv::test::ReadFileBytes;

namespace {

// An output stream creates no folders, so the parents are made first. Binary mode keeps the bytes
// as given, and the temporary stream is closed at the end of its statement, so the content is on
// disk when this returns.
void Write(const fs::path& file, const std::string& content)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// A null list, which FindFiles returns when nothing matches, becomes an empty vector. Sorting is
// by byte value, so expected lists put ".ukryty" before "B.TXT" and "B.TXT" before "a.txt".
std::vector<std::string> Sorted(const TStringList* list)
{
    std::vector<std::string> v = list ? list->ToVector() : std::vector<std::string>{};
    std::sort(v.begin(), v.end());
    return v;
}

// Takes the bare names directly inside the folder, hidden ones included, so a leftover temporary
// file would show up. They are sorted because a directory iterator promises no order.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Registered as the file writers' prompts for its life: answers the retry
// questions with "Ponów próbę" or "Zamknij" as the script says (after its
// side effect) and records them.
class RetryPrompts : public orv::test::RecordingPrompts {
public:
    // The function gets the number of the question, counted from 1, and returns true to retry. The
    // prompts registered before are kept and put back by the destructor, so nested objects must
    // end in the reverse order of their creation.
    explicit RetryPrompts(std::function<bool(int)> answer) : answer_(std::move(answer))
    {
        old_ = SetFileWritePrompts(this);
    }
    ~RetryPrompts() override { SetFileWritePrompts(old_); }
    PromptResult Ask(const std::string& text, PromptKind kind, PromptButtons buttons, PromptOptions options) override
    {
        // The number comes from the questions recorded so far: with one in the list, the next is
        // number 2. The script runs here, before the base class replies, so its side effect is
        // already done when the writer tries again.
        answers = {answer_(static_cast<int>(shown.size()) + 1) ? kPromptFirstCustom : kPromptFirstCustom + 1};
        return RecordingPrompts::Ask(text, kind, buttons, std::move(options));
    }
    std::vector<std::string> Questions() const { return Texts(); }

private:
    std::function<bool(int)> answer_;
    UserPrompts* old_ = nullptr;
};

TEST(WholeFiles, EveryByteRoundTripsAndNothingIsLeftBeside)
{
    orv::test::TempDir dir;
    std::string all;
    // Gives 76800 bytes in which every byte value occurs 300 times. Zero bytes and line ends are
    // among them, so a text conversion or a stop at the first zero would break the comparison.
    for (int i = 0; i < 256 * 300; ++i)
        all.push_back(static_cast<char>(i % 256));
    const fs::path file = dir.Path() / "dane ąę.bin";
    ASSERT_TRUE(SaveStringToFile(file, all, true));
    EXPECT_EQ(LoadFileToString(file), all);
    // Shorter content over a longer file shows that the old tail is cut off.
    ASSERT_TRUE(SaveStringToFile(file, "krótszy"_w, false));
    EXPECT_EQ(LoadFileToString(file), "krótszy"_w);
    // The content comes first here and the file second, the reverse of SaveStringToFile. Empty
    // content must still leave a file, now of zero bytes.
    ASSERT_TRUE(TryWriteStringToFile("", file));
    EXPECT_EQ(LoadFileToString(file), "");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"dane ąę.bin"});
}

TEST(WholeFiles, ReplacingKeepsPermissionsAndWritesThroughLinks)
{
    orv::test::TempDir dir;
    const fs::path file = dir.Path() / "prywatny.txt";
    Write(file, "stary");
    // Owner-only access differs from what a newly created file usually gets, so a save that swaps
    // in a new file has to carry the old permissions over.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(SaveStringToFile(file, "nowy", true));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    fs::create_symlink(file, dir.Path() / "link");
    // Renaming a new file over the link would replace the link itself. Both halves are checked:
    // the link is still a link, and its target has the new text.
    ASSERT_TRUE(SaveStringToFile(dir.Path() / "link", "przez link", true));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link"));
    EXPECT_EQ(ReadFileBytes(file), "przez link");
}

TEST(WholeFiles, ReadingErrorsAreRaisedWithTheFileName)
{
    orv::test::TempDir dir;
    // Caught by hand instead of with EXPECT_THROW because the message is checked too; it must name
    // the file.
    try {
        LoadFileToString(dir.Path() / "brak.txt");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Nie można odczytać pliku „"_w), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("brak.txt"), std::string::npos);
    }
    // A folder exists but has no content to read, so it has to raise the same error as a missing
    // file.
    EXPECT_THROW(LoadFileToString(dir.Path()), FileError);
    EXPECT_THROW(FileCrc32(dir.Path() / "brak.txt"), FileError);
}

TEST(WholeFiles, ReadOnlyFileIsLeftAloneUnlessTheUserRetries)
{
    orv::test::TempDir dir;
    const fs::path file = dir.Path() / "tylko.txt";
    Write(file, "chroniony");
    // The write permission is taken away only after the content is in, as Write could not fill the
    // file otherwise.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);

    RetryPrompts never([](int) { return false; });
    // The third argument decides about questions: true fails at once, false asks through the
    // registered prompts.
    EXPECT_FALSE(SaveStringToFile(file, "nowy", true));  // silent: no question
    EXPECT_TRUE(never.Questions().empty());
    EXPECT_FALSE(SaveStringToFile(file, "nowy", false));
    // Refusing ends the save after one question. The size is asserted first because the next lines
    // index the first entry.
    ASSERT_EQ(never.Questions().size(), 1u);
    EXPECT_EQ(never.Questions()[0], "Nie można kontynuować.\r\nPlik „tylko.txt” ma jeden z atrybutów: "
                                    "tylko-do-odczytu, ukryty, systemowy."_w);
    EXPECT_EQ(never.shown[0].Kind, PromptKind::kWarning);
    EXPECT_EQ(never.shown[0].CustomButtons, "Ponów próbę,Zamknij"_w);
    EXPECT_EQ(ReadFileBytes(file), "chroniony");
    // Without registered prompts nobody is asked and the write fails.
    {
        // SetFileWritePrompts returns the object registered until now. It is put back after the
        // check, so the nesting of the prompt objects stays intact.
        UserPrompts* none = SetFileWritePrompts(nullptr);
        EXPECT_FALSE(SaveStringToFile(file, "nowy", false));
        SetFileWritePrompts(none);
    }

    // The user makes the file writable and retries.
    RetryPrompts fixes([&](int) {
        // Runs inside the question, so the retry that follows already finds the file writable and
        // one question is enough.
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        return true;
    });
    EXPECT_TRUE(SaveStringToFile(file, "nowy", false));
    EXPECT_EQ(fixes.Questions().size(), 1u);
    EXPECT_EQ(ReadFileBytes(file), "nowy");
}

TEST(WholeFiles, FailedWriteAsksAndRetries)
{
    orv::test::TempDir dir;
    const fs::path file = dir.Path() / "nowy folder" / "plik.txt";
    // The first retry fails again because the folder is still missing. The second question creates
    // it, and the third attempt succeeds, which makes exactly two questions.
    RetryPrompts twice([&](int n) {
        if (n == 2)
            fs::create_directories(file.parent_path());
        return true;
    });
    EXPECT_TRUE(SaveStringToFile(file, "treść"_w, false));
    ASSERT_EQ(twice.Questions().size(), 2u);
    // This message shows the full path in Windows-1250, while the one about file attributes shows
    // the bare file name.
    EXPECT_EQ(twice.Questions()[0], "Nie można zapisać do pliku „"_w + orv::platform::PathToWin1250(file) +
                                        "”.\r\nUpewnij się, że plik nie jest aktualnie otwarty w innej aplikacji, "
                                        "masz wystarczające uprawnienia do jego modyfikacji i dysk nie jest pełny."_w);
    EXPECT_EQ(ReadFileBytes(file), "treść"_w);

    RetryPrompts never([](int) { return false; });
    // Of the three saves only this one may ask, since the other two pass true. The count of one
    // further down depends on that.
    EXPECT_FALSE(SaveStringToFile(dir.Path() / "brak" / "x.txt", "x", false));
    EXPECT_FALSE(SaveStringToFile(dir.Path() / "brak" / "x.txt", "x", true));
    EXPECT_FALSE(SaveStringToFile(dir.Path(), "x", true));  // a folder is never replaced
    EXPECT_TRUE(fs::is_directory(dir.Path()));
    EXPECT_EQ(never.Questions().size(), 1u);
    EXPECT_FALSE(TryWriteStringToFile("x", dir.Path() / "brak" / "x.txt"));
}

TEST(WholeFiles, SizesCrcAndExistence)
{
    orv::test::TempDir dir;
    Write(dir.Path() / "crc.txt", "123456789");
    Write(dir.Path() / "pusty.txt", "");
    // The well-known check value of the standard CRC-32 for these nine digits; a different
    // polynomial, start value or final inversion would give another number.
    EXPECT_EQ(FileCrc32(dir.Path() / "crc.txt"), 0xCBF43926u);
    EXPECT_EQ(FileCrc32(dir.Path() / "pusty.txt"), 0u);
    EXPECT_EQ(GetFileSizeByName(dir.Path() / "crc.txt"), 9);
    // A folder and a missing name both give 0 instead of an error, so a size of 0 does not tell an
    // empty file from an absent one.
    EXPECT_EQ(GetFileSizeByName(dir.Path()), 0);
    EXPECT_EQ(GetFileSizeByName(dir.Path() / "brak"), 0);
    EXPECT_TRUE(FileOrFolderExists(dir.Path() / "crc.txt"));
    EXPECT_TRUE(FileOrFolderExists(dir.Path()));
    EXPECT_FALSE(FileOrFolderExists(dir.Path() / "brak"));
    EXPECT_FALSE(FileOrFolderExists(""));
    EXPECT_TRUE(DirectoryExists(dir.Path()));
    EXPECT_FALSE(DirectoryExists(dir.Path() / "crc.txt"));
    // All three missing levels are created in one call, and the slash at the end is accepted.
    EXPECT_TRUE(ForceDirectories(dir.Path() / "a/b/c/"));
    EXPECT_TRUE(DirectoryExists(dir.Path() / "a/b/c"));
    // A file stands where a parent folder would be needed, which is reported as false and not
    // thrown.
    EXPECT_FALSE(ForceDirectories(dir.Path() / "crc.txt/x"));
    EXPECT_FALSE(ForceDirectories(""));
}

// root: a.txt B.TXT .ukryty sub/{c.txt deeper/d.txt} inny/
class ListingTest : public ::testing::Test {
protected:
    // Makes five files and three folders, eight entries in all. The folder "inny" needs its own
    // call because Write creates only folders that receive a file.
    void SetUp() override
    {
        Write(Root() / "a.txt", "a");
        Write(Root() / "B.TXT", "b");
        Write(Root() / ".ukryty", "h");
        Write(Root() / "sub/c.txt", "c");
        Write(Root() / "sub/deeper/d.txt", "d");
        fs::create_directories(Root() / "inny");
        // The listing functions take and return Windows-1250 text. The slash at the end lets masks
        // and relative names simply be appended.
        root_ = orv::platform::PathToWin1250(Root()) + "/";
    }
    fs::path Root() const { return dir_.Path(); }
    std::string R(const std::string& rel) const { return root_ + rel; }

    orv::test::TempDir dir_;
    std::string root_;
};

TEST_F(ListingTest, FindFilesModesMasksAndRecursion)
{
    // The last argument picks the kind of entry: 0 for files and folders, 1 for files, 2 for
    // folders. A path ending in a slash has no mask and lists everything, hidden files too.
    EXPECT_EQ(Sorted(FindFiles(root_, false, 0).get()),
              (std::vector<std::string>{R(".ukryty"), R("B.TXT"), R("a.txt"), R("inny"), R("sub")}));
    EXPECT_EQ(Sorted(FindFiles(root_ + "*", false, 1).get()),
              (std::vector<std::string>{R(".ukryty"), R("B.TXT"), R("a.txt")}));
    // The mask "*.*" also matches names without a dot, as both of these folders show.
    EXPECT_EQ(Sorted(FindFiles(root_ + "*.*", false, 2).get()), (std::vector<std::string>{R("inny"), R("sub")}));
    // Masks ignore case, and the search enters "sub" and "deeper" although neither name matches
    // "*.txt".
    EXPECT_EQ(Sorted(FindFiles(root_ + "*.txt", true, 1).get()),
              (std::vector<std::string>{R("B.TXT"), R("a.txt"), R("sub/c.txt"), R("sub/deeper/d.txt")}));
    EXPECT_EQ(Sorted(FindFiles(root_ + "?.t?t", false, 0).get()), (std::vector<std::string>{R("B.TXT"), R("a.txt")}));
    EXPECT_EQ(Sorted(FindFiles(root_ + "s*", true, 2).get()), (std::vector<std::string>{R("sub")}));

    // A folder's own results come before its subfolders' (depth first).
    const auto all = FindFiles(root_, true, 0);
    // The result is null when nothing is found, so it has to be checked before the lambda below
    // uses it.
    ASSERT_TRUE(all);
    const auto pos = [&](const std::string& s) { return all->IndexOf(s); };
    EXPECT_LT(pos(R("a.txt")), pos(R("sub/c.txt")));
    EXPECT_LT(pos(R("sub/c.txt")), pos(R("sub/deeper/d.txt")));
    EXPECT_LT(pos(R("sub/deeper")), pos(R("sub/deeper/d.txt")));
    EXPECT_EQ(all->Count(), 8);
}

TEST_F(ListingTest, FindFilesConsumesTheList)
{
    auto list = std::make_unique<TStringList>();
    list->Add("x");
    // The list is handed over and comes back with the matches added: "x", "a.txt" and "B.TXT" make
    // three.
    list = FindFiles(root_ + "*.txt", false, 1, std::move(list));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Count(), 3);  // kept its own item
    // An empty list passed in does not come back when nothing matches; the result is null, as it
    // is for a missing folder. FindFilesOrEmpty is the variant whose result needs no null check
    // here.
    EXPECT_EQ(FindFiles(root_ + "*.pdf", true, 0, std::make_unique<TStringList>()), nullptr);
    EXPECT_EQ(FindFiles(R("brak/"), false, 0), nullptr);
    const auto empty = FindFilesOrEmpty(root_ + "*.pdf", true, 0);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Empty());
    // Takes an extension with its dot, ignores case and stays in the one folder, so "sub/c.txt" is
    // absent.
    EXPECT_EQ(Sorted(FindFilesInFolder(root_, ".txt").get()), (std::vector<std::string>{R("B.TXT"), R("a.txt")}));
    EXPECT_TRUE(FindFilesInFolder(root_, ".xsl")->Empty());
}

TEST_F(ListingTest, ListFilesByMask)
{
    TStringList list{"stare"};
    // A search without recursion replaces what the list held, so "stare" is gone. The second
    // argument chooses full paths (true) or bare names (false).
    EXPECT_TRUE(ListFilesByMask(root_ + "*", true, list, false));
    EXPECT_EQ(Sorted(&list), (std::vector<std::string>{R("B.TXT"), R("a.txt")}));  // no hidden file, no folder
    EXPECT_TRUE(ListFilesByMask(root_ + "*.txt", false, list, false));
    EXPECT_EQ(Sorted(&list), (std::vector<std::string>{"B.TXT", "a.txt"}));
    EXPECT_FALSE(ListFilesByMask(root_ + "*.pdf", false, list, false));

    // Recursive: the list is kept; only matching folders are searched.
    list.Clear();
    list.Add("stare");
    // With recursion "*" also returns hidden files and folders: the eight entries of the tree plus
    // the kept "stare" give nine.
    EXPECT_TRUE(ListFilesByMask(root_ + "*", false, list, true));
    EXPECT_EQ(Sorted(&list), (std::vector<std::string>{".ukryty", "B.TXT", "a.txt", "c.txt", "d.txt", "deeper", "inny",
                                                       "stare", "sub"}));
    list.Clear();
    // "sub" does not match "*.txt" and is not entered, so "c.txt" and "d.txt" are missing, unlike
    // in a recursive FindFiles with the same mask.
    EXPECT_TRUE(ListFilesByMask(root_ + "*.txt", true, list, true));
    EXPECT_EQ(Sorted(&list), (std::vector<std::string>{R("B.TXT"), R("a.txt")}));
}

TEST(FolderTrees, DeleteFolderTreeRemovesEverythingButFollowsNoLink)
{
    orv::test::TempDir dir;
    const fs::path tree = dir.Path() / "drzewo";
    Write(tree / "a.txt", "a");
    Write(tree / "p1/b.txt", "b");
    Write(tree / "p1/p2/c.txt", "c");
    // The hidden file has to go as well, or its folder would not be empty and could not be
    // removed.
    Write(tree / "p1/p2/.ukryty", "h");
    Write(dir.Path() / "obcy/zostaje.txt", "z");
    // The link leads out of the tree. Deleting must remove the link alone, and the file behind it
    // proves that it was not followed.
    fs::create_directory_symlink(dir.Path() / "obcy", tree / "p1/link");
    DeleteFolderTree(tree);
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_EQ(ReadFileBytes(dir.Path() / "obcy/zostaje.txt"), "z");

    fs::create_directories(dir.Path() / "pusty");
    // The slash at the end must not keep the folder itself from being removed.
    DeleteFolderTree(dir.Path() / "pusty/");
    EXPECT_FALSE(fs::exists(dir.Path() / "pusty"));
    DeleteFolderTree(dir.Path() / "brak");  // nothing to do, no error
}

// Neither folder is created here. A test that writes nothing into the destination therefore also
// checks that the copy creates it.
class CopyTreeTest : public ::testing::Test {
protected:
    fs::path Src() const { return dir_.Path() / "zrodlo"; }
    fs::path Dst() const { return dir_.Path() / "cel"; }
    // Sets the age explicitly, because files written one after another may get equal times. The
    // tests use an hour or more, well above the resolution of file times.
    static void SetAge(const fs::path& file, int secondsAgo)
    {
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }
    orv::test::TempDir dir_;
};

TEST_F(CopyTreeTest, CopiesTheWholeTreeKeepingTimes)
{
    Write(Src() / "a.txt", "a");
    Write(Src() / "p/b.txt", "b");
    fs::create_directories(Src() / "pusty");
    // An hour-old time cannot be mistaken for the moment of copying, so equal times at the end
    // mean that the time was carried over.
    SetAge(Src() / "a.txt", 3600);
    ASSERT_TRUE(CopyFolderTree(Src(), Dst(), ""));
    EXPECT_EQ(ReadFileBytes(Dst() / "a.txt"), "a");
    EXPECT_EQ(ReadFileBytes(Dst() / "p/b.txt"), "b");
    EXPECT_TRUE(fs::is_directory(Dst() / "pusty"));
    EXPECT_EQ(fs::last_write_time(Dst() / "a.txt"), fs::last_write_time(Src() / "a.txt"));
}

TEST_F(CopyTreeTest, ExclusionsAndOnlyNewer)
{
    Write(Src() / "dane.db", "nowe");
    Write(Src() / "Kopia/x.txt", "x");
    Write(Src() / "stary.txt", "zrodlo");
    Write(Dst() / "stary.txt", "cel");
    SetAge(Src() / "stary.txt", 3600);  // the destination is newer

    // Both flags off: excluded entries are never copied.
    ASSERT_TRUE(CopyFolderTree(Src(), Dst(), "kopia,.DB"));
    // The exclusions are split by commas and ignore case: "kopia" stops the folder "Kopia" and
    // ".DB" stops the file by its extension. "stary.txt" is overwritten although the destination
    // is newer, as ages do not count without OnlyNewer.
    EXPECT_FALSE(fs::exists(Dst() / "dane.db"));
    EXPECT_FALSE(fs::exists(Dst() / "Kopia"));
    EXPECT_EQ(ReadFileBytes(Dst() / "stary.txt"), "zrodlo");

    // Only newer: a missing destination is copied even when excluded; a
    // newer destination is kept.
    Write(Dst() / "stary.txt", "cel");
    // The copy before had overwritten "stary.txt", so it was written again just above; that also
    // makes it about an hour newer than the source.
    ASSERT_TRUE(CopyFolderTree(Src(), Dst(), "kopia,.DB", {.OnlyNewer = true}));
    EXPECT_EQ(ReadFileBytes(Dst() / "dane.db"), "nowe");
    EXPECT_EQ(ReadFileBytes(Dst() / "Kopia/x.txt"), "x");
    EXPECT_EQ(ReadFileBytes(Dst() / "stary.txt"), "cel");

    // An excluded file whose destination exists is skipped even when newer.
    Write(Src() / "dane.db", "jeszcze nowsze");
    // The source was just written and the destination is now two hours old, so age alone would
    // allow the copy and only the exclusion holds it back. The next call, with no exclusions,
    // confirms this.
    SetAge(Dst() / "dane.db", 7200);
    ASSERT_TRUE(CopyFolderTree(Src(), Dst(), "kopia,.DB", {.OnlyNewer = true}));
    EXPECT_EQ(ReadFileBytes(Dst() / "dane.db"), "nowe");
    ASSERT_TRUE(CopyFolderTree(Src(), Dst(), "", {.OnlyNewer = true}));
    EXPECT_EQ(ReadFileBytes(Dst() / "dane.db"), "jeszcze nowsze");
}

TEST_F(CopyTreeTest, KeepDatedCopiesOfChangedFiles)
{
    Write(Src() / "plik.txt", "nowa treść");
    Write(Src() / "same.txt", "to samo");
    Write(Dst() / "plik.txt", "stara treść");
    Write(Dst() / "same.txt", "to samo");
    // An age of 400 days sets the file's own date apart from today's, so the name of the copy
    // shows which of them was used.
    fs::last_write_time(Dst() / "plik.txt", fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    char date[16];
    const std::time_t t =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - std::chrono::hours(24 * 400));
    // The date is the local one and needs ten characters and the closing zero, which fit into the
    // 16 bytes.
    std::strftime(date, sizeof date, "%Y-%m-%d", std::localtime(&t));
    // Occupies the name the dated copy would take first, so the copy must move on to " (1)" and
    // leave this file alone.
    Write(Dst() / ("plik " + std::string(date) + ".txt"), "zajęte");

    ASSERT_TRUE(CopyFolderTree(Src(), Dst(), "", {.KeepDatedCopies = true}));
    EXPECT_EQ(ReadFileBytes(Dst() / "plik.txt"), "nowa treść");
    EXPECT_EQ(ReadFileBytes(Dst() / ("plik " + std::string(date) + " (1).txt")), "stara treść");
    EXPECT_EQ(ReadFileBytes(Dst() / ("plik " + std::string(date) + ".txt")), "zajęte");
    // The four are "plik.txt", "same.txt", the occupied dated name and the new copy with " (1)".
    EXPECT_EQ(Names(Dst()).size(), 4u);  // no dated copy of the unchanged file
}

}  // namespace
