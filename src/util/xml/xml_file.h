#pragma once

// TXMLFile: an ini-like settings file kept as XML, read when the settings of
// older versions move into the databases (the folder file "dirs.xml", the
// settings files such as "ovconfig.xml").
//
// Every element child of the document element is a section named by its
// "name" attribute; every element child of a section is an entry whose key
// is its "name" attribute and whose value is its first child's node value.
// Element names are not checked (files use "section" and "value"); nodes
// other than elements are skipped; of two sections or entries with one name
// the first counts.  Names compare exactly.
//
// The file is loaded by the constructor and written back, in UTF-8, by the
// destructor (AutoSave).  A scrambled file holds the XML text with every
// pair of bytes swapped and every byte lowered by kXmlFileScrambleShift.

#include "util/lists/string_list.h"
#include "util/xml/xml_document.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orv::util {

// The shift of every byte of a scrambled file (modulo 256), the same for
// all files.  No file the program reads from older versions is scrambled,
// so the value is ours to choose; changing it makes existing scrambled files
// unreadable.
inline constexpr std::uint8_t kXmlFileScrambleShift = 0x5A;

// The text of a new settings file: "<?xml version="1.0"?><root></root>",
// the root name in UTF-8.
std::string NewXmlFileText(std::string_view rootName);

// The stored form of a scrambled file's text: bytes 1 and 2, 3 and 4 ...
// swapped (a last odd byte stays), then kXmlFileScrambleShift subtracted
// from every byte.
std::string ScrambleXmlFileText(std::string_view text);
// The inverse: pairs swapped, then the shift added back.
std::string UnscrambleXmlFileText(std::string_view text);

class TXMLFile {
public:
    // The root name is the file's name without folder and extension, every
    // space replaced by "_" ("my file.xml" gives "my_file").
    TXMLFile(const std::filesystem::path& fileName, bool scrambled);
    // Loads the file.  A missing plain file is created holding an empty
    // document element of the root name; a missing scrambled file starts as
    // one and is written only when saved.  Raises xml::XmlError "File '...'
    // not loaded." when the file cannot be read or parsed, and "This document
    // is not compatible with '<root name>' document" when its document
    // element has another name.
    TXMLFile(const std::filesystem::path& fileName, bool scrambled, std::string rootName);
    // Saves when AutoSave is set.
    ~TXMLFile();
    TXMLFile(const TXMLFile&) = delete;
    TXMLFile& operator=(const TXMLFile&) = delete;

    // The entry's value in Windows-1250; the default when there is no such
    // entry or the entry has no child (an empty element).
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Clears the list and adds the keys of the section's entries in document
    // order.
    void ReadSection(std::string_view section, TStringList& strings) const;
    // Clears the list and adds the names of all sections in document order.
    void ReadSections(TStringList& strings) const;
    // The first section or entry of that name; none when there is none.
    [[nodiscard]] xml::XmlNode FindSection(std::string_view section) const;
    [[nodiscard]] xml::XmlNode FindValue(std::string_view section, std::string_view key) const;

    // Replaces the file by the document in UTF-8 (scrambled for a scrambled
    // file); a file that cannot be written is reported by SaveStringToFile.
    void Save();

    const std::filesystem::path& FileName() const { return fileName_; }
    const std::string& RootName() const { return rootName_; }
    bool Scrambled() const { return scrambled_; }
    bool AutoSave() const { return autoSave_; }
    void SetAutoSave(bool value) { autoSave_ = value; }

    // The attribute naming sections and entries.
    static constexpr const char* kNameAttribute = "name";

private:
    void Load();

    std::filesystem::path fileName_;
    std::string rootName_;
    bool scrambled_;
    bool autoSave_ = true;
    std::optional<xml::XmlDocument> document_;
};

}  // namespace orv::util
