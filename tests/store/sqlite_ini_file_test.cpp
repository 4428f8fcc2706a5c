// What only the database store does: sections live in the database rows,
// grouped writes are all or nothing, and rolled-back sections vanish from
// the section list.
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "store_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace orv::store;
using namespace orv::store::test;
using namespace orv::literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using Lines = std::vector<std::string>;

class SqliteIniTest : public ::testing::Test {
protected:
    SqliteIniTest() { Open(); }
    void Open()
    {
        db_ = std::make_unique<TSqliteFile>(folder_ / "data.db");
        ini_ = std::make_unique<TSqliteBiggerIniFile>(*db_, "ovconfig");
    }
    void Reopen()
    {
        ini_.reset();
        db_.reset();
        Open();
    }
    Lines Values(std::string_view section)
    {
        orv::util::TStringList lines;
        ini_->ReadSectionValues(section, lines);
        return lines.ToVector();
    }
    // Makes every write of the key "zły" fail inside the database.
    void RefuseKeyZly()
    {
        const std::string sql = "CREATE TEMP TRIGGER refuse BEFORE INSERT ON KeyValue WHEN NEW.Key = '"_w + "zły"_w +
                                "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
        Query(db_->Handle(), sql);
    }

    TempFolder folder_;
    std::unique_ptr<TSqliteFile> db_;
    std::unique_ptr<TSqliteBiggerIniFile> ini_;
};

TEST_F(SqliteIniTest, VirtualFilesAreSeparateAndNamedWithoutRegardToCase)
{
    ini_->WriteString("s", "k", "ovconfig");
    TSqliteBiggerIniFile other(*db_, "towary");
    other.WriteString("s", "k", "towary");
    EXPECT_EQ(ini_->ReadString("s", "k", ""), "ovconfig");
    EXPECT_EQ(other.ReadString("s", "k", ""), "towary");
    EXPECT_EQ(other.FileName(), "towary");
    TSqliteBiggerIniFile same(*db_, "OVCONFIG");
    EXPECT_EQ(same.ReadString("S", "K", ""), "ovconfig");
}

TEST_F(SqliteIniTest, EveryByteOfAValueSurvives)
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    ini_->WriteString("s", "k", bytes);
    Reopen();
    EXPECT_EQ(ini_->ReadString("s", "k", ""), bytes);
}

TEST_F(SqliteIniTest, SectionEmptiedByDeleteKeyIsListedUntilReopened)
{
    ini_->WriteString("pusta", "k", "v");
    ini_->WriteString("pelna", "k", "v");
    ini_->DeleteKey("pusta", "k");
    EXPECT_THAT(ini_->SectionList().Names(), ElementsAre("pusta", "pelna"));
    Reopen();
    EXPECT_THAT(ini_->SectionList().Names(), ElementsAre("pelna"));
}

TEST_F(SqliteIniTest, FailedSectionWriteChangesNothing)
{
    ini_->WriteString("s", "a", "1");
    RefuseKeyZly();
    EXPECT_THROW(ini_->WriteSectionValues("s", {"b=2", "zły=3"_w}), ESqliteIniFileException);
    EXPECT_THAT(Values("s"), ElementsAre("a=1"));
    EXPECT_THROW(ini_->WriteSectionValues("nowa", {"b=2", "zły=3"_w}), ESqliteIniFileException);
    EXPECT_FALSE(ini_->SectionExists("nowa"));
    EXPECT_THAT(ini_->SectionList().Names(), ElementsAre("s"));
    EXPECT_EQ(db_->TransactionDepth(), 0);
    // The store goes on working, and the name is free.
    ini_->WriteString("nowa", "k", "v");
    EXPECT_THAT(ini_->SectionList().Names(), ElementsAre("s", "nowa"));
}

TEST_F(SqliteIniTest, FailedKeyRenameChangesNothing)
{
    ini_->WriteString("s", "stary", "1");
    RefuseKeyZly();
    EXPECT_THROW(ini_->RenameKey("s", "stary", "zły"_w), ESqliteIniFileException);
    EXPECT_THAT(Values("s"), ElementsAre("stary=1"));
}

// A caller groups writes of several stores: all or nothing, also for the
// sections they created and the store's own grouped writes inside.
TEST_F(SqliteIniTest, CallerGroupedWritesAreAllOrNothing)
{
    ini_->WriteString("istniejaca", "k", "stara");
    RefuseKeyZly();
    {
        TSqliteBiggerIniFile positions(*db_, "faktpoz");
        try {
            TSqliteTransaction transaction(*db_);
            ini_->WriteString("istniejaca", "k", "nowa");
            ini_->WriteString("202601FV1", "naz", "x");
            ini_->EraseSection("istniejaca");
            positions.WriteSectionValues("202601FV1", {"naz=towar", "ilosc=2"});
            positions.WriteString("202601FV1", "zły"_w, "!");
            transaction.Commit();
            FAIL() << "committed";
        } catch (const ESqliteIniFileException& e) {
            EXPECT_THAT(e.what(), HasSubstr("refused"));
        }
        EXPECT_THAT(ini_->SectionList().Names(), ElementsAre("istniejaca"));
        EXPECT_EQ(ini_->ReadString("istniejaca", "k", ""), "stara");
        EXPECT_EQ(positions.SectionCount(), 0);
    }
    Reopen();
    EXPECT_THAT(ini_->SectionList().Names(), ElementsAre("istniejaca"));
    EXPECT_EQ(ini_->ReadString("istniejaca", "k", ""), "stara");
}

