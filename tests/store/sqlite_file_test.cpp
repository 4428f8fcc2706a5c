// The database file: schema, connection settings, the collation, the
// statements' results and errors, transactions, checkpoint and close.
#include "platform/win1250.h"
#include "store/sqlite_file.h"
#include "store/sqlite_ini_file.h"
#include "store_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace orv::store;
using namespace orv::store::test;
using namespace orv::literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// SQLite keeps the text of a CREATE TABLE statement with its inner spacing, and the tests compare
// it whole. A changed blank in the store's statement is enough to fail them. The order is that of
// creation, with each table after the one it refers to.
const char* const kExpectedSchema[] = {
    "CREATE TABLE VirtualFile (   VirtualFileId   INTEGER PRIMARY KEY,   VirtualFileName TEXT UNIQUE COLLATE "
    "ANSINOCASE)",
    "CREATE TABLE Section (   SectionId       INTEGER PRIMARY KEY,   VirtualFileId   INTEGER NOT NULL,   "
    "SectionName     TEXT COLLATE ANSINOCASE,   UNIQUE          (VirtualFileId, SectionName),   FOREIGN KEY     "
    "(VirtualFileId) REFERENCES VirtualFile(VirtualFileId))",
    "CREATE TABLE KeyValue (   SectionId       INTEGER NOT NULL,   Key             TEXT COLLATE ANSINOCASE,   Value    "
    "       BLOB,   PRIMARY KEY     (SectionId, Key),   FOREIGN KEY     (SectionId) REFERENCES Section(SectionId))",
};

std::vector<std::string> SchemaTexts(sqlite3* db)
{
    std::vector<std::string> texts;
    // Row order in sqlite_master is the order of creation here. The filter leaves out the indexes
    // that SQLite makes by itself for the UNIQUE and PRIMARY KEY clauses.
    for (const auto& row : Query(db, "SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid"))
        texts.push_back(row[0]);
    return texts;
}

class SqliteFileTest : public ::testing::Test {
protected:
    TempFolder folder_;
    // Initialised from folder_, which must therefore be declared first. The database is not opened
    // here, because several tests put a file of their own at this path beforehand.
    std::filesystem::path path_ = folder_ / "data.db";
};

TEST_F(SqliteFileTest, FreshFileGetsTheSchemaAndSettings)
{
    {
        TSqliteFile db(path_);
        EXPECT_THAT(SchemaTexts(db.Handle()), ElementsAre(kExpectedSchema[0], kExpectedSchema[1], kExpectedSchema[2]));
        EXPECT_EQ(Scalar(db.Handle(), "PRAGMA journal_mode"), "wal");
        // This setting, foreign_keys and busy_timeout belong to the connection and have to be made
        // at every opening, while the WAL mode is remembered in the file.
        EXPECT_EQ(Scalar(db.Handle(), "PRAGMA synchronous"), "1");  // NORMAL
        EXPECT_EQ(Scalar(db.Handle(), "PRAGMA foreign_keys"), "1");
        EXPECT_EQ(Scalar(db.Handle(), "PRAGMA busy_timeout"), "60000");
        // A name not yet known is added and gets the next id, 1 in a fresh file. After reopening,
        // the same call must find that row, so the count below stays at 1.
        EXPECT_EQ(db.GetVirtualFileId("ovconfig"), 1);
    }
    // Opening again changes nothing.
    TSqliteFile db(path_);
    EXPECT_THAT(SchemaTexts(db.Handle()), ElementsAre(kExpectedSchema[0], kExpectedSchema[1], kExpectedSchema[2]));
    EXPECT_EQ(db.GetVirtualFileId("ovconfig"), 1);
    EXPECT_EQ(Scalar(db.Handle(), "SELECT count(*) FROM VirtualFile"), "1");
}

// Pairs of names and whether the store takes them for one name.  Only what
// holds under the locale's comparison whatever its order of letters.
struct NamePair {
    std::string a, b;
    bool same;
};

