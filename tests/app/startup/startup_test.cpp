/*
 * Runs the whole start-up against a temporary home and program folder and checks what it leaves
 * behind: folders, databases, templates, prompts and the recorded version. A typical test prepares
 * files or an earlier start, calls Start, and looks at the outcome, the session and the two
 * recorders. Data live on between starts within a test because the home folder stays, while the
 * session is replaced. The session has to be closed before the next start or before the store is
 * opened directly. A last test, outside the fixture, covers the search for the factory data.
 */
#include "app/startup/startup.h"

#include "app/session/session.h"
#include "app_test_support.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

using namespace orv::literals;
using orv::app::Session;
using orv::app::StartupOutcome;

namespace {

// Binary mode keeps "\r\n" as written, so the files can be compared byte for byte later.
void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// Keeps the old version passed with each request, so tests can check both how many downgrade
// points were asked for and for which version.
class RecordingDowngrades : public orv::app::DowngradePoints {
public:
    void MakeDowngradePoint(const std::string& oldVersion) override { made.push_back(oldVersion); }
    std::vector<std::string> made;
};

class StartupTest : public ::testing::Test {
protected:
    // A new company cannot start without factory data, so they are put beside the program before
    // any test body runs.
    StartupTest() { orv::test::WriteFactoryData(program_.Path() / "defaults" / "data"); }

    // Makes a new session and runs start-up on it with the fixture's recorders, which keep
    // collecting over several starts. The language is passed in, Polish by default, so the locale
    // of the machine running the tests has no say. The new session is constructed before the
    // assignment destroys the old one; call Close first, or two sessions exist at once over the
    // same data.
    StartupOutcome Start(const std::string& version, int languageId = orv::platform::kPolishLanguageId)
    {
        session_ = std::make_unique<Session>(
            orv::app::SessionOptions{.VersionText = version, .ProgramFolder = program_.Path()});
        return orv::app::RunStartup(*session_, {.Prompts = &prompts_,
                                                .Downgrades = &downgrades_,
                                                .LanguageId = [languageId] { return languageId; }});
    }
    void Close() { session_.reset(); }

    std::filesystem::path Base() const { return home_.Path() / ".local" / "share" / "Orvanta"; }
    // The common store of the user's data, read after the session is gone.
    std::string StoredVersion()
    {
        orv::store::TSqliteFile common(Base() / "data" / "common.db");
        orv::store::TSqliteBiggerIniFile parametry(common, "parametry");
        return parametry.ReadString("last", "version", "");
    }
    // Leaves data as another version would have: a real start creates them, then the version is
    // overwritten. The "autozapis" setting is what makes the company count as used, which decides
    // about the downgrade point. Prompts and downgrade points are cleared at the end, so a test
    // sees just those of its own start. It returns void because the ASSERT macros require that.
    void PrepareData(const std::string& storedVersion, bool usedBefore)
    {
        ASSERT_EQ(Start("1.0.0.0"), StartupOutcome::kStarted);
        session_->Parametry().WriteString("last", "version", storedVersion);
        if (usedBefore)
            session_->Ovconfig().WriteString("inne", "autozapis", "1");
        Close();
        prompts_.shown.clear();
        downgrades_.made.clear();
    }

