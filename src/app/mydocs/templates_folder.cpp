/*
 * Puts files chosen by the user into the "Szablony" folder. AddTemplateFile first gets a free name
 * in the folder from FreeName, then links or copies, and turns a file system error into a Polish
 * message.
 */
#include "app/mydocs/templates_folder.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/user_folders.h"
#include "platform/win1250.h"

#include <algorithm>
#include <cctype>

namespace orv::app {

using namespace orv::literals;

namespace fs = std::filesystem;

fs::path GetMyTemplatesFolder()
{
    return platform::EnsureFolder(platform::UserFolderPath(platform::UserFolder::Documents) / "Szablony");
}

namespace {

fs::path FreeName(const fs::path& folder, const std::string& stem, const std::string& extension)
{
    fs::path candidate = folder / (stem + extension);
    // Looks at the entry itself, so a link whose program is gone still counts as taken. With
    // "List.doc" and "List (2).doc" there, the result is "List (3).doc".
    for (int n = 2; fs::exists(fs::symlink_status(candidate)); ++n)
        candidate = folder / (stem + " (" + std::to_string(n) + ")" + extension);
    return candidate;
}

}  // namespace

fs::path AddTemplateFile(const fs::path& source, const fs::path& folder)
{
    // Lower-cased for the comparison only; the copy keeps its extension as written.
    std::string extension = source.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::error_code error;
    fs::path target;
    if (extension == ".exe") {
        target = FreeName(folder, source.stem().string(), "");
        // A relative target would be resolved from the link's own folder.
        fs::create_symlink(fs::absolute(source), target, error);
    } else {
        target = FreeName(folder, source.stem().string(), source.extension().string());
        fs::copy_file(source, target, error);
    }
    if (error)
        throw Error("Nie można dodać pliku "_w + platform::PathToWin1250(source.filename()) + " do szablonów: "_w +
                    platform::Utf8ToWin1250(error.message()));
    return target;
}

}  // namespace orv::app
