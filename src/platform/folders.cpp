/*
 * Resolves the user's folders from the environment, with fallbacks that lean on one another. The
 * data, config, cache and state folders go through FromEnvOr, which turns to HomeFolder when the
 * variable has no absolute path; HomeFolder in turn ends at TempFolder, which depends on no other
 * lookup and so ends the chain. Results are not cached, so a changed variable shows in the next
 * call. EnsureFolder is the part that creates folders.
 */
#include "platform/folders.h"

#include "platform/error.h"
#include "platform/win1250.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace orv::platform {
namespace fs = std::filesystem;
using namespace orv::literals;

namespace {

// The value of an environment variable when it is an absolute path; XDG
// says relative values are invalid and must be ignored.
bool AbsoluteFromEnv(const char* name, fs::path& out)
{
    const char* value = std::getenv(name);
    // An empty value fails here too, as its first character is the terminating zero; out stays
    // untouched on false.
    if (value == nullptr || value[0] != '/')
        return false;
    out = fs::path(value);
    return true;
}

fs::path FromEnvOr(const char* name, const char* underHome)
{
    fs::path p;
    if (AbsoluteFromEnv(name, p))
        return p;
    // With HOME=/home/u and XDG_CACHE_HOME=cache (relative, so ignored), CacheHome gives
    // /home/u/.cache.
    return HomeFolder() / underHome;
}

}  // namespace

fs::path HomeFolder()
{
    fs::path p;
    if (AbsoluteFromEnv("HOME", p))
        return p;
    // The strings of the entry, pw_dir among them, lie in this buffer, so the path must be copied
    // out before it goes.
    std::string buffer(16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return fs::path(found->pw_dir);
    return TempFolder();
}

fs::path DataHome() { return FromEnvOr("XDG_DATA_HOME", ".local/share"); }
fs::path ConfigHome() { return FromEnvOr("XDG_CONFIG_HOME", ".config"); }
fs::path CacheHome() { return FromEnvOr("XDG_CACHE_HOME", ".cache"); }
fs::path StateHome() { return FromEnvOr("XDG_STATE_HOME", ".local/state"); }

fs::path RuntimeFolder()
{
    fs::path p;
    if (AbsoluteFromEnv("XDG_RUNTIME_DIR", p))
        return p;
    return TempFolder();
}

fs::path TempFolder()
{
    fs::path p;
    if (AbsoluteFromEnv("TMPDIR", p))
        return p;
    return fs::path("/tmp");
}

fs::path AppDataFolder(std::string_view appName) { return DataHome() / fs::path(std::string(appName)); }
fs::path AppConfigFolder(std::string_view appName) { return ConfigHome() / fs::path(std::string(appName)); }

fs::path EnsureFolder(const fs::path& folder)
{
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return folder;
    // Create parent by parent so that each new folder gets mode 0700.
    fs::path partial;
    for (const auto& piece : folder) {
        partial /= piece;
        if (fs::is_directory(partial, ec))
            continue;
        // EEXIST is let through because another process may make the folder between the check and
        // mkdir.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            throw Error("Nie można utworzyć folderu \""_w + PathToWin1250(folder) + "\": "_w +
                        Utf8ToWin1250(std::strerror(errno)));
    }
    // Catches a last piece that exists but is a plain file, which the EEXIST exception above lets
    // pass.
    if (!fs::is_directory(folder, ec))
        throw Error("Nie można utworzyć folderu \""_w + PathToWin1250(folder) + "\": to nie jest folder."_w);
    return folder;
}

}  // namespace orv::platform
