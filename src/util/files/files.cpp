/*
 * Reads, replaces, lists, copies and deletes files and folder trees through POSIX calls and
 * std::filesystem. Every write of file contents ends in ReplaceFile, which fills a temporary file
 * through a writer callback and renames it over the target; text, produced parts and copies differ
 * only in that callback. Reading goes through ReadChunks, whose chunks are appended, summed or
 * written straight on. Listings split a path into folder and mask and recurse folder by folder,
 * while CopyFolderTree first lists, then decides what to skip, then makes folders and copies
 * files. The only state kept between calls is the registered prompts pointer.
 */
#include "util/files/files.h"
#include "platform/log.h"

#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/files/file_names.h"
#include "util/prompts/user_prompts.h"
#include "util/random_bytes.h"
#include "util/text/locale_compare.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

namespace orv::util {
namespace fs = std::filesystem;
using namespace orv::literals;
using platform::PathToWin1250;
using platform::Win1250ToPath;

namespace {

// Borrowed, not owned: whoever registers the prompts must set null or the previous pointer before
// destroying them. Nothing locks it.
UserPrompts* g_writePrompts = nullptr;

// Asks whether to try the write again: true for "Ponów próbę".
bool UserRetries(const std::string& text)
{
    if (!g_writePrompts)
        return false;
    // The answer is compared by position, not by caption, so "Ponów próbę" must stay first in the
    // comma-separated list; swapping the two would make "Zamknij" repeat the write.
    return g_writePrompts->Show(text, PromptKind::kWarning, PromptButtons::kNone,
                                {.CustomButtons = "Ponów próbę,Zamknij"_w}) == kPromptFirstCustom;
}

// Sole owner of one descriptor, closed on every way out including exceptions. Copying is deleted
// because two owners would close the same number twice, and by the second time it may belong to
// another file.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }
    // Closes now; false when closing reported an error.
    bool Close()
    {
        // The member is cleared before closing, so the destructor does not close the number again
        // even when close reports an error. Call it once: a second call would close -1 and return
        // false.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

[[noreturn]] void RaiseFileError(const fs::path& file, int error)
{
    // Exception texts are Windows-1250 throughout, hence the conversion of both the path and the
    // system's message.
    throw FileError("Nie można odczytać pliku „"_w + PathToWin1250(file) + "”: "_w +
                    platform::Utf8ToWin1250(std::strerror(error)));
}

int OpenForReading(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        RaiseFileError(file, errno);
    struct stat st {};
    // Opening a folder with O_RDONLY succeeds on Linux and only the later read fails, so folders
    // are turned away here. The descriptor is closed by hand because no TFd owns it yet; on
    // success the caller takes ownership.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        RaiseFileError(file, EISDIR);
    }
    return fd;
}

// Hands every chunk read from fd to consume (which returns false to stop);
// false when reading failed (errno tells why) or consume stopped.
template <class Consume> bool ReadChunks(int fd, Consume&& consume)
{
    // One buffer serves all chunks, so the view given to consume is valid only during that call.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal arriving before any byte was read is no error; the read is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!consume(std::string_view(buffer, static_cast<size_t>(n))))
            return false;
    }
}

bool WriteAll(int fd, std::string_view data)
{
    // write may take fewer bytes than offered: of 100000 bytes it may accept 65536, and the next
    // round offers the remaining 34464. Empty data succeeds without any call.
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, otherwise a descriptor that accepts nothing would keep the
        // loop running forever.
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file a write really replaces: the target of a link.
fs::path WriteTarget(const fs::path& file)
{
    std::error_code ec;
    // Renaming over a link would replace the link itself by a plain file and leave the file it
    // points to unchanged, so the link is resolved first. When that fails the given path is used
    // as it is.
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        const fs::path target = fs::weakly_canonical(file, ec);
        if (!ec)
            return target;
    }
    return file;
}

// Writes a new file beside the target through writer, then renames it over
// the target, keeping the old file's permissions and owner.  errno tells
// why on failure.
template <class Writer> bool ReplaceFile(const fs::path& file, Writer&& writer)
{
    const fs::path target = WriteTarget(file);
    fs::path folder = target.parent_path();
    // A bare file name has no parent path; without "." the temporary file would be looked for in
    // the root folder.
    if (folder.empty())
        folder = ".";
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return false;
    }
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The temporary file lies in the target's own folder because rename works only within one
        // file system. The leading dot makes it a hidden name, which the non-recursive
        // ListFilesByMask leaves out.
        temp = folder / ("." + target.filename().string() + "." + RandomAlnumLower(6) + ".tmp");
        // O_EXCL makes creation fail when the name exists, so no other file is ever overwritten;
        // only that failure (EEXIST) leads to a new draw, up to 100 times. A new file gets 0666
        // less the process's umask.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    TFd out(fd);
    bool ok = writer(out.Get());
    if (ok && existed) {
        // The mask 07777 keeps the permission bits and drops the file type bits that st_mode also
        // holds.
        ok = ::fchmod(out.Get(), old.st_mode & 07777) == 0;
        // Ordinary users cannot give files away, so the owner is restored only for root, and a
        // failure there does not fail the write.
        if (ok && ::geteuid() == 0) [[maybe_unused]]
            const int ignored = ::fchown(out.Get(), old.st_uid, old.st_gid);
    }
    // The data must reach the disk before the rename; otherwise a power loss could leave the
    // target's name on an empty or partial file.
    ok = ok && ::fsync(out.Get()) == 0;
    // Close stands first so that it runs even when an earlier step failed. Its own error stops the
    // rename.
    ok = out.Close() && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        // unlink may overwrite errno, so the reason for the failure is put aside while the
        // temporary file is removed.
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
    }
    return ok;
}

