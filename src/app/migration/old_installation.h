#pragma once

// First use after an older installation: its folder is copied into the base
// folder, and the old text stores (.dat files) of the data folders are
// imported into the databases.

#include "app/points/downgrade_points.h"

#include <filesystem>
#include <string_view>

namespace orv::app {

class Session;

// Where the user names the folder of an older installation: the registry
// stand-in's value "Inno Setup: App Path" of the old installer's key under
// HKEY_LOCAL_MACHINE (registry.ini of the configuration folder).
inline constexpr std::string_view kLegacyFolderKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OrVanta_is1";
inline constexpr std::string_view kLegacyFolderValue = "Inno Setup: App Path";

// The folder named there; empty when none is named.
std::filesystem::path LegacyInstallationFolder();

// The folder holds dirs.<extension> or data/ovconfig.<extension>.
[[nodiscard]] bool HasOldInstallation(const std::filesystem::path& folder, std::string_view extension);

// When the folder holds an older installation (.dat or .xml), its whole
// tree is copied into the base folder, existing files overwritten, every
// "logo.xsl" left out.  Failed copies are skipped silently.
void CopyOldInstallation(const std::filesystem::path& folder, const std::filesystem::path& base);

// Run while dirs.dat is missing: copies the legacy folder, when one is named
// and holds an older installation, then the program's own folder when it
// holds one (later copies win), converting an installation of the XML era
// after each.  Nothing is written when no older installation is found.
void MigrateOldInstallation(Session& session);

// When the base folder holds an installation of the XML era (dirs.xml or
// data/ovconfig.xml), converts it.
void ConvertXmlInstallationIfAny(const std::filesystem::path& base);

// The conversion of an installation of the XML era: the data folder D named
// by dirs.xml ("katalogi"/"data"; a folder that is gone is tried with
// "\dane\" read as "\data\"; else the base folder's "data"), dirs.xml
// deleted, D written to dirs.dat as "katalogi"/"data" (and as
// "katalogi"/"common", where start-up looks for the data, unless that is
// set); when D holds ovconfig.xml, the XML stores adresy, dowody, faktury,
// towary, faktpoz, dowodpoz and ovconfig become .dat files (an older .dat
// kept as ".dat.bak", the XML file moved to ".bak"), and the positions of
// faktpoz and dowodpoz take their goods' prices from towary.  A file that
// cannot be read is logged and left as it was.
void ConvertXmlInstallation(const std::filesystem::path& base);

// Run while the current company's data folder holds ovconfig.dat: makes a
// downgrade point named after the old version, moves the transfer titles of
// parametry.dat into przeltyt.dat, imports the common and every company's
// .dat stores into their databases, moves the imported files into "inibak"
// of the base folder and leaves a parametry.dat with the running version
// (and a skarb.dat "[]" when missing).  Raises when a database's safety copy
// cannot be made.
void ImportOldStoreFiles(Session& session, DowngradePoints& downgrades);

// The import of the old text settings files (ovconfig.dat and the other .dat
// stores of the data folders) into the databases; filled in by the part of
// the program that migrates older installations.
class OldDataImport {
public:
    virtual ~OldDataImport() = default;
    // Runs when dirs.dat is missing from the base folder.
    virtual void MigrateOldInstallation(Session& session) = 0;
    // Runs when the data folder holds ovconfig.dat.
    virtual void ImportOldStoreFiles(Session& session) = 0;
};

// The import of older installations that start-up calls.
class OldDataMigration : public OldDataImport {
public:
    // Null: no downgrade point is made.
    explicit OldDataMigration(DowngradePoints* downgrades = nullptr) : downgrades_(downgrades) {}
    void MigrateOldInstallation(Session& session) override;
    void ImportOldStoreFiles(Session& session) override;

private:
    DowngradePoints* downgrades_;
};

}  // namespace orv::app
