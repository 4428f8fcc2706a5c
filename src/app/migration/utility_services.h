#pragma once

// Small services of the main program that other windows call: the
// identifier proposed for a new company, the offer to add the
// social-insurance institution (ZUS) as a company, the section code kept as
// text, and the goods row of the goods reports.

#include "store/bigger_ini_file.h"
#include "util/lists/string_list.h"
#include "util/records/str_class.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace orv::app {

// The pattern of new company identifiers when settings hold none
// (section "firmy", key "nowaid").
inline constexpr std::string_view kDefaultCompanySymbolPattern = "Nazwa; Ulica";

struct CompanySymbolFields {
    std::string Name;
    std::string Street;
    std::string PostCode;
    std::string City;
    std::string Nip;
};

// The pattern with the words "Nazwa", "Ulica", "Kod", "Miasto" and "NIP"
// (any letter case) replaced by the company's values without quotes, then
// trimmed of the pattern's own punctuation at both ends: with the default
// pattern, a company without a street gets its bare name.
std::string MakeCompanySymbol(std::string_view pattern, const CompanySymbolFields& fields);

// The decimal text as a section code; raises util::ConvertError otherwise.
int KindCodeFromText(std::string_view text);

// What the ZUS offer does beside writing the company: the company folder
// tree, the companies list and the network folder belong to the main window.
struct ZusAnswer {
    bool Yes = false;
    // The check box "Nie pokazuj tej wiadomości".
    bool DontAskAgain = false;
};

class ZusCompanyHooks {
public:
    virtual ~ZusCompanyHooks() = default;
    // The question (buttons Yes and No) with the unchecked check box
    // "Nie pokazuj tej wiadomości".
    virtual ZusAnswer Ask(const std::string& question) = 0;
    // Puts the new company "Zus" into the root of the company folder tree,
    // reloads the companies list and records the new card for the shared
    // network folder.
    virtual void CompanyAdded(const std::string& section) = 0;
};

// The institution's bank accounts as shipped with the program: section
// "zus" of the factory common store "parametry", one key per account (the
// account's name), the number as its value, in order.  Empty when the
// factory data lack them.
util::TStringList ReadZusAccounts(const std::filesystem::path& factoryDataFolder);

struct ZusOfferStores {
    // The company settings store (ostatnie/niepyt.dodzus).
    store::TBiggerIniFile& Settings;
    // The companies store "adresy".
    store::TBiggerIniFile& Companies;
};

// Asks whether to add "Zus" as a company (unless the user asked not to be
// asked again) and adds it with the accounts (lines "name=number").  True
// when the company was added.
bool OfferZusCompany(ZusOfferStores stores, const util::TStringList& accounts, ZusCompanyHooks& hooks);

// One goods row of the goods reports; each report sets the meaning of the
// accumulators.
struct TTowKier {
    std::string Folder;
    std::string Name;
    std::string Text;
    std::string Unit;
    std::int64_t Values[7] = {};
    util::TStringList Lines;
    // A VAT-rate index in the reports that use one.
    int Index = 0;
};

}  // namespace orv::app
