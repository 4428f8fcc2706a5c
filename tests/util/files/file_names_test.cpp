#include "util/files/file_names.h"

#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::util;
using orv::platform::PathToWin1250;

namespace {

TEST(StandardFolders, XdgFoldersEndInASeparator)
{
    orv::test::TempHome home;
    EXPECT_EQ(GetAppDataFolder(), home.Path() / ".local/share/");
    EXPECT_EQ(GetDesktopFolder(), home.Path() / "Desktop/");
    EXPECT_EQ(GetSpecialFolder(kCsidlPersonal), home.Path());
    EXPECT_EQ(GetSpecialFolder(kCsidlDesktop), home.Path() / "Desktop");
    EXPECT_EQ(GetSpecialFolder(kCsidlMyPictures), home.Path());
    EXPECT_EQ(GetSpecialFolder(kCsidlLocalAppData), home.Path() / ".local/share");
    EXPECT_EQ(GetSpecialFolder(kCsidlProfile), home.Path());
    EXPECT_EQ(GetSpecialFolder(36), fs::path());  // the Windows folder: none here

    const fs::path program = home.Path() / ".local/share/Orvanta/";
    EXPECT_FALSE(fs::exists(program));
    EXPECT_EQ(GetAppDataProgramFolder(), program);
    EXPECT_TRUE(fs::is_directory(program));

    EXPECT_EQ(GetAppFolder(), fs::read_symlink("/proc/self/exe").parent_path() / "");
    home.Env().Set("TMPDIR", "/var/tmp");
    EXPECT_EQ(GetTempFolder(), fs::path("/var/tmp/"));
    std::string path = "relative/x";
    GetTempPathIfEmpty(path);
    EXPECT_EQ(path, "/var/tmp/");
    path = "/srv/dane";
    GetTempPathIfEmpty(path);
    EXPECT_EQ(path, "/srv/dane");
}

TEST(StandardFolders, ShortFolderDisplayName)
{
    orv::test::TempHome home;
    // An English desktop names its documents folder "Documents".
    std::filesystem::create_directories(home.Path() / ".config");
    std::ofstream(home.Path() / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    const std::string h = PathToWin1250(home.Path());
    EXPECT_EQ(ShortFolderDisplayName(h + "/Documents/Faktury/2024/"), "Documents/Faktury/2024");
    EXPECT_EQ(ShortFolderDisplayName(h + "/DOCUMENTS/Faktury"), "Documents/Faktury");
    EXPECT_EQ(ShortFolderDisplayName(h + "/Documents"), "Documents");
    EXPECT_EQ(ShortFolderDisplayName(h + "/Desktop/x"), "Desktop/x");
    EXPECT_EQ(ShortFolderDisplayName(h + "/DocumentsX/"), h + "/DocumentsX");
    EXPECT_EQ(ShortFolderDisplayName("/srv/dane/"), "/srv/dane");
    EXPECT_EQ(ShortFolderDisplayName("/"), "/");
    EXPECT_EQ(ShortFolderDisplayName("/ab"), "/ab");
}

TEST(FileNames, NumberedAndRandomNames)
{
    orv::test::TempDir dir;
    EXPECT_EQ(MakeNumberedFileName(dir.Path(), "a", ".txt"), dir.Path() / "a.txt");
    std::ofstream(dir.Path() / "a.txt") << "x";
    EXPECT_EQ(MakeNumberedFileName(dir.Path(), "a", ".txt"), dir.Path() / "a (1).txt");
    fs::create_directory(dir.Path() / "a (1).txt");
    EXPECT_EQ(MakeNumberedFileName(dir.Path(), "a", ".txt"), dir.Path() / "a (2).txt");
    EXPECT_EQ(MakeNumberedFileName(dir.Path(), "ł"_w, ""), dir.Path() / "ł");

    const fs::path random = MakeRandomFileName(dir.Path(), ".tmp");
    EXPECT_EQ(random.parent_path(), dir.Path());
    EXPECT_EQ(random.extension(), ".tmp");
    EXPECT_EQ(random.stem().string().size(), 5u);
    EXPECT_FALSE(fs::exists(random));

    orv::test::TempHome home;
    home.Env().Set("TMPDIR", dir.Path().string());
    const fs::path temp = CreateTempSubfolder();
    EXPECT_EQ(temp.parent_path().parent_path(), dir.Path());
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_TRUE(fs::is_empty(temp));
    EXPECT_EQ(temp.parent_path().filename().string().size(), 2u);
    EXPECT_NE(CreateTempSubfolder(), temp);
}

TEST(FileNames, NamesInListsAndCaptions)
{
    TStringList files{"faktura.pdf", "Faktura (1).pdf"};
    EXPECT_EQ(MakeNumberedNameInList(files, "raport.pdf"), "raport.pdf");
    EXPECT_EQ(MakeNumberedNameInList(files, "FAKTURA.pdf"), "FAKTURA (2).pdf");
    EXPECT_EQ(MakeNumberedNameInList(TStringList{"plik"}, "plik"), "plik (1)");

    TStringList captions{"Faktura", "Faktura (2)"};
    EXPECT_EQ(MakeUniqueCaption(TStringList{"Faktura"}, "Faktura (2)"), "Faktura (2)");
    EXPECT_EQ(MakeUniqueCaption(captions, "Faktura (2)"), "Faktura (3)");
    EXPECT_EQ(MakeUniqueCaption(captions, "Faktura (12)"), "Faktura (12)");
    EXPECT_EQ(MakeUniqueCaption(TStringList{"Faktura (12)"}, "Faktura (12)"), "Faktura (12) (2)");
    EXPECT_EQ(MakeUniqueCaption(captions, "Nowa"), "Nowa");
    EXPECT_EQ(MakeUniqueCaption(TStringList{}, "(x)"), "");
}

TEST(FileNames, TakingNamesApart)
{
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {MakeSafeFileName("a/b:c", "_", false), "a_b_c"},
        {MakeSafeFileName("a\\b*c?d\"e>f<g|h", "", false), "abcdefgh"},
        {MakeSafeFileName("Łódź: Żółć"_w, "-", true), "Lodz- Zolc"},
        {MakeSafeFileName("Łódź"_w, "-", false), "Łódź"_w},
        {GetLowerFileExt("/x/Faktura.PDF"), ".pdf"},
        {GetLowerFileExt("/x.y/plik"), ""},
        {GetLowerFileExt("C:\\a.b\\plik.ŻÓŁ"_w), ".żół"_w},
        {ExtractFileNameWithoutExt("/home/u/raport.2024.csv"), "raport.2024"},
        {ExtractFileNameWithoutExt("C:\\Docs\\a b.txt"), "a b"},
        {ExtractFileNameWithoutExt("plik"), "plik"},
        {StripTrailingSlash("/a/b/"), "/a/b"},
        {StripTrailingSlash("C:\\a\\"), "C:\\a"},
        {StripTrailingSlash("/a/b"), "/a/b"},
        {StripTrailingSlash(""), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
    TStringList list{"/a/b.txt", "c.d.e"};
    StripPathsInStringList(list);
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"b", "c.d"}));
}

