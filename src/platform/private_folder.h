#pragma once

// Folders only the user may enter, for the files the program writes on the
// way (printouts, previews, print jobs).

#include <filesystem>
#include <string>
#include <string_view>

namespace orv::platform {

// The standard library's temporary folder ($TMPDIR and its kin); "/tmp"
// when that is not a folder.
std::filesystem::path TempFolderOrTmp();

// A new folder inside parent that only the user may enter (mkdtemp, mode
// 0700), named prefix followed by six random characters.  Raises an Error
// with the text failure when it cannot be made.
std::filesystem::path MakePrivateFolder(const std::filesystem::path& parent, std::string_view prefix,
                                        const std::string& failure);

}  // namespace orv::platform