    orv::test::TempHome home_;
    orv::test::TempDir program_{"orv-program"};
    orv::test::RecordingPrompts prompts_;
    RecordingDowngrades downgrades_;
    // Declared last and so destroyed first, while the temporary folders and the recorders it was
    // started with still exist.
    std::unique_ptr<Session> session_;
};

TEST_F(StartupTest, FirstStartMakesTheFoldersAndDatabasesFromTheFactoryData)
{
    ASSERT_EQ(Start("5.2.0.1"), StartupOutcome::kStarted);
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_FALSE(session_->Closing());
    const auto& folders = session_->Folders();
    EXPECT_EQ(folders.Base, Base());
    EXPECT_EQ(folders.Common, Base() / "data");
    EXPECT_EQ(folders.Data, Base() / "data");
    EXPECT_EQ(folders.Templates, Base() / "szablony");
    EXPECT_TRUE(folders.Backup.empty());
    EXPECT_TRUE(std::filesystem::exists(Base() / "data" / "data.db"));
    EXPECT_TRUE(std::filesystem::exists(Base() / "data" / "common.db"));
    // The factory sections, and the version of the program that made the data.
    EXPECT_EQ(session_->Skarb().ReadString("domyslne", "zdarz", ""), "x");
    EXPECT_EQ(session_->Parametry().ReadString("inne", "wersja", ""), "1");
    EXPECT_EQ(session_->Parametry().ReadString("last", "version", ""), "5.2.0.1");
    // One own company, the first, with no data of its own yet.
    ASSERT_EQ(session_->Companies().Items().size(), 1u);
    // The first company has an empty id, and its data lie in plain "data"; a company with an id
    // gets a folder such as "data.abc".
    EXPECT_TRUE(session_->CurrentCompany().Id.empty());
    // Fresh data: nothing to keep a downgrade point of; dirs.dat is written at exit only.
    EXPECT_TRUE(downgrades_.made.empty());
    EXPECT_FALSE(std::filesystem::exists(Base() / "dirs.dat"));
}

TEST_F(StartupTest, FactoryDataDoNotOverwriteAnExistingLedger)
{
    ASSERT_EQ(Start("5.2.0.1"), StartupOutcome::kStarted);
    // Both values differ from the factory's "x" and "1", so a second copy of the factory data
    // would show.
    session_->Skarb().WriteString("domyslne", "zdarz", "mine");
    session_->Parametry().WriteString("inne", "wersja", "0");
    Close();
    ASSERT_EQ(Start("5.2.0.1"), StartupOutcome::kStarted);
    EXPECT_EQ(session_->Skarb().ReadString("domyslne", "zdarz", ""), "mine");
    EXPECT_EQ(session_->Parametry().ReadString("inne", "wersja", ""), "0");
}

TEST_F(StartupTest, ANewCompanyGetsTheFactoryFilesWhereMissingAndTheFactorySettings)
{
    const std::filesystem::path factory = program_.Path() / "defaults" / "data";
    // The two files cover both cases: the user has no skarb.dat, so it is copied, while the
    // existing przeltyt.dat must keep its content.
    WriteText(factory / "skarb.dat", "[]");
    WriteText(factory / "przeltyt.dat", "[przel.us]\r\n");
    std::filesystem::create_directories(Base() / "data");
    WriteText(Base() / "data" / "przeltyt.dat", "mine");
    ASSERT_EQ(Start("5.2.0.1"), StartupOutcome::kStarted);
    EXPECT_EQ(orv::test::ReadFileBytes(Base() / "data" / "skarb.dat"), "[]");
    EXPECT_EQ(orv::test::ReadFileBytes(Base() / "data" / "przeltyt.dat"), "mine");
    EXPECT_FALSE(std::filesystem::exists(Base() / "data" / "parametry.dat"));
    // The factory settings mark the conversions of older data as done.
    EXPECT_TRUE(session_->Ovconfig().ReadBool("inne", "importowano", false));
    EXPECT_TRUE(session_->Ovconfig().ReadBool("inne", "imp.netrec", false));

    // A company used before keeps its settings as they are.
    session_->Ovconfig().WriteBool("inne", "imp.netrec", false);
    Close();
    ASSERT_EQ(Start("5.2.0.1"), StartupOutcome::kStarted);
    // The default is true, so a lost key would fail the test as well; just a stored false passes.
    EXPECT_FALSE(session_->Ovconfig().ReadBool("inne", "imp.netrec", true));
}

// The shipped templates are copied when their marker "time" is newer than
// the user's: at the first start, then again only after an update ships a
// newer set; a template the user changed survives under a dated name, the
// user's own logo sheet stays as it is.
TEST_F(StartupTest, FactoryTemplatesAreRefreshedByTheirTimeMarker)
{
    namespace fs = std::filesystem;
    const fs::path factory = program_.Path() / "defaults" / "szablony";
    const fs::path user = Base() / "szablony";
    fs::create_directories(factory);
    WriteText(factory / "faktura.xsl", "factory invoice");
    WriteText(factory / "slownik.lst", "[en]\r\n");
    WriteText(factory / "logo.xsl", "factory logo");
    // The marker is empty because its modification time is what counts.
    WriteText(factory / "time", "");
    // Forty days back leaves room for an update that is newer than this set yet still older than
    // today.
    const fs::file_time_type build = fs::file_time_type::clock::now() - std::chrono::hours(24 * 40);
    fs::last_write_time(factory / "time", build);
    ASSERT_EQ(Start("5.2.0.1"), StartupOutcome::kStarted);
    EXPECT_EQ(orv::test::ReadFileBytes(user / "faktura.xsl"), "factory invoice");
    EXPECT_EQ(orv::test::ReadFileBytes(user / "slownik.lst"), "[en]\r\n");
    EXPECT_EQ(orv::test::ReadFileBytes(user / "logo.xsl"), "factory logo") << "a missing logo sheet is supplied";
    // The user's marker takes over the time of the shipped one, not the moment of copying. The
    // later comparison depends on this.
    EXPECT_EQ(fs::last_write_time(user / "time"), build);
    Close();

    // The same program again: the user's changes stand, nothing is copied.
    WriteText(user / "faktura.xsl", "my own invoice");
    WriteText(user / "logo.xsl", "my logo");
    // The deleted template is a probe: it stays missing while nothing is copied and comes back
    // with the update.
    fs::remove(user / "slownik.lst");
    ASSERT_EQ(Start("5.2.0.1"), StartupOutcome::kStarted);
    EXPECT_EQ(orv::test::ReadFileBytes(user / "faktura.xsl"), "my own invoice");
    EXPECT_FALSE(fs::exists(user / "slownik.lst"));
    Close();

    // An update built after the first copy was made (but before today).
    WriteText(factory / "faktura.xsl", "factory invoice 2");
    // The update is dated 39 days ago. It is newer than the user's marker at 40 days, but would
    // look older if that marker carried the time of the first copy, and the new templates would
    // never arrive.
    const fs::file_time_type update = build + std::chrono::hours(24);
    fs::last_write_time(factory / "time", update);
    ASSERT_EQ(Start("5.3.0.0"), StartupOutcome::kStarted);
    EXPECT_EQ(orv::test::ReadFileBytes(user / "faktura.xsl"), "factory invoice 2");
    EXPECT_EQ(orv::test::ReadFileBytes(user / "slownik.lst"), "[en]\r\n");
    EXPECT_EQ(orv::test::ReadFileBytes(user / "logo.xsl"), "my logo");
    std::vector<std::string> kept;
    // The space after "faktura" picks the dated copies and leaves out faktura.xsl itself. The date
    // in the name is not checked, only that exactly one copy exists and holds the user's text.
    for (const auto& entry : fs::directory_iterator(user))
        if (entry.path().filename().string().rfind("faktura ", 0) == 0)
            kept.push_back(orv::test::ReadFileBytes(entry.path()));
    EXPECT_EQ(kept, std::vector<std::string>{"my own invoice"});
    EXPECT_EQ(fs::last_write_time(user / "time"), update);
}

TEST_F(StartupTest, MissingFactoryDataForANewCompanyOffersTheInstallerAndStops)
{
    // Removes what the fixture's constructor wrote, so a new company has nothing to be made from.
    std::filesystem::remove_all(program_.Path() / "defaults");
    EXPECT_EQ(Start("5.2.0.1"), StartupOutcome::kStopped);
    EXPECT_TRUE(session_->Closing());
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Program nie jest poprawnie zainstalowany. Teraz zostanie otwarta strona, z "
                                      "której możesz ściągnąć instalator."_w);
    ASSERT_EQ(prompts_.links.size(), 1u);
    EXPECT_EQ(prompts_.links[0], "http://www.orvanta.pl/r/3?s=");
}

