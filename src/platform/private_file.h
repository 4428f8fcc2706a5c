#pragma once

// Files of the user only: written with the rights 0600 through a temporary
// file beside them that is synced and renamed over the old file, so a
// reader sees the old or the new contents, never a part.

#include <filesystem>
#include <string_view>

namespace orv::platform {

// Throws orv::Error with a Polish message naming the file when it cannot
// be written; the temporary file is removed then.
void WritePrivateFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace orv::platform
