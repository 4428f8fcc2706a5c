/*
 * Copies or deletes two fixed files in a folder when the small-backup option is on; an empty
 * source path selects deletion. Each file is handled separately, so a failure with one is logged
 * and the loop goes on.
 */
#include "app/backup/text_store_files.h"

#include "platform/log.h"
#include "platform/win1250.h"

#include <system_error>

namespace orv::app {

namespace fs = std::filesystem;
using namespace orv::literals;

namespace {

constexpr const char* kTextStoreFiles[] = {"text.dat", "text.lst"};

void LogFailure(const std::string& what, const fs::path& file, const std::error_code& error)
{
    platform::LogLine(what + " „"_w + platform::PathToWin1250(file) + "”: "_w +
                      platform::Utf8ToWin1250(error.message()));
}

}  // namespace

void MoveTextStoreFiles(const fs::path& folder, const fs::path& source, TextStoreMove options)
{
    if (!options.SmallBackup)
        return;
    for (const char* name : kTextStoreFiles) {
        std::error_code error;
        if (source.empty()) {
            // remove also returns false for a file that was not there, without setting error, so
            // both are tested and an absent file logs nothing.
            if (!fs::remove(folder / name, error) && error)
                LogFailure("Nie można usunąć pliku"_w, folder / name, error);
            continue;
        }
        if (!fs::exists(source / name, error) || fs::exists(folder / name, error))
            continue;
        if (!fs::copy_file(source / name, folder / name, fs::copy_options::skip_existing, error) && error)
            LogFailure("Nie można skopiować pliku"_w, source / name, error);
    }
}

}  // namespace orv::app