TEST_F(StartupTest, ForeignLanguageStopsWithItsMessageBeforeAnythingIsWritten)
{
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are unset to let LANG decide.
    home_.Env().Set("LC_ALL", std::nullopt);
    home_.Env().Set("LC_MESSAGES", std::nullopt);
    home_.Env().Set("LANG", "en_US.UTF-8");
    // Start is not used because it would supply a language; without one, start-up takes it from
    // the environment.
    session_ =
        std::make_unique<Session>(orv::app::SessionOptions{.VersionText = "5.2.0.1", .ProgramFolder = program_.Path()});
    // Answers the prompt with its first custom button, "Zobacz jak", which is why a link is
    // expected below.
    prompts_.answers = {orv::util::kPromptFirstCustom};
    EXPECT_EQ(orv::app::RunStartup(*session_, {.Prompts = &prompts_}), StartupOutcome::kStopped);
    EXPECT_TRUE(session_->Closing());
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, orv::app::WrongLanguageMessage());
    EXPECT_EQ(prompts_.shown[0].CustomButtons, "Zobacz jak,Zamknij");
    // "Zobacz jak" opens the help page.
    EXPECT_EQ(prompts_.links, std::vector<std::string>{"http://www.orvanta.pl/r/34"});
    // The language is checked before folders or databases are made, so the home folder must still
    // be empty.
    EXPECT_TRUE(orv::test::FilesBelow(home_.Path()).empty());
}

