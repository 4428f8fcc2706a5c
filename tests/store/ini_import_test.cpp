// Copying keys and sections between stores, and the import of old text
// settings files into a database.
#include "platform/win1250.h"
#include "store/ini_copy.h"
#include "store/ini_import.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "store/text_ini_file.h"
#include "store_test_support.h"
#include "util/dates/date_time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace orv::store;
using namespace orv::store::test;
using namespace orv::literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::string>;

// ReadSectionValues appends to the list it is given, so a fresh list holds this section alone. The
// "key=value" lines keep the store's order, and ElementsAre then checks that order too.
Rows Values(TBiggerIniFile& ini, std::string_view section)
{
    orv::util::TStringList lines;
    ini.ReadSectionValues(section, lines);
    return lines.ToVector();
}

Rows Names(TBiggerIniFile& ini) { return ini.SectionList().Names(); }

// The backups of a database file in its folder.
std::vector<fs::path> Backups(const fs::path& folder)
{
    // Looks at the folder itself, not below it. The extension is what follows the last dot, so
    // "data.db.1483690639.bak" counts and "data.db" does not.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".bak")
            found.push_back(entry.path());
    // A directory iterator promises no order; sorting makes the result the same on each run.
    std::sort(found.begin(), found.end());
    return found;
}

// A text file as the source and one virtual file of a database as the target, both empty when a
// test begins.
class IniCopyTest : public ::testing::Test {
protected:
    IniCopyTest() : db_(folder_ / "data.db"), base_(db_, "ovconfig"), text_(folder_ / "stary.dat") {}
    // Members are made in the order they are declared, whatever the initializer list says. The
    // folder must come first, as the paths of db_ and text_ are built from it, and db_ before
    // base_, which is opened on it. Destruction runs the other way, so the folder goes last, when
    // nothing in it is open.
    TempFolder folder_;
    TSqliteFile db_;
    TSqliteBiggerIniFile base_;
    TTextIniFile text_;
};

// The four listed keys take different ways: "Ćma" is in both sections and is overwritten, "b" is
// new to the target, "c" is missing from the source and so is deleted, "brak" is in neither and
// changes nothing.
TEST_F(IniCopyTest, CopyIniKeysWritesPresentKeysAndDeletesMissingOnes)
{
    text_.WriteString("źródło"_w, "Ćma"_w, "z pliku");
    // An empty value is still a present key: it must arrive as "b=" and not be taken for a missing
    // one.
    text_.WriteString("źródło"_w, "b", "");
    base_.WriteString("cel", "ćma"_w, "stara");
    base_.WriteString("cel", "c", "usuwana");
    base_.WriteString("cel", "inny", "zostaje");
    CopyIniKeys(text_, base_, "ŹRÓDŁO"_w, "CEL", {"Ćma"_w, "b", "c", "brak"});
    // The overwritten key keeps its place and the target's spelling "ćma", though the list says
    // "Ćma". "inny" is not listed and stays, and the new "b" goes to the end.
    EXPECT_THAT(Values(base_, "cel"), ElementsAre("ćma=z pliku"_w, "inny=zostaje", "b="));
    // And back into the text file.
    CopyIniKeys(base_, text_, "cel", "nowa", {"inny", "c"});
    // "c" was deleted from "cel" by the first copy, so here it is a key missing on both sides and
    // leaves no line.
    EXPECT_THAT(Values(text_, "nowa"), ElementsAre("inny=zostaje"));
}

