/*
 * Brings the data of an older installation into the current layout in two stages that meet only
 * through files on disk. The first copies an old folder tree into the base folder and turns its
 * XML stores into .dat ini files, rewriting the positions with a price on the way. The second
 * imports the .dat files into common.db and one data.db for each company, then moves the imported
 * files into "inibak". The first stage has to run before the second, or its .dat files miss the
 * import. The OldDataMigration methods forward to the free functions of the same names.
 */
#include "app/migration/old_installation.h"

#include "app/session/session.h"
#include "platform/log.h"
#include "platform/registry_values.h"
#include "platform/win1250.h"
#include "store/ini_import.h"
#include "store/ini_values.h"
#include "store/program_settings.h"
#include "store/text_ini_file.h"
#include "util/files/files.h"
#include "util/xml/xml_file.h"

#include <cmath>

#include <fstream>
#include <system_error>
#include <vector>

namespace orv::app {

namespace fs = std::filesystem;
using namespace orv::literals;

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
    // Files of several companies land in one backup folder under the same names, so clashes are
    // normal: a second "adresy.dat" becomes "adresy (1).dat", a third "adresy (2).dat".
    for (int n = 1; fs::exists(target); ++n)
        target = folder / (file.stem().string() + " (" + std::to_string(n) + ")" + file.extension().string());
    return target;
}

void MoveIntoBackup(const std::vector<fs::path>& files, const fs::path& inibak)
{
    std::error_code error;
    fs::create_directories(inibak, error);
    for (const fs::path& file : files) {
        // The name is chosen just before each move, so that files moved earlier in this loop count
        // as taken.
        const fs::path target = FreeBackupName(inibak, file);
        fs::rename(file, target, error);
        if (error) {
            // Another file system: copy, then remove.
            error.clear();
            // The source is removed only after a complete copy; when the copy fails, it stays
            // where it was.
            if (fs::copy_file(file, target, error))
                fs::remove(file, error);
        }
    }
}

// Has to run before the import of parametry.dat, since that file is then moved to the backup and
// started anew.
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
    // The titles are saved before the shortened parametry.dat: an interruption between the two
    // leaves them in both files, not in neither.
    titles.UpdateFile();
    parametry.UpdateFile();
}

// The stores of the XML era, in the order of their conversion.
constexpr std::string_view kXmlStores[] = {"adresy", "dowody", "faktury", "towary", "faktpoz", "dowodpoz", "ovconfig"};
constexpr char kFieldSeparator = '\x95';

// The rename replaces a file already at the target, so an earlier .bak is overwritten. A failure
// is logged and not thrown, and the caller carries on.
void MoveReplacing(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::rename(from, to, error);
    if (error)
        platform::LogLine("Nie udało się przenieść pliku "_w + platform::PathToWin1250(from) + ": " + error.message());
}

// The settings file of the XML era, read as it is (never written back).
std::unique_ptr<util::TXMLFile> OpenXmlFile(const fs::path& file)
{
    // An exception while opening becomes a log line and a null result, which callers must test
    // before use.
    try {
        auto xml = std::make_unique<util::TXMLFile>(file, false);
        xml->SetAutoSave(false);
        return xml;
    } catch (const std::exception& error) {
        platform::LogLine("Nie udało się odczytać pliku "_w + platform::PathToWin1250(file) + ": " + error.what());
        return nullptr;
    }
}

// The folder dirs.xml names, "\dane\" read as "\data\" when only that
// exists; empty when it names none that exists.
fs::path XmlDataFolder(const std::string& named)
{
    if (named.empty())
        return {};
    std::string path = named;
    const auto toPath = [](std::string text) {
        for (char& c : text)
            if (c == '\\')
                c = '/';
        fs::path folder = platform::Win1250ToPath(text).lexically_normal();
        // A trailing separator leaves the path without a file name; taking the parent drops it, so
        // "C:\orv\data\" and "C:\orv\data" give the same folder.
        return folder.has_filename() ? folder : folder.parent_path();
    };
    std::error_code error;
    if (fs::is_directory(toPath(path), error))
        return toPath(path);
    // The search runs on the raw text, so both kinds of separator are tried. Only the first
    // occurrence is replaced, with its own separator kept: "C:\orv\dane\" is tried as
    // "C:\orv\data\".
    for (const std::string_view dane : {"\\dane\\", "/dane/"}) {
        const size_t at = path.find(dane);
        if (at == std::string::npos)
            continue;
        std::string data = path;
        data.replace(at, dane.size(), dane[0] == '/' ? "/data/" : "\\data\\");
        if (fs::is_directory(toPath(data), error))
            return toPath(data);
    }
    return {};
}

