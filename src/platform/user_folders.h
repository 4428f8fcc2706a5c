#pragma once

// The user's own folders as `xdg-user-dir NAME` gives them:
// $XDG_CONFIG_HOME/user-dirs.dirs names them (XDG_DOCUMENTS_DIR=
// "$HOME/Dokumenty" on a Polish desktop ...); a folder it does not name is
// the home folder itself, except the desktop, which is $HOME/Desktop.  No
// English folder name is made up for a folder the user never had, and
// whether the folder exists is not checked (nothing here creates it).

#include <filesystem>

namespace orv::platform {

enum class UserFolder { Desktop, Documents, Pictures, Music, Videos, Download, Templates, PublicShare };

std::filesystem::path UserFolderPath(UserFolder folder);

}  // namespace orv::platform
