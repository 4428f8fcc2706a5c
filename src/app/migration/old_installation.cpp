#include "app/migration/old_installation.h"

#include "app/session/session.h"
#include "platform/registry_values.h"
#include "platform/win1250.h"
#include "store/ini_import.h"
#include "store/text_ini_file.h"
#include "util/files/files.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace orv::app {

namespace fs = std::filesystem;

namespace {

// The old stores of a company's data folder, in the order of their import.
constexpr std::string_view kCompanyStores[] = {"adresy",      "towary",   "faktury",       "faktpoz",    "ovconfig",
                                               "kor",         "skarb",    "skarbpoz",      "notatnik",   "dowody",
                                               "dowodpoz",    "korpoz",   "zamowieniapoz", "kosztpoz",   "tracking",
                                               "par",         "koszt",    "rachunki",      "zamowienia", "eksp",
                                               "unijne",      "przelewy", "koszty",        "proformy",   "advances",
                                               "parpoz",      "rachpoz",  "eksppoz",       "unijnepoz",  "proformypoz",
                                               "advancespos", "raporty"};

constexpr std::string_view kTransferTitleSections[] = {"przel.us", "przel.zus", "przel.tytulem"};

// The files of the names that exist in the folder, in the names' order.
std::vector<fs::path> ExistingStores(const fs::path& folder, const std::string_view* names, size_t count)
{
    std::vector<fs::path> files;
    for (size_t i = 0; i < count; ++i) {
        const fs::path file = folder / (std::string(names[i]) + ".dat");
        if (fs::exists(file))
            files.push_back(file);
    }
    return files;
}

// "name.dat", else "name (1).dat", "name (2).dat" ... whichever is free.
fs::path FreeBackupName(const fs::path& folder, const fs::path& file)
{
    fs::path target = folder / file.filename();
    for (int n = 1; fs::exists(target); ++n)
        target = folder / (file.stem().string() + " (" + std::to_string(n) + ")" + file.extension().string());
    return target;
}

void MoveIntoBackup(const std::vector<fs::path>& files, const fs::path& inibak)
{
    std::error_code error;
    fs::create_directories(inibak, error);
    for (const fs::path& file : files) {
        const fs::path target = FreeBackupName(inibak, file);
        fs::rename(file, target, error);
        if (error) {
            // Another file system: copy, then remove.
            error.clear();
            if (fs::copy_file(file, target, error))
                fs::remove(file, error);
        }
    }
}

void MoveTransferTitles(const fs::path& common)
{
    if (!fs::exists(common / "parametry.dat"))
        return;
    store::TTextIniFile parametry(common / "parametry.dat");
    store::TTextIniFile titles(common / "przeltyt.dat");
    for (std::string_view section : kTransferTitleSections) {
        if (!parametry.SectionExists(section))
            continue;
        util::TStringList lines;
        parametry.ReadSectionValues(section, lines);
        titles.WriteSectionValues(section, lines);
        parametry.EraseSection(section);
    }
    titles.UpdateFile();
    parametry.UpdateFile();
}

}  // namespace

fs::path LegacyInstallationFolder()
{
    std::string value;
    if (!platform::ReadRegistryValue(platform::RegistryRoot::LocalMachine, kLegacyFolderKey, kLegacyFolderValue,
                                     value) ||
        value.empty())
        return {};
    std::string path = value;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return platform::Win1250ToPath(path);
}

bool HasOldInstallation(const fs::path& folder, std::string_view extension)
{
    const std::string ext(extension);
    return fs::is_regular_file(folder / ("dirs." + ext)) || fs::is_regular_file(folder / "data" / ("ovconfig." + ext));
}

void CopyOldInstallation(const fs::path& folder, const fs::path& base)
{
    if (folder.empty() || !(HasOldInstallation(folder, "dat") || HasOldInstallation(folder, "xml")))
        return;
    (void)util::CopyFolderTree(folder, base, "logo.xsl");
}

void MigrateOldInstallation(Session& session)
{
    CopyOldInstallation(LegacyInstallationFolder(), session.Folders().Base);
}

void ImportOldStoreFiles(Session& session, DowngradePoints& downgrades)
{
    const ProgramFolders& folders = session.Folders();
    const fs::path& common = folders.Common;
    {
        std::string oldVersion;
        if (fs::exists(common / "parametry.dat")) {
            store::TTextIniFile parametry(common / "parametry.dat");
            oldVersion = parametry.ReadString("last", "version", "");
        }
        downgrades.MakeDowngradePoint(oldVersion);
    }
    MoveTransferTitles(common);

    std::vector<fs::path> imported;
    constexpr std::string_view kCommonStores[] = {"parametry"};
    std::vector<fs::path> files = ExistingStores(common, kCommonStores, std::size(kCommonStores));
    if (!files.empty()) {
        store::ImportIniFilesToDatabase(files, common / "common.db");
        imported.insert(imported.end(), files.begin(), files.end());
    }
    for (const TMojaFirma& company : session.Companies().Items()) {
        const fs::path folder = CompanyDataFolder(common, company);
        files = ExistingStores(folder, kCompanyStores, std::size(kCompanyStores));
        if (files.empty())
            continue;
        store::ImportIniFilesToDatabase(files, folder / "data.db");
        imported.insert(imported.end(), files.begin(), files.end());
    }
    MoveIntoBackup(imported, folders.Base / "inibak");

    {
        std::error_code error;
        fs::remove(common / "parametry.dat", error);
        store::TTextIniFile parametry(common / "parametry.dat");
        parametry.WriteString("last", "version", session.VersionText());
        parametry.UpdateFile();
    }
    if (!fs::exists(common / "skarb.dat")) {
        std::ofstream skarb(common / "skarb.dat", std::ios::binary);
        skarb << "[]";
    }
}

void OldDataMigration::MigrateOldInstallation(Session& session) { app::MigrateOldInstallation(session); }

void OldDataMigration::ImportOldStoreFiles(Session& session)
{
    struct NoPoint : DowngradePoints {
        void MakeDowngradePoint(const std::string&) override {}
    } none;
    app::ImportOldStoreFiles(session, downgrades_ ? *downgrades_ : none);
}

}  // namespace orv::app
