/*
 * Finds the program's and the user's folders, builds file names that are not yet taken, and takes
 * paths and file addresses apart. Text in the program is Windows-1250 while the file system works
 * with fs::path, so names pass through Win1250ToPath and PathToWin1250 at the border. The helpers
 * at the top decide where a path's name and extension begin, and the functions that split paths
 * rely on them. The name makers share one pattern: build a candidate, test it against the disk or
 * a list, and change it until it is free.
 */
#include "util/files/file_names.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/user_folders.h"
#include "platform/win1250.h"
#include "util/random_bytes.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

namespace orv::util {
namespace fs = std::filesystem;
using namespace orv::literals;
using platform::PathToWin1250;
using platform::Win1250ToPath;

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Position just after the last folder separator (0 when none).
size_t NameStart(std::string_view path)
{
    // Both slash kinds count, so paths in Windows form split as well. For "/a/b.txt" the result is
    // 3.
    for (size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1]))
            return i;
    return 0;
}

// Position of the extension's dot in the name part, npos when none.
size_t ExtensionStart(std::string_view path)
{
    const size_t dot = path.rfind('.');
    // A dot before the name belongs to a folder, so "/a.b/c" has no extension. A name that starts
    // with its only dot is all extension.
    return dot == std::string_view::npos || dot < NameStart(path) ? std::string_view::npos : dot;
}

// Appending an empty component adds a separator only where one is lacking, so the call can be
// repeated without harm.
fs::path WithTrailingSeparator(const fs::path& folder) { return folder / ""; }

bool Exists(const fs::path& path)
{
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as a taken
    // name.
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsValidUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of bytes that follow; 4 marks a byte that
        // cannot start a character. The Windows-1250 letter 0xB3 alone is such a byte, while 0xC5
        // 0x82 passes as a pair. Only these bit patterns are checked, not the resulting code
        // points.
        const size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
        if (extra == 4 || (extra > 0 && i + extra >= s.size()))
            return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

fs::path GetAppFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link to the executable cannot be read, the current folder stands in for it.
    return WithTrailingSeparator(ec ? fs::current_path(ec) : exe.parent_path());
}

fs::path GetTempFolder() { return WithTrailingSeparator(platform::TempFolder()); }

void GetTempPathIfEmpty(std::string& path)
{
    // Besides the empty text, a relative path or one in drive-letter form is replaced too.
    if (path.empty() || path[0] != '/')
        path = PathToWin1250(GetTempFolder());
}

fs::path GetSpecialFolder(int csidl)
{
    using platform::UserFolder;
    // These paths come back without an added trailing separator, unlike those of the Get...Folder
    // functions that wrap them. An unknown id gives an empty path.
    switch (csidl) {
    case kCsidlDesktop:
    case kCsidlDesktopDirectory: return platform::UserFolderPath(UserFolder::Desktop);
    case kCsidlPersonal: return platform::UserFolderPath(UserFolder::Documents);
    case kCsidlMyPictures: return platform::UserFolderPath(UserFolder::Pictures);
    case kCsidlMyMusic: return platform::UserFolderPath(UserFolder::Music);
    case kCsidlMyVideo: return platform::UserFolderPath(UserFolder::Videos);
    case kCsidlTemplates: return platform::UserFolderPath(UserFolder::Templates);
    case kCsidlAppData:
    case kCsidlLocalAppData: return platform::DataHome();
    case kCsidlProfile: return platform::HomeFolder();
    default: return {};
    }
}

fs::path GetAppDataFolder() { return WithTrailingSeparator(platform::DataHome()); }

fs::path GetDesktopFolder() { return WithTrailingSeparator(GetSpecialFolder(kCsidlDesktopDirectory)); }

fs::path GetAppDataProgramFolder(std::string_view title)
{
    return WithTrailingSeparator(platform::EnsureFolder(platform::AppDataFolder(title)));
}

std::string ShortFolderDisplayName(std::string_view path)
{
    // Both sides end in a slash before they are compared, so a folder "Documents2" is not taken
    // for one inside "Documents".
    const std::string p = IncludeTrailingDelimiter(path, '/');
    for (int id : {kCsidlPersonal, kCsidlDesktop}) {
        const fs::path folder = GetSpecialFolder(id);
        const std::string base = IncludeTrailingDelimiter(PathToWin1250(folder), '/');
        // A base of just "/" is passed over, since it would match every absolute path. On a match
        // the folder's own name replaces everything before it: "/home/u/Documents/a" becomes
        // "Documents/a".
        if (base.size() > 1 && p.size() >= base.size() &&
            AnsiSameText(std::string_view(p).substr(0, base.size()), base))
            return StripTrailingSlash(PathToWin1250(folder.filename()) + "/" + p.substr(base.size()));
    }
    // Very short paths keep their separator; the root "/" would otherwise become empty.
    return p.size() < 4 ? p : StripTrailingSlash(p);
}

