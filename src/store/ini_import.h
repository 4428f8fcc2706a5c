#pragma once

// The import of old text settings files (one file per store, as older
// versions kept them) into a database.

#include "util/dates/date_time.h"

#include <filesystem>
#include <vector>

namespace orv::store {

// The name of the copy of databaseFile made before an import at the
// moment: its full name, ".", the moment packed as a file date and time of
// DOS (its decimal text, a signed 32-bit number), ".bak".  The packed time
// counts seconds in steps of two, so a second import soon after the first
// gets attempt 1, 2 ... until the name is free: "-2", "-3" ... before
// ".bak".
std::filesystem::path ImportBackupName(const std::filesystem::path& databaseFile, DateTime moment, int attempt);

// Copies the database file (when it exists) under a new backup name, then
// makes each old file the virtual file of the same name (the file name
// without folder and extension) in the database: the virtual file's
// sections are all erased and the old file's sections copied in, one
// transaction per file.  Raises "File "<path>" could not be copied." before
// anything is changed when the backup fails.  Files imported before an
// error stay imported; the backup stays beside the database.
void ImportIniFilesToDatabase(const std::vector<std::filesystem::path>& files,
                              const std::filesystem::path& databaseFile);

}  // namespace orv::store
