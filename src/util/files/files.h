#pragma once

// Whole files, listing folders and copying or deleting folder trees.
//
// Paths are std::filesystem::path; the listing routines, which work on a
// path with a mask, take and give Windows-1250 text (converted to paths only
// at the file system, "/" separating folders).  A file the program rewrites
// is written to a temporary file beside it, flushed to disk and renamed over
// the old one, so that a failed write never leaves half a file.
//
// Hidden entries are those whose names start with "."; "system" entries are
// those that are neither regular files nor folders (devices, pipes, sockets).

#include "platform/error.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orv::util {

class UserPrompts;

// A file that cannot be read; the message names the file and the reason.
class FileError : public orv::Error {
public:
    using Error::Error;
};

// Whole files.

// The whole file's bytes.  Raises FileError when it cannot be read.
std::string LoadFileToString(const std::filesystem::path& file);

// The prompts the file writers ask whether to retry a failed write through
// (a warning with the own buttons "Ponów próbę" and "Zamknij"); the writers
// are called deep inside stores and archives, which have no owner to hand
// them prompts.  The program's composition registers its prompts at start
// and null at exit; null: nobody is asked.  Returns the previous ones.
// Main thread only.
UserPrompts* SetFileWritePrompts(UserPrompts* prompts);

// Replaces the file by the text; true when written.  Never raises.  A
// read-only file (one without any write permission) is not touched: the user
// is told (without the silent flag) and may retry; a failed write likewise.
// The questions go to the prompts registered by SetFileWritePrompts; without
// them nobody is asked and the write fails.
bool SaveStringToFile(const std::filesystem::path& file, std::string_view text, bool silent);

// Replaces the file by the text; false when that failed.  No questions.
[[nodiscard]] bool TryWriteStringToFile(std::string_view text, const std::filesystem::path& file);

// Replaces the file by the parts the producer hands to its sink, one after
// another, without holding them all in memory (a new file beside the target
// renamed over it, as TryWriteStringToFile).  The sink answers false when a
// part could not be written; the producer answers false to give up.  False,
// the target unchanged, when either gave up.  No questions.
using PartSink = std::function<bool(std::string_view part)>;
[[nodiscard]] bool TryWriteFileInParts(const std::filesystem::path& file,
                                       const std::function<bool(const PartSink& sink)>& producer);

// The file's size in bytes; 0 for a folder or a missing entry.
std::int64_t GetFileSizeByName(const std::filesystem::path& file);

// The CRC-32 of ZIP and PNG over the file's bytes; 0 for an empty file.
// Raises FileError when it cannot be read.
std::uint32_t FileCrc32(const std::filesystem::path& file);

bool FileOrFolderExists(const std::filesystem::path& path);
bool DirectoryExists(const std::filesystem::path& path);
// Creates the folder and every missing parent; true when the folder exists
// afterwards.  An empty path does nothing.
bool ForceDirectories(const std::filesystem::path& path);

// Copies the file over the destination (through a temporary file renamed
// over it), keeping the source's modification time and permissions.
bool CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& dest);

// Listing.  The mask is the part after the last "/" ("*" when empty); "*" and
// "?" are its wildcards, letters compare ignoring case, and "*.*" matches
// every name.  Links to folders count as folders but are never searched.

// Mode 0 lists files and folders, 1 files only, 2 folders only; entries are
// the folder part of the argument + the name ("." and ".." never, hidden and
// system entries included), a folder's entries in the file system's order,
// then, with recursive, every subfolder (whatever the mask) searched the same
// way.  The results go to the list passed in (a new one when none); when the
// list ends up empty it is freed and none is returned, otherwise it is
// returned.
[[nodiscard]] std::unique_ptr<TStringList> FindFiles(std::string_view pathWithMask, bool recursive, int mode,
                                                     std::unique_ptr<TStringList> list = nullptr);
// FindFiles, with a new empty list in place of none.
[[nodiscard]] std::unique_ptr<TStringList> FindFilesOrEmpty(std::string_view pathWithMask, bool recursive, int mode,
                                                            std::unique_ptr<TStringList> list = nullptr);
// The files of the folder (ending in "/") whose names end with the suffix,
// not recursive; a new empty list in place of none.
[[nodiscard]] std::unique_ptr<TStringList> FindFilesInFolder(std::string_view folder, std::string_view suffix,
                                                             std::unique_ptr<TStringList> list = nullptr);

// Without recursive: the list is cleared and receives the ordinary (neither
// hidden nor system) files matching the mask.  With recursive: the list is
// kept and receives every matching entry, and every matching folder is
// searched the same way.  Entries are full paths or bare names.  True when
// the list is not empty afterwards.
bool ListFilesByMask(std::string_view pathWithMask, bool fullPaths, TStringList& list, bool recursive);

// Folder trees.

// Deletes everything under the folder and the folder itself.  Links found
// inside are removed, never followed.  Failures are not reported.
void DeleteFolderTree(const std::filesystem::path& folder);

struct CopyFolderTreeOptions {
    bool OnlyNewer = false;
    bool KeepDatedCopies = false;
};
// Copies the source tree into the destination (created when missing).  An
// entry is skipped when the exclusions (comma-separated texts, each searched
// in the source path ignoring case) match it and either its destination file
// exists or OnlyNewer is off; and, with OnlyNewer, when its destination is
// not older than the source.  Folders are created first, then the files are
// copied in listing order; with KeepDatedCopies a destination file whose
// content differs is first renamed to "name yyyy-mm-dd.ext" (numbered when
// taken), the date being its own modification date.  True when every copy
// succeeded.
bool CopyFolderTree(const std::filesystem::path& source, const std::filesystem::path& dest, std::string_view exclusions,
                    CopyFolderTreeOptions options = {});

}  // namespace orv::util
