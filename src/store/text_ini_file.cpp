/*
 * Keeps an ini file as two linked structures: a section list with names, order and ids, and a map
 * from each id to that section's key and value pairs in file order. Load fills both from the
 * file's bytes, the other methods find a section by name and work on its pairs, and UpdateFile
 * writes everything out in list order. Each id in the list has an entry in the map; FindOrAdd
 * makes the two together and EraseSection removes them together. Changes set modified_, without
 * which UpdateFile, and so the destructor, writes nothing.
 */
#include "store/text_ini_file.h"
#include "platform/log.h"

#include "util/files/files.h"

#include "platform/error.h"
#include "platform/win1250.h"
#include "util/text/locale_compare.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

namespace orv::store {

using namespace orv::literals;

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A linear search, since the pairs stay in file order. Case is ignored, so "Path" finds "PATH"; a
// missing key gives end(). The iterator is good only until the vector next changes.
[[nodiscard]] auto FindKey(std::vector<std::pair<std::string, std::string>>& keys, std::string_view key)
{
    for (auto it = keys.begin(); it != keys.end(); ++it)
        if (util::AnsiSameText(it->first, key))
            return it;
    return keys.end();
}

// Writes the bytes to a temporary file beside the target, forces them to
// disk and renames the temporary file over the target.
void ReplaceFile(const std::filesystem::path& path, const std::string& bytes)
{
    if (!util::TryWriteStringToFile(bytes, path))
        throw Error("Nie można zapisać pliku \""_w + platform::PathToWin1250(path) + "\".");
}

}  // namespace

TTextIniFile::TTextIniFile(const std::filesystem::path& fileName) : path_(fileName)
{
    if (path_.empty())
        return;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec))
        return;
    std::ifstream in(path_, std::ios::binary);
    std::string text;
    bool readFailed = !in.is_open();
    try {
        // The stream buffer raises its own error for a file that cannot be
        // read (a folder in place of the file).
        if (!readFailed)
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& error) {
        platform::LogLine(std::string("reading a settings file: ") + error.what());
        readFailed = true;
    }
    // An exception from the constructor means the destructor does not run, so this object does not
    // write an empty store over a file it could not read.
    if (readFailed || in.bad())
        throw Error("Nie można odczytać pliku \""_w + platform::PathToWin1250(path_) + "\".");
    Load(text);
}

TTextIniFile::~TTextIniFile()
{
    // An exception leaving a destructor would end the program, so a failed write only reaches the
    // log.
    try {
        UpdateFile();
    } catch (const std::exception& error) {
        platform::LogLine(std::string("writing a settings file: ") + error.what());
        // Nothing can be reported from a destructor.
    }
}

void TTextIniFile::Load(const std::string& text)
{
    // Null until the first section line, so keys before it are dropped. The pointer stays good
    // while later sections are added, because an unordered_map does not move its elements when it
    // grows.
    Keys* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string_view trimmed = Trim(line);
        // One character cannot be both brackets, so there are at least two and the length below
        // cannot fall under zero; "[]" gives a section with an empty name.
        if (!trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']') {
            const std::string_view name = trimmed.substr(1, trimmed.size() - 2);
            current = &FindOrAdd(name);
            continue;
        }
        if (!current || trimmed.empty() || trimmed.front() == ';')
            continue;
        // trimmed is not empty here, so a non-blank character is found and substr gets a valid
        // position. The line "  a = b" gives the key "a" and the value " b".
        const std::string_view start = line.substr(line.find_first_not_of(" \t"));
        const size_t eq = start.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = Trim(start.substr(0, eq));
        if (FindKey(*current, key) == current->end())
            current->emplace_back(std::string(key), std::string(start.substr(eq + 1)));
    }
    // FindOrAdd marked the store as changed for each section it added, though nothing differs from
    // the file yet.
    modified_ = false;
}

void TTextIniFile::UpdateFile()
{
    if (!modified_ || path_.empty())
        return;
    std::string out;
    for (const auto& section : sections_) {
        if (!out.empty())
            out += "\r\n";
        out += '[';
        out += section.Name;
        out += "]\r\n";
        for (const auto& [key, value] : keys_.at(section.Id)) {
            out += key;
            out += '=';
            out += value;
            out += "\r\n";
        }
    }
    // Throws on failure, which leaves modified_ set, so a later call or the destructor tries
    // again.
    ReplaceFile(path_, out);
    modified_ = false;
}

TTextIniFile::Keys* TTextIniFile::Find(std::string_view section)
{
    const std::optional<int64_t> id = sections_.Find(section);
    return id ? &keys_.at(*id) : nullptr;
}

