/*
 * Fits a TSqliteIniFile to the TBiggerIniFile interface, so code written for that interface can
 * work on a database. The object owns its TSqliteIniFile and only refers to the database. Derived
 * stores such as TRefIni replace some of the virtual methods and reach the rows through the base
 * versions or through Database().
 */
#pragma once

// The ini-file interface over one virtual ini file of a database.  Every
// operation goes to the database at once (see TSqliteIniFile).

#include "store/bigger_ini_file.h"
#include "store/sqlite_ini_file.h"

#include <memory>
#include <string>

namespace orv::store {

class TSqliteFile;

class TSqliteBiggerIniFile : public TBiggerIniFile {
public:
    // Opens (creating when missing) the virtual file Name of the database,
    // which must outlive this object.
    TSqliteBiggerIniFile(TSqliteFile& database, std::string name);
    ~TSqliteBiggerIniFile() override;

    // Work done directly on this object skips the overrides of a derived class, such as the
    // reference handling of TRefIni.
    TSqliteIniFile& Ini() { return *ini_; }
    // Gives derived classes access by section id and lets them put several writes into one
    // TSqliteTransaction, as TRefIni does.
    TSqliteFile& Database() { return ini_->Database(); }

    void DeleteKey(std::string_view section, std::string_view key) override;
    void EraseSection(std::string_view section) override;
    void FlushFile() override;
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) override;
    double ReadFloat(std::string_view section, std::string_view key, double defaultValue) override;
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) override;
    void ReadSection(std::string_view section, util::TStringList& keys) override;
    void ReadSections(util::TStringList& sections) override;
    void ReadSectionValues(std::string_view section, util::TStringList& lines) override;
    // An override of this method does not affect ReadBool, ReadFloat or ReadInteger, which have
    // their own path to the inner object.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) override;
    bool SectionExists(std::string_view section) override;
    bool ValueExists(std::string_view section, std::string_view key) override;
    void WriteBool(std::string_view section, std::string_view key, bool value) override;
    void WriteFloat(std::string_view section, std::string_view key, double value) override;
    void WriteInteger(std::string_view section, std::string_view key, int32_t value) override;
    void WriteString(std::string_view section, std::string_view key, std::string_view value) override;
    // The reference is to the inner object's list, so it must not be used after this object is
    // gone.
    const TSectionList& SectionList() override;
    std::vector<std::pair<std::string, std::string>>
    ReadKeyOfSections(std::string_view namePrefix, std::string_view key, std::string_view defaultValue) override
    {
        // Answered by the inner object in one call and not through ReadString, so a derived class
        // that changes ReadString has to override this as well if both are to agree.
        return ini_->ReadKeyOfSections(namePrefix, key, defaultValue);
    }
    std::vector<std::string> SectionNamePrefixes(size_t length) override { return ini_->SectionNamePrefixes(length); }
    bool HasSection(std::string_view section) override;
    bool KeyExists(std::string_view section, std::string_view key) override;
    void WriteBoolDefault(std::string_view section, std::string_view key, bool value, bool defaultValue) override;
    void WriteIntegerDefault(std::string_view section, std::string_view key, int32_t value,
                             int32_t defaultValue) override;
    void WriteStringDefault(std::string_view section, std::string_view key, std::string_view value,
                            std::string_view defaultValue) override;
    std::string FileName() override;
    void RenameKey(std::string_view section, std::string_view oldKey, std::string_view newKey) override;
    void RenameSection(std::string_view oldName, std::string_view newName) override;
    int SectionCount() override;
    void WriteSectionValues(std::string_view section, const util::TStringList& lines) override;
    void AppendSectionValues(std::string_view section, const util::TStringList& lines) override;
    void CopySection(std::string_view source, std::string_view target) override;

private:
    // Set in the constructor and not replaced afterwards, so the methods use it without a check.
    // Being a unique_ptr, it also keeps the class from being copied.
    std::unique_ptr<TSqliteIniFile> ini_;
};

}  // namespace orv::store
