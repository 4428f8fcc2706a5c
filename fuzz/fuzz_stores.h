#pragma once

// Stores for the harnesses of readers that work on stores: an ini store in
// memory filled from the text of an ini file, and the contents of a store
// as one list to compare.

#include "fuzz_support.h"

#include "store/bigger_ini_file.h"
#include "store/text_ini_file.h"
#include "util/lists/string_list.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::fuzz {

// Copies every section of the source into the target.
inline void CopyStore(store::TBiggerIniFile& source, store::TBiggerIniFile& target)
{
    util::TStringList sections;
    source.ReadSections(sections);
    for (int s = 0; s < sections.Count(); ++s) {
        util::TStringList lines;
        source.ReadSectionValues(sections[s], lines);
        target.WriteSectionValues(sections[s], lines);
    }
}

// An ini store in memory holding what the text holds as an ini file.
inline std::unique_ptr<store::TTextIniFile> MemoryIni(std::string_view text)
{
    const std::filesystem::path file = ScratchFolder() / "store.ini";
    WriteFile(file, text);
    auto memory = std::make_unique<store::TTextIniFile>("");
    {
        store::TTextIniFile disk(file);
        CopyStore(disk, *memory);
    }
    std::filesystem::remove(file);
    return memory;
}

// Every section with its lines, in store order.
inline std::vector<std::string> Contents(store::TBiggerIniFile& ini)
{
    std::vector<std::string> out;
    util::TStringList sections;
    ini.ReadSections(sections);
    for (int s = 0; s < sections.Count(); ++s) {
        out.push_back("[" + sections[s] + "]");
        util::TStringList lines;
        ini.ReadSectionValues(sections[s], lines);
        for (int k = 0; k < lines.Count(); ++k)
            out.push_back(lines[k]);
    }
    return out;
}

}  // namespace orv::fuzz
