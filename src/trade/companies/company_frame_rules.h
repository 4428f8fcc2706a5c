#pragma once

// The company block's rules apart from its window: the noun of its
// messages, the configured layout, the NIP as the register is asked for it,
// which register answer fills the block, what a pasted block of company
// data fills, the price-list choices, the debt button's caption, and the
// shared network folder's record of a company card.

#include "store/bigger_ini_file.h"
#include "util/amounts/currency.h"
#include "util/lists/string_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// The shared network folder's record of a company card (kind 150) around
// its save: the record as it stood is taken first, the change goes out
// after.  The composition fills it; null: nothing is recorded.
class CompanyCardChanges {
public:
    virtual ~CompanyCardChanges() = default;
    virtual void Begin(const std::string& identifier) = 0;
    virtual void End(const std::string& identifier) = 0;
};

// The noun of the validation messages: "odbiorcy", "dostawcy",
// "zleceniodawcy" for those captions, "firmy" for any other.
std::string CompanyNoun(std::string_view caption);

// The layout mode the settings choose: 1 with price lists per company
// ("firmy"/"ceny"), else 2 with the shipping address beside the NIP
// ("firmy"/"wysylkanip"), else 0.
int ConfiguredLayoutMode(store::TBiggerIniFile& settings);

// The NIP as the register is asked for it: letters and digits only, a
// leading "PL" (any case) removed.
std::string NipForLookup(std::string_view nip);

// What the block was when a register answer came.
struct RegonAnswerContext {
    // Identifier, name, street, postal code and city are all empty.
    bool BlockEmpty = false;
    // The NIP field's text now, and the NIP the lookup was started for
    // (normalised).
    std::string NipNow{};
    std::string NipAsked{};
    // An entry is open.
    bool EntryOpen = false;
};

// Name, street, postal code and city from an answer of at least four lines
// that still fits the block, each with the reserved bytes replaced;
// nullopt: the answer is dropped.
struct CompanyDataFields {
    std::string Name{};
    std::string Street{};
    std::string PostalCode{};
    std::string City{};
    std::string Nip{};
};
std::optional<CompanyDataFields> AcceptRegonAnswer(const RegonAnswerContext& context,
                                                   const std::vector<std::string>& lines);

// A text pasted into the name field: when it splits into a name, street,
// postal code and city (all non-empty), the name field was empty or wholly
// selected and street, postal code and city are empty, the fields to fill
// (Nip only when the shown NIP is empty); nullopt otherwise.  The reserved
// bytes are replaced.
std::optional<CompanyDataFields> PastedCompanyBlock(std::string_view pasted, const CompanyDataFields& shown,
                                                    bool nameReplaced, const util::TStringList* knownCities);

// The price-list choices: the distinct non-empty trimmed "Ceny" of every
// company, sorted, with the company's own identifier first (moved or
// inserted).
std::vector<std::string> PriceListChoices(store::TBiggerIniFile& companies, const std::string& ownIdentifier);

// "Dług: %" with the amount as money, or "n/d" without one.  The amount
// keeps its sign: below 0 the money runs the other way (a refund owed to
// the company, a supplier's unpaid purchase).
std::string DebtCaption(std::optional<Currency> outstanding);

}  // namespace orv::trade
