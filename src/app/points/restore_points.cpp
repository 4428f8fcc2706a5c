/*
 * Keeps numbered restore points that hold only the files changed since earlier points. Make reads
 * the folder aliases, lists the points, marks the oldest for removal when there are too many,
 * picks the next number and copies; these steps share points_, Aliases and pointName_, so their
 * order matters. A file's latest state may therefore lie in an older point than the newest.
 * CleanUp deletes the marked points later, working from the two list files in the root alone.
 */
#include "app/points/restore_points.h"

#include "platform/win1250.h"
#include "util/files/files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace orv::app {

namespace fs = std::filesystem;

namespace {

constexpr size_t kPointNameLength = 10;
// The gap between the two limits makes pruning rare: at 110 points the 11 oldest are marked and 99
// stay, so another 11 must be added before the next pruning.
constexpr size_t kPruneFrom = 110;
constexpr size_t kKeepBelow = 100;
constexpr char kAliasSeparator = '*';

// Gives a folder one spelling, ending in a separator, since aliases are looked up by exact text;
// an empty path stays empty.
fs::path WithSeparator(const fs::path& folder)
{
    if (folder.empty() || !folder.has_filename())
        return folder;
    return folder / "";
}

// A file that cannot be opened gives no lines, so a missing list reads as an empty one. Binary
// mode leaves the carriage return on each line, hence its removal.
std::vector<std::string> ReadLines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Written to a temporary file and renamed over the list.
void WriteLines(const fs::path& file, const std::vector<std::string>& lines)
{
    const fs::path temp = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, as Windows may refuse to rename an
        // open file. If the stream has failed, the old list stays in place.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            out << line << "\r\n";
        if (!out)
            return;
    }
    std::error_code ignored;
    fs::rename(temp, file, ignored);
}

std::string FolderText(const fs::path& folder) { return platform::PathToWin1250(WithSeparator(folder)); }

bool IsNumber(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The precision pads with leading zeros to ten digits, so 42 becomes "0000000042" and sorting by
// text equals sorting by number.
std::string PointNameOf(unsigned long long number)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*llu", static_cast<int>(kPointNameLength), number);
    return buffer;
}

// A name from toclean.lst names a marked point directly in the root folder.
bool IsMarkedPointName(const std::string& name)
{
    return name.size() > 1 && name[0] == '~' && name.find_first_of("/\\") == std::string::npos && name != "~." &&
           name != "~..";
}

// An alias names a subfolder of a point: one plain name.
bool IsPlainAlias(const std::string& alias)
{
    return !alias.empty() && alias.find_first_of("/\\") == std::string::npos && alias != "." && alias != "..";
}

}  // namespace

void TRestorePointsConfiguration::AddFolder(const fs::path& folder) { Folders.push_back(WithSeparator(folder)); }

fs::path RestorePointsRoot(const fs::path& baseFolder) { return WithSeparator(baseFolder / "restore"); }

void TRestorePointsMaker::Make()
{
    RootFolder = WithSeparator(RootFolder);
    std::error_code ignored;
    fs::create_directories(RootFolder, ignored);
    ReadAliases();
    ListPoints();
    Prune();
    ChooseName();
    CopyChangedFiles();
}

// Fills Aliases in step with Folders, so that the same index serves both. A folder already in
// folders.lst must keep its alias, because its copies in earlier points lie under that name.
void TRestorePointsMaker::ReadAliases()
{
    const fs::path listFile = RootFolder / "folders.lst";
    std::vector<std::string> lines = ReadLines(listFile);
    std::vector<std::pair<std::string, std::string>> known;
    std::set<std::string> used;
    for (const std::string& line : lines) {
        const size_t star = line.find(kAliasSeparator);
        if (star == std::string::npos)
            continue;
        // A damaged or planted alias would put copies outside the point:
        // the folder gets a new one.
        if (!IsPlainAlias(line.substr(star + 1)))
            continue;
        known.emplace_back(line.substr(0, star), line.substr(star + 1));
        used.insert(line.substr(star + 1));
    }
    bool added = false;
    Aliases.clear();
    for (const fs::path& folder : Folders) {
        const std::string text = FolderText(folder);
        auto found = std::find_if(known.begin(), known.end(), [&](const auto& entry) { return entry.first == text; });
        if (found != known.end()) {
            Aliases.push_back(found->second);
            continue;
        }
        // Takes the lowest free number: with "1" and "3" in use the new folder gets "2". Recording
        // it in both used and known keeps aliases distinct and lets a folder listed twice share
        // one.
        int alias = 1;
        while (used.count(std::to_string(alias)))
            ++alias;
        const std::string aliasText = std::to_string(alias);
        used.insert(aliasText);
        known.emplace_back(text, aliasText);
        // New lines are appended to those read, so entries for folders not in this run's list
        // survive the rewrite.
        lines.push_back(text + kAliasSeparator + aliasText);
        Aliases.push_back(aliasText);
        added = true;
    }
    if (added)
        WriteLines(listFile, lines);
}

