/*
 * Replaces virtual files of a settings database with the contents of text ini files, after setting
 * a copy of the database aside. The copy is made before the database is opened, and a failed copy
 * throws, which ends the import before any store is touched.
 */
#include "store/ini_import.h"

#include "platform/error.h"
#include "platform/win1250.h"
#include "store/ini_copy.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "store/text_ini_file.h"

#include <cstdint>
#include <string>
#include <system_error>

namespace orv::store {
namespace {

// Copies the database file under a backup name that nothing has yet.
void BackUp(const std::filesystem::path& databaseFile)
{
    const DateTime moment = util::Now();
    std::error_code ec;
    bool copied = false;
    // The moment is read once, so only the attempt number changes the name from one round to the
    // next.
    for (int attempt = 0;; ++attempt) {
        const std::filesystem::path backup = ImportBackupName(databaseFile, moment, attempt);
        if (std::filesystem::exists(backup, ec))
            continue;
        // With copy_options::none an existing file is an error, so a backup that appears after the
        // check above is not overwritten.
        copied = !ec && std::filesystem::copy_file(databaseFile, backup, std::filesystem::copy_options::none, ec) &&
                 std::filesystem::exists(backup, ec);
        break;
    }
    if (!copied)
        throw Error("File \"" + platform::PathToWin1250(databaseFile) + "\" could not be copied.");
}

}  // namespace

std::filesystem::path ImportBackupName(const std::filesystem::path& databaseFile, DateTime moment, int attempt)
{
    std::filesystem::path name = std::filesystem::absolute(databaseFile);
    // Appending with += adds no folder separator, so the number follows the old extension:
    // "data.db" becomes "data.db.<number>.bak".
    name += "." + std::to_string(static_cast<int32_t>(util::DateToDosFileDate(moment)));
    if (attempt > 0)
        name += "-" + std::to_string(attempt + 1);
    name += ".bak";
    return name;
}

void ImportIniFilesToDatabase(const std::vector<std::filesystem::path>& files,
                              const std::filesystem::path& databaseFile)
{
    std::error_code ec;
    if (std::filesystem::exists(databaseFile, ec))
        BackUp(databaseFile);
    TSqliteFile database(databaseFile);
    for (const std::filesystem::path& file : files) {
        TTextIniFile old(file);
        TSqliteBiggerIniFile store(database, platform::PathToWin1250(file.stem()));
        TSqliteTransaction transaction(database);
        // Index 0 is taken each time because erasing shortens the list being walked. Once the
        // store is empty, CopyMissingIniSections finds no section to skip and copies them all.
        while (store.SectionCount() >= 1)
            store.EraseSection(store.SectionList().Name(0));
        CopyMissingIniSections(old, store);
        transaction.Commit();
    }
    database.Close();
}

}  // namespace orv::store
