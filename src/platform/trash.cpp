#include "platform/trash.h"
#include "platform/log.h"

#include "platform/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <system_error>

namespace orv::platform {
namespace fs = std::filesystem;

namespace {

bool MakeFolder(const fs::path& folder) { return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST; }

// The trash folder with its "files" and "info" folders, created when
// missing.
bool PrepareTrash(const fs::path& trash)
{
    std::error_code ec;
    if (!fs::is_directory(trash.parent_path(), ec))
        return false;
    return MakeFolder(trash) && MakeFolder(trash / "files") && MakeFolder(trash / "info");
}

std::optional<dev_t> DeviceOf(const fs::path& path, bool followLink)
{
    struct stat st {};
    const int r = followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (r != 0)
        return std::nullopt;
    return st.st_dev;
}

// The top folder of the file system that holds the folder (its mount
// point).
fs::path TopFolderOf(const fs::path& folder, dev_t device)
{
    fs::path top = folder;
    while (top.has_relative_path()) {
        const fs::path parent = top.parent_path();
        const auto parentDevice = DeviceOf(parent, true);
        if (!parentDevice || *parentDevice != device)
            break;
        top = parent;
    }
    return top;
}

// The trash of a top folder: $topdir/.Trash/$uid when $topdir/.Trash is a
// real sticky folder, else $topdir/.Trash-$uid; empty when neither can be
// used.
fs::path TopFolderTrash(const fs::path& top)
{
    const std::string uid = std::to_string(::getuid());
    const fs::path shared = top / ".Trash";
    struct stat st {};
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
        if (PrepareTrash(shared / uid))
            return shared / uid;
    }
    const fs::path own = top / (".Trash-" + uid);
    if (::lstat(own.c_str(), &st) == 0 && (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()))
        return {};
    return PrepareTrash(own) ? own : fs::path();
}

// The Path value of a trash info file: every byte but the unreserved ones
// and "/" as %XX.
std::string EscapePath(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string DeletionDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Reserves a free name in the trash by creating its info file exclusively
// ("name", then "name.2.ext", "name.3.ext" ...); returns the name, or empty
// when no info file could be written.
std::string ReserveName(const fs::path& trash, const fs::path& original, const std::string& info)
{
    const std::string stem = original.stem().string();
    const std::string ext = original.extension().string();
    const std::string whole = original.filename().string();
    for (int n = 1; n < 10000; ++n) {
        const std::string name = n == 1 ? whole : stem + "." + std::to_string(n) + ext;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(trash / "files" / name, ec)))
            continue;
        const fs::path infoFile = trash / "info" / (name + ".trashinfo");
        const int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        const bool written = ::write(fd, info.data(), info.size()) == static_cast<ssize_t>(info.size());
        const bool closed = ::close(fd) == 0;
        if (written && closed)
            return name;
        ::unlink(infoFile.c_str());
        return {};
    }
    return {};
}

bool MoveInto(const fs::path& trash, const fs::path& original, const std::string& pathValue)
{
    const std::string info = "[Trash Info]\nPath=" + EscapePath(pathValue) + "\nDeletionDate=" + DeletionDate() + "\n";
    const std::string name = ReserveName(trash, original, info);
    if (name.empty())
        return false;
    if (::rename(original.c_str(), (trash / "files" / name).c_str()) == 0)
        return true;
    ::unlink((trash / "info" / (name + ".trashinfo")).c_str());
    return false;
}

}  // namespace

fs::path HomeTrashFolder() { return DataHome() / "Trash"; }

bool MoveToTrash(const fs::path& path)
{
    std::error_code ec;
    fs::path full = fs::absolute(path, ec).lexically_normal();
    if (ec || !full.has_filename())
        full = full.parent_path();
    if (!full.has_relative_path())
        return false;  // never the root
    // The entry itself stays a link when it is one; its folder is resolved.
    const fs::path folder = fs::canonical(full.parent_path(), ec);
    if (ec)
        return false;
    full = folder / full.filename();
    const auto device = DeviceOf(full, false);
    if (!device)
        return false;

    const fs::path home = HomeTrashFolder();
    if (full == home || (home.lexically_relative(full).string().rfind("..", 0) != 0))
        return false;  // the trash itself, or a folder holding it
    try {
        EnsureFolder(home.parent_path());
    } catch (const std::exception& error) {
        platform::LogLine(std::string("creating the home trash: ") + error.what());
        // Without a home trash only a top folder's trash can take it.
    }
    if (PrepareTrash(home) && DeviceOf(home, true) == device)
        return MoveInto(home, full, full.string());

    const fs::path top = TopFolderOf(folder, *device);
    const fs::path trash = TopFolderTrash(top);
    if (trash.empty() || DeviceOf(trash, true) != device)
        return false;
    return MoveInto(trash, full, full.lexically_relative(top).string());
}

}  // namespace orv::platform
