/*
 * Finds a section's id by name in an in-memory list, then reads or writes its keys in the database
 * by that id. The list is loaded by the first call that needs it; adding, erasing or renaming a
 * section changes the database first and the list after it. When this happens inside a transaction
 * a flag is set, because a rollback can leave names and ids in memory that are no longer stored,
 * and ReloadSections then fetches both again.
 */
#include "store/sqlite_ini_file.h"

#include "store/bigger_ini_file.h"
#include "store/sqlite_file.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace orv::store {

// Members are initialized in the order of their declaration, virtualFileId_ before name_, so the
// name is still whole when the id is looked up and is moved from only afterwards.
TSqliteIniFile::TSqliteIniFile(TSqliteFile& database, std::string name)
    : database_(database), virtualFileId_(database.GetVirtualFileId(name)), name_(std::move(name))
{
    database_.Register(this);
    // A rollback of the caller's transaction can take the new virtual
    // file's row away too.
    SectionsChanged();
}

// Without this the database would keep a pointer to a destroyed object.
TSqliteIniFile::~TSqliteIniFile() { database_.Unregister(this); }

std::string TSqliteIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue)
{
    const std::optional<int64_t> id = List().Find(section);
    if (!id)
        return std::string(defaultValue);
    return database_.ReadValue(*id, key, defaultValue);
}

void TSqliteIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    database_.WriteValue(SectionIdForWrite(section), key, value);
}

void TSqliteIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    if (const std::optional<int64_t> id = List().Find(section))
        database_.DeleteValue(*id, key);
}

void TSqliteIniFile::EraseSection(std::string_view section)
{
    const int index = List().IndexOf(section);
    if (index < 0)
        return;
    const int64_t id = List().Id(index);
    // The keys go before the section that holds them, and the list entry goes last: if a database
    // call throws, the list still names the section.
    database_.DeleteSectionValues(id);
    database_.DeleteSection(id);
    List().Delete(index);
    SectionsChanged();
}

void TSqliteIniFile::ReadSection(std::string_view section, util::TStringList& keys)
{
    if (const std::optional<int64_t> id = List().Find(section))
        database_.ReadKeys(*id, keys);
}

void TSqliteIniFile::ReadSectionValues(std::string_view section, util::TStringList& lines)
{
    if (const std::optional<int64_t> id = List().Find(section))
        database_.ReadKeyValues(*id, lines);
}

bool TSqliteIniFile::ValueExists(std::string_view section, std::string_view key)
{
    const std::optional<int64_t> id = List().Find(section);
    return id && database_.ValueExists(*id, key);
}

void TSqliteIniFile::RenameKey(std::string_view section, std::string_view oldKey, std::string_view newKey)
{
    if (oldKey == newKey || !ValueExists(section, oldKey))
        return;
    const std::string value = ReadString(section, oldKey, {});
    TSqliteTransaction transaction(database_);
    // Keys are matched ignoring case, so in a rename from "abc" to "ABC" a delete after the write
    // would remove the value just written. Between two different keys the order does not matter
    // that way.
    if (util::AnsiSameText(oldKey, newKey)) {
        // One key under two spellings: write it again under the new one.
        DeleteKey(section, oldKey);
        WriteString(section, newKey, value);
    } else {
        WriteString(section, newKey, value);
        DeleteKey(section, oldKey);
    }
    transaction.Commit();
}

void TSqliteIniFile::RenameSection(std::string_view oldName, std::string_view newName)
{
    if (oldName == newName)
        return;
    const int index = List().IndexOf(oldName);
    if (index < 0)
        return;
    const int64_t id = List().Id(index);
    const std::optional<int64_t> other = List().Find(newName);
    // A hit with the same id is the section itself, as when "abc" becomes "ABC"; that rename goes
    // through.
    if (other && *other != id)
        throw ESqliteIniFileException(SectionNameTakenMessage(oldName, newName, name_));
    database_.RenameSection(id, newName);
    List().Rename(index, std::string(newName));
    SectionsChanged();
}

// Creates the section even when no line holds a key. If a write throws, the transaction's
// destructor also undoes the clearing, so the old keys come back.
void TSqliteIniFile::WriteSectionValues(std::string_view section, const util::TStringList& lines, bool clearFirst)
{
    TSqliteTransaction transaction(database_);
    const std::optional<int64_t> found = List().Find(section);
    const int64_t id = found ? *found : AddSection(section);
    if (found && clearFirst)
        database_.DeleteSectionValues(id);
    for (const util::TStringItem& item : lines) {
        const std::string& line = item.Str;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        database_.WriteValue(id, std::string_view(line).substr(0, eq), std::string_view(line).substr(eq + 1));
    }
    transaction.Commit();
}

