#pragma once

// The user's special folders, after the XDG Base Directory rules.
//
// Each XDG variable counts only when it holds an absolute path; otherwise the
// default under $HOME is used (the home folder comes from the password
// database when HOME is unset).  Nothing here creates a folder: callers that
// need one call EnsureFolder.

#include <filesystem>
#include <string_view>

namespace orv::platform {

// $HOME, or the password database's home folder of the current user.
std::filesystem::path HomeFolder();

// $XDG_DATA_HOME, default ~/.local/share: where the program keeps its data
// (the Windows "application data" folder).
std::filesystem::path DataHome();

// $XDG_CONFIG_HOME, default ~/.config: settings that stand in for registry
// values.
std::filesystem::path ConfigHome();

// $XDG_CACHE_HOME, default ~/.cache.
std::filesystem::path CacheHome();

// $XDG_STATE_HOME, default ~/.local/state: what the program keeps between
// runs that is neither data nor settings (its log file).
std::filesystem::path StateHome();

// $XDG_RUNTIME_DIR when set and absolute, otherwise TempFolder(): lock files
// and sockets that must vanish with the session.
std::filesystem::path RuntimeFolder();

// $TMPDIR when set and absolute, otherwise /tmp.
std::filesystem::path TempFolder();

// The program's own folder inside DataHome(), named after the application:
// the base folder of dirs.dat, restore points and logs.
std::filesystem::path AppDataFolder(std::string_view appName = "Orvanta");

// The program's own folder inside ConfigHome().
std::filesystem::path AppConfigFolder(std::string_view appName = "Orvanta");

// Creates the folder and its parents (mode 0700 for new ones, as XDG asks);
// returns the path.  Throws orv::Error with a Polish message on failure.
std::filesystem::path EnsureFolder(const std::filesystem::path& folder);

}  // namespace orv::platform
