/*
 * Opens files, addresses and programs, copies files and builds the filter texts of file dialogs.
 * ShellExecuteFile decides by order: an address first, then an existing file, which is run or
 * handed to its default program, then a bare program name looked up in PATH. ShellOpen wraps it in
 * the busy cursor and turns its result code into a bool. Names given as text are Windows-1250 and
 * are converted before they reach the file system or the launcher.
 */
#include "util/system/shell.h"

#include "platform/desktop_shell.h"
#include "platform/process_launcher.h"
#include "platform/trash.h"
#include "platform/win1250.h"
#include "util/files/files.h"
#include "util/system/desktop_services.h"
#include "util/text/text_helpers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace orv::util {
namespace fs = std::filesystem;
using namespace orv::literals;
using platform::Win1250ToPath;
using platform::Win1250ToUtf8;

namespace {

// "scheme:..." with a scheme of two or more letters (a single letter would
// be a drive).
bool IsAddress(std::string_view s)
{
    // "mailto:x" stops at index 6 on the colon and counts as an address; "C:\x" stops at 1 and
    // does not. Digits and + - . are accepted only after the first letter.
    size_t i = 0;
    while (i < s.size() && (IsLatinLetter(s[i]) ||
                            (i > 0 && (s[i] == '+' || s[i] == '-' || s[i] == '.' || (s[i] >= '0' && s[i] <= '9')))))
        ++i;
    return i >= 2 && i < s.size() && s[i] == ':';
}

// A file the system can run: executable, and a binary or a script.
bool IsProgramFile(const fs::path& file)
{
    // Directories usually carry the execute bit as well, so the regular-file test keeps them out.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(file.c_str(), X_OK) != 0)
        return false;
    char head[4] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(head, sizeof head);
    // gcount tells how much was really read, so a file shorter than four bytes can still pass as a
    // script but not as a binary.
    return (in.gcount() == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') ||
           (in.gcount() >= 2 && head[0] == '#' && head[1] == '!');
}

bool IsProgramInPath(const std::string& name)
{
    const char* env = std::getenv("PATH");
    std::string_view path = env != nullptr ? env : "/usr/local/bin:/usr/bin:/bin";
    while (!path.empty()) {
        const size_t colon = path.find(':');
        const std::string_view dir = path.substr(0, colon);
        // An empty entry, which POSIX shells take as the current directory, is skipped.
        if (!dir.empty() && IsProgramFile(fs::path(dir) / name))
            return true;
        path = colon == std::string_view::npos ? std::string_view() : path.substr(colon + 1);
    }
    return false;
}

int StartProgram(const std::string& program, std::string_view parameters, std::string_view folder)
{
    std::vector<std::string> args{program};
    for (const std::string& p : platform::SplitCommandLine(parameters))
        args.push_back(Win1250ToUtf8(p));
    const bool started = platform::ProgramLauncher().Launch(args, Win1250ToPath(folder));
    return started ? kShellOk : kShellNoProgram;
}

std::string DisplayMasks(std::string_view masks) { return ReplaceAll(masks, ";", "; "); }

std::string Join(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i > 0 ? std::string(separator) : std::string()) + parts[i];
    return out;
}

}  // namespace

int ShellExecuteFile(std::string_view file, std::string_view parameters, std::string_view folder, int)
{
    if (file.empty())
        return kShellFileNotFound;
    if (IsAddress(file))
        return platform::OpenWithDefaultProgram(Win1250ToUtf8(file)) ? kShellOk : kShellNoProgram;
    const fs::path path = Win1250ToPath(file);
    std::error_code ec;
    if (fs::exists(path, ec)) {
        // parameters and folder are used only for a program; a file opened by its default program
        // gets neither.
        if (IsProgramFile(path))
            return StartProgram(fs::absolute(path, ec).string(), parameters, folder);
        return platform::OpenWithDefaultProgram(fs::absolute(path, ec).string()) ? kShellOk : kShellNoProgram;
    }
    const std::string name = Win1250ToUtf8(file);
    // A name with a slash is a path that was already looked for above, so PATH is not searched.
    if (name.find('/') == std::string::npos && IsProgramInPath(name))
        return StartProgram(name, parameters, folder);
    return kShellFileNotFound;
}

bool ShellOpen(std::string_view file, std::string_view parameters, bool busy)
{
    TBusyCursor cursor(busy);
    // Results above 32 mean success, as with the Windows ShellExecute function.
    return ShellExecuteFile(file, parameters, {}) > 32;
}

bool ShellOpenWith(std::string_view file) { return ShellOpen(file, {}, true); }

bool MoveToRecycleBin(const fs::path& file) { return platform::MoveToTrash(file); }

bool ShellCopyFile(const fs::path& source, const fs::path& dest)
{
    std::error_code ec;
    // A directory as dest receives the file under its own name; a dest that does not exist yet
    // counts as the file name itself.
    const fs::path target = fs::is_directory(dest, ec) ? dest / source.filename() : dest;
    return CopyFileReplacing(source, target);
}

std::string BuildFileFilter(const TStringList& specs, std::string_view combinedName, bool allFilesFirst,
                            const TStringList* descriptions)
{
    const std::string allFiles = "Wszystkie pliki (*.*)|*.*"_w;
    std::string filter = allFilesFirst ? allFiles + "|" : std::string();
    std::vector<std::string> allDisplay, allMasks;
    for (int i = 0; i < specs.Count(); ++i) {
        const std::string& spec = specs[i];
        // ".csv;.txt" becomes the masks "*.csv;*.txt" and, without a hook or description, the
        // entry "Plik CSV (*.csv; *.txt)|*.csv;*.txt|".
        const std::string masks = ReplaceAll(spec, ".", "*.");
        // A missing description counts as "%", which is replaced by the type name of the spec's
        // first extension.
        std::string description =
            descriptions != nullptr && descriptions->Count() > i ? (*descriptions)[i] : std::string("%");
        if (description.find('%') != std::string::npos)
            description = ReplaceAll(description, "%", FileTypeName(spec.substr(0, spec.find(';'))));
        filter += description + " (" + DisplayMasks(masks) + ")|" + masks + "|";
        allDisplay.push_back(DisplayMasks(masks));
        allMasks.push_back(masks);
    }
    if (!allFilesFirst)
        filter += allFiles;
    // Put in front last, so this entry leads even when allFilesFirst is set.
    if (!combinedName.empty())
        filter = std::string(combinedName) + " (" + Join(allDisplay, "; ") + ")|" + Join(allMasks, ";") + "|" + filter;
    return filter;
}

std::string BuildFileFilterSingle(std::string_view spec, std::string_view combinedName, bool allFilesFirst)
{
    return BuildFileFilter(TStringList{std::string(spec)}, combinedName, allFilesFirst);
}

}  // namespace orv::util