bool WriteTextReplacing(const fs::path& file, std::string_view text)
{
    return ReplaceFile(file, [&](int fd) { return WriteAll(fd, text); });
}

// A regular file that nobody may write to.
bool IsReadOnlyFile(const fs::path& file)
{
    struct stat st {};
    // 0222 covers the write bits of owner, group and others: 0444 gives 0 and is read-only, 0644
    // gives 0200 and is not. The test is needed because rename asks for write permission on the
    // folder only and would replace such a file. A missing file gives false, so it can be created.
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

bool IsHiddenName(std::string_view name) { return !name.empty() && name[0] == '.'; }

// "*" and "?" of a file mask; letters compare in locale lower case.
bool MatchesMask(std::string_view name, std::string_view mask)
{
    // "*.*" needs its own case, since matched literally it would refuse names without a dot, such
    // as "README".
    if (mask == "*" || mask == "*.*")
        return true;
    size_t n = 0, m = 0;
    // Only the latest "*" is remembered, with the place in the name where its match ends. On a
    // mismatch that star takes one character more and matching resumes behind it. For "aab" and
    // "*ab", the first "a" matches, the second fails against "b", the star then takes the first
    // "a", and "ab" matches the rest.
    size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || AnsiLowerChar(mask[m]) == AnsiLowerChar(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up; what is left of the mask may only be stars, which match nothing at all.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

// A link to a folder has folder set and realFolder clear. The recursions go by realFolder, so
// links that point back up the tree cannot make them endless. A link whose target is missing has
// all three flags clear.
struct TListedEntry {
    std::string name;  // Windows-1250
    bool folder;       // a folder or a link to one
    bool realFolder;   // a folder that is no link
    bool regular;      // a regular file or a link to one
};

std::vector<TListedEntry> ReadFolder(const fs::path& folder)
{
    std::vector<TListedEntry> entries;
    // Errors end the listing quietly: an unreadable folder gives no entries, a failure midway
    // gives those read so far.
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code e;
        const fs::file_status own = it->symlink_status(e);
        const fs::file_status target = it->status(e);
        entries.push_back({PathToWin1250(it->path().filename()), fs::is_directory(target), fs::is_directory(own),
                           fs::is_regular_file(target)});
    }
    return entries;
}

// The folder part (up to and including the last "/") and the mask.
void SplitMask(std::string_view pathWithMask, std::string& folder, std::string& mask)
{
    const size_t slash = pathWithMask.rfind('/');
    folder = slash == std::string_view::npos ? std::string() : std::string(pathWithMask.substr(0, slash + 1));
    mask = std::string(pathWithMask.substr(folder.size()));
    if (mask.empty())
        mask = "*";
}

fs::path FolderPath(const std::string& folderText)
{
    // An empty folder text means the current folder, but only for reading: the listed entries keep
    // the empty prefix and come out as bare names.
    return folderText.empty() ? fs::path(".") : Win1250ToPath(folderText);
}

void FindInto(const std::string& folder, const std::string& mask, bool recursive, int mode, TStringList& list)
{
    const std::vector<TListedEntry> entries = ReadFolder(FolderPath(folder));
    for (const TListedEntry& e : entries) {
        // Mode 1 drops whatever counts as a folder rather than asking for regular files, so
        // devices and broken links are listed as files.
        if ((mode == 1 && e.folder) || (mode == 2 && !e.folder) || !MatchesMask(e.name, mask))
            continue;
        list.Add(folder + e.name);
    }
    if (!recursive)
        return;
    for (const TListedEntry& e : entries)
        if (e.realFolder)
            FindInto(folder + e.name + "/", mask, true, mode, list);
}

void ListByMaskInto(const std::string& folder, const std::string& mask, bool fullPaths, bool recursive,
                    TStringList& list)
{
    for (const TListedEntry& e : ReadFolder(FolderPath(folder))) {
        if (!MatchesMask(e.name, mask))
            continue;
        // Without recursion only regular, visible files pass; with it every matching entry does.
        if (!recursive && (!e.regular || IsHiddenName(e.name)))
            continue;
        list.Add(fullPaths ? folder + e.name : e.name);
        // Reached only by entries that matched the mask, so "*.txt" does not enter a folder named
        // "docs", unlike FindInto. A folder's contents follow directly after its own entry.
        if (recursive && e.realFolder)
            ListByMaskInto(folder + e.name + "/", mask, fullPaths, true, list);
    }
}

// Every entry below the folder with its path relative to it, in FindFiles
// order.
void ListTree(const fs::path& folder, const fs::path& relative, std::vector<fs::path>& out)
{
    std::vector<fs::path> subfolders;
    std::error_code ec;
    fs::directory_iterator it(folder / relative, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Paths stay relative so that CopyFolderTree can put the same one under both source and
        // destination.
        const fs::path rel = relative / it->path().filename();
        out.push_back(rel);
        std::error_code e;
        if (fs::is_directory(it->symlink_status(e)))
            subfolders.push_back(rel);
    }
    for (const fs::path& sub : subfolders)
        ListTree(folder, sub, out);
}

void RemoveContents(const fs::path& folder)
{
    std::error_code ec;
    // The names are collected before anything is deleted, because removing entries during a
    // directory walk can disturb it.
    std::vector<fs::path> children;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        children.push_back(it->path());
    for (const fs::path& child : children) {
        std::error_code e;
        // symlink_status looks at the link itself, so a link to a folder goes to unlink and its
        // target stays untouched.
        if (fs::is_directory(fs::symlink_status(child, e))) {
            RemoveContents(child);
            ::rmdir(child.c_str());
        } else {
            ::unlink(child.c_str());
        }
    }
}

bool SameContent(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    // Different sizes settle it without reading. A size that cannot be read comes back as the
    // largest value and so differs from a real one; ec covers the case where both fail.
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec)
        return false;
    try {
        return LoadFileToString(a) == LoadFileToString(b);
    } catch (const FileError& error) {
        platform::LogLine(std::string("comparing files: ") + error.what());
        // Unreadable counts as different, which makes CopyFolderTree keep a dated copy rather than
        // assume the files are equal.
        return false;
    }
}

std::string DateText(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return {};
    std::tm local{};
    ::localtime_r(&st.st_mtime, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

std::string LoadFileToString(const fs::path& file)
{
    TFd in(OpenForReading(file));
    std::string data;
    struct stat st {};
    // The size is only a hint for reserving memory; reading goes on to the end of the file even
    // when it grew or reports size 0.
    if (::fstat(in.Get(), &st) == 0 && st.st_size > 0)
        data.reserve(static_cast<size_t>(st.st_size));
    if (!ReadChunks(in.Get(), [&](std::string_view chunk) {
            data.append(chunk);
            return true;
        }))
        RaiseFileError(file, errno);
    return data;
}

UserPrompts* SetFileWritePrompts(UserPrompts* prompts) { return std::exchange(g_writePrompts, prompts); }

bool SaveStringToFile(const fs::path& file, std::string_view text, bool silent)
{
    // Each retry starts from the beginning, resolving the link and testing for read-only again,
    // since the user may have changed either meanwhile.
    for (;;) {
        if (IsReadOnlyFile(WriteTarget(file))) {
            if (!silent && UserRetries("Nie można kontynuować.\r\nPlik „"_w + PathToWin1250(file.filename()) +
                                       "” ma jeden z atrybutów: tylko-do-odczytu, ukryty, systemowy."_w))
                continue;
            return false;
        }
        if (WriteTextReplacing(file, text))
            return true;
        if (!silent &&
            UserRetries(
                "Nie można zapisać do pliku „"_w + PathToWin1250(file) +
                "”.\r\nUpewnij się, że plik nie jest aktualnie otwarty w innej aplikacji, masz wystarczające uprawnienia do jego modyfikacji i dysk nie jest pełny."_w))
            continue;
        return false;
    }
}

bool TryWriteStringToFile(std::string_view text, const fs::path& file) { return WriteTextReplacing(file, text); }

bool TryWriteFileInParts(const fs::path& file, const std::function<bool(const PartSink& sink)>& producer)
{
    // The sink holds the raw descriptor and must not be kept after the producer returns.
    // ReplaceFile sees only the producer's result, so a producer must itself return false once the
    // sink has.
    return ReplaceFile(file,
                       [&](int fd) { return producer([fd](std::string_view part) { return WriteAll(fd, part); }); });
}

std::int64_t GetFileSizeByName(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return 0;
    return static_cast<std::int64_t>(st.st_size);
}

std::uint32_t FileCrc32(const fs::path& file)
{
    TFd in(OpenForReading(file));
    // The starting value is 0, which is what an empty file returns. Each chunk continues the
    // previous sum, so the chunk size does not affect the result; the bytes "123456789" give
    // CBF43926.
    uLong crc = ::crc32(0L, Z_NULL, 0);
    if (!ReadChunks(in.Get(), [&](std::string_view chunk) {
            crc = ::crc32(crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
            return true;
        }))
        RaiseFileError(file, errno);
    return static_cast<std::uint32_t>(crc);
}

bool FileOrFolderExists(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool DirectoryExists(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool ForceDirectories(const fs::path& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The outcome is judged by looking at the path, not by the error from creating it: a folder
    // that was already there is a success, a plain file in the way is not.
    return fs::is_directory(path, ec);
}

bool CopyFileReplacing(const fs::path& source, const fs::path& dest)
{
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    TFd in(fd);
    struct stat st {};
    if (::fstat(in.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const bool copied = ReplaceFile(dest, [&](int out) {
        if (!ReadChunks(in.Get(), [&](std::string_view chunk) { return WriteAll(out, chunk); }))
            return false;
        // The times are set after the last write, because any later write would move the
        // modification time. OnlyNewer in CopyFolderTree relies on it: an unchanged file has equal
        // times on the next run and is skipped.
        const timespec times[2] = {st.st_atim, st.st_mtim};
        return ::fchmod(out, st.st_mode & 07777) == 0 && ::futimens(out, times) == 0;
    });
    return copied;
}

std::unique_ptr<TStringList> FindFiles(std::string_view pathWithMask, bool recursive, int mode,
                                       std::unique_ptr<TStringList> list)
{
    if (!list)
        list = std::make_unique<TStringList>();
    std::string folder, mask;
    SplitMask(pathWithMask, folder, mask);
    FindInto(folder, mask, recursive, mode, *list);
    // Entries the caller had already put in the list count as well, so such a list comes back even
    // when nothing new was found.
    if (list->Empty())
        list.reset();
    return list;
}

std::unique_ptr<TStringList> FindFilesOrEmpty(std::string_view pathWithMask, bool recursive, int mode,
                                              std::unique_ptr<TStringList> list)
{
    list = FindFiles(pathWithMask, recursive, mode, std::move(list));
    return list ? std::move(list) : std::make_unique<TStringList>();
}

std::unique_ptr<TStringList> FindFilesInFolder(std::string_view folder, std::string_view suffix,
                                               std::unique_ptr<TStringList> list)
{
    return FindFilesOrEmpty(std::string(folder) + "*" + std::string(suffix), false, 1, std::move(list));
}

bool ListFilesByMask(std::string_view pathWithMask, bool fullPaths, TStringList& list, bool recursive)
{
    if (!recursive)
        list.Clear();
    std::string folder, mask;
    SplitMask(pathWithMask, folder, mask);
    ListByMaskInto(folder, mask, fullPaths, recursive, list);
    return !list.Empty();
}

void DeleteFolderTree(const fs::path& folder)
{
    if (folder.empty())
        return;
    // rmdir removes only an empty folder, so the folder stays when anything inside could not be
    // deleted.
    RemoveContents(folder);
    ::rmdir(folder.c_str());
}

bool CopyFolderTree(const fs::path& source, const fs::path& dest, std::string_view exclusions,
                    CopyFolderTreeOptions options)
{
    std::vector<fs::path> entries;
    // Listed before the destination is created, so that a destination inside the source does not
    // have its new files copied in turn.
    ListTree(source, {}, entries);
    ForceDirectories(dest);

    TStringList excluded = [&] {
        TStringList parts;
        size_t start = 0;
        while (start <= exclusions.size()) {
            size_t comma = exclusions.find(',', start);
            if (comma == std::string_view::npos)
                comma = exclusions.size();
            // Empty parts are left out because an empty text is found in every path and would
            // exclude everything: ",a,,B" gives "a" and "b". Blanks around commas are kept as part
            // of the text.
            if (comma > start)
                parts.Add(AnsiLowerCase(exclusions.substr(start, comma - start)));
            start = comma + 1;
        }
        return parts;
    }();

    // All decisions are made before the first change, so they see the destination as it was at the
    // start.
    std::vector<bool> skipped(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        const fs::path from = source / entries[i];
        const fs::path to = dest / entries[i];
        std::error_code ec;
        const bool destExists = fs::exists(to, ec);
        if (!excluded.Empty() && (destExists || !options.OnlyNewer)) {
            // The whole source path is searched, not just the entry's name: with the source
            // "/data/tmp" the exclusion "tmp" matches every entry. For the same reason an excluded
            // folder's contents match too.
            const std::string text = AnsiLowerCase(PathToWin1250(from));
            for (const TStringItem& x : excluded)
                skipped[i] = skipped[i] || text.find(x.Str) != std::string::npos;
        }
        if (options.OnlyNewer && destExists) {
            std::error_code e1, e2;
            const auto destTime = fs::last_write_time(to, e1);
            const auto sourceTime = fs::last_write_time(from, e2);
            // Equal times count as up to date. When either time cannot be read the entry is not
            // skipped on this ground.
            if (!e1 && !e2 && !(destTime < sourceTime))
                skipped[i] = true;
        }
    }

    bool ok = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        std::error_code ec;
        // The call stands before "&& ok" so that the remaining folders are still made after one
        // failure; the file copies below do the same.
        if (!skipped[i] && fs::is_directory(source / entries[i], ec))
            ok = ForceDirectories(dest / entries[i]) && ok;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const fs::path from = source / entries[i];
        const fs::path to = dest / entries[i];
        std::error_code ec;
        if (skipped[i] || fs::is_directory(from, ec))
            continue;
        if (options.KeepDatedCopies && fs::is_regular_file(to, ec) && !SameContent(from, to)) {
            // A "report.txt" last changed on 2024-03-09 becomes "report 2024-03-09.txt", or
            // "report 2024-03-09 (1).txt" when that is taken. The date must be read before the
            // rename, while the old file still has its name.
            const fs::path kept = MakeNumberedFileName(to.parent_path(), PathToWin1250(to.stem()) + " " + DateText(to),
                                                       PathToWin1250(to.extension()));
            std::error_code e;
            fs::rename(to, kept, e);
            ok = !e && ok;
        }
        ok = CopyFileReplacing(from, to) && ok;
    }
    return ok;
}

}  // namespace orv::util
