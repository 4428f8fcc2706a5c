/*
 * Turns the module selection between its registry text and a bit set, and describes a set in
 * words. Load reads the text, parses it and builds a TModuly, whose constructor adds the implied
 * modules. WriteSelectedModules goes the other way and touches the registry only on a change. The
 * package table serves both the lookup by number and the description.
 */
#include "app/modules/modules.h"

#include "platform/registry_values.h"
#include "platform/win1250.h"
#include "util/text/text_helpers.h"

#include <array>
#include <charconv>

namespace orv::app {

using namespace orv::literals;

const std::string_view kInstallerAppId = "{6F1C2A4E-5B7D-4E39-9A0C-7D2B8E41F35A}";
// Holds the same identifier as kInstallerAppId, followed by "_is1"; the two must be changed
// together.
const std::string_view kModulesRegistryKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{6F1C2A4E-5B7D-4E39-9A0C-7D2B8E41F35A}_is1";

namespace {

ModuleSet SetOf(std::initializer_list<int> ids)
{
    ModuleSet set;
    for (int id : ids)
        set.set(static_cast<size_t>(id));
    return set;
}

// Built at the first call and kept until the program ends, so the references that PackageByNumber
// returns stay valid.
const std::array<ModulePackage, 3>& Packages()
{
    static const std::array<ModulePackage, 3> packages = {
        ModulePackage{1, "Mikrofirma"_w, SetOf({2, 3})},
        ModulePackage{2, "Mała Firma"_w, SetOf({0, 2, 3})},
        ModulePackage{3, "Firma"_w, SetOf({2, 3, 6})},
    };
    return packages;
}

// Replaces one byte with one byte, which works because the captions are Windows-1250; in UTF-8 a
// lone 0xA0 would be malformed.
std::string WithNoBreakSpaces(std::string text)
{
    for (char& c : text)
        if (c == ' ')
            c = '\xA0';
    return text;
}

// Returns just the implied modules, so that callers can either add or subtract them. One pass is
// enough because 7 sets 3 directly and does not rely on the 6 it also sets.
ModuleSet ImpliedModules(const ModuleSet& set)
{
    ModuleSet implied;
    if (set[4] || set[5] || set[6] || set[7])
        implied.set(3);
    if (set[7])
        implied.set(6);
    if (set[12])
        implied.set(0);
    return implied;
}

}  // namespace

std::string ModuleCaption(int id)
{
    static const std::array<std::string, kModuleCount> captions = {
        "Księga podatkowa"_w,
        "Środki trwałe"_w,
        "Kasa/Bank"_w,
        "Faktury"_w,
        "Faktury Plus"_w,
        "Rachunki"_w,
        "Handel"_w,
        "Handel Plus"_w,
        "Ofertowanie/Kosztorysy"_w,
        "CRM"_w,
        "Zlecenia"_w,
        "Przelewy"_w,
        "Ryczałt"_w,
        "JPK"_w,
    };
    if (id < 0 || id >= kModuleCount)
        return {};
    return captions[static_cast<size_t>(id)];
}

const ModulePackage& PackageByNumber(int number)
{
    for (const ModulePackage& package : Packages())
        if (package.Number == number)
            return package;
    // An unknown number gets the first package; the caller has no sign that nothing matched.
    return Packages()[0];
}

ModuleSet ParseModuleSelection(std::string_view text)
{
    std::string plain;
    for (char c : text)
        if (c != 'm')
            plain += c;
    ModuleSet set;
    size_t start = 0;
    // With "<=" an empty text still gives one empty part, which is skipped below; after the last
    // part start is past the size and the loop ends.
    while (start <= plain.size()) {
        size_t end = plain.find(',', start);
        if (end == std::string::npos)
            end = plain.size();
        const std::string part = util::Trim(std::string_view(plain).substr(start, end - start));
        int id = -1;
        const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        // The number must fill the whole part: "3x" stops before its end and is skipped, while the
        // space in "m4, m12" has already been trimmed. A repeated id sets the same bit again.
        if (!part.empty() && error == std::errc() && ptr == part.data() + part.size() && id >= 0 && id < kModuleCount)
            set.set(static_cast<size_t>(id));
        start = end + 1;
    }
    return set;
}

std::string FormatModuleSelection(const ModuleSet& set)
{
    std::string text;
    // Ascending ids give each set exactly one text, which lets WriteSelectedModules compare texts.
    for (int id = 0; id < kModuleCount; ++id) {
        if (!set[static_cast<size_t>(id)])
            continue;
        if (!text.empty())
            text += ',';
        text += "m" + std::to_string(id);
    }
    return text;
}

ModuleSet WithImpliedModules(ModuleSet set) { return set | ImpliedModules(set); }

std::string TModuly::StoredSelection()
{
    std::string value;
    if (!platform::ReadRegistryValue(platform::RegistryRoot::CurrentUser, kModulesRegistryKey, kModulesRegistryValue,
                                     value) ||
        value.empty())
        platform::ReadRegistryValue(platform::RegistryRoot::LocalMachine, kModulesRegistryKey, kModulesRegistryValue,
                                    value);
    return value;
}

TModuly TModuly::Load()
{
    const std::string stored = StoredSelection();
    // The default depends on the text being empty, not the set: a stored text with no readable
    // part gives no modules.
    return TModuly(ParseModuleSelection(stored.empty() ? kDefaultModuleSelection : stored));
}

std::string DescribeModules(const ModuleSet& installed)
{
    ModuleSet rest = installed;
    std::string text;
    auto add = [&text](const std::string& name) {
        if (!text.empty())
            text += ", ";
        text += WithNoBreakSpaces(name);
    };
    // Runs from package 3 down to 1, and a matched package takes its modules out of the rest.
    // Modules 0, 2, 3 and 6 give "Firma" and leave 0, so "Mała Firma" no longer matches and the
    // tax book is named by itself.
    for (auto it = Packages().rbegin(); it != Packages().rend(); ++it) {
        if ((rest & it->Modules) == it->Modules) {
            add(it->Caption);
            rest &= ~it->Modules;
        }
    }
    // Worked out from what the packages left: of modules 3 and 4, the 3 is dropped because 4
    // implies it, and one caption remains.
    rest &= ~ImpliedModules(rest);
    for (int id = 0; id < kModuleCount; ++id)
        if (rest[static_cast<size_t>(id)])
            add(ModuleCaption(id));
    return text;
}

void WriteSelectedModules(const ModuleSet& set)
{
    const std::string text = FormatModuleSelection(set);
    std::string stored;
    // The flag tells a missing value from an empty one; without it an empty selection would equal
    // the empty text and not be written.
    const bool present = platform::ReadRegistryValue(platform::RegistryRoot::CurrentUser, kModulesRegistryKey,
                                                     kModulesRegistryValue, stored);
    if (!present || stored != text)
        platform::WriteRegistryValue(platform::RegistryRoot::CurrentUser, kModulesRegistryKey, kModulesRegistryValue,
                                     text);
}

}  // namespace orv::app