std::vector<NamePair> NamePairs()
{
    std::vector<NamePair> pairs = {
        {"Towary", "towary", true},
        {"ŁÓDŹ"_w, "łódź"_w, true},
        {"ĄĆĘŁŃÓŚŹŻ"_w, "ąćęłńóśźż"_w, true},
        {"Zażółć gęślą jaźń"_w, "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"_w, true},
        {"towary", "towar", false},
        {"Łódź"_w, "Lodz", false},
        {"żółw"_w, "zolw", false},
        {"ź"_w, "ż"_w, false},
        {"a", "", false},
    };
    return pairs;
}

TEST_F(SqliteFileTest, CollationIgnoresCaseOfPolishLettersAndNothingElse)
{
    TSqliteFile db(path_);
    int n = 0;
    for (const auto& p : NamePairs()) {
        // The number keeps the pairs apart. Without it "towary" of pair 4 would be the virtual
        // file already made for "Towary" in pair 0, and inserting its section would fail as a
        // duplicate.
        const std::string prefix = std::to_string(n++) + ":";
        sqlite3_stmt* stmt = nullptr;
        // COLLATE binds to the second operand only, but an explicit collation on either side
        // governs the whole comparison.
        ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), "SELECT ? = ? COLLATE ANSINOCASE", -1, &stmt, nullptr), SQLITE_OK);
        sqlite3_bind_text(stmt, 1, p.a.data(), static_cast<int>(p.a.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, p.b.data(), static_cast<int>(p.b.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt, 0), p.same ? 1 : 0) << p.a << " / " << p.b;
        sqlite3_finalize(stmt);

        // The unique names follow the same rule.
        const int64_t fileA = db.GetVirtualFileId(prefix + p.a);
        const int64_t fileB = db.GetVirtualFileId(prefix + p.b);
        EXPECT_EQ(fileA == fileB, p.same) << p.a << " / " << p.b;
        const int64_t section = db.InsertSection(fileA, p.a);
        db.InsertValue(section, p.a, "1");
        // The same name serves as section and as key, so one pair tests both unique constraints.
        // Equal names are refused and the first value is found under the other spelling. Different
        // names live side by side, even the empty name next to "a".
        if (p.same) {
            EXPECT_THROW(db.InsertSection(fileA, p.b), ESqliteIniFileException);
            EXPECT_THROW(db.InsertValue(section, p.b, "2"), ESqliteIniFileException);
            EXPECT_EQ(db.ReadValue(section, p.b, "none"), "1");
        } else {
            EXPECT_NO_THROW(db.InsertSection(fileA, p.b));
            EXPECT_NO_THROW(db.InsertValue(section, p.b, "2"));
            EXPECT_EQ(db.ReadValue(section, p.b, "none"), "2");
        }
    }
}

TEST_F(SqliteFileTest, NamesAndValuesAreStoredAsTheirOwnBytes)
{
    std::string every;
    for (int b = 1; b < 256; ++b)
        every.push_back(static_cast<char>(b));
    TSqliteFile db(path_);
    const int64_t file = db.GetVirtualFileId("towary");
    const int64_t section = db.InsertSection(file, "Łódź"_w);
    db.InsertValue(section, "żółć"_w, every);
    db.InsertValue(section, "pusty", "");
    EXPECT_EQ(db.ReadValue(section, "ŻÓŁĆ"_w, "x"), every);
    // A stored empty value reads as empty, while a key that is not there gives the default. The
    // default "x" tells the two apart.
    EXPECT_EQ(db.ReadValue(section, "pusty", "x"), "");
    EXPECT_EQ(db.ReadValue(section, "brak", "x"), "x");

    // These are the four Windows-1250 bytes of the name. In UTF-8 the same word would take seven,
    // C581C3B364C5BA, so a conversion on the way in would show here.
    EXPECT_EQ(Scalar(db.Handle(), "SELECT hex(SectionName) FROM Section"), "A3F3649F");  // Ł ó d ź
    EXPECT_EQ(Scalar(db.Handle(), "SELECT hex(Key) || ' ' || typeof(Key) FROM KeyValue WHERE rowid = 1"),
              "BFF3B3E6 text");
    // For a blob, length counts bytes, so 255 means that nothing was cut or converted. An empty
    // value must give "blob0": had it been stored as NULL, the whole expression would be NULL.
    EXPECT_EQ(Scalar(db.Handle(), "SELECT typeof(Value) || length(Value) FROM KeyValue WHERE rowid = 1"), "blob255");
    EXPECT_EQ(Scalar(db.Handle(), "SELECT typeof(Value) || length(Value) FROM KeyValue WHERE rowid = 2"), "blob0");
}