// The key "a" can be written and "zły" cannot. With "a" listed first, a copy made key by key would
// leave "a=1" behind the exception; the old "a=0" shows that the whole copy was rolled back.
TEST_F(IniCopyTest, CopyIniKeysIntoADatabaseIsAllOrNothing)
{
    text_.WriteString("s", "a", "1");
    text_.WriteString("s", "zły"_w, "2");
    base_.WriteString("s", "a", "0");
    // A TEMP trigger belongs to the connection that makes it. It works here because base_ writes
    // through the same db_ whose handle runs this statement.
    Query(db_.Handle(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON KeyValue WHEN NEW.Key = '"_w + "zły"_w +
                            "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(CopyIniKeys(text_, base_, "s", "s", {"a", "zły"_w}), ESqliteIniFileException);
    EXPECT_THAT(Values(base_, "s"), ElementsAre("a=0"));
}

// Sections are compared by name without regard to case: "A" in the source meets "a" in the target
// and is skipped whole, so its key "k" is not merged in. Sections the target lacks are added after
// its own, in the order of the source.
TEST_F(IniCopyTest, CopyMissingSectionsLeavesTheTargetsOwnSections)
{
    text_.WriteString("A", "k", "z pliku");
    text_.WriteString("Żuraw"_w, "k1", "1");
    text_.WriteString("Żuraw"_w, "k2", "2");
    text_.WriteString("pusta", "x", "");
    // Deleting the one key leaves the section standing, which is how the source gets a section
    // with no keys. It must be copied as well, empty.
    text_.DeleteKey("pusta", "x");
    base_.WriteString("a", "własny"_w, "zostaje");
    CopyMissingIniSections(text_, base_);
    EXPECT_THAT(Names(base_), ElementsAre("a", "Żuraw"_w, "pusta"));
    EXPECT_THAT(Values(base_, "a"), ElementsAre("własny=zostaje"_w));
    EXPECT_THAT(Values(base_, "żuraw"_w), ElementsAre("k1=1", "k2=2"));
    EXPECT_THAT(Values(base_, "pusta"), IsEmpty());

    // Between two stores of one database.
    TSqliteBiggerIniFile other(db_, "towary");
    // This "Żuraw" belongs to another virtual file, so it does not clash with the one in base_. It
    // has "k1" but no "k2": were the sections merged, "k2=2" would turn up in it below.
    other.WriteString("Żuraw"_w, "k1", "inny");
    CopyMissingIniSections(base_, other);
    EXPECT_THAT(Names(other), ElementsAre("Żuraw"_w, "a", "pusta"));
    EXPECT_THAT(Values(other, "żuraw"_w), ElementsAre("k1=inny"));
}

// The number packs the date and time into 32 bits: years since 1980 from bit 25, month from 21,
// day from 16, hour from 11, minute from 5, and seconds halved. For 2024-03-15 10:20:31 that is
// 44, 3, 15, 10, 20 and 15, which gives 1483690639. Seconds 30 and 31 give the same number, hence
// the attempt: 0 adds nothing, 1 adds "-2".
TEST(ImportBackupNameTest, CarriesThePackedMomentAndAnAttempt)
{
    const fs::path db = "/dane/firma/data.db";
    const orv::DateTime moment = orv::util::EncodeDate(2024, 3, 15) + orv::util::EncodeTime(10, 20, 31, 0);
    EXPECT_EQ(ImportBackupName(db, moment, 0), "/dane/firma/data.db.1483690639.bak");
    EXPECT_EQ(ImportBackupName(db, moment, 1), "/dane/firma/data.db.1483690639-2.bak");
    // The packed number is signed: from 2044 on it is negative.
    EXPECT_EQ(ImportBackupName(db, orv::util::EncodeDate(2050, 1, 1), 0), "/dane/firma/data.db.-1943994368.bak");
    // A bare file name has no folder of its own; the backup's name is then resolved against the
    // current folder.
    EXPECT_EQ(ImportBackupName("data.db", moment, 0).parent_path(), fs::current_path());
}

// Two text files to import, one of them in a subfolder. The virtual file takes its name from the
// file name without folder and extension, so "old/towary.dat" becomes "towary". The database
// itself is not made here: each test decides what stands at Db() before the import.
class ImportTest : public ::testing::Test {
protected:
    ImportTest()
    {
        fs::create_directories(folder_ / "old");
        WriteFileBytes(folder_ / "ovconfig.dat",
                       "[inne]\r\nopako=skrzynka\r\nnumerMies=1\r\n\r\n[Łódź]\r\nŻółć=zielony\r\n"_w);
        WriteFileBytes(folder_ / "old" / "towary.dat",
                       "[Śruba M6]\r\nnaz=Śruba ocynkowana\r\ncena=1,50\r\n[Wkręt]\r\nnaz=Wkręt\r\n"_w);
        // The order matters to the test of a failing import: "ovconfig.dat" comes first and must
        // be in the database by the time "towary.dat" is refused.
        files_ = {folder_ / "ovconfig.dat", folder_ / "old" / "towary.dat"};
    }
    // What the import must have left in the database.
    void ExpectImported()
    {
        // Opens the database anew instead of sharing a connection, so it sees what the import left
        // in the file, and closes it again on return.
        TSqliteFile db(Db());
        TSqliteBiggerIniFile ovconfig(db, "ovconfig");
        // ElementsAre takes the whole list, so a section left over from before the import fails
        // here as well as a missing one.
        EXPECT_THAT(Names(ovconfig), ElementsAre("inne", "Łódź"_w));
        EXPECT_THAT(Values(ovconfig, "inne"), ElementsAre("opako=skrzynka", "numerMies=1"));
        EXPECT_EQ(ovconfig.ReadString("ŁÓDŹ"_w, "żółć"_w, ""), "zielony");
        TSqliteBiggerIniFile towary(db, "towary");
        EXPECT_THAT(Names(towary), ElementsAre("Śruba M6"_w, "Wkręt"_w));
        EXPECT_EQ(towary.ReadString("śruba m6"_w, "naz", ""), "Śruba ocynkowana"_w);
    }
    fs::path Db() const { return folder_ / "data.db"; }

    TempFolder folder_;
    std::vector<fs::path> files_;
};

// With no database at the path there is nothing to save, so no backup may appear.
TEST_F(ImportTest, IntoANewDatabaseWithoutBackup)
{
    ImportIniFilesToDatabase(files_, Db());
    EXPECT_THAT(Backups(folder_.Path()), IsEmpty());
    ExpectImported();
}

// What the import replaces is the virtual file as a whole: the section "stara" and the key
// "usunięty" are not in the text files and must go, even though the virtual file was made under
// the name "OVCONFIG". "adresy" has no text file and must stay.
TEST_F(ImportTest, ReplacesTheVirtualFilesAfterABackupAndAgainAtOnce)
{
    {
        TSqliteFile db(Db());
        TSqliteBiggerIniFile ovconfig(db, "OVCONFIG");
        ovconfig.WriteString("stara", "k", "znika");
        ovconfig.WriteString("inne", "usunięty"_w, "znika");
        TSqliteBiggerIniFile adresy(db, "adresy");
        adresy.WriteString("firma", "nazwa", "zostaje");
    }
    // Read after the block above has closed the database, so the bytes are those the import will
    // find and copy.
    const std::string before = ReadFileBytes(Db());
    ImportIniFilesToDatabase(files_, Db());
    auto backups = Backups(folder_.Path());
    // Two files are imported but one backup is made: it belongs to the import, not to the single
    // file.
    ASSERT_EQ(backups.size(), 1u);
    // Equal to the bytes from before, so the copy was taken ahead of the first change.
    EXPECT_EQ(ReadFileBytes(backups[0]), before);
    ExpectImported();

    // The same moment, to the two seconds the stamp counts: a name of its own.
    ImportIniFilesToDatabase(files_, Db());
    backups = Backups(folder_.Path());
    // Had the second import reused the name of the first backup, one file would be left here and
    // the state before the first import would be lost.
    ASSERT_EQ(backups.size(), 2u);
    ExpectImported();
    TSqliteFile db(Db());
    TSqliteBiggerIniFile adresy(db, "adresy");
    EXPECT_EQ(adresy.ReadString("firma", "nazwa", ""), "zostaje");
}

TEST_F(ImportTest, AFailedBackupStopsBeforeAnythingChanges)
{
    fs::create_directories(Db());  // a folder cannot be copied as a file
    try {
        ImportIniFilesToDatabase(files_, Db());
        FAIL() << "imported";
    } catch (const orv::Error& e) {
        // The text names the path that could not be copied, so the error is the backup's own and
        // not a later one from opening a folder as a database.
        EXPECT_EQ(std::string(e.what()), "File \"" + orv::platform::PathToWin1250(Db()) + "\" could not be copied.");
    }
    EXPECT_THAT(Backups(folder_.Path()), IsEmpty());
    EXPECT_TRUE(fs::is_empty(Db()));
}

// A file that fails half-way leaves its virtual file as it was; the files
// before it stay imported.
TEST_F(ImportTest, EachFileIsImportedWholeOrNotAtAll)
{
    // The section "a" can be imported and the key in "b" is refused, so the failure comes after
    // part of the file has been written.
    WriteFileBytes(folder_ / "old" / "towary.dat", "[a]\r\nk=1\r\n[b]\r\nzły=2\r\n"_w);
    {
        TSqliteFile db(Db());
        TSqliteBiggerIniFile towary(db, "towary");
        towary.WriteString("stara", "k", "zostaje");
        // A trigger kept in the file: it refuses the key during the import.
        Query(db.Handle(), "CREATE TRIGGER refuse BEFORE INSERT ON KeyValue WHEN NEW.Key = '"_w + "zły"_w +
                               "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_THROW(ImportIniFilesToDatabase(files_, Db()), ESqliteIniFileException);
    TSqliteFile db(Db());
    TSqliteBiggerIniFile ovconfig(db, "ovconfig");
    // The first file was finished before the second failed, and its sections stay.
    EXPECT_THAT(Names(ovconfig), ElementsAre("inne", "Łódź"_w));
    TSqliteBiggerIniFile towary(db, "towary");
    // Neither the section "a" from the failed file nor an emptied virtual file: removing the old
    // sections was undone together with the new writes.
    EXPECT_THAT(Names(towary), ElementsAre("stara"));
    EXPECT_EQ(towary.ReadString("stara", "k", ""), "zostaje");
    EXPECT_EQ(Backups(folder_.Path()).size(), 1u);
}

}  // namespace
