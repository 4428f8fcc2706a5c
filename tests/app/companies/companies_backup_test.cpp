/*
 * Exercises the life of several own companies in one session: adding, switching, deleting into a
 * bin, backup and restore, and the naming of archives. The fixture starts a session on a private
 * home, fills the first company and adds a second one; tests that work in the second switch to it
 * with ReloadCompany first. Prompts are answered in advance and recorded, while the window and the
 * bin are doubles whose fields show how they were called. Database contents are compared through
 * Rows, which opens the files itself, so the session's databases are closed before it reads them
 * and reopened when the test goes on.
 */
#include "app/backup/backup.h"
#include "app/companies/company_switch.h"
#include "app/session/session.h"
#include "app_test_support.h"
#include "platform/win1250.h"
#include "util/archive/zip_archive.h"
#include "util/dates/date_time.h"
#include "util/files/files.h"
#include "zip_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::app;

// Writes down the order in which a switch calls the window. Each step appends its word and a
// space, and nothing resets the text, so two switches in a row leave both sequences in calls.
class RecordingWindow : public CompanySwitchWindow {
public:
    // Asked whether editing could be finished; with finish set to false the switch must not happen
    // and the open company stays.
    bool FinishEditing() override { return finish; }
    void BeginSwitch() override { calls += "begin "; }
    void ReleaseCompany() override { calls += "release "; }
    void LoadCompany() override { calls += "load "; }
    void EndSwitch() override { calls += "end "; }
    bool finish = true;
    std::string calls;
};

// Keeps the archive of a deleted company by moving it, so the file leaves the place where the
// deletion wrote it and lies in the folder as the id plus ".zip".
class KeepingBin : public DeletedCompanyBin {
public:
    explicit KeepingBin(fs::path folder) : folder_(std::move(folder)) {}
    bool TakeCompanyArchive(const fs::path& zipFile, const std::string& id) override
    {
        fs::create_directories(folder_);
        // A rename moves the file only within one file system and throws otherwise. The id is
        // recorded after it, so ids lists just the archives that really arrived.
        fs::rename(zipFile, folder_ / (id + ".zip"));
        ids.push_back(id);
        return true;
    }
    std::vector<std::string> ids;

private:
    fs::path folder_;
};

// Every row of every table of the database, as text.
std::vector<std::string> Rows(const fs::path& file)
{
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // Opened without the create flag, so a missing file is an error and not a new empty database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite may hand out a connection even when opening fails, and it has to be closed as
        // well.
        sqlite3_close(db);
        // A marker row instead of an empty result, so an unreadable file does not pass for a
        // database without rows.
        return {"cannot open"};
    }
    // The table names are collected first, which lets the one statement handle be finalized and
    // used again for each table.
    std::vector<std::string> tables;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    for (const std::string& table : tables) {
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // The table's name starts the row, so equal values in two tables stay distinguishable:
            // a row of two columns reads "table|value|value".
            std::string row = table;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // SQLite returns a null pointer for a NULL column, and a std::string must not be
                // built from that.
                const unsigned char* text = sqlite3_column_text(stmt, i);
                row += "|" + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    // A SELECT without ORDER BY promises no order, and a restored file may store its rows
    // differently; sorting makes two results comparable with ==.
    std::sort(rows.begin(), rows.end());
    return rows;
}

class CompaniesTest : public ::testing::Test {
protected:
    CompaniesTest()
    {
        orv::test::WriteFactoryData(program_.Path() / "defaults" / "data");
        session_ =
            std::make_unique<Session>(SessionOptions{.VersionText = "5.2.0.1", .ProgramFolder = program_.Path()});
        const StartupOutcome outcome = RunStartup(*session_, {.Prompts = &prompts_, .LanguageId = [] { return 1045; }});
        // An EXPECT because gtest's ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_EQ(outcome, StartupOutcome::kStarted);
        session_->Adresy().WriteString("Moja firma", "nazwa", "Alfa Handel");
        // This invoice marks the first company's ledger; the backup tests erase or change it and
        // look at what a restore does to it.
        session_->Faktury().WriteString("FV 1/2024", "Kwota", "100");
        second_ = AddOwnCompany(*session_, "Beta Usługi"_w);
    }

    fs::path Common() const { return session_->Folders().Common; }
    // Worked out from the company list on every call, so it can be used only while the second
    // company is listed. A test that deletes the company takes the path beforehand.
    fs::path SecondFolder() const { return CompanyDataFolder(Common(), session_->Companies().Items()[second_]); }

