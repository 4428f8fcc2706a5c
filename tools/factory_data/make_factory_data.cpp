// Builds one factory database of the program (defaults/data/data.db or
// common.db) from its source text in the repository:
//
//   make_factory_data <source> <database>
//   make_factory_data --text <source> <file>
//   make_factory_data --ini <source> <file>
//
// The source is UTF-8 text: "[file|section]" lines name a virtual file and
// one of its sections, "key=value" lines follow; blank lines and lines
// starting with "#" are skipped.  Texts are stored as Windows-1250; in a
// value "\xNN" stands for the byte NN and "\\" for a backslash, so packed
// records can be written.  A line "@include <ini source> [<section>]" writes
// every key of that section of a text ini source as --ini reads it (the path
// relative to the source) into the current section, so that two factory
// files share one definition.  The database is made under a temporary name
// and renamed over the old one.  With --text, a UTF-8 text file (the module
// descriptions) is written as Windows-1250 with CR LF line ends; --ini does
// the same for a text ini file whose values may hold the escapes above
// (the factory ledger definitions skarb.imp): in each "key=value" line the
// value is unescaped, and "${section:key}" in a value stands for the value
// of that key in a section above it in the same file.

#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

std::runtime_error LineError(int line, const std::string& what)
{
    return std::runtime_error("line " + std::to_string(line) + ": " + what);
}

std::string Unescape(const std::string& text, int line)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            bytes += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x') {
            bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            throw LineError(line, "unknown escape");
        }
    }
    return bytes;
}

std::string ToWin1250(const std::string& utf8)
{
    // Escapes are ASCII and pass unchanged: values are converted first and
    // unescaped afterwards.
    return orv::platform::Utf8ToWin1250(utf8);
}

