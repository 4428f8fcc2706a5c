#pragma once

// A Windows-1250 text ini file kept in memory: "[section]" lines, each
// followed by "key=value" lines.  The file is read whole when the object is
// made (a missing file is an empty store) and written back, whole, by
// UpdateFile or FlushFile, and by the destructor when anything changed.
// Used for files that are not in a database: dirs.dat, the remembered
// entries, list files and old settings files.
//
// Reading: lines end with CR LF or LF; blanks around a section line and
// before a key are ignored; the key is the text before the first "=" with
// blanks around it removed, the value everything after it, unchanged (a
// packed record may begin or end with a blank); lines starting with ";"
// and lines without "=" are skipped.  A section or key that occurs twice
// keeps its first occurrence.  Writing: CR LF line ends, a blank line
// between sections.  A path that is empty keeps the store in memory only.

#include "store/bigger_ini_file.h"
#include "store/ini_values.h"

#include <filesystem>
#include <unordered_map>
#include <utility>

namespace orv::store {

class TTextIniFile : public TTypedIniValues<TTextIniFile, TBiggerIniFile> {
public:
    explicit TTextIniFile(const std::filesystem::path& fileName);
    // Writes the file when it changed; errors cannot be reported here, so a
    // caller that must know calls UpdateFile first.
    ~TTextIniFile() override;

    // Writes the whole file (through a temporary file renamed over it) when
    // anything changed since it was read or last written.
    void UpdateFile();
    bool Modified() const { return modified_; }

    void DeleteKey(std::string_view section, std::string_view key) override;
    void EraseSection(std::string_view section) override;
    void FlushFile() override { UpdateFile(); }
    void ReadSection(std::string_view section, util::TStringList& keys) override;
    void ReadSections(util::TStringList& sections) override { sections_.CopyTo(sections); }
    void ReadSectionValues(std::string_view section, util::TStringList& lines) override;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) override;
    bool SectionExists(std::string_view section) override { return sections_.Contains(section); }
    bool ValueExists(std::string_view section, std::string_view key) override;
    void WriteString(std::string_view section, std::string_view key, std::string_view value) override;
    const TSectionList& SectionList() override { return sections_; }
    bool HasSection(std::string_view section) override { return SectionExists(section); }
    bool KeyExists(std::string_view section, std::string_view key) override { return ValueExists(section, key); }
    std::string FileName() override;
    void RenameKey(std::string_view section, std::string_view oldKey, std::string_view newKey) override;
    void RenameSection(std::string_view oldName, std::string_view newName) override;
    int SectionCount() override { return sections_.Count(); }
    void WriteSectionValues(std::string_view section, const util::TStringList& lines) override;
    void AppendSectionValues(std::string_view section, const util::TStringList& lines) override;
    void CopySection(std::string_view source, std::string_view target) override;

private:
    using Keys = std::vector<std::pair<std::string, std::string>>;

    void Load(const std::string& text);
    [[nodiscard]] Keys* Find(std::string_view section);
    [[nodiscard]] Keys& FindOrAdd(std::string_view section);
    void WriteLines(std::string_view section, const util::TStringList& lines, bool clearFirst);

    std::filesystem::path path_;
    TSectionList sections_;
    std::unordered_map<int64_t, Keys> keys_;
    int64_t nextId_ = 1;
    bool modified_ = false;
};

}  // namespace orv::store
