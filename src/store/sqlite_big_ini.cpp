/*
 * Passes the calls of the ini interface on to one TSqliteIniFile, which the constructor creates
 * and this object owns. No values are kept or converted here, so results and errors are those of
 * that object. The methods call ini_ directly and not each other, so an override in a derived
 * class changes only the method it replaces. TRefIni builds on this: it calls these versions by
 * qualified name to reach the stored rows.
 */
#include "store/sqlite_big_ini.h"

namespace orv::store {

// The name is moved into the inner object and not kept here; FileName asks for it again.
TSqliteBiggerIniFile::TSqliteBiggerIniFile(TSqliteFile& database, std::string name)
    : ini_(std::make_unique<TSqliteIniFile>(database, std::move(name)))
{}

TSqliteBiggerIniFile::~TSqliteBiggerIniFile() = default;

void TSqliteBiggerIniFile::DeleteKey(std::string_view section, std::string_view key) { ini_->DeleteKey(section, key); }
void TSqliteBiggerIniFile::EraseSection(std::string_view section) { ini_->EraseSection(section); }
void TSqliteBiggerIniFile::FlushFile()
{
    if (ini_)
        ini_->Flush();
}

bool TSqliteBiggerIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue)
{
    // Does not pass through the virtual ReadString, so a class that overrides ReadString, as
    // TRefIni does, leaves this and the other typed reads as they are.
    return ini_->ReadBool(section, key, defaultValue);
}

double TSqliteBiggerIniFile::ReadFloat(std::string_view section, std::string_view key, double defaultValue)
{
    return ini_->ReadFloat(section, key, defaultValue);
}

int32_t TSqliteBiggerIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue)
{
    return ini_->ReadInteger(section, key, defaultValue);
}

void TSqliteBiggerIniFile::ReadSection(std::string_view section, util::TStringList& keys)
{
    ini_->ReadSection(section, keys);
}

void TSqliteBiggerIniFile::ReadSections(util::TStringList& sections) { ini_->ReadSections(sections); }

void TSqliteBiggerIniFile::ReadSectionValues(std::string_view section, util::TStringList& lines)
{
    ini_->ReadSectionValues(section, lines);
}

std::string TSqliteBiggerIniFile::ReadString(std::string_view section, std::string_view key,
                                             std::string_view defaultValue)
{
    return ini_->ReadString(section, key, defaultValue);
}

bool TSqliteBiggerIniFile::SectionExists(std::string_view section) { return ini_->SectionExists(section); }

bool TSqliteBiggerIniFile::ValueExists(std::string_view section, std::string_view key)
{
    // The same test as KeyExists below, but TRefIni overrides only KeyExists. On a reference store
    // this one therefore still asks for the key's own row, while KeyExists asks for its companion.
    return ini_->ValueExists(section, key);
}

void TSqliteBiggerIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    // Like the typed reads, the typed writes go past an overridden WriteString.
    ini_->WriteBool(section, key, value);
}

void TSqliteBiggerIniFile::WriteFloat(std::string_view section, std::string_view key, double value)
{
    ini_->WriteFloat(section, key, value);
}

void TSqliteBiggerIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value)
{
    ini_->WriteInteger(section, key, value);
}

void TSqliteBiggerIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    ini_->WriteString(section, key, value);
}

// Hands out a reference, not a copy. TRefIni stores its address at construction, so the list has
// to stay the same object for as long as this one lives.
const TSectionList& TSqliteBiggerIniFile::SectionList() { return ini_->Sections(); }

bool TSqliteBiggerIniFile::HasSection(std::string_view section) { return ini_->SectionExists(section); }

bool TSqliteBiggerIniFile::KeyExists(std::string_view section, std::string_view key)
{
    return ini_->ValueExists(section, key);
}

void TSqliteBiggerIniFile::WriteBoolDefault(std::string_view section, std::string_view key, bool value,
                                            bool defaultValue)
{
    ini_->WriteBoolDefault(section, key, value, defaultValue);
}

void TSqliteBiggerIniFile::WriteIntegerDefault(std::string_view section, std::string_view key, int32_t value,
                                               int32_t defaultValue)
{
    ini_->WriteIntegerDefault(section, key, value, defaultValue);
}

void TSqliteBiggerIniFile::WriteStringDefault(std::string_view section, std::string_view key, std::string_view value,
                                              std::string_view defaultValue)
{
    ini_->WriteStringDefault(section, key, value, defaultValue);
}

std::string TSqliteBiggerIniFile::FileName() { return ini_->Name(); }

void TSqliteBiggerIniFile::RenameKey(std::string_view section, std::string_view oldKey, std::string_view newKey)
{
    // Only the key named here is passed on. A derived store that keeps a second row beside a key,
    // as TRefIni does, gets no call for that row.
    ini_->RenameKey(section, oldKey, newKey);
}

void TSqliteBiggerIniFile::RenameSection(std::string_view oldName, std::string_view newName)
{
    ini_->RenameSection(oldName, newName);
}

int TSqliteBiggerIniFile::SectionCount() { return ini_->SectionCount(); }

void TSqliteBiggerIniFile::WriteSectionValues(std::string_view section, const util::TStringList& lines)
{
    // The last argument is all that sets this apart from AppendSectionValues, which passes false.
    ini_->WriteSectionValues(section, lines, true);
}

void TSqliteBiggerIniFile::AppendSectionValues(std::string_view section, const util::TStringList& lines)
{
    ini_->WriteSectionValues(section, lines, false);
}

void TSqliteBiggerIniFile::CopySection(std::string_view source, std::string_view target)
{
    // The copy is left to the inner object as a whole, so neither ReadString nor WriteString of a
    // derived class takes part in it.
    ini_->CopySection(source, target);
}

}  // namespace orv::store