TEST_F(StartupTest, PolishLocaleOfTheEnvironmentPasses)
{
    home_.Env().Set("LC_ALL", std::nullopt);
    home_.Env().Set("LC_MESSAGES", std::nullopt);
    home_.Env().Set("LANG", "pl_PL.UTF-8");
    // Again built without Start, so that the Polish locale comes from LANG and not from the
    // fixture's default.
    session_ =
        std::make_unique<Session>(orv::app::SessionOptions{.VersionText = "5.2.0.1", .ProgramFolder = program_.Path()});
    EXPECT_EQ(orv::app::RunStartup(*session_, {.Prompts = &prompts_}), StartupOutcome::kStarted);
}

TEST_F(StartupTest, DataOfANewerVersionAreRefusedAndLeftAsTheyWere)
{
    PrepareData("5.2.0.1", true);
    // Taken after PrepareData has closed its session, so a difference at the end can come only
    // from the refused start.
    const auto before = orv::test::FilesBelow(home_.Path());
    EXPECT_EQ(Start("5.1.9.9"), StartupOutcome::kStopped);
    // Closed before the comparison, so that anything written while the session ends would be
    // noticed too.
    Close();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text,
              "Dane pochodzą z programu w wersji 5.2.0.1, a aktualnie zainstalowana jest starsza wersja 5.1.9.9. "
              "Teraz zostanie otwarta strona, z której możesz ściągnąć instalator."_w);
    EXPECT_EQ(prompts_.links.size(), 1u);
    EXPECT_EQ(StoredVersion(), "5.2.0.1");
    EXPECT_TRUE(downgrades_.made.empty());
    EXPECT_EQ(orv::test::FilesBelow(home_.Path()), before);
}

TEST_F(StartupTest, AnUpgradeRecordsTheVersionWithOneDowngradePoint)
{
    PrepareData("5.1.0.0", true);
    ASSERT_EQ(Start("5.2.0.0"), StartupOutcome::kStarted);
    Close();
    EXPECT_EQ(downgrades_.made, std::vector<std::string>{"5.1.0.0"});
    EXPECT_EQ(StoredVersion(), "5.2.0.0");
    // The recorder is not cleared in between: a size still at 1 means that starting the same
    // version again asks for no further point.
    ASSERT_EQ(Start("5.2.0.0"), StartupOutcome::kStarted);
    EXPECT_EQ(downgrades_.made.size(), 1u);
}

TEST_F(StartupTest, VersionChangeOnUnusedDataMakesNoDowngradePoint)
{
    // The same upgrade as in the test before, but without the setting that marks the company as
    // used, so there is nothing worth going back to.
    PrepareData("5.1.0.0", false);
    ASSERT_EQ(Start("5.2.0.0"), StartupOutcome::kStarted);
    Close();
    EXPECT_TRUE(downgrades_.made.empty());
    EXPECT_EQ(StoredVersion(), "5.2.0.0");
}

