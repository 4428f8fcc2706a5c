#pragma once

// The ini-file interface through which the whole program reads and writes
// its stores.  Two kinds implement it: a virtual ini file inside a database
// (TSqliteBiggerIniFile) and a Windows-1250 text ini file kept in memory
// (TTextIniFile: dirs.dat, the remembered entries, old settings files, list
// files).  Callers hold a TBiggerIniFile& and need not know which they have.
//
// Section and key names compare without regard to case (the locale's
// case); values are byte strings stored unconverted; a missing key reads as
// the caller's default.  Lists are util::TStringList, as the callers keep
// them; lines of a section's values have the form "key=value".  The live
// section list is a TSectionList, a read-only list that finds a name by a
// hash lookup (stores hold thousands of sections); ReadSections gives a
// TStringList copy of it.

#include "store/section_list.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::store {

class TBiggerIniFile {
public:
    virtual ~TBiggerIniFile() = default;

    virtual void DeleteKey(std::string_view section, std::string_view key) = 0;
    virtual void EraseSection(std::string_view section) = 0;
    // Makes what was written durable: a full checkpoint of the database, or
    // writing the text file.
    virtual void FlushFile() = 0;

    virtual bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) = 0;
    virtual double ReadFloat(std::string_view section, std::string_view key, double defaultValue) = 0;
    virtual int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) = 0;
    // Appends the section's keys in store order; the list is not cleared.
    virtual void ReadSection(std::string_view section, util::TStringList& keys) = 0;
    // The list becomes a copy of SectionList(): the names in store order,
    // each with its section id as the item's integer object.
    virtual void ReadSections(util::TStringList& sections) = 0;
    // Appends one line "key=value" per key; the list is not cleared.
    virtual void ReadSectionValues(std::string_view section, util::TStringList& lines) = 0;
    virtual std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) = 0;
    virtual bool SectionExists(std::string_view section) = 0;
    virtual bool ValueExists(std::string_view section, std::string_view key) = 0;

    virtual void WriteBool(std::string_view section, std::string_view key, bool value) = 0;
    virtual void WriteFloat(std::string_view section, std::string_view key, double value) = 0;
    virtual void WriteInteger(std::string_view section, std::string_view key, int32_t value) = 0;
    virtual void WriteString(std::string_view section, std::string_view key, std::string_view value) = 0;

    // The live section list (names in store order, with their ids); owned
    // by the store, the same object on every call.
    virtual const TSectionList& SectionList() = 0;
    virtual bool HasSection(std::string_view section) = 0;
    virtual bool KeyExists(std::string_view section, std::string_view key) = 0;

    // When the value equals the default (exactly) the key is deleted,
    // otherwise the value is written.
    virtual void WriteBoolDefault(std::string_view section, std::string_view key, bool value, bool defaultValue) = 0;
    virtual void WriteIntegerDefault(std::string_view section, std::string_view key, int32_t value,
                                     int32_t defaultValue) = 0;
    virtual void WriteStringDefault(std::string_view section, std::string_view key, std::string_view value,
                                    std::string_view defaultValue) = 0;

    // The virtual file's name, or the text file's path.
    virtual std::string FileName() = 0;

    // Moves a key's value to another key (overwriting it), all or nothing.
    virtual void RenameKey(std::string_view section, std::string_view oldKey, std::string_view newKey) = 0;
    // Renames a section; refuses when another section has the new name.
    virtual void RenameSection(std::string_view oldName, std::string_view newName) = 0;
    virtual int SectionCount() = 0;

    // The section afterwards holds exactly the lines' keys (all or nothing).
    virtual void WriteSectionValues(std::string_view section, const util::TStringList& lines) = 0;
    // The lines' keys are added or updated, the others stay (all or nothing).
    virtual void AppendSectionValues(std::string_view section, const util::TStringList& lines) = 0;
    // Target's keys replaced by Source's; Source unchanged.
    virtual void CopySection(std::string_view source, std::string_view target) = 0;

    // The key's value in every section whose name begins with the prefix
    // (compared byte for byte), in store order, as (section, value) pairs;
    // the default where a section lacks the key.  A database store reads
    // them in one statement.
    virtual std::vector<std::pair<std::string, std::string>>
    ReadKeyOfSections(std::string_view namePrefix, std::string_view key, std::string_view defaultValue);
    // The distinct first bytes (at most length) of the section names, in no
    // particular order.  A database store reads them without reading every
    // name into the section list.
    virtual std::vector<std::string> SectionNamePrefixes(size_t length);
};

// The Polish message of a refused section rename: another section of the
// store already has the new name.
std::string SectionNameTakenMessage(std::string_view oldName, std::string_view newName, std::string_view fileName);

}  // namespace orv::store