TEST_F(SqliteIniTest, StoreOpenedInARolledBackTransactionStillWorks)
{
    std::optional<TSqliteTransaction> open;
    open.emplace(*db_);
    TSqliteBiggerIniFile created(*db_, "nowy plik");
    created.WriteString("s", "k", "1");
    open.reset();  // left without Commit: rolled back, the virtual file's row too
    EXPECT_EQ(created.SectionCount(), 0);
    created.WriteString("s", "k", "2");
    EXPECT_EQ(created.ReadString("s", "k", ""), "2");
    EXPECT_EQ(Scalar(db_->Handle(), "PRAGMA foreign_key_check"), "<none>");
}

TEST_F(SqliteIniTest, StoreGroupedWritesInsideACallerTransactionCommitWithIt)
{
    {
        TSqliteTransaction transaction(*db_);
        ini_->WriteSectionValues("a", {"k=1"});
        ini_->CopySection("a", "b");
        ini_->WriteString("s", "stary", "2");
        ini_->RenameKey("s", "stary", "nowy");
        ini_->RenameSection("a", "c");
        transaction.Commit();
    }
    Reopen();
    EXPECT_THAT(ini_->SectionList().Names(), ElementsAre("c", "b", "s"));
    EXPECT_THAT(Values("b"), ElementsAre("k=1"));
    EXPECT_THAT(Values("s"), ElementsAre("nowy=2"));
}

TEST_F(SqliteIniTest, RenameOntoASectionMadeByAnotherObjectFailsInTheDatabase)
{
    ini_->WriteString("a", "k", "1");
    {
        TSqliteBiggerIniFile other(*db_, "ovconfig");
        other.WriteString("b", "k", "2");
    }
    // This object does not know "b" yet; the database's unique names stop it.
    EXPECT_THROW(ini_->RenameSection("a", "B"), ESqliteIniFileException);
    EXPECT_THAT(ini_->SectionList().Names(), ElementsAre("a"));
    Reopen();
    EXPECT_EQ(ini_->ReadString("a", "k", ""), "1");
    EXPECT_EQ(ini_->ReadString("b", "k", ""), "2");
}

TEST_F(SqliteIniTest, FlushFileCheckpoints)
{
    ini_->WriteString("s", "k", "v");
    ini_->FlushFile();
    EXPECT_EQ(Scalar(db_->Handle(), "PRAGMA wal_checkpoint(PASSIVE)"), "0");
    EXPECT_EQ(Query(db_->Handle(), "PRAGMA wal_checkpoint(PASSIVE)")[0][1],
              Query(db_->Handle(), "PRAGMA wal_checkpoint(PASSIVE)")[0][2]);
}

TEST_F(SqliteIniTest, OneKeyOfEverySectionWithAPrefixInOneReading)
{
    ini_->WriteString("202403FV 2", "Odbior", "Beta");
    ini_->WriteString("202403FV 1", "Odbior", "Alfa");
    ini_->WriteString("202403Zamówienie Zbiorcze"_w, "Inne", "x");
    ini_->WriteString("202402FV 9", "Odbior", "Luty");
    ini_->WriteString("X202403", "Odbior", "nie");
    using Row = std::pair<std::string, std::string>;
    // Store order; the default for a section without the key; exact bytes.
    EXPECT_THAT(ini_->ReadKeyOfSections("202403", "odbior", "?"),
                ElementsAre(Row{"202403FV 2", "Beta"}, Row{"202403FV 1", "Alfa"},
                            Row{"202403Zamówienie Zbiorcze"_w, "?"}));
    EXPECT_TRUE(ini_->ReadKeyOfSections("202404", "Odbior", "").empty());
    // The generic reading gives the same.
    EXPECT_EQ(ini_->ReadKeyOfSections("2024", "Odbior", ""),
              ini_->TBiggerIniFile::ReadKeyOfSections("2024", "Odbior", ""));
}