void TRestorePointsMaker::ListPoints()
{
    points_.clear();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(RootFolder, error)) {
        const std::string name = entry.path().filename().string();
        // Marked points begin with "~" and are left out, so they are neither counted nor compared
        // against.
        if (entry.is_directory() && name.size() == kPointNameLength && name[0] != '~')
            points_.push_back(name);
    }
    std::sort(points_.begin(), points_.end());
}

// Marking is a rename plus a line in toclean.lst; no files are deleted here. The front of the
// sorted list is the oldest point.
void TRestorePointsMaker::Prune()
{
    if (points_.size() < kPruneFrom)
        return;
    const fs::path listFile = RootFolder / "toclean.lst";
    std::vector<std::string> marked = ReadLines(listFile);
    while (points_.size() >= kKeepBelow) {
        const std::string name = "~" + points_.front();
        std::error_code ignored;
        fs::rename(RootFolder / points_.front(), RootFolder / name, ignored);
        marked.push_back(name);
        points_.erase(points_.begin());
    }
    WriteLines(listFile, marked);
}

void TRestorePointsMaker::ChooseName()
{
    unsigned long long highest = 0;
    // Walks back from the end to the last name made of digits only, since other ten-character
    // folder names may be listed too. Ten digits fit in unsigned long long, so stoull cannot
    // overflow; with no numbered point the first name is "0000000001".
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (IsNumber(*it)) {
            highest = std::stoull(*it);
            break;
        }
    unsigned long long next = highest + 1;
    std::error_code ignored;
    // Steps over a number already taken by something not in the list, such as a plain file of that
    // name.
    while (fs::exists(RootFolder / PointNameOf(next), ignored))
        ++next;
    pointName_ = PointNameOf(next);
}

// Copies the regular files lying directly in each folder; subfolders are not entered. A file that
// fails is skipped and the rest go on.
void TRestorePointsMaker::CopyChangedFiles()
{
    bool created = false;
    for (size_t i = 0; i < Folders.size() && i < Aliases.size(); ++i) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(Folders[i], error)) {
            std::error_code fileError;
            if (!entry.is_regular_file(fileError))
                continue;
            const fs::path name = entry.path().filename();
            const auto written = fs::last_write_time(entry.path(), fileError);
            if (fileError)
                continue;
            bool copy = true;
            // Only the newest point holding the file decides. If points 1 and 2 have it and 3 does
            // not, the time is compared with the copy in 2; a file found in no point is copied.
            for (auto point = points_.rbegin(); point != points_.rend(); ++point) {
                const fs::path earlier = RootFolder / *point / Aliases[i] / name;
                std::error_code earlierError;
                const auto earlierWritten = fs::last_write_time(earlier, earlierError);
                if (earlierError)
                    continue;
                // The cast drops fractions, so times less than a second apart count as unchanged.
                // A file that became older is copied too, as the difference need only be nonzero.
                const auto apart = std::chrono::duration_cast<std::chrono::seconds>(written - earlierWritten);
                copy = apart.count() != 0;
                break;
            }
            if (!copy)
                continue;
            const fs::path target = RootFolder / pointName_ / Aliases[i] / name;
            // The point's folder is made only when a file needs copying, so a run without changes
            // leaves no empty point.
            fs::create_directories(target.parent_path(), fileError);
            if (fileError || fs::exists(target, fileError))
                continue;
            if (!fs::copy_file(entry.path(), target, fs::copy_options::none, fileError) || fileError)
                continue;
            // The copy keeps the file's time, which the next point compares.
            fs::last_write_time(target, written, fileError);
            created = true;
        }
    }
    // Added only now, so that the comparisons above looked at earlier points alone.
    if (created)
        points_.push_back(pointName_);
}

void TRestorePointsMaker::CleanUp(const fs::path& rootFolder)
{
    const fs::path root = WithSeparator(rootFolder);
    const fs::path listFile = root / "toclean.lst";
    std::error_code ignored;
    if (!fs::exists(listFile, ignored))
        return;
    std::vector<std::string> aliases;
    for (const std::string& line : ReadLines(root / "folders.lst")) {
        const size_t star = line.find(kAliasSeparator);
        if (star != std::string::npos)
            aliases.push_back(line.substr(star + 1));
    }
    // Goes one level deep, matching what the copying writes: the files of each alias folder, then
    // that folder, then the point. Removing a directory this way succeeds only when it is empty,
    // so one with other contents stays.
    for (const std::string& name : ReadLines(listFile)) {
        if (!IsMarkedPointName(name))
            continue;
        const fs::path point = root / name;
        for (const std::string& alias : aliases) {
            if (!IsPlainAlias(alias))
                continue;
            const fs::path folder = point / alias;
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(folder, error)) {
                std::error_code fileError;
                if (!entry.is_directory(fileError))
                    fs::remove(entry.path(), fileError);
            }
            fs::remove(folder, error);
        }
        fs::remove(point, ignored);
    }
    fs::remove(listFile, ignored);
}

}  // namespace orv::app
