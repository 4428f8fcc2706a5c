#pragma once

// What the modules window shows besides the modules: the package a set of
// modules makes up, and the descriptions of packages and modules from
// "moddescr.lst" beside the program (section "packages" by package number,
// section "modules" by module id; "|" stands for a line break).

#include "app/modules/modules.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orv::store {
class TTextIniFile;
}

namespace orv::app {

// The package whose modules are exactly the set: 1 to 3; 0 ("Własny
// użytkownika") when none is.
int PackageOfSet(const ModuleSet& set);

class ModuleDescriptions {
public:
    explicit ModuleDescriptions(const std::filesystem::path& file);
    ~ModuleDescriptions();
    ModuleDescriptions(const ModuleDescriptions&) = delete;
    ModuleDescriptions& operator=(const ModuleDescriptions&) = delete;

    // With line breaks for "|"; empty when the file has none.
    std::string Package(int number) const;
    std::string Module(int id) const;

private:
    std::unique_ptr<store::TTextIniFile> file_;
};

}  // namespace orv::app
