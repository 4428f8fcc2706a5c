// The text ini file: how it reads files written by others and how it
// writes its own.
#include "platform/error.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "store_test_support.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace orv::store;
using namespace orv::store::test;
using namespace orv::literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TextIniTest : public ::testing::Test {
protected:
    std::vector<std::string> Values(TTextIniFile& ini, std::string_view section)
    {
        orv::util::TStringList lines;
        ini.ReadSectionValues(section, lines);
        return lines.ToVector();
    }
    TempFolder folder_;
    // Built from folder_, so it must stay declared after it. No file is there until a test or a
    // store writes one.
    std::filesystem::path path_ = folder_ / "dirs.dat";
};

TEST_F(TextIniTest, ReadsWhatOtherWritersWrite)
{
    // Mixes CRLF with bare LF, repeats a key and a section, and ends without a line break. The
    // lines that must give no value are the key before the first header, the comment and the line
    // without an equals sign.
    const std::string text = "key before any section=ignored\r\n"
                             "[katalogi]\r\n"
                             "common=C:\\Dane\\\r\n"
                             "  BackUp = D:\\Kopie\r\n"
                             "; a comment\r\n"
                             "no equals sign\r\n"
                             "common=second occurrence\r\n"
                             "\r\n"
                             "  [firmy]  \n"
                             "lista= ab \x95 \n"
                             "[KATALOGI]\n"
                             "szablony=x\n"
                             "[]\n"
                             "odb=Firma\x95Inna\n"
                             "[pusta]";
    WriteFileBytes(path_, text);
    TTextIniFile ini(path_);
    // [KATALOGI] joins the earlier section, which keeps its place and first spelling. [] is a
    // section whose name is empty, and the unfinished last line still counts.
    EXPECT_THAT(ini.SectionList().Names(), ElementsAre("katalogi", "firmy", "", "pusta"));
    // The first of two equal keys wins. Spaces around the key name go, those after the equals sign
    // belong to the value: "  BackUp = D:\Kopie" gives the key "BackUp" and the value " D:\Kopie".
    EXPECT_THAT(Values(ini, "katalogi"), ElementsAre("common=C:\\Dane\\", "BackUp= D:\\Kopie", "szablony=x"));
    EXPECT_EQ(ini.ReadString("firmy", "LISTA", ""), " ab \x95 ");
    EXPECT_EQ(ini.ReadString("", "odb", ""), "Firma\x95Inna");
    EXPECT_FALSE(ini.Modified());
}

TEST_F(TextIniTest, WritesWindowsIniText)
{
    {
        // The block ends the store's life before the file is read below: the text reaches the disk
        // when the object is destroyed.
        TTextIniFile ini(path_);
        ini.WriteString("katalogi", "common", "C:\\Dane\\");
        ini.WriteInteger("katalogi", "ile", 3);
        ini.WriteString("", "odb", "Łódź"_w);
        ini.WriteString("pusta", "k", "v");
        ini.DeleteKey("pusta", "k");
        EXPECT_TRUE(ini.Modified());
        EXPECT_FALSE(std::filesystem::exists(path_));  // nothing written yet
    }
    // The literal is split after \xF3 because the next letter, d, is a hex digit and would be
    // taken into the escape. A blank line stands between sections, and a section emptied by
    // DeleteKey keeps its header.
    EXPECT_EQ(ReadFileBytes(path_), "[katalogi]\r\ncommon=C:\\Dane\\\r\nile=3\r\n\r\n[]\r\nodb=\xA3\xF3"
                                    "d\x9F\r\n"
                                    "\r\n[pusta]\r\n");
}

TEST_F(TextIniTest, UnchangedFileIsNotRewritten)
{
    // Bare LF, a space before the equals sign and extra blank lines all differ from what the store
    // writes itself, so a rewrite would show in the bytes.
    const std::string text = "[a]\nk = v\n\n\n";
    WriteFileBytes(path_, text);
    {
        TTextIniFile ini(path_);
        // "K" finds "k", and " v" with its space is what the file holds, so nothing changes.
        // Renaming a section that does not exist is no change either.
        ini.WriteString("a", "K", " v");  // the value it already has
        ini.RenameSection("missing", "x");
        EXPECT_FALSE(ini.Modified());
    }
    EXPECT_EQ(ReadFileBytes(path_), text);
}

TEST_F(TextIniTest, MissingFileIsAnEmptyStore)
{
    // A file that does not exist is no error: reads give the caller's default.
    TTextIniFile ini(path_);
    EXPECT_EQ(ini.SectionCount(), 0);
    EXPECT_EQ(ini.ReadString("a", "b", "d"), "d");
    EXPECT_EQ(ini.FileName(), path_.string());
}

TEST_F(TextIniTest, UpdateFileWritesNowAndReportsFailure)
{
    TTextIniFile ini(path_);
    ini.WriteString("a", "k", "1");
    ini.UpdateFile();
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(ReadFileBytes(path_), "[a]\r\nk=1\r\n");
    ini.WriteString("a", "k", "2");
    ini.FlushFile();
    EXPECT_EQ(ReadFileBytes(path_), "[a]\r\nk=2\r\n");

    // The folder "missing" is never made, so this write has to fail.
    TTextIniFile nowhere(folder_ / "missing" / "seria.lst");
    nowhere.WriteString("a", "k", "1");
    try {
        nowhere.UpdateFile();
        FAIL() << "written";
    } catch (const orv::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Nie można zapisać pliku \""_w + (folder_ / "missing" / "seria.lst").string() + "\".");
    }
    // Only the good file may be there: the failed write neither made the missing folder nor left a
    // file behind.
    EXPECT_THAT(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(folder_.Path()), {}),
                ElementsAre(path_));
}

TEST_F(TextIniTest, FolderInPlaceOfTheFileCannotBeRead)
{
    // Unlike a missing file, something that is there but cannot be read raises an error, so it is
    // not taken for an empty store.
    std::filesystem::create_directory(path_);
    try {
        TTextIniFile ini(path_);
        FAIL() << "read";
    } catch (const orv::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Nie można odczytać pliku \""_w + path_.string() + "\".");
    }
    EXPECT_TRUE(std::filesystem::is_directory(path_));
}

TEST_F(TextIniTest, StoreWithoutAPathStaysInMemory)
{
    TTextIniFile ini({});
    ini.WriteString("a", "k", "1");
    // Without a path there is nowhere to write; the call must neither throw nor lose the value.
    ini.UpdateFile();
    EXPECT_EQ(ini.ReadString("a", "k", ""), "1");
    EXPECT_THAT(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(folder_.Path()), {}), IsEmpty());
}

}  // namespace