// All source lines are in memory before the target is cleared, so copying a section onto itself
// keeps its keys. A missing source gives no lines, and the target ends up present but empty.
void TSqliteIniFile::CopySection(std::string_view source, std::string_view target)
{
    util::TStringList lines;
    ReadSectionValues(source, lines);
    WriteSectionValues(target, lines, true);
}

void TSqliteIniFile::Flush() { database_.Flush(); }

int64_t TSqliteIniFile::AddSection(std::string_view name)
{
    // The list is read before the insert, which it must not hold yet.
    TSectionList& list = List();
    const int64_t id = database_.InsertSection(virtualFileId_, name);
    list.Add(std::string(name), id);
    SectionsChanged();
    return id;
}

int64_t TSqliteIniFile::SectionIdForWrite(std::string_view section)
{
    const std::optional<int64_t> id = List().Find(section);
    return id ? *id : AddSection(section);
}

void TSqliteIniFile::SectionsChanged()
{
    if (database_.TransactionDepth() > 0)
        sectionsChanged_ = true;
}

void TSqliteIniFile::ReloadSections()
{
    // The id comes first because the rollback may have removed the virtual file's row, and the
    // sections are read by that id.
    virtualFileId_ = database_.GetVirtualFileId(name_);
    sections_ = database_.ReadSectionNames(virtualFileId_);
    sectionsRead_ = true;
}

TSectionList& TSqliteIniFile::List() const
{
    if (!sectionsRead_) {
        sections_ = database_.ReadSectionNames(virtualFileId_);
        sectionsRead_ = true;
        // Read inside a transaction, the list may hold what a rollback
        // takes away: it is read again then.
        if (database_.TransactionDepth() > 0)
            sectionsChanged_ = true;
    }
    return sections_;
}

namespace {

// The digits as a number one greater, as many digits; none for only nines
// or anything but digits.
std::optional<std::string> NextDigits(std::string_view digits)
{
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::string next(digits);
    // Adds one with a carry from the last digit: "202309" becomes "202310" and "0999" becomes
    // "1000". Falling out of the loop means every digit was 9, so the sum would need one digit
    // more.
    for (size_t i = next.size(); i-- > 0;) {
        if (next[i] != '9') {
            ++next[i];
            return next;
        }
        next[i] = '0';
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::pair<std::string, std::string>>
TSqliteIniFile::ReadKeyOfSections(std::string_view namePrefix, std::string_view key, std::string_view defaultValue)
{
    std::vector<std::pair<std::string, std::string>> rows;
    // When the list is already in memory, or NextDigits refuses the prefix, next is empty and the
    // list below is searched. Otherwise "202312" asks for the names from "202312" up to, but not
    // including, "202313".
    if (const std::optional<std::string> next = sectionsRead_ ? std::nullopt : NextDigits(namePrefix)) {
        // The names beginning with the digits lie between them and the
        // next number in any order of names; the range may hold others
        // that the order puts there, which the byte comparison leaves out.
        for (auto& [name, value] : database_.ReadKeyOfSectionRange(virtualFileId_, namePrefix, *next, key)) {
            if (name.compare(0, namePrefix.size(), namePrefix) == 0)
                rows.emplace_back(std::move(name), value ? std::move(*value) : std::string(defaultValue));
        }
        return rows;
    }
    // rows and ids grow together, so the value at position i, returned in the order of the ids,
    // belongs to row i.
    std::vector<int64_t> ids;
    for (const auto& entry : List()) {
        if (entry.Name.size() >= namePrefix.size() && entry.Name.compare(0, namePrefix.size(), namePrefix) == 0) {
            rows.emplace_back(entry.Name, std::string());
            ids.push_back(entry.Id);
        }
    }
    std::vector<std::string> values = database_.ReadValues(ids, key, defaultValue);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].second = std::move(values[i]);
    return rows;
}

std::vector<std::string> TSqliteIniFile::SectionNamePrefixes(size_t length) const
{
    // Tests the flag instead of calling List(), which would load every name just to answer this.
    if (!sectionsRead_)
        return database_.ReadSectionNamePrefixes(virtualFileId_, static_cast<int>(length));
    return sections_.NamePrefixes(length);
}

}  // namespace orv::store
