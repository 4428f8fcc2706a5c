// A database the program did not make: written by the sqlite3 shell with
// the same schema, Windows-1250 names and values, and a rollback journal.
// The store must open it, leave its schema as it is and read it.
#include "platform/log.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "store_test_support.h"
#include "util/text/locale_compare.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace orv::store;
using namespace orv::store::test;
using namespace orv::literals;
using ::testing::ElementsAre;

namespace {

std::string Hex(const std::string& bytes)
{
    std::string out;
    char buf[3];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        out += buf;
    }
    return out;
}

bool ShellInstalled() { return std::system("command -v sqlite3 >/dev/null 2>&1") == 0; }

// Makes a database with the sqlite3 shell: the store's schema, the rows of
// the given INSERT statements and a rollback journal.  The shell knows no
// ANSINOCASE: it makes the tables with NOCASE, fills them (the indexes are
// ordered by NOCASE) and then names ANSINOCASE in the stored schema.
void MakeWithShell(const TempFolder& folder, const std::filesystem::path& db, const std::string& inserts)
{
    const std::string script =
        "CREATE TABLE IF NOT EXISTS VirtualFile (   VirtualFileId   INTEGER PRIMARY KEY,   VirtualFileName TEXT "
        "UNIQUE COLLATE NOCASE);\n"
        "CREATE TABLE IF NOT EXISTS Section (   SectionId       INTEGER PRIMARY KEY,   VirtualFileId   INTEGER NOT "
        "NULL,   SectionName     TEXT COLLATE NOCASE,   UNIQUE          (VirtualFileId, SectionName),   FOREIGN KEY   "
        "  (VirtualFileId) REFERENCES VirtualFile(VirtualFileId));\n"
        "CREATE TABLE IF NOT EXISTS KeyValue (   SectionId       INTEGER NOT NULL,   Key             TEXT COLLATE "
        "NOCASE,   Value           BLOB,   PRIMARY KEY     (SectionId, Key),   FOREIGN KEY     (SectionId) REFERENCES "
        "Section(SectionId));\n" +
        inserts +
        "PRAGMA writable_schema = ON;\n"
        "UPDATE sqlite_master SET sql = replace(sql, 'COLLATE NOCASE', 'COLLATE ANSINOCASE') WHERE type = 'table';\n";
    const auto scriptFile = folder / "make.sql";
    WriteFileBytes(scriptFile, script);
    ASSERT_EQ(std::system(("sqlite3 '" + db.string() + "' < '" + scriptFile.string() + "'").c_str()), 0);
}

TEST(ForeignDatabase, FileWrittenByTheSqliteShellOpensAndReads)
{
    if (!ShellInstalled())
        GTEST_SKIP() << "the sqlite3 shell is not installed (tools/setup.sh installs it)";
    TempFolder folder;
    const auto db = folder / "data.db";
    std::string every;
    for (int b = 1; b < 256; ++b)
        every.push_back(static_cast<char>(b));
    MakeWithShell(folder, db,
                  "INSERT INTO VirtualFile VALUES (1, 'ovconfig'), (2, 'Towary');\n"
                  "INSERT INTO Section VALUES (1, 1, 'inne'), (2, 2, 'Adresy'), (3, 2, '"_w +
                      "Łódź"_w + "');\n" + "INSERT INTO KeyValue VALUES (1, 'lighten', X'31'), (3, 'cena', X'" +
                      Hex(every) + "'), (3, '" + "Żółć"_w + "', X'" + Hex("Zażółć\x95gęślą\x96jaźń"_w) +
                      "'), (2, 'pusty', X'');\n");

    TSqliteFile file(db);
    // The schema stands as the shell left it: ours, word for word.
    EXPECT_EQ(Scalar(file.Handle(), "SELECT group_concat(sql, '|') FROM sqlite_master WHERE type = 'table'"),
              "CREATE TABLE VirtualFile (   VirtualFileId   INTEGER PRIMARY KEY,   VirtualFileName TEXT UNIQUE COLLATE "
              "ANSINOCASE)|CREATE TABLE Section (   SectionId       INTEGER PRIMARY KEY,   VirtualFileId   INTEGER NOT "
              "NULL,   SectionName     TEXT COLLATE ANSINOCASE,   UNIQUE          (VirtualFileId, SectionName),   "
              "FOREIGN KEY     (VirtualFileId) REFERENCES VirtualFile(VirtualFileId))|CREATE TABLE KeyValue (   "
              "SectionId       INTEGER NOT NULL,   Key             TEXT COLLATE ANSINOCASE,   Value           BLOB,   "
              "PRIMARY KEY     (SectionId, Key),   FOREIGN KEY     (SectionId) REFERENCES Section(SectionId))");
    EXPECT_EQ(Scalar(file.Handle(), "PRAGMA journal_mode"), "wal");
    {
        TSqliteBiggerIniFile towary(file, "TOWARY");
        EXPECT_THAT(towary.SectionList().Names(), ElementsAre("Adresy", "Łódź"_w));
        EXPECT_EQ(towary.SectionList().Id(1), 3);
        EXPECT_EQ(towary.ReadString("łÓDŹ"_w, "CENA", ""), every);
        EXPECT_EQ(towary.ReadString("Łódź"_w, "żÓŁĆ"_w, ""), "Zażółć\x95gęślą\x96jaźń"_w);
        EXPECT_EQ(towary.ReadString("adresy", "pusty", "d"), "");
        orv::util::TStringList keys;
        towary.ReadSection("Łódź"_w, keys);
        EXPECT_THAT(keys.ToVector(), ElementsAre("cena", "Żółć"_w));

        TSqliteBiggerIniFile ovconfig(file, "ovconfig");
        EXPECT_TRUE(ovconfig.ReadBool("Inne", "Lighten", false));
        // Writing into it keeps it sound.
        towary.WriteString("Łódź"_w, "nowy", "1");
        towary.WriteString("Łódź"_w, "CENA", "2");
        EXPECT_EQ(towary.ReadString("ŁÓDŹ"_w, "cena", ""), "2");
    }
    EXPECT_EQ(Scalar(file.Handle(), "PRAGMA integrity_check"), "ok");
}