// S.xml of the folder becomes S.dat (an older S.dat kept as S.dat.bak), and
// S.xml moves to S.bak.  False when the XML file cannot be read.
bool ConvertXmlStore(const fs::path& folder, std::string_view store)
{
    const std::string name(store);
    const fs::path xmlFile = folder / (name + ".xml");
    if (!fs::exists(xmlFile))
        return false;
    // Opened before the old S.dat is touched, so an unreadable XML file leaves that one in place.
    const std::unique_ptr<util::TXMLFile> xml = OpenXmlFile(xmlFile);
    if (!xml)
        return false;
    const fs::path datFile = folder / (name + ".dat");
    if (fs::exists(datFile))
        MoveReplacing(datFile, folder / (name + ".dat.bak"));
    {
        store::TTextIniFile dat(datFile);
        util::TStringList sections;
        xml->ReadSections(sections);
        for (const util::TStringItem& section : sections) {
            util::TStringList keys;
            xml->ReadSection(section.Str, keys);
            for (const util::TStringItem& key : keys)
                dat.WriteString(section.Str, key.Str, xml->ReadString(section.Str, key.Str, ""));
        }
        dat.UpdateFile();
    }
    // S.xml is moved last, after S.dat is written; until then an interrupted conversion still has
    // its source under the name it looks for.
    MoveReplacing(xmlFile, folder / (name + ".bak"));
    return true;
}

// The positions of the XML era keep the goods' name as their key: each
// takes its first two fields and the goods' net price (the gross price when
// the net one is 0), the rest of its fields dropped.
void PricePositions(const fs::path& folder, std::string_view store)
{
    const fs::path positionsFile = folder / (std::string(store) + ".dat");
    if (!fs::exists(positionsFile))
        return;
    store::TTextIniFile positions(positionsFile);
    // The prices come from the converted goods store, so "towary" must stand before "faktpoz" and
    // "dowodpoz" in kXmlStores.
    store::TTextIniFile goods(folder / "towary.dat");
    util::TStringList sections;
    positions.ReadSections(sections);
    for (const util::TStringItem& section : sections) {
        util::TStringList keys;
        positions.ReadSection(section.Str, keys);
        for (const util::TStringItem& key : keys) {
            const std::string value = positions.ReadString(section.Str, key.Str, "");
            std::string fields[2];
            size_t start = 0;
            // Takes the text up to the first and second separator. With fewer fields, start stops
            // at the end of the value and the remaining ones come out empty: "5" gives "5" and "".
            for (std::string& field : fields) {
                const size_t end = value.find(kFieldSeparator, start);
                field = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
                start = end == std::string::npos ? value.size() : end + 1;
            }
            double price = goods.ReadFloat(key.Str, "netto", 0);
            // Compared at four decimals: a net price of 0.00004 scales to 0.4, rounds to 0 and
            // gives way to the gross one. Goods not found in the store end with price 0.
            if (std::round(price * 10000) == 0)
                price = goods.ReadFloat(key.Str, "brutto", 0);
            positions.WriteString(section.Str, key.Str,
                                  fields[0] + kFieldSeparator + fields[1] + kFieldSeparator +
                                      store::IniFloatToText(price));
        }
    }
    positions.UpdateFile();
}

}  // namespace

void ConvertXmlInstallationIfAny(const fs::path& base)
{
    if (HasOldInstallation(base, "xml"))
        ConvertXmlInstallation(base);
}