TEST_F(SqliteFileTest, ValueReadsUpToItsFirstZeroByte)
{
    TSqliteFile db(path_);
    const int64_t section = db.InsertSection(db.GetVirtualFileId("f"), "s");
    // The length is given because a string built from the literal alone would end at the zero
    // byte, and the test would then store just "ab".
    db.InsertValue(section, "k", std::string("ab\0cd", 5));
    EXPECT_EQ(db.ReadValue(section, "k", ""), "ab");
}

TEST_F(SqliteFileTest, WriteValueUpdatesInPlaceAndKeysListInWriteOrder)
{
    TSqliteFile db(path_);
    const int64_t section = db.InsertSection(db.GetVirtualFileId("f"), "s");
    db.WriteValue(section, "b", "1");
    db.WriteValue(section, "a", "2");
    db.WriteValue(section, "c", "3");
    db.WriteValue(section, "B", "4");  // same key: keeps its place
    db.DeleteValue(section, "a");
    db.WriteValue(section, "a", "5");  // written again: moves to the end
    db.DeleteValue(section, "missing");
    // ReadKeys adds to the list it is given without clearing it, so the entry already there stays
    // in front.
    orv::util::TStringList keys{"earlier"};
    db.ReadKeys(section, keys);
    EXPECT_THAT(keys.ToVector(), ElementsAre("earlier", "b", "c", "a"));
    orv::util::TStringList lines;
    db.ReadKeyValues(section, lines);
    // "b" took the value written as "B" but kept its first spelling and its place. "a" was deleted
    // and inserted anew, so it follows "c".
    EXPECT_THAT(lines.ToVector(), ElementsAre("b=4", "c=3", "a=5"));
    EXPECT_TRUE(db.ValueExists(section, "C"));
    EXPECT_FALSE(db.ValueExists(section, "d"));
}

TEST_F(SqliteFileTest, SectionWithKeysCannotBeDeletedAndTheErrorSaysWhy)
{
    TSqliteFile db(path_);
    const int64_t section = db.InsertSection(db.GetVirtualFileId("f"), "s");
    db.InsertValue(section, "k", "v");
    try {
        // The foreign key from KeyValue to Section refuses this while a key row still points at
        // the section.
        db.DeleteSection(section);
        FAIL() << "no error";
    } catch (const ESqliteIniFileException& e) {
        // The message names the section by its id, which is 1 for the first section of a fresh
        // file. The codes are SQLite's own: 19 is SQLITE_CONSTRAINT and 101 is SQLITE_DONE.
        EXPECT_EQ(std::string(e.what()), "Could not delete section \"1\". Result was \"19\" while expected \"101\". "
                                         "File name: \"" +
                                             path_.string() + "\". Error details: \"FOREIGN KEY constraint failed\"");
    }
    // The statement was reset: the object goes on working.
    db.DeleteSectionValues(section);
    db.DeleteSection(section);
    EXPECT_TRUE(db.ReadSectionNames(db.GetVirtualFileId("f")).Empty());
}

TEST_F(SqliteFileTest, SectionNamesComeInIdOrderWithTheirIds)
{
    TSqliteFile db(path_);
    const int64_t file = db.GetVirtualFileId("f");
    const int64_t other = db.GetVirtualFileId("g");
    // "b" is inserted before "a" so that the order of ids differs from the alphabet. The section
    // of the other virtual file gets an id between them and must not appear in the list.
    const int64_t b = db.InsertSection(file, "b");
    db.InsertSection(other, "x");
    const int64_t a = db.InsertSection(file, "a");
    const TSectionList list = db.ReadSectionNames(file);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Name(0), "b");
    EXPECT_EQ(list.Id(0), b);
    EXPECT_EQ(list.Name(1), "a");
    EXPECT_EQ(list.Id(1), a);
    EXPECT_EQ(list.Find("A"), a);
}

