#pragma once

// The installed modules (TModuly): ids 0 to 13 that the user chose when
// installing, kept as the installer's value "Inno Setup: Selected
// Components" ("m0,m3") of the program's uninstall key in the registry
// stand-in (the ini file of the configuration folder, platform/
// registry_values.h).  Every window asks IsModuleOn before it shows a
// module's sections, options and menu entries.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::app {

inline constexpr int kModuleCount = 14;

// The modules by id.
enum class Module : std::uint8_t {
    kTaxBook = 0,
    kFixedAssets = 1,
    kCashBank = 2,
    kInvoices = 3,
    kInvoicesPlus = 4,
    kBills = 5,
    kTrade = 6,
    kTradePlus = 7,
    kEstimates = 8,
    kCrm = 9,
    kWorkOrders = 10,
    kTransfers = 11,
    kLumpSum = 12,
    kJpk = 13,
};

using ModuleSet = std::bitset<kModuleCount>;

// The registry key and value of the selection.
extern const std::string_view kModulesRegistryKey;
inline constexpr std::string_view kModulesRegistryValue = "Inno Setup: Selected Components";
// The installer's identifier of this program, as it stands in the key and in
// the installer's parameter.
extern const std::string_view kInstallerAppId;

// The selection of an installation that recorded none (a program built and
// started from its sources, where no installer ran): the tax book, cash and
// bank, invoices with their extensions, trade, transfers and JPK.
inline constexpr std::string_view kDefaultModuleSelection = "m0,m2,m3,m4,m6,m11,m13";

// The caption of a module (Windows-1250).
std::string ModuleCaption(int id);

// The packages: 1 "Mikrofirma", 2 "Mała Firma", 3 "Firma".
struct ModulePackage {
    int Number;
    std::string Caption;
    ModuleSet Modules;
};
const ModulePackage& PackageByNumber(int number);

// Parses a stored selection ("m4,m12"): every "m" removed, the parts split at
// ",".  A part that is not a number of a module (text, or beyond 13) is
// skipped: an unreadable entry must not keep the program from starting.
ModuleSet ParseModuleSelection(std::string_view text);
// "m" + id for each module of the set, joined by ",".
std::string FormatModuleSelection(const ModuleSet& set);

// Adds the modules the set implies: 4 to 7 need 3, 7 needs 6, 12 needs 0.
ModuleSet WithImpliedModules(ModuleSet set);

class TModuly {
public:
    TModuly() = default;
    explicit TModuly(ModuleSet set) : set_(WithImpliedModules(set)) {}

    // The stored selection: under the current user first, then under the
    // machine's root when that is empty, else kDefaultModuleSelection; the
    // implied modules added.
    static TModuly Load();
    // The stored selection's text as read (commas kept).
    static std::string StoredSelection();

    bool IsModuleOn(Module module) const { return set_.test(static_cast<size_t>(module)); }
    bool IsModuleOn(int id) const { return id >= 0 && id < kModuleCount && set_.test(static_cast<size_t>(id)); }
    const ModuleSet& Set() const { return set_; }

private:
    ModuleSet set_;
};

// The text of the main window's modules label: whole packages first (tried
// "Firma", "Mała Firma", "Mikrofirma"), then the implied modules dropped,
// then the other modules in id order; spaces inside a name become no-break
// spaces (0xA0); joined by ", ".
std::string DescribeModules(const ModuleSet& set);

// Writes the selection under the current user when it differs from what is
// stored there (or nothing is).
void WriteSelectedModules(const ModuleSet& set);

}  // namespace orv::app
