/*
 * Loads a settings document from a plain or byte-scrambled file, looks values up by section and
 * key, and writes it back. The constructor runs Load, which leaves a parsed document with the
 * expected root name in document_; the lookups and Save then work on that document in memory.
 * Scrambling touches just the bytes between file and parser, so the rest of the code sees ordinary
 * XML.
 */
#include "util/xml/xml_file.h"

#include "platform/win1250.h"
#include "util/files/files.h"

#include <algorithm>
#include <utility>

namespace orv::util {
namespace {

using orv::platform::PathToWin1250;

void SwapPairs(std::string& text)
{
    // Testing i + 1 leaves a last odd byte in place and skips an empty text: "abcde" becomes
    // "badce". A second pass restores the text, so both directions share this function.
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        std::swap(text[i], text[i + 1]);
}

std::string RootNameOf(const std::filesystem::path& fileName)
{
    std::string name = PathToWin1250(fileName.stem());
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

}  // namespace

// The name goes in unescaped, so it has to be a valid XML element name or the text will not parse.
std::string NewXmlFileText(std::string_view rootName)
{
    // UTF-8, like everything the file holds, so that a root name with Polish
    // letters reads back.
    const std::string root = orv::platform::Win1250ToUtf8(rootName);
    return "<?xml version=\"1.0\"?><" + root + "></" + root + ">";
}

std::string ScrambleXmlFileText(std::string_view text)
{
    std::string out(text);
    SwapPairs(out);
    // The subtraction wraps modulo 256: "<?" (3C 3F) is swapped to 3F 3C and stored as E5 E2.
    for (char& c : out)
        c = static_cast<char>(static_cast<std::uint8_t>(c) - kXmlFileScrambleShift);
    return out;
}

std::string UnscrambleXmlFileText(std::string_view text)
{
    std::string out(text);
    SwapPairs(out);
    for (char& c : out)
        c = static_cast<char>(static_cast<std::uint8_t>(c) + kXmlFileScrambleShift);
    return out;
}

TXMLFile::TXMLFile(const std::filesystem::path& fileName, bool scrambled)
    : TXMLFile(fileName, scrambled, RootNameOf(fileName))
{}

TXMLFile::TXMLFile(const std::filesystem::path& fileName, bool scrambled, std::string rootName)
    : fileName_(fileName), rootName_(std::move(rootName)), scrambled_(scrambled)
{
    // An exception from Load leaves the object unconstructed, so the destructor does not run and a
    // file that failed to load is not saved over.
    Load();
}

TXMLFile::~TXMLFile()
{
    if (autoSave_)
        Save();
}

void TXMLFile::Load()
{
    const std::string newText = NewXmlFileText(rootName_);
    try {
        std::string bytes;
        if (scrambled_) {
            bytes = FileOrFolderExists(fileName_) ? UnscrambleXmlFileText(LoadFileToString(fileName_)) : newText;
        } else {
            if (!FileOrFolderExists(fileName_))
                SaveStringToFile(fileName_, newText, false);
            bytes = LoadFileToString(fileName_);
        }
        document_.emplace(xml::XmlDocument::Parse(bytes));
    } catch (const orv::Error&) {
        throw xml::XmlError("File '" + PathToWin1250(fileName_) + "' not loaded.");
    }
    // This check stays outside the try block; inside it, its message would be replaced by the "not
    // loaded" one.
    if (document_->Root().QualifiedName() != rootName_)
        throw xml::XmlError("This document is not compatible with '" + rootName_ + "' document");
}

void TXMLFile::Save()
{
    if (!document_)
        return;
    const std::string text = document_->Serialize("UTF-8");
    SaveStringToFile(fileName_, scrambled_ ? ScrambleXmlFileText(text) : text, false);
}

xml::XmlNode TXMLFile::FindSection(std::string_view section) const
{
    for (const xml::XmlNode& s : document_->Root().ChildElements())
        if (s.Attribute(kNameAttribute) == section)
            return s;
    return {};
}

xml::XmlNode TXMLFile::FindValue(std::string_view section, std::string_view key) const
{
    const xml::XmlNode s = FindSection(section);
    if (s)
        for (const xml::XmlNode& entry : s.ChildElements())
            if (entry.Attribute(kNameAttribute) == key)
                return entry;
    return {};
}

std::string TXMLFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const xml::XmlNode entry = FindValue(section, key);
    // Only the first child counts: "a<!--x-->b" reads as "a", and an entry whose first child is an
    // element gives an empty text, not the default.
    const xml::XmlNode first = entry.FirstChild();
    return first ? first.Value() : std::string(defaultValue);
}

void TXMLFile::ReadSection(std::string_view section, TStringList& strings) const
{
    strings.Clear();
    const xml::XmlNode s = FindSection(section);
    if (s)
        for (const xml::XmlNode& entry : s.ChildElements())
            strings.Add(entry.Attribute(kNameAttribute));
}

void TXMLFile::ReadSections(TStringList& strings) const
{
    strings.Clear();
    for (const xml::XmlNode& s : document_->Root().ChildElements())
        strings.Add(s.Attribute(kNameAttribute));
}

}  // namespace orv::util