    orv::test::TempHome home_;
    orv::test::TempDir program_{"orv-program"};
    orv::test::RecordingPrompts prompts_;
    RecordingWindow window_;
    // Declared after the folders and prompts it was started with, so it is destroyed before them.
    std::unique_ptr<Session> session_;
    size_t second_ = 0;
};

TEST_F(CompaniesTest, AddAndSwitchOpensTheOtherCompanyAndMakesARestorePoint)
{
    const TMojaFirma& added = session_->Companies().Items()[second_];
    EXPECT_EQ(added.Id.size(), 3u);
    EXPECT_EQ(added.Id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    // The added company's folder lies beside the common one and is told apart by the id: an id of
    // "a1b" gives "data.a1b" next to the common folder.
    EXPECT_EQ(SecondFolder(), Common().parent_path() / ("data." + added.Id));

    const ReloadResult result = ReloadCompany(*session_, second_, {}, window_);
    EXPECT_TRUE(result.Switched);
    EXPECT_TRUE(result.Failures.empty());
    // Release comes before load: the window lets go of the old company before it reads the new
    // one.
    EXPECT_EQ(window_.calls, "begin release load end ");
    EXPECT_EQ(session_->Folders().Data, SecondFolder());
    EXPECT_EQ(session_->Adresy().ReadString("Moja firma", "nazwa", ""), "Beta Usługi"_w);
    EXPECT_TRUE(session_->Ovconfig().ReadBool("inne", "mojefirmy", false));
    EXPECT_EQ(session_->Skarb().ReadString("domyslne", "zdarz", ""), "x");  // the ledger sections came along
    // The name of a company that is not open can still be read by its index.
    EXPECT_EQ(CompanyName(*session_, 0), "Alfa Handel");
    EXPECT_TRUE(fs::exists(session_->Folders().Base / "restore" / "0000000001" / "1" / "data.db"));
    // The open company is index 1 of two, so the next one wraps round to index 0.
    EXPECT_EQ(FindNextCompany(*session_), std::optional<size_t>(0));

    // A window that cannot finish editing stops the switch, and the session's data folder remains
    // that of the second company.
    window_.finish = false;
    EXPECT_FALSE(ReloadCompany(*session_, 0, {}, window_).Switched);
    EXPECT_EQ(session_->Folders().Data, SecondFolder());

    // The caption names the company only when there is more than one, and the user only when a
    // name is given; with one company and no user just the program's name is left.
    EXPECT_EQ(MainWindowCaption("Orvanta", 2, "Beta", "Jan Nowak"),
              "Orvanta - [Moja firma: Beta] - [Użytkownik: Jan Nowak]"_w);
    EXPECT_EQ(MainWindowCaption("Orvanta", 1, "Beta", ""), "Orvanta");
}

TEST_F(CompaniesTest, DeletingArchivesTheFolderFirstAndKeepsItWhenTheArchiveFails)
{
    // DeleteCurrentCompany acts on the open company, so the one to be deleted is opened first.
    ASSERT_TRUE(ReloadCompany(*session_, second_, {}, window_).Switched);
    // Folder and id are copied now, since the entry they come from is gone from the list after the
    // deletion.
    const fs::path folder = SecondFolder();
    const std::string id = session_->Companies().Items()[second_].Id;
    const fs::path binFolder = home_.Path() / "bin";

    // An archive that cannot be kept: the company and its folder stay.
    class RefusingBin : public DeletedCompanyBin {
    public:
        bool TakeCompanyArchive(const fs::path&, const std::string&) override { return false; }
    } refusing;
    prompts_.answers = {orv::util::kPromptYes};
    EXPECT_EQ(DeleteCurrentCompany(*session_, prompts_, window_, refusing), DeleteOutcome::kArchiveFailed);
    EXPECT_TRUE(fs::exists(folder / "data.db"));
    EXPECT_EQ(session_->Companies().Items().size(), 2u);

    // Opens the second company again, whichever one the refused attempt left open.
    ASSERT_TRUE(ReloadCompany(*session_, second_, {}, window_).Switched);
    KeepingBin bin(binFolder);
    // Emptied so that index 0 below is the question of this attempt and not of the refused one.
    prompts_.shown.clear();
    prompts_.answers = {orv::util::kPromptYes};
    EXPECT_EQ(DeleteCurrentCompany(*session_, prompts_, window_, bin), DeleteOutcome::kDeleted);
    EXPECT_EQ(prompts_.shown.at(0).Text, "Czy na pewno chcesz usunąć Moją firmę „Beta Usługi”?"_w);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(bin.ids, std::vector<std::string>{id});
    ASSERT_EQ(session_->Companies().Items().size(), 1u);
    // The empty id belongs to the first company, which the session falls back to; the name read
    // next confirms that its stores are open.
    EXPECT_EQ(session_->CurrentCompany().Id, "");
    EXPECT_EQ(session_->Adresy().ReadString("Moja firma", "nazwa", ""), "Alfa Handel");
    // The archive holds the whole folder.
    const fs::path check = home_.Path() / "check";
    ASSERT_TRUE(orv::util::UnzipFileToFolder(binFolder / (id + ".zip"), check, ""));
    EXPECT_TRUE(fs::exists(check / "data.db"));

    // One company left: nothing to delete, nothing asked.
    prompts_.shown.clear();
    EXPECT_EQ(DeleteCurrentCompany(*session_, prompts_, window_, bin), DeleteOutcome::kNotDeleted);
    EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(CompaniesTest, BackupDamageRestoreGivesBackEveryRow)
{
    ASSERT_TRUE(ReloadCompany(*session_, second_, {}, window_).Switched);
    // One change in the second company and one in the common parameters; with the first company's
    // invoice from the fixture, each of the three databases holds a row of its own to compare.
    session_->Faktury().WriteString("FV 7/2024", "Kwota", "7");
    session_->Parametry().WriteString("inne", "kolory", "1");
    {
        std::ofstream(Common() / "kodinfo.lst") << "kody";
    }
    const fs::path backupFolder = home_.Path() / "kopie";
    fs::create_directories(backupFolder);
    const orv::DateTime now = orv::util::EncodeDate(2024, 3, 3) + orv::util::EncodeTime(10, 15, 30, 0);
    const BackupResult backup = CreateBackup(*session_, prompts_, window_, backupFolder, now);
    ASSERT_EQ(backup.Outcome, BackupOutcome::kCreated) << (prompts_.shown.empty() ? "" : prompts_.shown.back().Text);
    // The name is built from the given moment, without its seconds, and the first word of each
    // company: 10:15:30 becomes "10-15", "Alfa Handel" and "Beta Usługi" become "Alfa, Beta".
    EXPECT_EQ(backup.Archive, backupFolder / "03.03.2024 10-15 Alfa, Beta.vro");
    EXPECT_EQ(prompts_.shown.back().Text, "Kopia zapasowa została pomyślnie utworzona."_w);

    const std::string id = session_->Companies().Items()[second_].Id;
    const fs::path layout = home_.Path() / "layout";
    ASSERT_TRUE(orv::util::UnzipFileToFolder(backup.Archive, layout, ""));
    std::vector<std::string> packed = orv::test::FilesBelow(layout);
    // The databases' side files, when the store keeps them, travel along.
    std::erase_if(packed, [](const std::string& name) { return name.ends_with("-wal") || name.ends_with("-shm"); });
    // FilesBelow lists folders too and sorts by bytes. A dot sorts before a slash, so "data." plus
    // the id comes ahead of "data/common.db".
    EXPECT_EQ(packed, (std::vector<std::string>{"data", "data." + id, "data." + id + "/data.db", "data/common.db",
                                                "data/data.db", "data/kodinfo.lst"}));

    session_->CloseDatabases(true);
    const std::vector<std::string> firstRows = Rows(Common() / "data.db");
    const std::vector<std::string> secondRows = Rows(SecondFolder() / "data.db");
    const std::vector<std::string> commonRows = Rows(Common() / "common.db");
    ASSERT_FALSE(firstRows.empty());
    session_->OpenDatabases();

    // Damage: rows changed in both companies, a file lost.
    session_->Faktury().WriteString("FV 7/2024", "Kwota", "999");
    session_->Parametry().DeleteKey("inne", "kolory");
    {
        // The session has the second company open, so the first company's invoice is erased
        // through a connection of its own, closed at the end of the block before the restore
        // starts.
        orv::store::TSqliteFile first(Common() / "data.db");
        orv::store::TSqliteBiggerIniFile faktury(first, "faktury");
        faktury.EraseSection("FV 1/2024");
    }
    fs::remove(Common() / "kodinfo.lst");

    prompts_.shown.clear();
    // Two questions are answered with yes before anything is restored; the third prompt is the
    // closing message.
    prompts_.answers = {orv::util::kPromptYes, orv::util::kPromptYes};
    EXPECT_EQ(RestoreNewestBackup(*session_, prompts_, window_, backupFolder, orv::util::Now()),
              RestoreOutcome::kRestored);
    ASSERT_EQ(prompts_.shown.size(), 3u);
    // Only the beginning is compared, as the time of day that follows varies. The archive is
    // called 03.03.2024 but was written during this test, so "Dzisiaj" shows that the day is not
    // read from the name.
    EXPECT_EQ(prompts_.shown[0].Text.rfind("Ostatnio zapisana kopia zapasowa znajduje się w pliku „03.03.2024 10-15 "
                                           "Alfa, Beta”\r\ni została utworzona Dzisiaj, o godzinie "_w,
                                           0),
              0u)
        << prompts_.shown[0].Text;
    EXPECT_EQ(prompts_.shown[2].Text, "Kopia zapasowa została pomyślnie przywrócona."_w);
    session_->CloseDatabases(true);
    EXPECT_EQ(Rows(Common() / "data.db"), firstRows);
    EXPECT_EQ(Rows(SecondFolder() / "data.db"), secondRows);
    EXPECT_EQ(Rows(Common() / "common.db"), commonRows);
    EXPECT_TRUE(fs::exists(Common() / "kodinfo.lst"));
}

// The place of a drive that is not there: the folder is not made (the
// archive would land on another disk); "Ponów" once the drive is back writes
// the archive, "Anuluj" gives up.
TEST_F(CompaniesTest, AMissingBackupFolderIsNotMadeTheUserPreparesTheDrive)
{
    // Plays a user who plugs the drive in before pressing "Ponów": the folder appears between the
    // error prompt and the next attempt to write.
    class DriveBackOnRetry : public orv::test::RecordingPrompts {
    public:
        fs::path folder;
        orv::util::PromptResult Ask(const std::string& text, orv::util::PromptKind kind,
                                    orv::util::PromptButtons buttons, orv::util::PromptOptions options) override
        {
            // The base class records the prompt and picks the prepared answer, so shown and
            // answers work as in the other tests.
            const orv::util::PromptResult answer = orv::test::RecordingPrompts::Ask(text, kind, buttons, options);
            // The custom buttons count from kPromptFirstCustom in the order of their labels, here
            // "Ponów,Anuluj": the first value retries, the next one gives up.
            if (kind == orv::util::PromptKind::kError && answer.Button == orv::util::kPromptFirstCustom) {
                EXPECT_FALSE(fs::exists(folder));
                fs::create_directories(folder);
            }
            return answer;
        }
    } prompts;
    prompts.folder = home_.Path() / "pendrive" / "kopie";
    prompts.answers = {orv::util::kPromptFirstCustom + 1};
    EXPECT_EQ(CreateBackup(*session_, prompts, window_, prompts.folder, orv::util::Now()).Outcome,
              BackupOutcome::kFailed);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].CustomButtons, "Ponów,Anuluj"_w);
    EXPECT_EQ(prompts.shown[0].Text.rfind("Nastąpił błąd podczas zapisu do folderu „"_w, 0), 0u);
    // The parent is checked as well, since creating the full path would have left "pendrive"
    // behind.
    EXPECT_FALSE(fs::exists(home_.Path() / "pendrive"));

    prompts.shown.clear();
    prompts.answers = {orv::util::kPromptFirstCustom};
    const BackupResult backup = CreateBackup(*session_, prompts, window_, prompts.folder, orv::util::Now());
    EXPECT_EQ(backup.Outcome, BackupOutcome::kCreated);
    EXPECT_TRUE(fs::exists(backup.Archive));
    EXPECT_EQ(prompts.shown.back().Text, "Kopia zapasowa została pomyślnie utworzona."_w);
}

