#include "app/startup/startup.h"

#include "app/points/restore_points.h"
#include "app/session/session.h"
#include "app/updates/installer.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/system_language.h"
#include "platform/win1250.h"
#include "store/ini_copy.h"
#include "store/program_settings.h"
#include "store/sqlite_file.h"
#include "util/files/files.h"

#include <stdlib.h>
#include <unistd.h>

#include <system_error>

namespace orv::app {

using namespace orv::literals;

namespace {

// A start given no downgrade points (a test's session) makes none.
class NoDowngradePoints : public DowngradePoints {
public:
    void MakeDowngradePoint(const std::string&) override {}
};

// A start given no import of older data (a test's session) imports none.
class NoOldDataImport : public OldDataImport {
public:
    void MigrateOldInstallation(Session&) override {}
    void ImportOldStoreFiles(Session&) override {}
};

std::filesystem::path FolderSetting(store::TTextIniFile& dirs, const char* key,
                                    const std::filesystem::path& defaultFolder)
{
    const std::string value = dirs.ReadString("katalogi", key, "");
    if (value.empty())
        return defaultFolder;
    return platform::Win1250ToPath(value);
}

// A copy of the file under a new name of the user's own temporary folder,
// made with mkstemps so that no other process can take the name.
class TempCopy {
public:
    TempCopy(const std::filesystem::path& source, const char* extension)
    {
        const std::filesystem::path folder = platform::EnsureFolder(platform::CacheHome() / "Orvanta" / "tmp");
        std::string pattern = (folder / "orvanta~XXXXXX").string() + extension;
        const int fd = ::mkstemps(pattern.data(), static_cast<int>(std::char_traits<char>::length(extension)));
        if (fd < 0)
            throw orv::Error("Nie można utworzyć pliku tymczasowego."_w);
        ::close(fd);
        path_ = pattern;
        std::filesystem::copy_file(source, path_, std::filesystem::copy_options::overwrite_existing);
    }
    ~TempCopy()
    {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(path_.string() + suffix, ignored);
    }
    TempCopy(const TempCopy&) = delete;
    TempCopy& operator=(const TempCopy&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void Stop(Session& session) { session.SetClosing(); }

// The factory file copied into the folder unless a file of its name is
// there; a file that cannot be copied is left out.
void CopyDefaultFile(const std::filesystem::path& factory, const std::filesystem::path& folder, const char* name)
{
    std::error_code error;
    if (!std::filesystem::exists(factory / name, error) || std::filesystem::exists(folder / name, error))
        return;
    std::filesystem::create_directories(folder, error);
    std::filesystem::copy_file(factory / name, folder / name, error);
}

}  // namespace

bool EnsureFactoryDefaults(Session& session, util::UserPrompts& prompts)
{
    if (session.Skarb().SectionCount() > 0)
        return true;
    const std::filesystem::path factory = session.FactoryDataFolder();
    if (!std::filesystem::exists(factory / "data.db") || !std::filesystem::exists(factory / "common.db")) {
        RunInstaller(prompts, session.ProgramFolder(), {});
        return false;
    }
    const TempCopy data(factory / "data.db", ".db");
    const TempCopy common(factory / "common.db", ".db");
    store::TSqliteFile dataDb(data.Path());
    store::TSqliteFile commonDb(common.Path());
    {
        store::TSqliteBiggerIniFile skarb(dataDb, "skarb");
        store::TSqliteBiggerIniFile parametry(commonDb, "parametry");
        store::CopyMissingIniSections(skarb, session.Skarb());
        store::CopyMissingIniSections(parametry, session.Parametry());
    }
    dataDb.Close();
    commonDb.Close();
    for (const char* file : {"przeltyt.dat", "parametry.dat", "skarb.dat"})
        CopyDefaultFile(factory, session.Folders().Common, file);
    return true;
}

void CopyFactorySettings(Session& session)
{
    const std::filesystem::path factory = session.FactoryDataFolder();
    if (!std::filesystem::exists(factory / "data.db"))
        return;
    const TempCopy data(factory / "data.db", ".db");
    store::TSqliteFile dataDb(data.Path());
    {
        store::TSqliteBiggerIniFile ovconfig(dataDb, "ovconfig");
        store::CopyMissingIniSections(ovconfig, session.Ovconfig());
    }
    dataDb.Close();
}

void EnsureFactoryTemplates(const std::filesystem::path& factoryFolder, const std::filesystem::path& templatesFolder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_time_type shipped = fs::last_write_time(factoryFolder / kTemplatesMarker, error);
    if (error)
        return;  // nothing shipped to refresh from
    const fs::file_time_type copied = fs::last_write_time(templatesFolder / kTemplatesMarker, error);
    if (!error && !(copied < shipped))
        return;
    // The user's own logo sheet stays; a missing one is supplied.
    const bool ownLogo = fs::exists(templatesFolder / "logo.xsl", error);
    if (!util::CopyFolderTree(factoryFolder, templatesFolder, ownLogo ? "logo.xsl" : "", {.KeepDatedCopies = true}))
        platform::LogLine("Nie wszystkie fabryczne szablony wydruków zostały skopiowane do "_w +
                          platform::PathToWin1250(templatesFolder));
    // The copy carries the shipped time: the next refresh waits for a newer
    // one, whenever the copy was made.
    fs::last_write_time(templatesFolder / kTemplatesMarker, shipped, error);
}

StartupOutcome RunStartup(Session& session, const StartupServices& services)
{
    util::UserPrompts& prompts = *services.Prompts;
    NoDowngradePoints noDowngrades;
    NoOldDataImport noOldData;
    DowngradePoints& downgrades = services.Downgrades ? *services.Downgrades : noDowngrades;
    OldDataImport& oldData = services.OldData ? *services.OldData : noOldData;

    // The language first: nothing is read or written before it.
    const int languageId = services.LanguageId ? services.LanguageId() : platform::SystemLanguageId();
    if (!CheckSystemLanguage(languageId, prompts)) {
        Stop(session);
        return StartupOutcome::kStopped;
    }

    try {
        ProgramFolders& folders = session.Folders();
        folders.Base = platform::EnsureFolder(platform::AppDataFolder());
        TRestorePointsMaker::CleanUp(RestorePointsRoot(folders.Base));
        if (!std::filesystem::exists(folders.Base / "dirs.dat"))
            oldData.MigrateOldInstallation(session);
        session.OpenDirsFile();
        store::TTextIniFile& dirs = *session.DirsFile();
        folders.Common = FolderSetting(dirs, "common", folders.Base / "data");
        folders.Backup = FolderSetting(dirs, "BackUp", {});
        folders.Templates = FolderSetting(dirs, "szablony", folders.Base / "szablony");
        folders.TestXml = FolderSetting(dirs, "testxml", folders.Base / "testxml");

        TMojeFirmyLista& companies = session.Companies();
        companies.SetAsString(store::DirsSettings(dirs).Companies());
        if (companies.Items().empty())
            companies.Items().push_back({});
        session.SetCurrentCompany(0);
        if (const TMojaFirma* last = companies.FindById(store::DirsSettings(dirs).LastCompany()))
            session.SetCurrentCompany(static_cast<size_t>(last - companies.Items().data()));

        session.LoadModules();
        folders.Data = CompanyDataFolder(folders.Common, session.CurrentCompany());

        if (std::filesystem::exists(folders.Data / "ovconfig.dat")) {
            oldData.ImportOldStoreFiles(session);
            if (std::filesystem::exists(folders.Data / "ovconfig.dat")) {
                prompts.Show("Nie udało się przenieść pliku ovconfig.dat. Uruchom ponownie komputer i program."_w,
                             util::PromptKind::kError, util::PromptButtons::kOk);
                Stop(session);
                return StartupOutcome::kStopped;
            }
        }

        session.OpenDatabases();
        // Settings and ledger still empty: a company database made just now.
        const bool newCompany = session.Ovconfig().SectionCount() == 0 && session.Skarb().SectionCount() == 0;
        if (!EnsureFactoryDefaults(session, prompts)) {
            Stop(session);
            return StartupOutcome::kStopped;
        }
        EnsureFactoryTemplates(session.FactoryTemplatesFolder(), folders.Templates);
        if (!CheckDataVersion(session, prompts, downgrades)) {
            Stop(session);
            return StartupOutcome::kStopped;
        }
        // After the version check, which tells new data by their settings.
        if (newCompany)
            CopyFactorySettings(session);
        // The options and long-lived lists are read, and the old-data
        // imports and the one-time conversions run, when the main window
        // opens the company (OpenCompany, RunDataConversions).
    } catch (const orv::Error& error) {
        prompts.Show(error.what(), util::PromptKind::kError, util::PromptButtons::kOk);
        session.CloseDatabases(true);
        Stop(session);
        return StartupOutcome::kStopped;
    }
    return StartupOutcome::kStarted;
}

}  // namespace orv::app
