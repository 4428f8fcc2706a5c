#pragma once

// The program's standard folders and the making and taking apart of file
// names.  Folders are returned as paths ending in "/" where said; name texts
// are Windows-1250, and the text routines take both "/" and "\" as folder
// separators (stored names may come from Windows).

#include "platform/error.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace orv::util {

// Standard folders.

// The folder of the program's executable, ending in "/".
std::filesystem::path GetAppFolder();
// The temporary folder ($TMPDIR or /tmp), ending in "/".
std::filesystem::path GetTempFolder();
// Keeps an absolute path; anything else becomes the temporary folder.
void GetTempPathIfEmpty(std::string& path);

// The shell folders by their Windows numbers (CSIDL), as the stored rules
// name them.
enum ShellFolderId : int {
    kCsidlDesktop = 0,
    kCsidlPersonal = 5,
    kCsidlMyMusic = 13,
    kCsidlMyVideo = 14,
    kCsidlDesktopDirectory = 16,
    kCsidlTemplates = 21,
    kCsidlAppData = 26,
    kCsidlLocalAppData = 28,
    kCsidlMyPictures = 39,
    kCsidlProfile = 40,
};
// The folder of a shell folder number, without a trailing "/": the desktop
// (0, 16), documents (5), pictures (39), music (13), videos (14) and
// templates (21) of xdg-user-dirs, the data folder (26, 28) and the home
// folder (40); empty for any other number.
std::filesystem::path GetSpecialFolder(int csidl);
// The user's data folder ($XDG_DATA_HOME), ending in "/".
std::filesystem::path GetAppDataFolder();
// The desktop folder, ending in "/".
std::filesystem::path GetDesktopFolder();
// The data folder followed by the application's title and "/", created when
// missing (raises orv::Error when that fails): the base folder of the
// program's own files.
std::filesystem::path GetAppDataProgramFolder(std::string_view title = "Orvanta");
// A short form of a folder for display: inside the documents folder or the
// desktop it starts with that folder's own name ("Documents/Faktury"),
// otherwise it is the path; never with a trailing "/" unless it is shorter
// than 4 characters.
std::string ShortFolderDisplayName(std::string_view path);

// Names.

// folder + random name + extension, a name nothing exists under: 5 random
// lower-case letters and digits, one more after every 202 taken draws.
std::filesystem::path MakeRandomFileName(const std::filesystem::path& folder, std::string_view extension);
// Creates a new, empty, private folder with a random name (2 characters,
// growing like MakeRandomFileName) in the temporary folder; returns it
// ending in "/".  Raises orv::Error when none can be made.
std::filesystem::path CreateTempSubfolder();
// The first of folder/name + extension, folder/name (1) + extension,
// (2) ... that does not exist.
std::filesystem::path MakeNumberedFileName(const std::filesystem::path& folder, std::string_view name,
                                           std::string_view extension);
// The first of the name, then the name with " (1)", " (2)" ... before its
// extension, that the list does not hold (the list's own comparison).
std::string MakeNumberedNameInList(const TStringList& list, std::string_view fileName);
// A caption ending in " (x)" with one character x loses that ending; then the
// first of the caption, caption (2), (3) ... that the list does not hold.
std::string MakeUniqueCaption(const TStringList& list, std::string_view caption);
// Each of \ / : * ? " > < | replaced by the replacement; with foldPolish the
// Polish letters become Latin ones (Łódź -> Lodz).
std::string MakeSafeFileName(std::string_view name, std::string_view replacement, bool foldPolish);
// The extension with its dot in locale lower case; empty when none.
std::string GetLowerFileExt(std::string_view fileName);
// The file name without folder and extension.
std::string ExtractFileNameWithoutExt(std::string_view path);
void StripPathsInStringList(TStringList& list);
// Without its last character when that is "/" or "\".
std::string StripTrailingSlash(std::string_view path);

// A path too long for the file system: its name and message.
class ECutFullPathToMaxPathLength : public orv::Error {
public:
    using Error::Error;
};
// The path when it is shorter than 260 characters; otherwise its name (without
// extension) is cut by one character at a time, numbered when taken
// (MakeNumberedFileName), until it is.  Raises ECutFullPathToMaxPathLength
// ("Invalid file name - <path>") when the name runs out first.
std::string CutFullPathToMaxPathLength(std::string_view path);

// The local path of a file address: "file://localhost/" and "file:///" give
// an absolute path, a bare "file://" is dropped; every %XX is decoded and the
// bytes read as UTF-8.  Other texts pass through decoded the same way.
std::string FileUrlToPath(std::string_view address);
// FileUrlToPath when it gives an absolute path, else empty (a file on
// another host).
std::string FileUrlToDrivePath(std::string_view address);

// 12 lower-case hexadecimal digits: the packed DOS date and time (8), then
// seconds * 1000 + milliseconds (4).  A zero date-time is the current moment.
std::string DateTimeStamp(DateTime when);

// Replaces the items by their distinct prefixes of prefixLength characters,
// in order of first appearance; each carries as its object a new string list
// of the former items with that prefix (the caller frees these objects; the
// previous objects are dropped).
void GroupStringsByPrefix(TStringList& list, int prefixLength);

}  // namespace orv::util
