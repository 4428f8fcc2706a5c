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
// records can be written.  The database is made under a temporary name and
// renamed over the old one.  With --text, a UTF-8 text file (the module
// descriptions) is written as Windows-1250 with CR LF line ends; --ini does
// the same for a text ini file whose values may hold the escapes above
// (the factory ledger definitions skarb.imp): in each "key=value" line the
// value is unescaped.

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

namespace {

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
            throw std::runtime_error("line " + std::to_string(line) + ": unknown escape");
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

}  // namespace

struct TextOptions {
    // The values of "key=value" lines hold escapes.
    bool UnescapeValues = false;
};

int WriteText(const std::filesystem::path& source, const std::filesystem::path& target, TextOptions options)
{
    std::ifstream in(source);
    if (!in) {
        std::cerr << "make_factory_data: cannot read " << source << "\n";
        return 1;
    }
    std::string text;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string converted = orv::platform::Utf8ToWin1250(line);
        const size_t equals = converted.find('=');
        if (options.UnescapeValues && equals != std::string::npos && converted[0] != ';' && converted[0] != '[') {
            try {
                converted = converted.substr(0, equals + 1) + Unescape(converted.substr(equals + 1), number);
            } catch (const std::exception& error) {
                std::cerr << "make_factory_data: " << error.what() << "\n";
                return 1;
            }
        }
        text += converted + "\r\n";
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
        std::ifstream in(source);
        if (!in)
            throw std::runtime_error("cannot read " + source.string());
        std::filesystem::create_directories(target.parent_path());
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(temporary.string() + suffix);
        {
            orv::store::TSqliteFile database(temporary);
            std::map<std::string, std::unique_ptr<orv::store::TSqliteBiggerIniFile>> files;
            orv::store::TSqliteBiggerIniFile* file = nullptr;
            std::string section;
            std::string text;
            int line = 0;
            while (std::getline(in, text)) {
                ++line;
                if (!text.empty() && text.back() == '\r')
                    text.pop_back();
                if (text.empty() || text[0] == '#')
                    continue;
                if (text.front() == '[' && text.back() == ']') {
                    const std::string name = text.substr(1, text.size() - 2);
                    const size_t bar = name.find('|');
                    if (bar == std::string::npos)
                        throw std::runtime_error("line " + std::to_string(line) + ": expected [file|section]");
                    const std::string fileName = name.substr(0, bar);
                    auto& slot = files[fileName];
                    if (!slot)
                        slot = std::make_unique<orv::store::TSqliteBiggerIniFile>(database, fileName);
                    file = slot.get();
                    section = ToWin1250(name.substr(bar + 1));
                    continue;
                }
                const size_t equals = text.find('=');
                if (equals == std::string::npos || !file)
                    throw std::runtime_error("line " + std::to_string(line) + ": expected key=value");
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