// The other writer's comparison ordered the names otherwise than ours
// ("Ł" before "§" by bytes; after it by the locale's case): opening
// rebuilds the indexes under ours, so every name is found and stays unique.
TEST(ForeignDatabase, IndexesOrderedByAnotherComparisonAreRebuilt)
{
    if (!ShellInstalled())
        GTEST_SKIP() << "the sqlite3 shell is not installed (tools/setup.sh installs it)";
    TempFolder folder;
    const auto db = folder / "data.db";
    std::string inserts = "INSERT INTO VirtualFile VALUES (1, 'f');\nINSERT INTO Section VALUES (1, 1, 's');\n";
    const std::string keys[] = {"Łza"_w, "§1"_w, "Ąb"_w, "Śa"_w, "ª"_w, "¬"_w, "Ź"_w, "a", "Z"};
    for (size_t i = 0; i < std::size(keys); ++i)
        inserts += "INSERT INTO KeyValue VALUES (1, '" + keys[i] + "', X'" + Hex(std::to_string(i)) + "');\n";
    MakeWithShell(folder, db, inserts);

    TSqliteFile file(db);
    EXPECT_EQ(Scalar(file.Handle(), "PRAGMA integrity_check"), "ok");
    EXPECT_NE(Scalar(file.Handle(), "PRAGMA user_version"), "0");
    TSqliteBiggerIniFile ini(file, "f");
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(ini.ReadString("s", keys[i], "lost"), std::to_string(i)) << keys[i];
        ini.WriteString("s", orv::util::AnsiUpperCase(keys[i]), "new " + std::to_string(i));
    }
    orv::util::TStringList lines;
    ini.ReadSectionValues("s", lines);
    EXPECT_EQ(static_cast<size_t>(lines.Count()), std::size(keys));
    EXPECT_EQ(Scalar(file.Handle(), "PRAGMA integrity_check"), "ok");
}

// The lines of the program's log while it lives.
class CapturedLog {
public:
    CapturedLog() : previous_(orv::platform::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); }))
    {}
    ~CapturedLog() { orv::platform::SetLogSink(std::move(previous_)); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

private:
    std::vector<std::string> lines_;
    orv::platform::LogSink previous_;
};

// Rebuilding another program's indexes is told once, on the first opening;
// a database the store makes itself is not worth a line.
TEST(ForeignDatabase, RebuildingTheIndexesIsLoggedOnce)
{
    if (!ShellInstalled())
        GTEST_SKIP() << "the sqlite3 shell is not installed (tools/setup.sh installs it)";
    TempFolder folder;
    const auto foreign = folder / "foreign.db";
    MakeWithShell(folder, foreign,
                  "INSERT INTO VirtualFile VALUES (1, 'f');\nINSERT INTO Section VALUES (1, 1, 's');\n"
                  "INSERT INTO KeyValue VALUES (1, 'k', X'31');\n");
    CapturedLog log;
    TSqliteFile(foreign).Close();
    const std::vector<std::string> first = log.Take();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find("Przebudowano indeksy"_w), std::string::npos) << first[0];
    EXPECT_NE(first[0].find(orv::platform::PathToWin1250(foreign)), std::string::npos) << first[0];
    EXPECT_EQ(first[0].find('\n'), std::string::npos);
    TSqliteFile(foreign).Close();
    EXPECT_TRUE(log.Take().empty());

    const auto own = folder / "own.db";
    {
        TSqliteFile file(own);
        TSqliteBiggerIniFile ini(file, "f");
        ini.WriteString("s", "k", "1");
    }
    TSqliteFile(own).Close();
    EXPECT_TRUE(log.Take().empty());
}

}  // namespace
