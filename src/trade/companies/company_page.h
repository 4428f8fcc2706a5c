#pragma once

// The companies page: loading the chosen company into the company frame,
// saving it with "OK" (btnFirmyOK) under its identifier, which may rename
// the company or replace another one, and deleting it.  A company is the
// section of the companies store "adresy" named by its identifier; the
// companies folder tree lists the identifiers.  "Moja firma" stands for the
// own company and can be neither replaced nor deleted.

#include "store/bigger_ini_file.h"
#include "util/folders/folder_tree.h"
#include "util/prompts/user_prompts.h"

#include <string>
#include <string_view>

namespace orv::trade {

class CardRemover;

// The own company's section.
bool IsOwnCompany(std::string_view identifier);

enum class CompanyField : std::uint8_t { kIdentifier, kFullName, kStreet, kCity, kFirstInvalid };

struct CompanyCheckOptions {
    // The social-insurance office's card ("Zus"): the address checks are
    // relaxed.
    bool RelaxedAddress = false;
    bool OwnCompany = false;
};

// The company frame as the page drives it.
class CompanyFrame {
public:
    virtual ~CompanyFrame() = default;
    // "cbFirma" as typed; set with the frame's loading flag raised.
    virtual std::string IdentifierText() const = 0;
    virtual void SetIdentifierText(const std::string& identifier) = 0;
    // The identifier the company was loaded with.
    virtual std::string LoadedIdentifier() const = 0;
    virtual void SetLoadedIdentifier(const std::string& identifier) = 0;
    // Reads the company of the identifier text into the fields.
    virtual void LoadCompany() = 0;
    // Writes the fields into the company's section under the identifier
    // text.
    virtual void SaveCompany() = 0;
    // What is wrong with the typed data; empty when nothing.
    virtual std::string Check(const CompanyCheckOptions& options) = 0;
    virtual std::string FieldText(CompanyField field) const = 0;
    virtual void Focus(CompanyField field) = 0;
};

// What the page asks of the main window.  The main window fills it.
class CompanyPageHost {
public:
    virtual ~CompanyPageHost() = default;
    // The OK button takes the focus, so the field left runs its checks.
    virtual void FocusOkButton() = 0;
    virtual void MakeOkDefault() = 0;
    // A document or the own-company switch is being opened.
    virtual bool OpeningInProgress() const = 0;
    // The organizer frame shows the companies card kind.
    virtual void ShowOrganizerCompanies() = 0;
    // The company's street, postal code or city is missing.
    virtual bool CompanyDataMissing(const std::string& identifier) = 0;
    // The change record of the company card around the save.
    virtual void BeginCardChange(const std::string& oldIdentifier) = 0;
    virtual void EndCardChange(const std::string& newIdentifier, const std::string& oldIdentifier) = 0;
    // The documents of the company follow its name and NIP.
    virtual void UpdateCompanyDocuments(const std::string& identifier) = 0;
    // The company's documents name the new identifier as counterparty; when
    // replacing, the replaced company's documents join them.
    virtual void MoveCompanyDocuments(const std::string& oldIdentifier, const std::string& newIdentifier,
                                      bool replacing) = 0;
    // The organizer references, the marketplace tracking and the companies
    // list follow the new identifier.
    virtual void CompanyRenamed(const std::string& oldIdentifier, const std::string& newIdentifier) = 0;
    virtual void ReloadList() = 0;
    virtual void CloseEditor() = 0;
    virtual void AutoSaveNow() = 0;
};

struct CompanyPageStores {
    store::TBiggerIniFile* Companies = nullptr;  // "adresy"
    // The second company store: the data kept per company elsewhere.
    store::TBiggerIniFile* SecondCompanies = nullptr;
    util::TTrTree* Folders = nullptr;
};

struct CompanyPageServices {
    CompanyFrame* Frame = nullptr;
    CompanyPageHost* Host = nullptr;
    util::UserPrompts* Prompts = nullptr;
    CompanyPageStores Stores{};
};

// The company of the chosen list row into the frame.
void LoadCompanyPage(const std::string& identifier, const CompanyPageServices& services);

// Whether the identifier is a company: a section of the store or a value of
// the folder tree.
bool CompanyExists(const CompanyPageStores& stores, const std::string& identifier);

enum class CompanySaveOutcome : std::uint8_t { kSaved, kRefused };

// "OK" of the companies page.
CompanySaveOutcome SaveCompanyPage(const CompanyPageServices& services);

enum class CompanyDeleteOutcome : std::uint8_t { kNothing, kRefused, kDeclined, kDeleted };

// The delete command on the companies page: the company as loaded (edits
// of the identifier do not count) goes, its unsaved changes dropped.
CompanyDeleteOutcome DeleteOpenCompany(const CompanyPageServices& services, CardRemover& remover, bool rowSelected);

}  // namespace orv::trade
