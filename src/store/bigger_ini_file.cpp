#include "store/bigger_ini_file.h"

#include "platform/win1250.h"

namespace orv::store {

using namespace orv::literals;

std::string SectionNameTakenMessage(std::string_view oldName, std::string_view newName, std::string_view fileName)
{
    return "Nie można zmienić nazwy sekcji \""_w + std::string(oldName) + "\" na \"" + std::string(newName) +
           "\" w pliku \"" + std::string(fileName) + "\": sekcja o tej nazwie już istnieje."_w;
}

}  // namespace orv::store
