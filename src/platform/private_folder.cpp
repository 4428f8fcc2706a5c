/*
 * Picks a base for temporary files and makes uniquely named folders under a given parent, throwing
 * the caller's own text on failure.
 */
#include "platform/private_folder.h"

#include "platform/error.h"

#include <cstdlib>
#include <system_error>

namespace orv::platform {

std::filesystem::path TempFolderOrTmp()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    return base;
}

std::filesystem::path MakePrivateFolder(const std::filesystem::path& parent, std::string_view prefix,
                                        const std::string& failure)
{
    std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so pattern then holds the new folder's path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw Error(failure);
    return pattern;
}

}  // namespace orv::platform