TEST_F(CompaniesTest, ADamagedOrHostileArchiveIsRefusedAndNothingChanges)
{
    const fs::path backupFolder = home_.Path() / "kopie";
    fs::create_directories(backupFolder);
    const BackupResult backup = CreateBackup(*session_, prompts_, window_, backupFolder, orv::util::Now());
    ASSERT_EQ(backup.Outcome, BackupOutcome::kCreated);
    // Differs from the backup on purpose: had a refused restore replaced the database, the amount
    // would be 100 again and the final comparison would fail.
    session_->Faktury().WriteString("FV 1/2024", "Kwota", "after the backup");
    session_->CloseDatabases(true);
    const std::vector<std::string> before = Rows(Common() / "data.db");
    const std::vector<std::string> files = orv::test::FilesBelow(Common().parent_path());
    session_->OpenDatabases();

    const std::string bytes = orv::util::LoadFileToString(backup.Archive);
    const fs::path truncated = home_.Path() / "truncated.vro";
    // A zip keeps its directory of entries at the end, so cutting off the last third removes it.
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() * 2 / 3);
    // An archive whose entry climbs out of the folder.
    const fs::path hostileSource = home_.Path() / "hostile";
    fs::create_directories(hostileSource / "data");
    std::ofstream(hostileSource / "data" / "data.db") << "x";
    const fs::path hostile = home_.Path() / "hostile.vro";
    ASSERT_TRUE(orv::util::ZipFolderToFile(hostileSource, hostile, true, ""));
    {
        std::string zip = orv::util::LoadFileToString(hostile);
        // Both names have 12 characters, so the offsets and name lengths stored in the zip still
        // fit. The search goes on because an entry's name stands in its local header and again in
        // the central directory.
        for (size_t at = zip.find("data\\data.db"); at != std::string::npos; at = zip.find("data\\data.db", at))
            zip.replace(at, 12, "..\\..\\evil.x");
        std::ofstream(hostile, std::ios::binary | std::ios::trunc) << zip;
    }
    for (const fs::path& archive : {truncated, hostile}) {
        prompts_.shown.clear();
        EXPECT_EQ(RestoreBackup(*session_, prompts_, window_, archive), RestoreOutcome::kDamaged) << archive;
        EXPECT_EQ(prompts_.shown.at(0).Text, "Plik z kopią zapasową jest uszkodzony."_w);
    }
    // A small archive whose entries declare more than a backup can be is
    // refused before anything is unpacked, saying why.
    const fs::path bomb = home_.Path() / "bomb.vro";
    // With "data.db" this makes six files. Each is declared as 0xF0000000 bytes, which is 3840 MB,
    // and 6 × 3840 gives the 23040 MB of the message, above the limit of 16384 MB.
    for (int i = 0; i < 5; ++i)
        std::ofstream(hostileSource / "data" / ("plik" + std::to_string(i))) << "x";
    ASSERT_TRUE(orv::util::ZipFolderToFile(hostileSource, bomb, true, ""));
    const std::string declaring = orv::test::WithDeclaredSizes(orv::util::LoadFileToString(bomb), 0xF0000000u);
    std::ofstream(bomb, std::ios::binary | std::ios::trunc) << declaring;
    prompts_.shown.clear();
    EXPECT_EQ(RestoreBackup(*session_, prompts_, window_, bomb), RestoreOutcome::kNotUnpacked);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(
        prompts_.shown[0].Text.rfind("Archiwum „bomb.vro” po rozpakowaniu zajęłoby 23040 MB, więcej niż 16384 MB"_w, 0),
        0u)
        << prompts_.shown[0].Text;
    // Closed as it was for the first snapshot, so rows and file list are taken in the same state
    // both times.
    session_->CloseDatabases(true);
    EXPECT_EQ(Rows(Common() / "data.db"), before);
    EXPECT_EQ(orv::test::FilesBelow(Common().parent_path()), files);
}

