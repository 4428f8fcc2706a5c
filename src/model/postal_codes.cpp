/*
 * Keeps the whole memory in one string and edits it in place: the constructor loads the file, Put
 * changes the string and the destructor writes it back, so nothing reaches the disk earlier. The
 * lookups are plain text searches that lean on the 0x00 and 0x01 marks around each key and value.
 * Because Put inserts at the front, the first match is the most recent one.
 */
#include "model/postal_codes.h"

#include "util/files/files.h"
#include "util/text/text_helpers.h"

#include <system_error>
#include <utility>

namespace orv::model {

using namespace orv::util;

namespace {

constexpr char kEntryStart = '\0';
constexpr char kValueStart = '\1';

bool IsFile(const std::filesystem::path& path)
{
    // With the error code a path that cannot be examined counts as no file instead of raising.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

TKodInfo::TKodInfo(std::filesystem::path fileName) : fileName_(std::move(fileName))
{
    if (IsFile(fileName_))
        data_ = LoadFileToString(fileName_);
}

TKodInfo::~TKodInfo() { SaveStringToFile(fileName_, data_, false); }

void TKodInfo::Put(std::string_view key, std::string_view value)
{
    const std::string k = Trim(key);
    const std::string v = Trim(value);
    if (v.empty())
        return;

    std::string entry;
    entry.reserve(k.size() + v.size() + 2);
    entry += kEntryStart;
    entry += k;
    entry += kValueStart;
    entry += v;
    // The closing 0x00 is part of the search, so "Opole" does not match the start of "Opole
    // Lubelskie". It is not erased, since it also opens the next entry or ends the data.
    const size_t same = data_.find(entry + kEntryStart);
    if (same != std::string::npos)
        data_.erase(same, entry.size());

    if (data_.empty())
        data_.assign(1, kEntryStart);
    data_.insert(0, entry);

    // Drop whole entries from the end: all after the last 0x00 before the
    // final one.
    while (data_.size() > kMaxDataSize) {
        const size_t last = data_.rfind(kEntryStart);
        const size_t before =
            last == 0 || last == std::string::npos ? std::string::npos : data_.rfind(kEntryStart, last - 1);
        if (before == std::string::npos) {
            data_.assign(1, kEntryStart);
            break;
        }
        // The 0x00 that opened the dropped entry stays as the new final one: 0x00 A 0x01 x 0x00 B
        // 0x01 y 0x00 becomes 0x00 A 0x01 x 0x00.
        data_.resize(before + 1);
    }
}

std::string TKodInfo::Get(std::string_view key) const
{
    const std::string k = Trim(key);
    if (k.empty())
        return {};
    // Marks on both sides make the whole key match, not a part of a longer one.
    const std::string marker = kEntryStart + k + kValueStart;
    const size_t found = data_.find(marker);
    if (found == std::string::npos)
        return {};
    const size_t start = found + marker.size();
    const size_t end = data_.find(kEntryStart, start);
    return data_.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void TKodInfo::FillList(TStringList& list, int maxCount) const
{
    list.BeginUpdate();
    list.Clear();
    for (size_t pos = data_.find(kValueStart); pos != std::string::npos; pos = data_.find(kValueStart, pos + 1)) {
        const size_t end = data_.find(kEntryStart, pos + 1);
        std::string value = data_.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
        if (list.IndexOf(value) >= 0)
            continue;
        list.Add(std::move(value));
        // The count is at least 1 here, so a maxCount of 0 never stops the loop.
        if (list.Count() == maxCount)
            break;
    }
    list.EndUpdate();
}

TStringList TKodInfo::CreateList(int maxCount) const
{
    TStringList list;
    FillList(list, maxCount);
    return list;
}

void TKodInfo::ImportLines(const std::filesystem::path& fileName)
{
    if (!IsFile(fileName))
        return;
    TStringList lines;
    lines.SetText(LoadFileToString(fileName));
    // Each line goes to the front, so the last line of the file ends up as the most recent value.
    // Get refuses an empty key, so these values show up only in the lists.
    for (const TStringItem& line : lines)
        Put("", line.Str);
}

}  // namespace orv::model
