#pragma once

// The bank accounts of one company: TKonto is one account, a packed record of
// five text fields (number, name, currency, bank, SWIFT code), and
// TKontaLista the accounts of one company, which it owns.

#include "util/lists/string_list.h"
#include "util/records/str_class.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

// Whether two currency codes are the same after normalisation: trimmed and
// upper-cased, with the spellings of the home currency ("PLN", "zł", "zl")
// equal to the empty code.
bool SameCurrency(std::string_view a, std::string_view b);

struct AccountNumberCheck {
    // Also the IBAN check digits of a 26-digit number.
    bool Verify = false;
};

class TKonto : public util::TStrClass2 {
public:
    std::string Number;
    std::string Name;
    std::string Currency;
    std::string Bank;
    std::string SWIFT;

    void SaveToStrings(util::TStringList& fields) const override;
    void LoadFromStrings(const util::TStringList& fields) override;

    // The name and the currency joined with " - " (empty parts left out);
    // when that is empty the bank; when still empty and withNumber, the
    // number.
    std::string GetDisplayName(bool withNumber) const;
    // Without Verify: the number has exactly 26 digits (a Polish account
    // number, with or without a country prefix).  With Verify: a number of
    // another count of digits passes; one of 26 digits passes only the IBAN
    // check (country "PL" assumed when no two letters lead).
    bool IsValidNumber(AccountNumberCheck check) const;
    static bool IsValidNumber(std::string_view number, AccountNumberCheck check);
};

class TKontaLista : public util::TStrList2 {
public:
    static constexpr int kFieldCount = 5;

    TKontaLista() : TStrList2(kFieldCount) {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    TKonto* GetItem(int index) const { return static_cast<TKonto*>(Items(index)); }

    // By display name with number ignoring case, then by number.
    void Sort();
    // The last account whose number equals number exactly.
    [[nodiscard]] TKonto* FindByNumber(std::string_view number) const;
    // The last account whose display name without number equals text
    // ignoring case.
    [[nodiscard]] TKonto* FindByName(std::string_view text) const;
    // The last account whose currency is the same by SameCurrency.
    [[nodiscard]] TKonto* FindByCurrency(std::string_view currency) const;
    // The account with that number; when there is none a new account with
    // that number, added to the list, which is sorted again.  nullptr for an
    // empty number.
    [[nodiscard]] TKonto* FindOrAdd(std::string_view number);
    // The non-empty display names without numbers (withNames), then every
    // account's number (withNumbers), each in list order.
    struct TextListParts {
        bool WithNumbers = true;
        bool WithNames = true;
    };
    util::TStringList CreateTextList(TextListParts parts) const;
};

}  // namespace orv::model