TEST(BackupNames, TheNameIsCleanedAndShortenedBelow260Characters)
{
    // Sorted before the quotes are taken out.
    const orv::DateTime now = orv::util::EncodeDate(2024, 12, 1) + orv::util::EncodeTime(8, 5, 0, 0);
    // The leading quote sorts before letters, which puts Zeta ahead of alfa. Then the quotes go,
    // the slash becomes a hyphen and each company keeps its first word.
    EXPECT_EQ(BackupFileName("/k", now, {"\"Zeta\" sp. z o.o.", "alfa", "Łódź/Bałuty sklep"_w}),
              fs::path("/k") / orv::platform::Win1250ToPath("01.12.2024 08-05 Zeta, alfa, Łódź-Bałuty.vro"_w));
    const fs::path deep = "/" + std::string(230, 'k');
    const std::optional<fs::path> shortened = BackupFileName(deep, now, {"Alfa Handel", "Beta"});
    ASSERT_TRUE(shortened);
    // The folder takes 231 characters and the separator one. Date, time and the space after them
    // take 17 and ".vro" 4, which leaves 6 for the company names within 259.
    EXPECT_EQ(shortened->string().size(), 259u);
    // A folder of 256 characters has no room even for the date and the extension, so there is no
    // name at all.
    EXPECT_FALSE(BackupFileName("/" + std::string(255, 'k'), now, {"Alfa"}));
}

}  // namespace
