#pragma once

// Backup archives of all own companies and their restore.
//
// A backup is a plain ZIP file ".vro" in the backup folder holding
//   data\          the first company's data folder and the five common files
//   data.<id>\     the data folder of each further own company
//   common\        the common files, only when there is no data\ folder
// named after the date, the time and the first words of the companies'
// names ("03.03.2024 10-15 Alfa, Beta.vro").
//
// Writing packs a temporary copy and reads the archive back; restoring
// unpacks into a temporary folder first, refuses an archive that cannot be
// read whole (or has entries that leave the folder), and replaces each
// company's folder by a verified copy: any failure is reported and leaves
// that company's data as they were.

#include "app/companies/company_switch.h"
#include "util/dates/date_time.h"
#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

class Session;

inline constexpr const char* kBackupExtension = ".vro";

// The archive's file in the folder: the name from the date, the time and
// the names, characters not allowed in file names made "-", shortened while
// the path has 260 characters or more.  None when the folder alone is too
// long.
[[nodiscard]] std::optional<std::filesystem::path> BackupFileName(const std::filesystem::path& folder, DateTime now,
                                                                  const std::vector<std::string>& companyNames);

enum class BackupOutcome {
    kCreated,
    // The folder's path is too long for any name: the warning was shown.
    kPathTooLong,
    // The archive could not be written or read back (the error was shown
    // and the user gave up).
    kFailed,
    // The edit could not be finished.
    kNotStarted,
};

struct BackupResult {
    BackupOutcome Outcome = BackupOutcome::kNotStarted;
    std::filesystem::path Archive = {};
};

// Makes the archive of all own companies in the folder (the current company
// copied last, with its databases closed) and tells the user.
BackupResult CreateBackup(Session& session, util::UserPrompts& prompts, CompanySwitchWindow& window,
                          const std::filesystem::path& backupFolder, DateTime now = util::Now());

// The ".vro" file of the folder with the newest modification time.
[[nodiscard]] std::optional<std::filesystem::path> FindNewestBackup(const std::filesystem::path& folder);

enum class RestoreOutcome {
    kRestored,
    // No archive in the folder, or the user said no.
    kNotRestored,
    // The archive is damaged: nothing was changed.
    kDamaged,
    // The archive would unpack to more than the disk holds or a backup can
    // be, or could not be written: nothing was changed, the user was told.
    kNotUnpacked,
    // Some data could not be replaced: every failure was shown; what failed
    // stayed as it was.
    kPartlyFailed,
};

// The whole restore from the folder's newest archive, with the questions.
RestoreOutcome RestoreNewestBackup(Session& session, util::UserPrompts& prompts, CompanySwitchWindow& window,
                                   const std::filesystem::path& backupFolder, DateTime now = util::Now());

// The restore from that archive, without questions.
RestoreOutcome RestoreBackup(Session& session, util::UserPrompts& prompts, CompanySwitchWindow& window,
                             const std::filesystem::path& archive);

}  // namespace orv::app
