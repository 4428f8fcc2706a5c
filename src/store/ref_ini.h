#pragma once

// The reference store: a database ini store in which a value that several
// sections share under one key is stored once.  The ledger store "skarb"
// is one, where long texts repeat from month to month.
//
// Beside each key K that it manages, a section keeps the companion key
// K + "#" holding the value's checksum (Int64ToPacked of StringCrc32); an
// empty companion means the value is not shared.  A section that holds the
// value keeps both rows; a section whose value equals another's keeps only
// the companion and reads the value from the first section, in section-list
// order, that has an equal companion and holds a value of its own.  Two
// different values with the same checksum are both stored in full, the
// later one with an empty companion.
//
// Managed are ReadString, WriteString, KeyExists, DeleteKey and
// EraseSection; when one of them removes or changes a value that other
// sections borrow, it first copies the value into one of them, so what
// they read stays.  The Raw operations, the typed reads and writes, the
// whole-section writes and the renames work on the stored rows as they
// are, without that care.

#include "store/sqlite_big_ini.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::store {

class TRefIni : public TSqliteBiggerIniFile {
public:
    TRefIni(TSqliteFile& database, std::string name);

    // The sections in the order the reference scans follow: the live
    // section list of the virtual file.
    const TSectionList& SectionNames() const { return *sectionNames_; }

    // The section's own value, else the borrowed one, else the default
    // when the section has no companion for the key.  Raises
    // "Lost reference at <section> (<key>) in <file>" when it has one but
    // no section holds the value.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) override;
    // Writes nothing when the section already reads the value.  Otherwise,
    // in one transaction: a value this section held for others is copied
    // into one of them; the value is stored, or only its companion when
    // another section holds an equal value.
    void WriteString(std::string_view section, std::string_view key, std::string_view value) override;
    // Whether the section has the key's companion: its own value or a
    // borrowed one.
    bool KeyExists(std::string_view section, std::string_view key) override;
    // Removes the key and its companion; a value held for others is copied
    // into one of them first.  One transaction.
    void DeleteKey(std::string_view section, std::string_view key) override;
    // Removes the section; every value it held for others is copied into
    // one of them first.  One transaction.
    void EraseSection(std::string_view section) override;
    // Raise "Not implemented".
    void WriteBoolDefault(std::string_view section, std::string_view key, bool value, bool defaultValue) override;
    void WriteIntegerDefault(std::string_view section, std::string_view key, int32_t value,
                             int32_t defaultValue) override;
    void WriteStringDefault(std::string_view section, std::string_view key, std::string_view value,
                            std::string_view defaultValue) override;

    // The stored rows without any reference handling.
    bool RawValueExists(std::string_view section, std::string_view key);
    std::string RawReadString(std::string_view section, std::string_view key, std::string_view defaultValue);
    void RawWriteString(std::string_view section, std::string_view key, std::string_view value);
    // Value equal to the default (exactly): the own row is deleted and the
    // companion stays; otherwise the raw write.
    void RawWriteStringDefault(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view defaultValue);

    // Turns plain keys into managed ones: every own value of the keys is
    // written again through WriteString, so equal values become shared.
    // Keys already managed are written again the same way.  One
    // transaction.
    void ConvertKeysToReferences(const std::vector<std::string>& keys);

private:
    // The index in SectionNames of the first section, other than skip,
    // whose companion of key equals hash.  With ownValue, only a section
    // that holds the key counts, and its value is stored there.  -1 when
    // there is none.
    [[nodiscard]] int FindByCompanion(std::string_view key, std::string_view hash, int skip, std::string* ownValue);
    // The section at index holds value under key with the companion hash:
    // copies the value into the first other section with that companion,
    // which then holds it for the rest.
    void HandOver(int index, std::string_view key, std::string_view hash, std::string_view value);
    // Hands over every value that the section at index holds for others.
    void HandOverAll(int index);

    const TSectionList* sectionNames_;
};

}  // namespace orv::store