fs::path MakeRandomFileName(const fs::path& folder, std::string_view extension)
{
    int length = 5;
    int count = 0;
    for (;;) {
        const fs::path candidate = folder / Win1250ToPath(RandomAlnumLower(length) + std::string(extension));
        // After 202 taken names of one length the next ones are a character longer, so the loop
        // does not get stuck in a crowded folder.
        if (count > 200) {
            ++length;
            count = 0;
        } else {
            ++count;
        }
        // Nothing is created here: the name is free only at the moment of this test, and the
        // caller makes the file.
        if (!Exists(candidate))
            return candidate;
    }
}

fs::path CreateTempSubfolder()
{
    const fs::path temp = platform::TempFolder();
    int length = 2;
    int count = 0;
    for (;;) {
        const fs::path candidate = temp / RandomAlnumLower(length);
        if (count > 200) {
            ++length;
            count = 0;
        } else {
            ++count;
        }
        // mkdir is both the test and the creation, so two processes cannot end up with the same
        // folder. Mode 0700 keeps other users out.
        if (::mkdir(candidate.c_str(), 0700) == 0)
            return WithTrailingSeparator(candidate);
        // Only a taken name is worth another try; any other failure, such as a missing parent
        // folder, would repeat forever and is raised.
        if (errno != EEXIST)
            throw orv::Error("Nie można utworzyć folderu tymczasowego w „"_w + PathToWin1250(temp) + "”: "_w +
                             platform::Utf8ToWin1250(std::strerror(errno)));
    }
}

fs::path MakeNumberedFileName(const fs::path& folder, std::string_view name, std::string_view extension)
{
    fs::path candidate = folder / Win1250ToPath(std::string(name) + std::string(extension));
    // The plain name is tried first, then "name (1).ext", "name (2).ext" and so on.
    for (int n = 1; Exists(candidate); ++n)
        candidate = folder / Win1250ToPath(std::string(name) + " (" + std::to_string(n) + ")" + std::string(extension));
    return candidate;
}

std::string MakeNumberedNameInList(const TStringList& list, std::string_view fileName)
{
    const size_t dot = ExtensionStart(fileName);
    // Without an extension dot is npos, and substr then takes the whole name.
    const std::string_view base = fileName.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
    std::string candidate(fileName);
    for (int n = 1; list.IndexOf(candidate) >= 0; ++n)
        candidate = std::string(base) + " (" + std::to_string(n) + ")" + std::string(ext);
    return candidate;
}

std::string MakeUniqueCaption(const TStringList& list, std::string_view caption)
{
    std::string base(caption);
    // Cuts one trailing single-digit number, so copying "Nota (2)" leads to "Nota (3)" and not to
    // "Nota (2) (2)". The character before the bracket, normally the blank, goes with it. Since
    // find gives the first bracket, a caption with an earlier one is left whole, as is "Nota
    // (12)".
    if (base.size() >= 3 && base.find('(') == base.size() - 3 && base.find(')') == base.size() - 1)
        base.erase(base.size() >= 4 ? base.size() - 4 : 0);
    std::string candidate = base;
    // Numbering starts at 2, because the caption without a number counts as the first.
    for (int n = 2; list.IndexOf(candidate) >= 0; ++n)
        candidate = base + " (" + std::to_string(n) + ")";
    return candidate;
}

std::string MakeSafeFileName(std::string_view name, std::string_view replacement, bool foldPolish)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        // strchr also finds the terminating zero of its text, so a zero byte needs its own test to
        // be left alone.
        if (std::strchr("\\/:*?\"><|", c) != nullptr && c != '\0')
            out += replacement;
        else
            out.push_back(c);
    }
    if (foldPolish) {
        static const std::string from = "ęóąśłżźćńĘÓĄŚŁŻŹĆŃ"_w;
        static const std::string to = "eoaslzzcnEOASLZZCN";
        // The two texts match position by position, which works because each Polish letter is a
        // single byte in Windows-1250. The folding runs after the replacement and so covers the
        // inserted text too.
        for (char& c : out) {
            const size_t i = from.find(c);
            if (i != std::string::npos)
                c = to[i];
        }
    }
    return out;
}

std::string GetLowerFileExt(std::string_view fileName)
{
    const size_t dot = ExtensionStart(fileName);
    return dot == std::string_view::npos ? std::string() : AnsiLowerCase(fileName.substr(dot));
}

