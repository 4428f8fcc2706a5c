#pragma once

// The text store's files ("text.dat" and "text.lst") around a backup made
// with the small-backup option ("inne"/"maly-backup"): the backup leaves
// them out of the archive, and a restore keeps the company's own files
// where the archive brings none.  Without the option nothing is done.

#include <filesystem>

namespace orv::app {

struct TextStoreMove {
    // The option "inne"/"maly-backup" of the company.
    bool SmallBackup = false;
};

// With source given, "text.dat" and "text.lst" are copied from source into
// folder (a file already in folder is kept); with source empty, folder's
// "text.dat" and "text.lst" are deleted.  A file that cannot be copied or
// deleted is logged.
void MoveTextStoreFiles(const std::filesystem::path& folder, const std::filesystem::path& source,
                        TextStoreMove options);

}  // namespace orv::app
