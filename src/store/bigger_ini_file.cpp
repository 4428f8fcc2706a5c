/*
 * Supplies the store interface's default section queries, built on SectionList and ReadString for
 * stores that do not override them, and the text of a refused section rename.
 */
#include "store/bigger_ini_file.h"

#include "platform/win1250.h"

namespace orv::store {

using namespace orv::literals;

std::string SectionNameTakenMessage(std::string_view oldName, std::string_view newName, std::string_view fileName)
{
    return "Nie można zmienić nazwy sekcji \""_w + std::string(oldName) + "\" na \"" + std::string(newName) +
           "\" w pliku \"" + std::string(fileName) + "\": sekcja o tej nazwie już istnieje."_w;
}

std::vector<std::pair<std::string, std::string>>
TBiggerIniFile::ReadKeyOfSections(std::string_view namePrefix, std::string_view key, std::string_view defaultValue)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& entry : SectionList()) {
        if (entry.Name.size() >= namePrefix.size() && entry.Name.compare(0, namePrefix.size(), namePrefix) == 0)
            rows.emplace_back(entry.Name, std::string());
    }
    // Values are read in a second pass, once the walk over the live section list is over, so no
    // ReadString call runs in the middle of that iteration.
    for (auto& [section, value] : rows)
        value = ReadString(section, key, defaultValue);
    return rows;
}

std::vector<std::string> TBiggerIniFile::SectionNamePrefixes(size_t length)
{
    return SectionList().NamePrefixes(length);
}

}  // namespace orv::store