void ConvertXmlInstallation(const fs::path& base)
{
    fs::path data;
    const fs::path dirsXml = base / "dirs.xml";
    if (fs::exists(dirsXml)) {
        if (const std::unique_ptr<util::TXMLFile> dirs = OpenXmlFile(dirsXml))
            data = XmlDataFolder(dirs->ReadString("katalogi", "data", ""));
        std::error_code error;
        // Removed even when it could not be read; left in place, it would make HasOldInstallation
        // report an XML installation again.
        fs::remove(dirsXml, error);
    }
    if (data.empty())
        data = base / "data";
    {
        store::TTextIniFile dirs(base / "dirs.dat");
        const std::string folder = platform::PathToWin1250(data);
        dirs.WriteString("katalogi", "data", folder);
        // Start-up finds the data where "common" points.
        if (!dirs.ValueExists("katalogi", "common"))
            dirs.WriteString("katalogi", "common", folder);
        dirs.UpdateFile();
    }
    if (!fs::exists(data / "ovconfig.xml"))
        return;
    for (std::string_view store : kXmlStores) {
        // ovconfig.xml is the mark tested above, so it is converted after the loop; an
        // interruption among the other stores leaves the mark standing.
        if (store == "ovconfig")
            continue;
        // Prices are added only to positions converted just now; a store that was .dat already
        // keeps its fields.
        if (ConvertXmlStore(data, store) && (store == "faktpoz" || store == "dowodpoz"))
            PricePositions(data, store);
    }
    (void)ConvertXmlStore(data, "ovconfig");
}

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

// Either file is enough. The ovconfig file is looked for only in the "data" subfolder, so an
// installation with its data elsewhere is recognised by its dirs file alone.
bool HasOldInstallation(const fs::path& folder, std::string_view extension)
{
    const std::string ext(extension);
    return fs::is_regular_file(folder / ("dirs." + ext)) || fs::is_regular_file(folder / "data" / ("ovconfig." + ext));
}

void CopyOldInstallation(const fs::path& folder, const fs::path& base)
{
    // An empty folder must be refused first: joined with "dirs.dat" it would give a relative path,
    // tested in the current directory.
    if (folder.empty() || !(HasOldInstallation(folder, "dat") || HasOldInstallation(folder, "xml")))
        return;
    (void)util::CopyFolderTree(folder, base, "logo.xsl");
}

void MigrateOldInstallation(Session& session)
{
    const fs::path& base = session.Folders().Base;
    CopyOldInstallation(LegacyInstallationFolder(), base);
    // Converted after each copy, so the first tree's XML stores are already .dat files when the
    // second tree arrives. It also runs when nothing was copied, for XML files already in the base
    // folder.
    ConvertXmlInstallationIfAny(base);
    if (!session.ProgramFolder().empty()) {
        CopyOldInstallation(session.ProgramFolder(), base);
        ConvertXmlInstallationIfAny(base);
    }
}

void ImportOldStoreFiles(Session& session, DowngradePoints& downgrades)
{
    const ProgramFolders& folders = session.Folders();
    const fs::path& common = folders.Common;
    {
        // The version is read and the downgrade point made before any file changes. It stays empty
        // without a parametry.dat.
        std::string oldVersion;
        if (fs::exists(common / "parametry.dat")) {
            store::TTextIniFile parametry(common / "parametry.dat");
            oldVersion = store::ProgramSettings(parametry).Start().Version();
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
    // Moved only after all imports have returned: if one throws, every store file is still in its
    // own folder.
    MoveIntoBackup(imported, folders.Base / "inibak");

    {
        std::error_code error;
        // The new file starts empty and holds just the version, which the next run reads as
        // oldVersion for its downgrade point.
        fs::remove(common / "parametry.dat", error);
        store::TTextIniFile parametry(common / "parametry.dat");
        store::Write(parametry, store::StartSettings::kVersion, session.VersionText());
        parametry.UpdateFile();
    }
    if (!fs::exists(common / "skarb.dat")) {
        std::ofstream skarb(common / "skarb.dat", std::ios::binary);
        skarb << "[]";
    }
}

// The "app::" is needed: unqualified, the name would find this method and call itself without end.
void OldDataMigration::MigrateOldInstallation(Session& session) { app::MigrateOldInstallation(session); }

void OldDataMigration::ImportOldStoreFiles(Session& session)
{
    // Given no downgrade points (a test's migration), none is made.
    struct NoPoint : DowngradePoints {
        void MakeDowngradePoint(const std::string&) override {}
    } none;
    app::ImportOldStoreFiles(session, downgrades_ ? *downgrades_ : none);
}

}  // namespace orv::app
