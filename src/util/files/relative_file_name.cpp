/*
 * Remembers a file name together with the shell folder that holds it, so the file can be found
 * again after that folder has moved. SetFileName searches the folders once and keeps the number
 * and start position of the match. The text form carries these values between runs, and Resolve
 * joins the part of the name below the folder to the folder's present path.
 */
#include "util/files/relative_file_name.h"

#include "platform/win1250.h"
#include "util/files/file_names.h"
#include "util/files/files.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::util {

namespace {

constexpr int kLastShellFolder = 34;

// The shell folder's path as text ending in "/"; empty when it has none.
std::string ShellFolderText(int index)
{
    const std::string folder = platform::PathToWin1250(GetSpecialFolder(index));
    // The closing "/" makes the comparison in SetFileName stop at a folder boundary:
    // "/home/a/Doc/" does not match "/home/a/Documents/".
    return folder.empty() ? folder : IncludeTrailingDelimiter(folder, '/');
}

bool IsExistingFile(std::string_view name)
{
    const std::filesystem::path path = platform::Win1250ToPath(name);
    return FileOrFolderExists(path) && !DirectoryExists(path);
}

}  // namespace

std::string TNazwaRelatywna::GetAsString() const
{
    if (fileName_.empty())
        return {};
    return fileName_ + '\t' + IntToPacked(folderIndex_) + '\t' + IntToPacked(relativeStart_);
}

void TNazwaRelatywna::SetAsString(std::string_view text)
{
    if (text.empty()) {
        fileName_.clear();
        return;
    }
    const TStringList parts = SplitToList(text, '\t');
    fileName_ = parts[0];
    folderIndex_ = PackedToInt(parts[1], 0);
    relativeStart_ = PackedToInt(parts[2], 0);
}

void TNazwaRelatywna::SetFileName(std::string_view name)
{
    fileName_ = std::string(name);
    if (fileName_.empty())
        return;
    // Reset first, so that a name under no shell folder does not keep the previous name's folder.
    folderIndex_ = -1;
    relativeStart_ = 0;
    const size_t slash = fileName_.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : fileName_.substr(0, slash + 1);
    for (int index = 0; index <= kLastShellFolder; ++index) {
        const std::string base = ShellFolderText(index);
        if (base.empty() || folder.size() < base.size() ||
            !AnsiSameText(std::string_view(folder).substr(0, base.size()), base))
            continue;
        folderIndex_ = index;
        // With the base "/home/a/Doc/" of 12 characters this is 13, and Resolve cuts the name at
        // index 12.
        relativeStart_ = static_cast<std::int32_t>(base.size()) + 1;
        return;
    }
}

std::string TNazwaRelatywna::Resolve() const
{
    if (fileName_.empty() || folderIndex_ == -1 || IsExistingFile(fileName_))
        return fileName_;
    const std::string base = ShellFolderText(folderIndex_);
    if (base.empty())
        return fileName_;
    // A stored start of 0 is held at index 0, as the subtraction would otherwise wrap in size_t.
    const size_t from = static_cast<size_t>(std::max(relativeStart_ - 1, 0));
    // A name stored by the Windows version separates its folders with "\".
    const std::string below = from < fileName_.size() ? ReplaceAll(fileName_.substr(from), "\\", "/") : std::string();
    const std::string moved = base + below;
    return IsExistingFile(moved) ? moved : fileName_;
}

}  // namespace orv::util
