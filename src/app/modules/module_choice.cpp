/*
 * Finds the package that a module set equals and reads descriptions from a text file, turning '|'
 * into line breaks.
 */
#include "app/modules/module_choice.h"

#include "store/text_ini_file.h"

namespace orv::app {

namespace {
std::string WithLineBreaks(std::string text)
{
    for (char& c : text)
        if (c == '|')
            c = '\n';
    return text;
}
}  // namespace

int PackageOfSet(const ModuleSet& set)
{
    // Equality is needed, not inclusion: modules 2, 3 and 11 give 0, although they contain package
    // 1.
    for (int number = 1; number <= 3; ++number)
        if (PackageByNumber(number).Modules == set)
            return number;
    return 0;
}

ModuleDescriptions::ModuleDescriptions(const std::filesystem::path& file)
    : file_(std::make_unique<store::TTextIniFile>(file))
{}

// Defined here because unique_ptr needs the complete TTextIniFile to delete it, and the header
// only declares that class.
ModuleDescriptions::~ModuleDescriptions() = default;

std::string ModuleDescriptions::Package(int number) const
{
    return WithLineBreaks(file_->ReadString("packages", std::to_string(number), ""));
}

std::string ModuleDescriptions::Module(int id) const
{
    return WithLineBreaks(file_->ReadString("modules", std::to_string(id), ""));
}

}  // namespace orv::app
