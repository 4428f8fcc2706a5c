#pragma once

// The company card of the companies section (150): the company of a list
// row in the company block, laid where the document editor is laid.  OK
// ("btnFirmyOK") and Ctrl+S of the main window save it with the companies
// page's rules (SaveCompanyPage); the card closes once saved.  The own
// company "Moja firma" opens here as well (layout mode 4, identifier
// read-only).
//
// CompanyFrameSetup is what every window with a company block keeps while
// the block is open: the postal-code memory ("kodinfo.lst") and the contact
// types offered to every company ("firmy"/"kontakty"), written back when
// the block changed them.

#include "trade/companies/company_page.h"
#include "trade/companies/company_services.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/companies/ui/company_frame_hosts.h"
#include "util/lists/string_list.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QPushButton;

namespace orv::model {
class TKodInfo;
}

namespace orv::trade::ui {

struct CompanyFrameSetupStores {
    store::TBiggerIniFile* Companies = nullptr;  // "adresy"
    store::TBiggerIniFile* Common = nullptr;     // "parametry"
    store::TBiggerIniFile* Settings = nullptr;   // "ovconfig"
    // The postal-code memory's file ("kodinfo.lst" of the common folder);
    // empty: none.
    std::filesystem::path KodInfoFile{};
};

// What a window's company block (the document editor's counterparty) is
// handed whole: its stores (the session's "adresy", "parametry",
// "ovconfig" and the postal codes' file; without Companies: the window's
// own companies and settings stores), the companies folder tree a new
// company is filed in (null: none), the employees the caretaker is chosen
// from (null: none), what it asks of the program, and where "Opcje »" is
// kept from one document to the next (null: for the document alone).
struct CounterpartyBlockLinks {
    CompanyFrameSetupStores Stores{};
    util::TTrTree* Folders = nullptr;
    model::TPracownicyLista* Employees = nullptr;
    CompanyFrameServices Services{};
    CompanyFrameHostMemory* Hosts = nullptr;
};

class CompanyFrameSetup {
public:
    CompanyFrameSetup();
    ~CompanyFrameSetup();
    CompanyFrameSetup(const CompanyFrameSetup&) = delete;
    CompanyFrameSetup& operator=(const CompanyFrameSetup&) = delete;

    // Reads the postal codes and the contact types of the stores.
    void Begin(const CompanyFrameSetupStores& stores);
    // The block's stores over what Begin read.
    CompanyFrameStores FrameStores();
    // The contact types written back when they changed; the postal codes
    // typed are kept in their file.
    void End();

private:
    CompanyFrameSetupStores stores_;
    std::unique_ptr<model::TKodInfo> kodInfo_;
    util::TStringList contactTypes_;
    std::string contactTypesRead_;
};

// What the companies page's card asks of the program; the composition
// fills it once.
struct CompanyCardLinks {
    // The main window's companies folder tree; required.
    util::TTrTree* Folders = nullptr;
    // The employees the caretaker is chosen from; null: none.
    model::TPracownicyLista* Employees = nullptr;
    // "Opcje »" of the companies page for the run; null: the block as
    // made, captioned "Firma".
    CompanyFrameHostMemory* HostMemory = nullptr;
    // What the block itself asks (the debt, the folder picker, the list,
    // the documents keeping the name and NIP they were issued with, the
    // caption following "Moja firma"); the card's page asks the same.
    CompanyFrameServices FrameServices{};
    // The change record of the company card (kind 150) around its save;
    // null: none is kept.
    std::function<void(const std::string& oldIdentifier)> BeginChange{};
    std::function<void(const std::string& newIdentifier, const std::string& oldIdentifier)> EndChange{};
    // The documents of a renamed company name its new identifier; when it
    // replaced another company, that company's documents join them.
    std::function<void(const std::string& oldIdentifier, const std::string& newIdentifier, bool replacing)>
        MoveDocuments{};
    // The autosave after a saved card.
    std::function<void()> AutoSave{};
    // "Drukuj adres" and "Kopiuj adres" of the company; null: no buttons.
    std::function<void(const std::string& identifier)> PrintAddress{};
    std::function<void(const std::string& identifier)> CopyAddress{};
};

struct CompanyCardServices {
    CompanyFrameSetupStores Stores{};
    util::UserPrompts* Prompts = nullptr;
    const CompanyCardLinks* Links = nullptr;
    // The card was saved under the identifier: its list row shows it.
    std::function<void(const std::string& identifier)> Saved{};
};

class TCompanyCard : public QDialog, private CompanyPageHost {
    Q_OBJECT

public:
    TCompanyCard(CompanyCardServices services, const std::string& identifier, QWidget* parent = nullptr);
    ~TCompanyCard() override;

    // The identifier the card was opened with.
    const std::string& Identifier() const { return identifier_; }
    TFirma& Frame() const { return *frame_; }
    bool IsChanged() const { return changed_; }

    void FocusFirstField();
    // OK: saves the card; true when saved (the card then closes).
    bool Confirm();
    // The save-changes question when the card changed; false when the user
    // cancelled or the save did not go through.
    bool FinishEditing();
    // The delete command: the company as loaded goes (change record and
    // recycle bin through the remover) after the question; true when it
    // went.
    bool DeleteCompany(CardRemover& remover);
    void done(int result) override;

signals:
    // The card was marked changed.
    void changeMarked();

private:
    void Load();
    void MarkChanged();
    CompanyPageServices PageServices();
    std::string StoredText(const std::string& identifier, const char* key) const;

    // CompanyPageHost
    void FocusOkButton() override;
    void MakeOkDefault() override;
    bool OpeningInProgress() const override { return loading_ > 0; }
    // The organizer's companies cards come with the organizer page.
    void ShowOrganizerCompanies() override {}
    bool CompanyDataMissing(const std::string& identifier) override;
    void BeginCardChange(const std::string& oldIdentifier) override;
    void EndCardChange(const std::string& newIdentifier, const std::string& oldIdentifier) override;
    void UpdateCompanyDocuments(const std::string& identifier) override;
    void MoveCompanyDocuments(const std::string& oldIdentifier, const std::string& newIdentifier,
                              bool replacing) override;
    // The organizer and the marketplace follow a rename in their issues;
    // the list follows through ReloadList.
    void CompanyRenamed(const std::string&, const std::string&) override {}
    void ReloadList() override;
    void CloseEditor() override { closeAfterSave_ = true; }
    void AutoSaveNow() override;

    CompanyCardServices services_;
    std::string identifier_;
    CompanyFrameSetup setup_;
    TFirma* frame_ = nullptr;
    QPushButton* btnFirmyOK_ = nullptr;
    QPushButton* btnAnuluj_ = nullptr;
    bool changed_ = false;
    bool closeAfterSave_ = false;
    int loading_ = 0;
};

}  // namespace orv::trade::ui
