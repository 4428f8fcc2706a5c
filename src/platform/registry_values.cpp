/*
 * Keeps named text values in the sections of one file, with no copy held in memory between calls.
 * Load turns the file into an ordered list of sections and Save writes such a list back whole, so
 * a write is a load, a change in the list and a save. SectionName builds the name that the lookups
 * compare, and SameName compares it. Lines that Load cannot place, such as one without "=" or one
 * before the first section, never enter the list and so are gone after the next write.
 */
#include "platform/registry_values.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/private_file.h"
#include "platform/win1250.h"

#include <fstream>
#include <sstream>

namespace orv::platform {
namespace fs = std::filesystem;
using namespace orv::literals;

namespace {

struct TValue {
    std::string name;
    std::string value;
};

struct TSection {
    std::string name;
    std::vector<TValue> values;
};

// Changes A to Z and nothing else, whatever the C locale is: Windows-1250 letters such as "Ł" and
// "ł" stay different.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// Backslashes at both ends are dropped, so "\Software\Firma\" and "Software\Firma" both give
// "HKEY_CURRENT_USER\Software\Firma". An empty path gives the root's name alone.
std::string SectionName(RegistryRoot root, std::string_view keyPath)
{
    std::string path(keyPath);
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    while (!path.empty() && path.front() == '\\')
        path.erase(0, 1);
    std::string name = root == RegistryRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
    if (!path.empty())
        name += "\\" + path;
    return name;
}

// The backslash has to be doubled too: otherwise the path "C:\new" would read back with a line
// break in place of "\n".
std::string Escape(std::string_view value)
{
    std::string out;
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out.push_back(c);
    }
    return out;
}

std::string Unescape(std::string_view value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash takes the next character with it, so "\\n" in the file becomes a backslash
        // and an "n", not a line break. An unknown pair gives its second character, and a lone
        // backslash at the end stays.
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out.push_back(next == 'r' ? '\r' : next == 'n' ? '\n' : next);
        } else {
            out.push_back(value[i]);
        }
    }
    return out;
}

// The whole file (Windows-1250 text); empty when it does not exist.
std::vector<TSection> Load()
{
    std::vector<TSection> sections;
    std::ifstream in(RegistryFile(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Accepts files with CRLF line ends. No value loses its own carriage return here, as
        // Escape writes it as "\r".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = Utf8ToWin1250(line);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            sections.push_back({line.substr(1, line.size() - 2), {}});
        } else if (!sections.empty()) {
            const size_t eq = line.find('=');
            // The first "=" ends the name, so "a=b=c" is the value "b=c" named "a". A line with
            // nothing before "=" is skipped.
            if (eq != std::string::npos && eq > 0)
                sections.back().values.push_back({line.substr(0, eq), Unescape(line.substr(eq + 1))});
        }
    }
    return sections;
}

// Builds the whole text before the file is touched. The folder must come first, as there may be
// none before the first write.
void Save(const std::vector<TSection>& sections)
{
    std::ostringstream text;
    for (const TSection& s : sections) {
        text << '[' << s.name << "]\n";
        for (const TValue& v : s.values)
            text << v.name << '=' << Escape(v.value) << '\n';
        text << '\n';
    }
    const fs::path file = RegistryFile();
    EnsureFolder(file.parent_path());
    WritePrivateFile(file, Win1250ToUtf8(text.str()));
}

// A template so that a const list gives a const pointer and a mutable one a pointer to write
// through. Of two sections with the same name the first is found. The pointer holds only until the
// list grows.
template <class Sections>
[[nodiscard]] auto FindSection(Sections& sections, std::string_view name) -> decltype(&sections.front())
{
    for (auto& s : sections)
        if (SameName(s.name, name))
            return &s;
    return nullptr;
}

}  // namespace

fs::path RegistryFile() { return AppConfigFolder() / "registry.ini"; }

bool ReadRegistryValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName, std::string& value)
{
    value.clear();
    const std::vector<TSection> sections = Load();
    const TSection* section = FindSection(sections, SectionName(root, keyPath));
    if (section == nullptr)
        return false;
    // The first of several equal names wins here, and WriteRegistryValue changes that same one.
    for (const TValue& v : section->values) {
        if (SameName(v.name, valueName)) {
            value = v.value;
            return true;
        }
    }
    return false;
}

void WriteRegistryValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName, std::string_view value)
{
    // Such a name could not be read back: Load would cut it at the "=" or at the line break, and
    // drops a line with an empty name.
    if (valueName.empty() || valueName.find_first_of("=\r\n") != std::string_view::npos)
        throw Error("Niepoprawna nazwa wartości: \""_w + std::string(valueName) + "\""_w);
    std::vector<TSection> sections = Load();
    const std::string name = SectionName(root, keyPath);
    TSection* section = FindSection(sections, name);
    if (section == nullptr) {
        sections.push_back({name, {}});
        // Taken after push_back, which may move the sections in memory.
        section = &sections.back();
    }
    bool found = false;
    for (TValue& v : section->values) {
        if (SameName(v.name, valueName)) {
            // The value is replaced in place, keeping its position and the spelling of its name in
            // the file.
            v.value = std::string(value);
            found = true;
            break;
        }
    }
    if (!found)
        section->values.push_back({std::string(valueName), std::string(value)});
    Save(sections);
}

bool RegistryKeyExists(RegistryRoot root, std::string_view keyPath)
{
    const std::string name = SectionName(root, keyPath);
    // A longer section name counts when a backslash follows the key's name: "Software" exists
    // through "Software\Firma" but not through "Software2".
    for (const TSection& s : Load())
        if (SameName(s.name, name) || (s.name.size() > name.size() && s.name[name.size()] == '\\' &&
                                       SameName(std::string_view(s.name).substr(0, name.size()), name)))
            return true;
    return false;
}

std::vector<std::string> RegistrySubkeys(RegistryRoot root, std::string_view keyPath)
{
    // The closing backslash keeps the key itself and siblings with a longer name out of the
    // result.
    const std::string prefix = SectionName(root, keyPath) + "\\";
    std::vector<std::string> names;
    for (const TSection& s : Load()) {
        if (s.name.size() <= prefix.size() || !SameName(std::string_view(s.name).substr(0, prefix.size()), prefix))
            continue;
        std::string child = s.name.substr(prefix.size());
        // Cuts a deeper path to its first step: under "Software", the section
        // "Software\Firma\Klucz" gives "Firma", even when "Software\Firma" has no section of its
        // own.
        child = child.substr(0, child.find('\\'));
        bool seen = false;
        // Names that differ in ASCII case are one subkey; the spelling met first is returned.
        for (const std::string& n : names)
            seen = seen || SameName(n, child);
        if (!seen && !child.empty())
            names.push_back(child);
    }
    return names;
}

}  // namespace orv::platform
