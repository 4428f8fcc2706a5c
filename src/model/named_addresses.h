#pragma once

// The named addresses of a company (street, postal code, city, an own name
// of the address and a fifth text), kept as one packed list in the
// company's record.

#include "util/records/str_class.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::model {

class TKodInfo;
class TAdresyLista;

// Stored as five fields: street, postal code, city, address name, fifth text.
class TAdres : public util::TStrClass2 {
public:
    // Left out by the next saving of the list; not stored.
    bool Deleted = false;
    std::string Street;  // street and number
    std::string PostalCode;
    std::string City;
    // The own name of the address; empty means the company's main name.
    std::string AddressName;
    std::string FifthText;

    void SaveToStrings(util::TStringList& fields) const override;
    // Street, postal code and city from the first three fields (fewer raise
    // util::StringListError); the address name and the fifth text only from
    // a record of exactly five fields.
    void LoadFromStrings(const util::TStringList& fields) override;

    // Address name, city and street joined with dashes; "Nowy" when empty.
    std::string GetCaption() const;
    // Loads the address from its tab form (the five fields joined by TAB).
    // A text of fewer than three fields reads the missing ones as empty.
    static void SetText(TAdres& adr, std::string_view text);
};

// The address a document keeps as text.  With a tab it is the tab form
// (SetText).  Without one it is lines the user typed: a last line that
// begins with a postal code ("00-950 Warszawa") gives the code and the
// city, and a postal code inside a one-line text splits it into street,
// code and city; without a code the last of two or more lines is the city.
// Of the lines left the last is the street and those before it, joined by
// a space, the address's own name.
TAdres AddressFromDocumentText(std::string_view text);

// The tab form of one address: its five fields joined by TAB.
std::string AddressListTextToTabText(const TAdres& adr);

// The streets compared under the locale, case ignored.
int CompareAddresses(const TAdres& a, const TAdres& b);

class TAdresyLista : public util::TStrList2 {
public:
    static constexpr int kFieldCount = 5;

    TAdresyLista() : TStrList2(kFieldCount) {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    TAdres* GetItem(int index) const { return static_cast<TAdres*>(Items(index)); }

    // The postal-code memory the address picker consults for this list; set
    // by the list's owner and never freed by the list.
    TKodInfo* KodInfo() const { return kodInfo_; }
    void SetKodInfo(TKodInfo* kodInfo) { kodInfo_ = kodInfo; }

    // The addresses not marked deleted; the marked ones stay in the list.
    std::string GetAsString() const override;
    // The empty text gives one new empty address.
    void SetAsString(std::string_view text) override;

    // Removes every marked address.  With freeThem they are freed; otherwise
    // they are handed to the caller.
    std::vector<std::unique_ptr<TAdres>> RemoveMarked(bool freeThem);
    void MarkAllDeleted();
    // The first address whose five fields each equal adr's, trimmed and case
    // ignored; none when none.
    [[nodiscard]] TAdres* FindSame(const TAdres& adr) const;
    // By street (CompareAddresses).
    void Sort();

private:
    TKodInfo* kodInfo_ = nullptr;
};

}  // namespace orv::model
