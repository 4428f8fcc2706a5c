#pragma once

// One virtual ini file inside a database: named sections of keys with string
// values.  The section list is read once, at its first use, and then
// searched in memory (a store opened and not used costs no reading); values are never cached, so every read is a query and every write
// is executed at once.  A section exists for the store only while it is in
// the list: reads of an absent section give defaults, deletes do nothing,
// and only writes create it.

#include "store/ini_values.h"
#include "store/section_list.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::store {

class TSqliteFile;

class TSqliteIniFile : public TTypedIniValues<TSqliteIniFile> {
public:
    // Selects the virtual file (creating it when missing) and reads its
    // section list.  The database must outlive this object.
    TSqliteIniFile(TSqliteFile& database, std::string name);
    ~TSqliteIniFile();
    TSqliteIniFile(const TSqliteIniFile&) = delete;
    TSqliteIniFile& operator=(const TSqliteIniFile&) = delete;

    TSqliteFile& Database() const { return database_; }
    int64_t VirtualFileId() const { return virtualFileId_; }
    const std::string& Name() const { return name_; }
    // The live section list (names with section ids, store order).
    const TSectionList& Sections() const { return List(); }

    // The typed reads and writes (TTypedIniValues) go through these two.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue);
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // The section stays, even when left empty.
    void DeleteKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);

    // Append to the list (not cleared): the keys, or lines "key=value".
    void ReadSection(std::string_view section, util::TStringList& keys);
    void ReadSectionValues(std::string_view section, util::TStringList& lines);
    // The list becomes a copy of the section list.
    void ReadSections(util::TStringList& sections) const { List().CopyTo(sections); }

    bool SectionExists(std::string_view section) const { return List().Contains(section); }
    bool ValueExists(std::string_view section, std::string_view key);
    int SectionCount() const { return List().Count(); }
    // The key's value in every section whose name begins with the prefix
    // (compared byte for byte), in store order, read in one statement.
    // Before the section list is read, a prefix of digits (a month key) is
    // looked up in the database's index of names, so that showing one
    // month of a large store does not read every name.
    std::vector<std::pair<std::string, std::string>>
    ReadKeyOfSections(std::string_view namePrefix, std::string_view key, std::string_view defaultValue);
    // The distinct first bytes (at most length) of the section names; from
    // the database while the section list is not read yet.
    std::vector<std::string> SectionNamePrefixes(size_t length) const;

    // Moves the value to the new key (overwriting it) in one transaction.
    void RenameKey(std::string_view section, std::string_view oldKey, std::string_view newKey);
    // Renames the section.  Refuses (ESqliteIniFileException) when another
    // section already has the new name: a rename never drops keys.
    void RenameSection(std::string_view oldName, std::string_view newName);

    // Lines "key=value" (the key before the first "="; lines without "="
    // are skipped) written in one transaction; with
    // clearFirst the section afterwards holds exactly these keys.
    void WriteSectionValues(std::string_view section, const util::TStringList& lines, bool clearFirst);
    void CopySection(std::string_view source, std::string_view target);

    // Full checkpoint of the database.
    void Flush();

private:
    friend class TSqliteFile;

    int64_t AddSection(std::string_view name);
    int64_t SectionIdForWrite(std::string_view section);
    void SectionsChanged();
    void ReloadSections();
    // The section list, read at the first call.
    TSectionList& List() const;

    TSqliteFile& database_;
    int64_t virtualFileId_;
    std::string name_;
    mutable TSectionList sections_;
    mutable bool sectionsRead_ = false;
    // The list changed inside the open transaction: a rollback reads it again.
    mutable bool sectionsChanged_ = false;
};

}  // namespace orv::store