// A text ini source read line by line: its "key=value" lines as written
// (UTF-8 with escapes), each value's references "${section:key}" replaced by
// the value they name, which must stand above.
class IniSource {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    // The line with the references of its value replaced; comments (";"),
    // blank lines and section lines as they are.
    std::string Take(const std::string& line, int number)
    {
        if (line.empty() || line[0] == ';')
            return line;
        if (line.front() == '[' && line.back() == ']') {
            section_ = line.substr(1, line.size() - 2);
            return line;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            throw LineError(number, "expected key=value");
        const std::string value = Resolve(line.substr(equals + 1), number);
        sections_[section_].emplace_back(line.substr(0, equals), value);
        return line.substr(0, equals + 1) + value;
    }

    const Values& Section(const std::string& name, int number) const
    {
        const auto found = sections_.find(name);
        if (found == sections_.end())
            throw LineError(number, "no section [" + name + "]");
        return found->second;
    }

private:
    std::string Resolve(const std::string& value, int number) const
    {
        std::string resolved;
        size_t from = 0;
        for (size_t start; (start = value.find("${", from)) != std::string::npos;) {
            const size_t end = value.find('}', start);
            const size_t colon = value.find(':', start);
            if (end == std::string::npos || colon == std::string::npos || colon > end)
                throw LineError(number, "expected ${section:key}");
            resolved += value.substr(from, start - from);
            resolved +=
                Lookup(value.substr(start + 2, colon - start - 2), value.substr(colon + 1, end - colon - 1), number);
            from = end + 1;
        }
        return resolved + value.substr(from);
    }

    const std::string& Lookup(const std::string& section, const std::string& key, int number) const
    {
        for (const auto& [name, value] : Section(section, number)) {
            if (name == key)
                return value;
        }
        throw LineError(number, "no key " + key + " in [" + section + "] above");
    }

    std::string section_;
    std::map<std::string, Values> sections_;
};

// Every line of the text file, without its CR.
std::vector<std::string> ReadLines(const std::filesystem::path& source)
{
    std::ifstream in(source);
    if (!in)
        throw std::runtime_error("cannot read " + source.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

IniSource ReadIniSource(const std::filesystem::path& source)
{
    IniSource ini;
    int number = 0;
    for (const std::string& line : ReadLines(source)) {
        try {
            (void)ini.Take(line, ++number);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(source.string() + ", " + error.what());
        }
    }
    return ini;
}

}  // namespace

struct TextOptions {
    // The values of "key=value" lines hold escapes.
    bool UnescapeValues = false;
};

int WriteText(const std::filesystem::path& source, const std::filesystem::path& target, TextOptions options)
{
    std::string text;
    try {
        IniSource ini;
        int number = 0;
        for (const std::string& line : ReadLines(source)) {
            ++number;
            if (!options.UnescapeValues) {
                text += orv::platform::Utf8ToWin1250(line) + "\r\n";
                continue;
            }
            const std::string converted = orv::platform::Utf8ToWin1250(ini.Take(line, number));
            const size_t equals = converted.find('=');
            if (equals != std::string::npos && converted[0] != ';' && converted[0] != '[')
                text += converted.substr(0, equals + 1) + Unescape(converted.substr(equals + 1), number) + "\r\n";
            else
                text += converted + "\r\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "make_factory_data: " << error.what() << "\n";
        return 1;
    }
    std::filesystem::create_directories(target.parent_path());
    const std::filesystem::path temporary = target.string() + ".new";
    std::ofstream(temporary, std::ios::binary) << text;
    std::filesystem::rename(temporary, target);
    return 0;
}

int main(int argc, char* argv[])
{
    if (argc == 4 && std::string(argv[1]) == "--text")
        return WriteText(argv[2], argv[3], {});
    if (argc == 4 && std::string(argv[1]) == "--ini")
        return WriteText(argv[2], argv[3], {.UnescapeValues = true});
    if (argc != 3) {
        std::cerr << "usage: make_factory_data <source> <database>\n";
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path target = argv[2];
    const std::filesystem::path temporary = target.string() + ".new";
    try {
        const std::vector<std::string> lines = ReadLines(source);
        std::filesystem::create_directories(target.parent_path());
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(temporary.string() + suffix);
        {
            orv::store::TSqliteFile database(temporary);
            std::map<std::string, std::unique_ptr<orv::store::TSqliteBiggerIniFile>> files;
            orv::store::TSqliteBiggerIniFile* file = nullptr;
            std::string section;
            int line = 0;
            const std::string include = "@include ";
            for (const std::string& text : lines) {
                ++line;
                if (text.empty() || text[0] == '#')
                    continue;
                if (text.front() == '[' && text.back() == ']') {
                    const std::string name = text.substr(1, text.size() - 2);
                    const size_t bar = name.find('|');
                    if (bar == std::string::npos)
                        throw LineError(line, "expected [file|section]");
                    const std::string fileName = name.substr(0, bar);
                    auto& slot = files[fileName];
                    if (!slot)
                        slot = std::make_unique<orv::store::TSqliteBiggerIniFile>(database, fileName);
                    file = slot.get();
                    section = ToWin1250(name.substr(bar + 1));
                    continue;
                }
                if (text.starts_with(include)) {
                    const size_t open = text.rfind(" [");
                    if (!file || open == std::string::npos || open < include.size() || text.back() != ']')
                        throw LineError(line, "expected @include <ini source> [<section>]");
                    const IniSource ini =
                        ReadIniSource(source.parent_path() / text.substr(include.size(), open - include.size()));
                    for (const auto& [key, value] : ini.Section(text.substr(open + 2, text.size() - open - 3), line))
                        file->WriteString(section, ToWin1250(key), Unescape(ToWin1250(value), line));
                    continue;
                }
                const size_t equals = text.find('=');
                if (equals == std::string::npos || !file)
                    throw LineError(line, "expected key=value");
                file->WriteString(section, ToWin1250(text.substr(0, equals)),
                                  Unescape(ToWin1250(text.substr(equals + 1)), line));
            }
            files.clear();
            database.Flush();
            database.Close();
        }
        std::filesystem::rename(temporary, target);
        for (const char* suffix : {"-wal", "-shm"})
            std::filesystem::remove(temporary.string() + suffix);
    } catch (const std::exception& error) {
        std::cerr << "make_factory_data: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