TEST_F(SqliteFileTest, CloseRemovesSectionsWithoutKeys)
{
    {
        TSqliteFile db(path_);
        const int64_t file = db.GetVirtualFileId("f");
        db.InsertSection(file, "empty");
        db.InsertValue(db.InsertSection(file, "full"), "k", "v");
        db.Close();
        EXPECT_FALSE(db.IsOpen());
        db.Close();  // twice is harmless
    }
    TSqliteFile db(path_);
    // The section "empty" was removed from the file by Close, and "full" stayed because it has a
    // key.
    EXPECT_THAT(db.ReadSectionNames(db.GetVirtualFileId("f")).Names(), ElementsAre("full"));
}

TEST_F(SqliteFileTest, FlushMovesTheLogIntoTheDatabaseFile)
{
    TSqliteFile db(path_);
    const int64_t section = db.InsertSection(db.GetVirtualFileId("f"), "s");
    db.InsertValue(section, "k", "zapisane");
    // Makes sure that there is a log to move. Without this check the test could pass even if Flush
    // did nothing.
    ASSERT_GT(std::filesystem::file_size(folder_ / "data.db-wal"), 0u);
    db.Flush();
    // The main file alone, without its log, now holds the value.
    std::filesystem::create_directory(folder_ / "copy");
    std::filesystem::copy_file(path_, folder_ / "copy" / "data.db");
    TSqliteFile copy(folder_ / "copy" / "data.db");
    // The section's id is stored in the file, so the one obtained from the original is valid in
    // the copy as well.
    EXPECT_EQ(copy.ReadValue(section, "k", ""), "zapisane");
}

TEST_F(SqliteFileTest, FileThatIsNotADatabaseIsRefusedAndLeftAsItWas)
{
    const std::string text = "[towary]\r\nnaz=To nie jest baza danych, tylko stary plik tekstowy.\r\n";
    WriteFileBytes(path_, text);
    try {
        TSqliteFile db(path_);
        FAIL() << "opened";
    } catch (const ESqliteIniFileException& e) {
        // Setting the journal mode is the statement that meets the foreign content, and it fails
        // with 26, SQLITE_NOTADB. The checks below show that neither the file nor a log beside it
        // was written by then.
        EXPECT_THAT(e.what(), StartsWith("Could not prepare statement \"PRAGMA journal_mode = WAL\". Result was \"26\" "
                                         "while expected \"0\". File name: \"" +
                                         path_.string() + "\""));
        EXPECT_THAT(e.what(), HasSubstr("file is not a database"));
    }
    EXPECT_EQ(ReadFileBytes(path_), text);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "data.db-wal"));
}

TEST_F(SqliteFileTest, DamagedDatabaseIsRefusedAndLeftAsItWas)
{
    {
        TSqliteFile db(path_);
        db.InsertValue(db.InsertSection(db.GetVirtualFileId("f"), "s"), "k", "v");
        db.Flush();
        ASSERT_EQ(Scalar(db.Handle(), "PRAGMA journal_mode = DELETE"), "delete");
    }
    // Overwrite the schema on the first page, keeping the file header.
    std::string bytes = ReadFileBytes(path_);
    ASSERT_GT(bytes.size(), 4096u);
    // The SQLite header takes the first 100 bytes, and the page holding the schema goes on after
    // it. With the header whole, the file still passes for a database and fails only when the
    // schema is read.
    for (size_t i = 100; i < 4096; ++i)
        bytes[i] = static_cast<char>(0xA5);
    WriteFileBytes(path_, bytes);
    EXPECT_THROW(
        {
            try {
                TSqliteFile db(path_);
            } catch (const ESqliteIniFileException& e) {
                // The text is checked here and the exception passed on, so that the outer macro
                // can check its type and also notices if nothing was thrown.
                EXPECT_THAT(e.what(), HasSubstr("malformed"));
                throw;
            }
        },
        ESqliteIniFileException);
    EXPECT_EQ(ReadFileBytes(path_), bytes);
}

