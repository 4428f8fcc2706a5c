#pragma once

// The user's own folders after xdg-user-dirs: $XDG_CONFIG_HOME/user-dirs.dirs
// names them (XDG_DESKTOP_DIR="$HOME/Pulpit" ...); a folder it does not name
// is the usual one under the home folder ($HOME/Desktop, $HOME/Documents ...).
// Whether the folder exists is not checked.

#include <filesystem>

namespace orv::platform {

enum class UserFolder { Desktop, Documents, Pictures, Music, Videos, Download, Templates, PublicShare };

std::filesystem::path UserFolderPath(UserFolder folder);

}  // namespace orv::platform