TEST(FileNames, CutFullPathToMaxPathLength)
{
    orv::test::TempDir dir;
    const std::string folder = PathToWin1250(dir.Path()) + "/";
    EXPECT_EQ(CutFullPathToMaxPathLength(folder + "krótka.txt"_w), folder + "krótka.txt"_w);
    const std::string longName(300, 'n');
    const std::string cut = CutFullPathToMaxPathLength(folder + longName + ".txt");
    EXPECT_EQ(cut.size(), 259u);
    EXPECT_EQ(cut, folder + std::string(259 - folder.size() - 4, 'n') + ".txt");
    // A taken name gets a number, which makes it too long again, so the
    // name is cut further.
    std::ofstream(orv::platform::Win1250ToPath(cut)) << "x";
    EXPECT_EQ(CutFullPathToMaxPathLength(folder + longName + ".txt"),
              folder + std::string(258 - folder.size() - 4, 'n') + ".txt");
    try {
        CutFullPathToMaxPathLength("/" + std::string(300, 'f') + "/a.txt");
        FAIL() << "no error";
    } catch (const ECutFullPathToMaxPathLength& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid file name - /" + std::string(300, 'f') + "/a.txt");
    }
}

TEST(FileNames, FileUrls)
{
    struct Case {
        const char* address;
        std::string path, drivePath;
    };
    const Case cases[] = {
        {"file:///home/u/a%20b.txt", "/home/u/a b.txt", "/home/u/a b.txt"},
        {"file://localhost/home/u/x%25y%26z%7E.txt", "/home/u/x%y&z~.txt", "/home/u/x%y&z~.txt"},
        {"file:///home/u/%C5%81%C3%B3d%C5%BA.pdf", "/home/u/Łódź.pdf"_w, "/home/u/Łódź.pdf"_w},
        {"file://server/share/x", "server/share/x", ""},
        {"file:///a%2", "/a%2", "/a%2"},
        {"/już/ścieżka", "/już/ścieżka"_w, "/już/ścieżka"_w},
    };
    for (const Case& c : cases) {
        const std::string address = orv::platform::Utf8ToWin1250(c.address);
        EXPECT_EQ(FileUrlToPath(address), c.path) << c.address;
        EXPECT_EQ(FileUrlToDrivePath(address), c.drivePath) << c.address;
    }
}

TEST(FileNames, DateTimeStamp)
{
    // 2024-05-01 13:45:31.250: DOS date (44 << 25 | 5 << 21 | 1 << 16 | 13 << 11
    // | 45 << 5 | 15) = 0x58a16daf, then 31250 = 0x7a12.
    const orv::DateTime when = EncodeDate(2024, 5, 1) + EncodeTime(13, 45, 31, 250);
    EXPECT_EQ(DateTimeStamp(when), "58a16daf7a12");
    const std::string now = DateTimeStamp(0);
    EXPECT_EQ(now.size(), 12u);
    EXPECT_EQ(now.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(now.substr(0, 8), "00000000");
}

TEST(FileNames, GroupStringsByPrefix)
{
    TStringList list{"2024-01a", "2024-02b", "2023-12c", "2024-03d", "x"};
    GroupStringsByPrefix(list, 4);
    ASSERT_EQ(list.ToVector(), (std::vector<std::string>{"2024", "2023", "x"}));
    std::vector<std::unique_ptr<TStringList>> groups;
    for (int i = 0; i < list.Count(); ++i)
        groups.emplace_back(static_cast<TStringList*>(list.Objects(i)));
    EXPECT_EQ(groups[0]->ToVector(), (std::vector<std::string>{"2024-01a", "2024-02b", "2024-03d"}));
    EXPECT_EQ(groups[1]->ToVector(), (std::vector<std::string>{"2023-12c"}));
    EXPECT_EQ(groups[2]->ToVector(), (std::vector<std::string>{"x"}));
}

}  // namespace