// Before its section list is read, the store finds a month's sections and
// the months of its names in the database's index; what it answers is what
// the list answers, whatever the names around the month look like to the
// order of names.
TEST_F(SqliteIniTest, AMonthsSectionsAndTheMonthsAreReadWithoutTheSectionList)
{
    for (const std::string& name : {"202403"_w, "202403FV 1"_w, "202403-1"_w, "202403żaba"_w, "2024031"_w,
                                    "202403\xFF"_w, "20240-3x"_w, "2024'03"_w, "202404"_w, "202402\xFFz"_w,
                                    "202409FV"_w, "202410"_w, "X202403"_w, "20240"_w, "2024-03"_w, "Zamówienie"_w})
        ini_->WriteString(name, "Odbior", name == "202403-1" ? "" : "firma " + name);
    ini_->WriteString("202403bez", "Inne", "x");
    Reopen();
    const std::unique_ptr<TSqliteBiggerIniFile> listed = std::make_unique<TSqliteBiggerIniFile>(*db_, "ovconfig");
    ASSERT_GT(listed->SectionList().Count(), 0);
    for (const char* prefix : {"202403", "202409", "2024", "202402", "20240", "999999"}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(ini_->ReadKeyOfSections(prefix, "odbior", "?"), listed->ReadKeyOfSections(prefix, "odbior", "?"));
    }
    std::vector<std::string> months = ini_->SectionNamePrefixes(6);
    std::vector<std::string> listedMonths = listed->SectionNamePrefixes(6);
    std::sort(months.begin(), months.end());
    std::sort(listedMonths.begin(), listedMonths.end());
    EXPECT_EQ(months, listedMonths);
}

TEST_F(SqliteIniTest, ASectionListFirstReadInsideARolledBackTransactionIsReadAgain)
{
    ini_->WriteString("stary", "k", "1");
    Reopen();
    {
        TSqliteTransaction transaction(*db_);
        ini_->WriteString("nowy", "k", "1");
        EXPECT_EQ(ini_->SectionCount(), 2);
    }
    EXPECT_EQ(ini_->SectionCount(), 1);
    EXPECT_FALSE(ini_->SectionExists("nowy"));
    // A store written before its list was ever read lists each section once.
    Reopen();
    ini_->WriteString("trzeci", "k", "1");
    EXPECT_EQ(ini_->SectionCount(), 2);
}

}  // namespace

TEST_F(SqliteIniTest, AStoreOpenedButNotUsedReadsItsSectionsAtItsFirstUse)
{
    // Opening a store reads nothing: a program start opens every store of
    // the company and uses few of them.  The list comes with the first use.
    TSqliteBiggerIniFile askedFirst(*db_, "faktury");
    TSqliteBiggerIniFile listedFirst(*db_, "faktury");
    TSqliteBiggerIniFile writer(*db_, "faktury");
    writer.WriteString("202403FV 1", "Odbior", "Alfa");
    EXPECT_TRUE(askedFirst.SectionExists("202403FV 1"));
    orv::util::TStringList names;
    listedFirst.ReadSections(names);
    EXPECT_EQ(names.ToVector(), Lines{"202403FV 1"});
}

namespace {

// Section ids are the row ids SQLite gives: any 64-bit value.  A file whose
// largest id is negative or past 32 bits (made by another program, or
// grown so) gets new sections that are their own: a value written reads
// back, a second write finds the section, and no other section changes.
TEST(SqliteIniIds, NewSectionsOfAFileWithIdsBeyondThirtyTwoBitsAreTheirOwn)
{
    struct Ids {
        int64_t first;
        int64_t largest;
    };
    for (const Ids ids : {Ids{-10, -5}, Ids{1, int64_t{1} << 32}, Ids{1, (int64_t{1} << 32) - 1},
                          Ids{-(int64_t{1} << 40), INT64_MAX - 1}, Ids{1, INT64_MAX}}) {
        const std::string what = std::to_string(ids.first) + ", " + std::to_string(ids.largest);
        TempFolder folder;
        {
            TSqliteFile db(folder / "data.db");
            const std::string firmy = std::to_string(db.GetVirtualFileId("firmy"));
            Query(db.Handle(), "INSERT INTO Section VALUES (" + std::to_string(ids.first) + ", " + firmy +
                                   ", 'Firma A'), (" + std::to_string(ids.largest) + ", " + firmy + ", 'Firma Z')");
            db.InsertValue(ids.first, "nip", "111");
            db.InsertValue(ids.largest, "nip", "999");
        }
        const auto check = [&](TSqliteBiggerIniFile& towary, TSqliteBiggerIniFile& firmy) {
            EXPECT_EQ(towary.ReadString("Nowy", "nip", "brak"), "222") << what;
            EXPECT_EQ(towary.ReadString("Nowy", "cena", "brak"), "6") << what;
            EXPECT_EQ(towary.ReadString("Drugi", "nip", "brak"), "333") << what;
            orv::util::TStringList lines;
            firmy.ReadSectionValues("Firma A", lines);
            firmy.ReadSectionValues("Firma Z", lines);
            EXPECT_THAT(lines.ToVector(), ElementsAre("nip=111", "nip=999")) << what;
        };
        {
            TSqliteFile db(folder / "data.db");
            TSqliteBiggerIniFile towary(db, "towary");
            TSqliteBiggerIniFile firmy(db, "firmy");
            towary.WriteString("Nowy", "nip", "222");
            towary.WriteString("Nowy", "cena", "5");
            towary.WriteString("Nowy", "cena", "6");
            towary.WriteString("Drugi", "nip", "333");
            EXPECT_EQ(towary.SectionCount(), 2) << what;
            check(towary, firmy);
        }
        TSqliteFile db(folder / "data.db");
        TSqliteBiggerIniFile towary(db, "towary");
        TSqliteBiggerIniFile firmy(db, "firmy");
        check(towary, firmy);
    }
}

}  // namespace