// Tables of another program whose id columns are not the row ids: a new row
// would get an id the store cannot find it by, so the file is refused
// before anything is written into it.
TEST_F(SqliteFileTest, FileWhoseIdsAreNotRowIdsIsRefusedAndLeftAsItWas)
{
    const std::string section = "VirtualFileId INTEGER NOT NULL, SectionName TEXT";
    // Only a single column declared exactly INTEGER as the primary key is another name for the row
    // id. INT, the DESC form, WITHOUT ROWID, a missing key, a key of two columns and TEXT each
    // break that in a different way. The last entry is spelled as std::string because the list
    // needs one element type and the others are already strings.
    for (const std::string& table : {
             "CREATE TABLE Section (SectionId INT PRIMARY KEY, " + section + ")",
             "CREATE TABLE Section (SectionId INTEGER PRIMARY KEY DESC, " + section + ")",
             "CREATE TABLE Section (SectionId INTEGER, " + section + ", PRIMARY KEY (SectionId)) WITHOUT ROWID",
             "CREATE TABLE Section (SectionId INTEGER, " + section + ")",
             "CREATE TABLE Section (SectionId INTEGER, " + section + ", PRIMARY KEY (SectionId, VirtualFileId))",
             std::string("CREATE TABLE VirtualFile (VirtualFileId TEXT PRIMARY KEY, VirtualFileName TEXT)"),
         }) {
        // Empties the file left by the previous table. SQLite takes a file of zero length for a
        // new database.
        WriteFileBytes(path_, "");
        {
            RawConnection raw(path_);
            Query(*raw, table);
        }
        // Read after the raw connection is closed, so these are the bytes the store finds. The
        // comparison below would show any write made before the refusal.
        const std::string bytes = ReadFileBytes(path_);
        try {
            TSqliteFile db(path_);
            ADD_FAILURE() << "opened: " << table;
        } catch (const ESqliteIniFileException& e) {
            EXPECT_THAT(e.what(), HasSubstr("nie jest numerem wiersza"_w)) << table;
            EXPECT_THAT(e.what(), HasSubstr(path_.string())) << table;
        }
        EXPECT_EQ(ReadFileBytes(path_), bytes) << table;
        EXPECT_FALSE(std::filesystem::exists(folder_ / "data.db-wal")) << table;
    }
    // The same tables with row ids open.
    WriteFileBytes(path_, "");
    {
        RawConnection raw(path_);
        // The type may be in lower case and the key may stand in a clause of its own: the column
        // is still the row id. The other two tables are absent, which does not prevent opening.
        Query(*raw, "CREATE TABLE Section (SectionId integer, " + section + ", PRIMARY KEY (SectionId))");
    }
    EXPECT_NO_THROW(TSqliteFile db(path_));
}

// A database whose tables lack a column the store uses is refused when
// opened, not at the first statement that names the column.
TEST_F(SqliteFileTest, DatabaseOfAnotherShapeIsRefusedWhenOpened)
{
    // The first shape has "Name" where the store expects VirtualFileName. The second has the
    // expected columns, but its KeyValue is WITHOUT ROWID and so offers no rowid to a statement
    // that asks for one.
    const char* const tables[][3] = {
        {"CREATE TABLE VirtualFile (VirtualFileId INTEGER PRIMARY KEY, Name TEXT)",
         "CREATE TABLE Section (SectionId INTEGER PRIMARY KEY, VirtualFileId INTEGER, SectionName TEXT)",
         "CREATE TABLE KeyValue (SectionId INTEGER, Key TEXT, Value BLOB)"},
        {"CREATE TABLE VirtualFile (VirtualFileId INTEGER PRIMARY KEY, VirtualFileName TEXT)",
         "CREATE TABLE Section (SectionId INTEGER PRIMARY KEY, VirtualFileId INTEGER, SectionName TEXT)",
         "CREATE TABLE KeyValue (SectionId INTEGER, Key TEXT, Value BLOB, PRIMARY KEY (SectionId, Key)) WITHOUT "
         "ROWID"},
    };
    for (const auto& shape : tables) {
        std::filesystem::remove(path_);
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
            for (const char* sql : shape)
                ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
            sqlite3_close(db);
        }
        try {
            TSqliteFile db(path_);
            ADD_FAILURE() << "opened: " << shape[0] << " / " << shape[2];
        } catch (const ESqliteIniFileException& e) {
            // The refusal comes from preparing a query, which makes SQLite resolve the names in it
            // without needing a row in the tables.
            EXPECT_THAT(e.what(), StartsWith("Could not prepare statement \"SELECT v.VirtualFileId"));
        }
    }
}

