#include "platform/user_folders.h"

#include "platform/folders.h"

#include <fstream>
#include <string>

namespace orv::platform {
namespace fs = std::filesystem;

namespace {

struct TFolderNames {
    const char* variable;
    // Below the home folder when user-dirs.dirs does not name the folder;
    // empty: the home folder itself.
    const char* fallback;
};

TFolderNames NamesOf(UserFolder folder)
{
    switch (folder) {
    case UserFolder::Desktop: return {"XDG_DESKTOP_DIR", "Desktop"};
    case UserFolder::Documents: return {"XDG_DOCUMENTS_DIR", ""};
    case UserFolder::Pictures: return {"XDG_PICTURES_DIR", ""};
    case UserFolder::Music: return {"XDG_MUSIC_DIR", ""};
    case UserFolder::Videos: return {"XDG_VIDEOS_DIR", ""};
    case UserFolder::Download: return {"XDG_DOWNLOAD_DIR", ""};
    case UserFolder::Templates: return {"XDG_TEMPLATES_DIR", ""};
    case UserFolder::PublicShare: return {"XDG_PUBLICSHARE_DIR", ""};
    }
    return {"", ""};
}

// The path of a line VARIABLE="$HOME/..." or VARIABLE="/...", empty when the
// line does not give one.
fs::path ParseLine(const std::string& line, const std::string& variable)
{
    const std::string prefix = variable + "=\"";
    if (line.rfind(prefix, 0) != 0)
        return {};
    std::string value;
    size_t i = prefix.size();
    for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size())
            ++i;
        value.push_back(line[i]);
    }
    if (i == line.size())
        return {};  // no closing quote
    if (value == "$HOME")
        return HomeFolder();
    if (value.rfind("$HOME/", 0) == 0)
        return HomeFolder() / value.substr(6);
    if (!value.empty() && value[0] == '/')
        return fs::path(value);
    return {};
}

}  // namespace

fs::path UserFolderPath(UserFolder folder)
{
    const TFolderNames names = NamesOf(folder);
    std::ifstream in(ConfigHome() / "user-dirs.dirs");
    std::string line;
    fs::path found;
    while (std::getline(in, line)) {
        const fs::path p = ParseLine(line, names.variable);
        if (!p.empty())
            found = p;  // the last line wins
    }
    if (!found.empty())
        return found;
    const std::string fallback = names.fallback;
    return fallback.empty() ? HomeFolder() : HomeFolder() / fallback;
}

}  // namespace orv::platform