std::string ExtractFileNameWithoutExt(std::string_view path)
{
    const size_t dot = ExtensionStart(path);
    const size_t start = NameStart(path);
    // ExtensionStart never returns a dot before the name, so dot - start cannot wrap around.
    return std::string(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
}

void StripPathsInStringList(TStringList& list)
{
    const bool sorted = list.Sorted();
    // Sorting is off while entries are replaced by index, as the bare names may order differently
    // from the full paths. The former setting is put back at the end.
    list.SetSorted(false);
    for (int i = 0; i < list.Count(); ++i)
        list.SetStrings(i, ExtractFileNameWithoutExt(list[i]));
    list.SetSorted(sorted);
}

std::string StripTrailingSlash(std::string_view path)
{
    // Takes off one separator at most; "/" becomes empty.
    if (!path.empty() && IsSeparator(path.back()))
        path.remove_suffix(1);
    return std::string(path);
}

std::string CutFullPathToMaxPathLength(std::string_view path)
{
    constexpr size_t kMaxPath = 260;
    std::string result(path);
    // The limit counts bytes of Windows-1250 text, and the longest result is 259.
    if (result.size() < kMaxPath)
        return result;
    const size_t start = NameStart(path);
    const size_t dot = ExtensionStart(path);
    const fs::path folder = Win1250ToPath(path.substr(0, start));
    std::string name(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    const std::string ext = dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
    // Only the name shrinks, one character per pass; the folder and the extension stay. A path of
    // 262 bytes loses three characters when the shorter name is free. If it is taken, the added "
    // (1)" can push the length over the limit again, and the loop goes on cutting.
    while (result.size() >= kMaxPath) {
        if (!name.empty())
            name.pop_back();
        if (name.empty())
            throw ECutFullPathToMaxPathLength("Invalid file name - " + std::string(path));
        result = PathToWin1250(MakeNumberedFileName(folder, name, ext));
    }
    return result;
}

std::string FileUrlToPath(std::string_view address)
{
    // The localhost form has to go first: the last, general replacement would leave "localhost/"
    // at the front of the path.
    std::string s = ReplaceAll(address, "file://localhost/", "/");
    s = ReplaceAll(s, "file:///", "/");
    s = ReplaceAll(s, "file://", "");
    std::string decoded;
    decoded.reserve(s.size());
    bool escaped = false;
    for (size_t i = 0; i < s.size(); ++i) {
        // A percent sign without two hex digits after it stays as it is. Decoding gives bytes, not
        // letters, so "%C5%82" is two bytes here and becomes one letter only in the final
        // conversion.
        if (s[i] == '%' && i + 2 < s.size() && HexDigitValue(s[i + 1]) >= 0 && HexDigitValue(s[i + 2]) >= 0) {
            decoded.push_back(static_cast<char>(HexDigitValue(s[i + 1]) * 16 + HexDigitValue(s[i + 2])));
            i += 2;
            escaped = true;
        } else {
            decoded.push_back(s[i]);
        }
    }
    // Escaped bytes of a file address are UTF-8; raw text is already ours.
    return escaped && IsValidUtf8(decoded) ? platform::Utf8ToWin1250(decoded) : decoded;
}

std::string FileUrlToDrivePath(std::string_view address)
{
    std::string path = FileUrlToPath(address);
    return !path.empty() && path[0] == '/' ? path : std::string();
}

std::string DateTimeStamp(DateTime when)
{
    if (when == 0)
        when = Now();
    int hour, minute, second, millisecond;
    DecodeTime(when, hour, minute, second, millisecond);
    char text[16];
    // The stamp is 12 hex digits. The DOS date goes in two-second steps, so the seconds and
    // milliseconds follow to tell closer moments apart: 9.250 s is 9250, or 2422. Their maximum,
    // 59999, still fits in four digits.
    std::snprintf(text, sizeof text, "%08x%04x", static_cast<unsigned>(DateToDosFileDate(when)),
                  static_cast<unsigned>(second * 1000 + millisecond));
    return text;
}

void GroupStringsByPrefix(TStringList& list, int prefixLength)
{
    std::vector<std::pair<std::string, std::unique_ptr<TStringList>>> groups;
    for (const TStringItem& item : list) {
        // A string shorter than the prefix length forms its prefix whole; a length of 0 or less
        // puts everything into one group with an empty prefix.
        const std::string prefix = item.Str.substr(0, static_cast<size_t>(std::max(prefixLength, 0)));
        auto it = groups.begin();
        while (it != groups.end() && it->first != prefix)
            ++it;
        if (it == groups.end()) {
            groups.emplace_back(prefix, std::make_unique<TStringList>());
            // emplace_back may move the vector's storage, so the iterator is taken anew.
            it = groups.end() - 1;
        }
        it->second->Add(item.Str);
    }
    // The strings were copied into the groups before this, so clearing loses none of them; objects
    // attached to the old items are not carried over.
    list.Clear();
    // Groups are added in the order their prefixes first appeared. release gives up the ownership
    // held here, and from then on the member list is reached through the entry's object.
    for (auto& [prefix, members] : groups)
        list.AddObject(prefix, members.release());
}

}  // namespace orv::util
