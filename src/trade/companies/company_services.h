#pragma once

// What the company block asks of the parts above it: the debt of a
// company from its documents' index, and the rewrite of a company's name
// and NIP in its documents.  The composition fills them; null: the block
// goes without (the debt button shows "n/d").

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/amounts/currency.h"
#include "util/folders/folder_tree.h"
#include "util/lists/string_list.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv::trade {

class CompanyDebts {
public:
    virtual ~CompanyDebts() = default;
    // The receivables module is installed.
    virtual bool Available() const = 0;
    // The outstanding total of the company's payable documents, the open
    // document (kind and key; empty key: none) left out: positive what the
    // company owes the own company, negative what the own company owes it.
    virtual Currency Outstanding(const std::string& company, model::SectionCode openKind,
                                 const std::string& openKey) = 0;
    // The payment window is there for ShowUnpaid.
    virtual bool CanShowUnpaid() const { return true; }
    // The company's documents that can be paid, by date, in the payment
    // window (modal); nothing opens when there are none.
    virtual void ShowUnpaid(const std::string& company, model::SectionCode openKind, const std::string& openKey) = 0;
};

class CompanyDocumentsUpdate {
public:
    virtual ~CompanyDocumentsUpdate() = default;
    // Before the company's name or NIP changes in its record: the
    // company's documents keep the name and NIP they were issued with.
    virtual void UpdateCompanyDocuments(const std::string& company) = 0;
};

// ---- The company services of the main window ------------------------------------------
//
// Company identifiers come from the companies folder tree (its root holds
// every one); a company's record is its section of "adresy".

// Which public offices a filtered identifier list holds: a company is
// listed when its "US" (tax office) and "ZUS" (social insurance) flags
// equal these wishes; a missing flag is false.
struct OfficeFilter {
    bool TaxOffices = false;
    bool SocialInsurance = false;
};

// Every identifier of the tree's root; with the filter only those whose
// office flags match it.
util::TStringList CreateCompanyNameList(const util::TTrTree& folders, store::TBiggerIniFile* companies,
                                        std::optional<OfficeFilter> filter = std::nullopt);

// Why the identifier typed for a new company cannot be one (Polish, for
// the user); empty when it can.  The text is taken trimmed: a line break
// inside it or the list separators 0x95-0x97 would break the lists that
// hold identifiers.
std::string NewCompanyRefusal(std::string_view identifier);

struct NewCompanyStores {
    store::TBiggerIniFile* Companies = nullptr;  // "adresy"
    util::TTrTree* Folders = nullptr;
    // Around the writes of a created company (the change record of its
    // card); null: nothing.
    std::function<void(const std::string& identifier)> BeforeCreate{};
    std::function<void(const std::string& identifier)> AfterCreate{};
};

struct NewCompanyResult {
    // The identifier as stored: an existing company's own spelling.
    std::string Identifier;
    // False: the identifier named a company that exists, left as it was.
    bool Created = false;
};

// "Nowa firma": asks for the identifier until it is acceptable (a refusal
// is told and the question comes back with the text typed), then creates
// the company with "Nazwa" = the identifier in the folder (empty: only the
// root; a missing folder is made).  An identifier that exists, case aside,
// gives that company untouched.  None when the user cancelled.
std::optional<NewCompanyResult> NewCompany(const NewCompanyStores& stores, util::UserPrompts& prompts,
                                           const std::string& folder);

// ---- The own company's person ------------------------------------------------------------

// Who works at the program, as the person defaults need it.
struct PersonSession {
    bool UsersOn = false;
    // The logged-in user's full name; empty: nobody is logged in.
    std::string LoggedIn{};
    // The logged-in user holds the right to fill "Wystawił(a)".
    bool MayIssue = false;
};

// The issuer of a new document: the logged-in user holding the right, else
// the stored person ("Odeb" of "Moja firma").
std::string ReadPersonNames(store::TBiggerIniFile& companies, const PersonSession& session);
// The person for other defaults (a new company's caretaker): the logged-in
// user, else the stored person.
std::string ReadPersonNamesAll(store::TBiggerIniFile& companies, const PersonSession& session);
// After a document was saved with this issuer: stored unless somebody
// without the right is logged in.
void WritePersonNamesChecked(store::TBiggerIniFile& companies, const PersonSession& session, const std::string& name);
// A typed caretaker: stored only while nobody is logged in.
void WritePersonNames(store::TBiggerIniFile& companies, const PersonSession& session, const std::string& name);

// The own company's person as documents and company blocks reach it; the
// composition fills it (null members: users off, no store).
struct PersonNameLinks {
    // "adresy" of the open company.
    std::function<store::TBiggerIniFile*()> Companies{};
    // Who works at the program now.
    std::function<PersonSession()> Session{};

    // ReadPersonNames; empty without a store.
    std::string Issuer() const;
    // ReadPersonNamesAll; empty without a store.
    std::string ForDefaults() const;
    // Whether a saved document's issuer is stored: not while somebody
    // without the right is logged in.
    bool RemembersIssuer() const;
    // WritePersonNames.
    void CaretakerTyped(const std::string& name) const;

private:
    PersonSession Now() const { return Session ? Session() : PersonSession{}; }
};

// A person's name as the issuer and caretaker fields validate it: every
// word with a capital first letter, the first hyphen breaking a word too
// ("jan kowalski-nowak" -> "Jan Kowalski-Nowak"); a second hyphen does not.
std::string CapitalizePersonName(std::string_view text);

}  // namespace orv::trade