TEST_F(StartupTest, UnreadableStoredVersionIsTakenAsUnknown)
{
    // "5.x" cannot be compared with a version, so it is not refused as newer. The start goes on
    // without a prompt, records the new version and still asks for a downgrade point, under the
    // text as it was stored.
    PrepareData("5.x", true);
    ASSERT_EQ(Start("5.2.0.0"), StartupOutcome::kStarted);
    Close();
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_EQ(StoredVersion(), "5.2.0.0");
    EXPECT_EQ(downgrades_.made, std::vector<std::string>{"5.x"});
}

TEST_F(StartupTest, DirsFileChoosesFoldersAndTheLastCompanyIgnoringCase)
{
    std::filesystem::create_directories(Base());
    {
        orv::store::TTextIniFile dirs(Base() / "dirs.dat");
        dirs.WriteString("katalogi", "BackUp", (home_.Path() / "kopie").string());
        // The list yields two companies, one with an empty id and "abc". The literal is split
        // because a, b and c are hex digits and would otherwise join the escape before them.
        dirs.WriteString("firmy", "lista",
                         "\x95\x96"
                         "abc\x95");
        dirs.WriteString("firmy", "ostatnia", "ABC");
    }
    ASSERT_EQ(Start("5.2.0.1"), StartupOutcome::kStarted);
    EXPECT_EQ(session_->Companies().Items().size(), 2u);
    // "ABC" selects the company, but the id keeps its spelling from the list. The folder name is
    // built from it, which matters where file names are case-sensitive.
    EXPECT_EQ(session_->CurrentCompany().Id, "abc");
    EXPECT_EQ(session_->Folders().Data, Base() / "data.abc");
    EXPECT_EQ(session_->Folders().Backup, home_.Path() / "kopie");
    EXPECT_TRUE(std::filesystem::exists(Base() / "data.abc" / "data.db"));
    // The common database stays in "data" although the chosen company has its own folder.
    EXPECT_TRUE(std::filesystem::exists(Base() / "data" / "common.db"));
}

TEST_F(StartupTest, OldSettingsFileThatCannotBeMovedStopsStartup)
{
    std::filesystem::create_directories(Base() / "data");
    std::ofstream(Base() / "data" / "ovconfig.dat") << "[inne]\r\n";
    EXPECT_EQ(Start("5.2.0.1"), StartupOutcome::kStopped);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text,
              "Nie udało się przenieść pliku ovconfig.dat. Uruchom ponownie komputer i program."_w);
    EXPECT_EQ(prompts_.shown[0].Kind, orv::util::PromptKind::kError);
    // The stop comes before the company's database is created, so no new data appear beside the
    // old settings file.
    EXPECT_FALSE(std::filesystem::exists(Base() / "data" / "data.db"));
}

}  // namespace

// The steps build on one another in a single tree: no data at first, then data in the
// installation's share folder, then also beside the program. The place beside the program wins
// when both exist, and it is also the answer when neither does, so the returned folder need not
// exist.
TEST(FactoryData, FoundBesideTheProgramOrInItsInstallation)
{
    orv::test::TempDir tree("orv-install");
    const std::filesystem::path bin = tree.Path() / "bin";
    std::filesystem::create_directories(bin);
    // Neither: the place beside the program, where the installer offer points.
    EXPECT_EQ(orv::app::FindFactoryDataFolder(bin), bin / "defaults" / "data");
    const std::filesystem::path installed = tree.Path() / "share" / "orvanta" / "defaults" / "data";
    orv::test::WriteFactoryData(installed);
    EXPECT_EQ(orv::app::FindFactoryDataFolder(bin), installed);
    orv::test::WriteFactoryData(bin / "defaults" / "data");
    EXPECT_EQ(orv::app::FindFactoryDataFolder(bin), bin / "defaults" / "data");
}