TEST_F(SqliteFileTest, UnopenablePathGivesTheOpenError)
{
    // SQLite creates a missing file but not a missing folder, so this path cannot be opened.
    const auto path = folder_ / "missing" / "data.db";
    try {
        TSqliteFile db(path);
        FAIL() << "opened";
    } catch (const ESqliteIniFileException& e) {
        EXPECT_EQ(std::string(e.what()), "Could not open database. File name: \"" + path.string() +
                                             "\". Error details: \"unable to open database file\"");
    }
}

TEST_F(SqliteFileTest, PathWithPolishLettersOpens)
{
    const auto path = folder_ / "Dane firmy Łódź" / "data.db";
    std::filesystem::create_directory(path.parent_path());
    TSqliteFile db(path);
    EXPECT_EQ(db.FileName(), orv::platform::PathToWin1250(path));
    // Checks the name on disk as well: a path passed to SQLite in the wrong encoding could open a
    // file under a garbled name, and the constructor would not complain.
    EXPECT_TRUE(std::filesystem::exists(path));
}

// Transactions: the outer bracket commits or rolls back everything, an
// inner one only its own part.
TEST_F(SqliteFileTest, TransactionBracketsNestAndRollBackTheirOwnPart)
{
    TSqliteFile db(path_);
    const int64_t section = db.InsertSection(db.GetVirtualFileId("f"), "s");

    db.BeginTransaction();
    db.WriteValue(section, "outer", "1");
    db.BeginTransaction();
    db.WriteValue(section, "inner", "2");
    EXPECT_EQ(db.TransactionDepth(), 2);
    // Undoes "inner" alone. The outer bracket stays open with "outer" in it, and the next inner
    // bracket starts from there.
    db.RollbackTransaction();
    db.BeginTransaction();
    db.WriteValue(section, "kept", "3");
    db.EndTransaction();
    // The second call closes the outermost bracket and makes "outer" and "kept" permanent
    // together.
    db.EndTransaction();
    EXPECT_EQ(db.TransactionDepth(), 0);
    orv::util::TStringList keys;
    db.ReadKeys(section, keys);
    EXPECT_THAT(keys.ToVector(), ElementsAre("outer", "kept"));

    db.BeginTransaction();
    db.WriteValue(section, "gone", "4");
    db.BeginTransaction();
    db.WriteValue(section, "gone too", "5");
    // Ending an inner bracket does not make its writes final. They become part of the outer one,
    // whose rollback below takes "gone too" away with "gone".
    db.EndTransaction();
    db.RollbackTransaction();
    EXPECT_FALSE(db.ValueExists(section, "gone"));
    EXPECT_FALSE(db.ValueExists(section, "gone too"));
}

TEST_F(SqliteFileTest, TransactionGuardRollsBackWhenLeftByAnException)
{
    TSqliteFile db(path_);
    const int64_t section = db.InsertSection(db.GetVirtualFileId("f"), "s");
    try {
        // The guard opens the bracket when it is built. If the scope is left before Commit, its
        // destructor rolls back, which takes away the key "a" written below.
        TSqliteTransaction t(db);
        db.WriteValue(section, "a", "1");
        db.DeleteSection(section);  // fails: the section has keys
        t.Commit();
    } catch (const ESqliteIniFileException&) {}
    // A depth of zero shows that the guard closed its bracket while the exception was passing.
    // Left open, it would swallow the next transaction as an inner one.
    EXPECT_EQ(db.TransactionDepth(), 0);
    EXPECT_FALSE(db.ValueExists(section, "a"));
    {
        TSqliteTransaction t(db);
        db.WriteValue(section, "b", "2");
        t.Commit();
    }
    EXPECT_TRUE(db.ValueExists(section, "b"));
}

TEST_F(SqliteFileTest, UnbalancedTransactionCallsFailWithTheirMessages)
{
    TSqliteFile db(path_);
    // The matcher calls the lambda itself and checks both the type and the text of what it throws.
    // Ending without a beginning is an error, unlike the rollback below.
    EXPECT_THAT([&] { db.EndTransaction(); },
                ::testing::ThrowsMessage<ESqliteIniFileException>(StartsWith("Could not end transaction. Result was")));
    EXPECT_NO_THROW(db.RollbackTransaction());  // nothing open: nothing to undo
}

}  // namespace
