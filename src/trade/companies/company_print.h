#pragma once

// The data of one company as every printout shows it: the own company
// ("Moja firma") or a counterparty.  The document printouts, the cash
// vouchers, the address labels and the text-printer templates all take the
// company from here, so which address, which account and which name are
// printed is decided in one place.

#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "store/bigger_ini_file.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

inline constexpr std::string_view kOwnCompanyIdentifier = "Moja firma";

// One field of the company's own organizer card ("Moje").
struct CompanyCardField {
    std::string Name{};
    std::string Value{};
    // Marked for printing.
    bool Printed = false;
};

// The marks text of the card's printable non-empty fields: each value after
// its field name, ":" and three no-break spaces (when the field has a name),
// the values apart by six no-break spaces.
std::string CompanyMarksText(const std::vector<CompanyCardField>& fields);

// The fields of a company's "Moje" card: the companies' own-field
// definitions (the company settings) paired with the values of the first
// own-fields card the organizer store keeps for the company; none without
// such a card.
std::vector<CompanyCardField> ReadCompanyCardFields(store::TBiggerIniFile& organizer, store::TBiggerIniFile& settings,
                                                    std::string_view identifier);

// What a company block on screen shows, saved or not.
struct ShownCompany {
    std::string Name{};
    std::string Nip{};
    std::string Regon{};
    std::string Bdo{};
    model::TAdres BuyerAddress{};
    model::TAdres ShippingAddress{};
    // "type=value" lines.
    std::vector<std::string> Contacts{};
    std::optional<model::TKonto> Account{};
};

struct CompanyPrintServices {
    // The companies store "adresy"; null: only shown companies print.
    store::TBiggerIniFile* Companies = nullptr;
    // The currency of the document printed; empty: the home currency.
    std::string DocumentCurrency{};
    // The company as a company block shows it now, when one shows it.
    std::function<std::optional<ShownCompany>(std::string_view identifier)> Shown{};
    // The fields of the company's "Moje" card; null or none: no marks.
    std::function<std::vector<CompanyCardField>(std::string_view identifier)> CardFields{};
    // The unreadable lists already reported while one printout is made
    // (its blocks read the same record again); null: each read reports.
    std::shared_ptr<std::set<std::string>> Reported{};
};

// The gathered block of one company; the document printouts print it as
// it stands (output::PrintCompany).
struct CompanyPrintData {
    std::string Name{};
    std::string Street{};
    std::string PostCode{};
    std::string City{};
    std::string Nip{};
    std::string Regon{};
    std::string Bdo{};
    std::string AccountNumber{};
    std::string Bank{};
    std::string Swift{};
    // "type=value" lines.
    std::vector<std::string> Contacts{};
    // The contact entries as markup for the sheet (escaped types and values,
    // links, no-break spaces, "<br/>" between lines); filled by the
    // document printouts (CompanyContactsMarkup of Contacts) and written as
    // it stands.
    std::string ContactsMarkup{};
    // The company's own fields marked for printing.
    std::string Marks{};
    // Record keys "FullName" (default the name) and the registry address.
    std::string FullName{};
    std::vector<std::string> Registry{};
};

// The company's data for its buyer address (shipping: its shipping
// address).  A stored address index that points nowhere prints the first
// address; a company without any address or with an unreadable address list
// still prints its name and NIP (the unreadable list is logged, once per
// printout when the services keep the reported ones).  A non-empty account replaces the account number.
CompanyPrintData GatherCompanyForPrint(const CompanyPrintServices& services, std::string_view identifier, bool shipping,
                                       std::string_view account = {});

// The contacts as the markup of the printed "Telefon" element.
std::string CompanyContactsMarkup(const std::vector<std::string>& lines);

// Forms 0 to 24 of one company's print data into dest; for forms 0 and 1
// without asXml dest holds a text-printer template whose company tags are
// filled (prefix "o" for a counterparty, values in the Mazovia code page).
// A form above 24 leaves dest unchanged.
void WriteCompanyForPrint(std::string& dest, const CompanyPrintServices& services, std::string_view identifier,
                          bool asXml, int form, std::string_view account = {});

// WriteCompanyForPrint as XML or one value.
std::string GetCompanyForPrint(const CompanyPrintServices& services, std::string_view identifier, int form,
                               std::string_view account = {});

}  // namespace orv::trade