TTextIniFile::Keys& TTextIniFile::FindOrAdd(std::string_view section)
{
    if (Keys* keys = Find(section))
        return *keys;
    const int64_t id = nextId_++;
    sections_.Add(std::string(section), id);
    modified_ = true;
    // The subscript creates the section's empty pair list, which the at() calls in Find and
    // UpdateFile rely on.
    return keys_[id];
}

void TTextIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    Keys* keys = Find(section);
    if (!keys)
        return;
    const auto it = FindKey(*keys, key);
    if (it != keys->end()) {
        keys->erase(it);
        modified_ = true;
    }
}

void TTextIniFile::EraseSection(std::string_view section)
{
    const int index = sections_.IndexOf(section);
    if (index < 0)
        return;
    // The id is read through the index, so this must come before the list entry is deleted.
    keys_.erase(sections_.Id(index));
    sections_.Delete(index);
    modified_ = true;
}

std::string TTextIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue)
{
    Keys* keys = Find(section);
    if (keys) {
        const auto it = FindKey(*keys, key);
        if (it != keys->end())
            return it->second;
    }
    return std::string(defaultValue);
}

void TTextIniFile::ReadSection(std::string_view section, util::TStringList& keys)
{
    if (Keys* found = Find(section))
        for (const auto& kv : *found)
            keys.Add(kv.first);
}

void TTextIniFile::ReadSectionValues(std::string_view section, util::TStringList& lines)
{
    if (Keys* found = Find(section))
        for (const auto& [key, value] : *found)
            lines.Add(key + '=' + value);
}

bool TTextIniFile::ValueExists(std::string_view section, std::string_view key)
{
    Keys* keys = Find(section);
    return keys && FindKey(*keys, key) != keys->end();
}

// An existing key keeps its place and spelling, a new one goes to the end. Writing the value
// already stored leaves modified_ alone, which avoids a needless rewrite of the file.
void TTextIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    Keys& keys = FindOrAdd(section);
    const auto it = FindKey(keys, key);
    if (it == keys.end())
        keys.emplace_back(std::string(key), std::string(value));
    else if (it->second == value)
        return;
    else
        it->second = value;
    modified_ = true;
}

std::string TTextIniFile::FileName() { return platform::PathToWin1250(path_); }

void TTextIniFile::RenameKey(std::string_view section, std::string_view oldKey, std::string_view newKey)
{
    if (oldKey == newKey || !ValueExists(section, oldKey))
        return;
    const std::string value = ReadString(section, oldKey, {});
    // Deleting first also covers a rename that changes only the case, where both names find the
    // same pair. The key moves to the end or, when newKey already exists, replaces that key's
    // value in place.
    DeleteKey(section, oldKey);
    WriteString(section, newKey, value);
}

void TTextIniFile::RenameSection(std::string_view oldName, std::string_view newName)
{
    if (oldName == newName)
        return;
    const int index = sections_.IndexOf(oldName);
    if (index < 0)
        return;
    const std::optional<int64_t> other = sections_.Find(newName);
    if (other && *other != sections_.Id(index))
        throw Error(SectionNameTakenMessage(oldName, newName, FileName()));
    // The pairs are filed under the id, which does not change, so only the list needs the new
    // name.
    sections_.Rename(index, std::string(newName));
    modified_ = true;
}

void TTextIniFile::WriteLines(std::string_view section, const util::TStringList& lines, bool clearFirst)
{
    // The section is created even when no line holds a key. When a key comes up on several lines
    // the last value stays, whereas Load keeps the first.
    Keys& keys = FindOrAdd(section);
    if (clearFirst && !keys.empty()) {
        keys.clear();
        modified_ = true;
    }
    for (const util::TStringItem& item : lines) {
        const std::string& line = item.Str;
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            WriteString(section, std::string_view(line).substr(0, eq), std::string_view(line).substr(eq + 1));
    }
}

void TTextIniFile::WriteSectionValues(std::string_view section, const util::TStringList& lines)
{
    WriteLines(section, lines, true);
}

void TTextIniFile::AppendSectionValues(std::string_view section, const util::TStringList& lines)
{
    WriteLines(section, lines, false);
}

void TTextIniFile::CopySection(std::string_view source, std::string_view target)
{
    // The lines are copies, so the source may also be the target, which WriteLines clears before
    // writing.
    util::TStringList lines;
    ReadSectionValues(source, lines);
    WriteLines(target, lines, true);
}

}  // namespace orv::store
