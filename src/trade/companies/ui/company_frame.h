#pragma once

// TFirma: the company block.  It shows one company, the section of the
// companies store "adresy" named by the company's identifier, and writes
// the fields back into that section when its host saves:
//
//   "Nazwa"  full name                  "NIP"    tax number as typed
//   "REGON", "BDO" (layout mode 4)      "Adr"    the named addresses, packed
//   "OstAdr" the buyer address last chosen (written when one was picked)
//   "Konta"  the bank accounts, packed  "Konto"  the chosen account's index
//   "Tel"    contact lines ("type=value") joined by byte 0x95
//
// A key whose value is empty (for "Konto": 0) is erased.  The keys the
// block does not show here stay as they are.  The block's rules and its
// other parts (the folder, the price list, the shipping address, the card
// tabs, the debt) belong to the counterparty block of the document editor
// and the companies page.

#include "trade/companies/company_defaults.h"
#include "trade/companies/company_page.h"

#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "store/bigger_ini_file.h"
#include "util/lists/string_list.h"
#include "util/prompts/user_prompts.h"

#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QGroupBox;
class QGridLayout;
class QLabel;

namespace orv::model {
class TKodInfo;
}

namespace orv::controls {
class TAdresCombo;
class TKontaktyMemo;
class TKontoMemo;
class TNipMemo;
class TPullMemo3;
}  // namespace orv::controls

namespace orv::trade::ui {

struct CompanyFrameStores {
    store::TBiggerIniFile* Companies = nullptr;  // "adresy"
    // The common store "parametry": whether the contact field shows its
    // examples ("last"/"contactprompt").
    store::TBiggerIniFile* Common = nullptr;
    // The company settings "ovconfig": "inne"/"niewymkod" (postal code not
    // required).
    store::TBiggerIniFile* Settings = nullptr;
    // The postal-code memory of the address fields; may be null.
    model::TKodInfo* KodInfo = nullptr;
    // The contact types offered to every company; may be null.
    util::TStringList* ContactTypes = nullptr;
};

// The document a block in the document editor serves.
struct CompanyDocumentLink {
    // The open document's header; null outside the document editor.
    CompanyHeaderTarget* Header = nullptr;
    // The document's kind; kGoods (no document) outside the editor.
    model::SectionCode Kind = model::SectionCode::kGoods;
    // The user changed something of the entry shown (the editor's
    // "changed" mark).
    std::function<void()> Changed{};
};

// What a document keeps of its counterparty: "Odbior", "Adr", "Odb",
// "DOdb" and "NazNIP" (name, TAB, NIP; empty: the document shows the
// company's current name and NIP).
struct DocumentCompanyCopy {
    std::string Identifier{};
    std::string BuyerAddress{};
    std::string ShippingAddress{};
    bool PrintShipping = false;
    std::string NameAndNip{};
};

// Which fields ValidateCompany requires besides the name.
struct RequiredCompanyFields {
    bool Nip = false;
    bool Street = false;
    bool Account = false;
    bool City = false;
    bool PostalCode = false;
};

class TFirma : public QWidget, public CompanyFrame {
    Q_OBJECT

public:
    static constexpr std::string_view kOwnCompany = "Moja firma";
    // The help topic of the company block: the company card's.
    static constexpr int kHelpContext = 6300;

    // Its fields ask their questions through `prompts`.
    explicit TFirma(util::UserPrompts& prompts, QWidget* parent = nullptr);
    ~TFirma() override;

    void SetStores(const CompanyFrameStores& stores);
    // The group box's caption ("Odbiorca", "Dostawca", "Firma" ...); the
    // noun of the validation messages follows it.
    void SetCaption(const std::string& caption);
    // In the own-company window the identifier, the card tabs' switch and
    // the parts of a counterparty are hidden.
    void SetOwnCompanyWindow(bool on);
    bool OwnCompanyWindow() const { return ownCompanyWindow_; }
    // 4 shows REGON and BDO (the own company); 0 the counterparty's layout.
    int LayoutMode() const { return layoutMode_; }

    // ---- The document editor ----
    void SetDocumentLink(CompanyDocumentLink link);
    // Shows the document's stored copy: the identifier with a forced
    // reload, then the addresses and the name and NIP it was issued with.
    void ShowDocumentCompany(const DocumentCompanyCopy& copy);
    // What the document keeps; NameAndNip is set while the document's own
    // name and NIP are shown.
    DocumentCompanyCopy DocumentCompany() const;
    // Shows a document's stored name and NIP ("name\tNIP").
    void SetDocumentNameNip(const std::string& text);
    bool DocumentNameNipShown() const { return documentNameNip_; }
    // The identifier as typed; "Moja firma" and the empty block count as no
    // new company.
    bool IsNewCompany() const;
    bool IdentifierTypedByHand() const { return typedByHand_; }
    // Shows the company of the identifier (cbFirma set, loaded as though
    // picked); false when the identifier is empty.
    bool SetCompanyName(const std::string& identifier);
    // The identifier as shown, loaded again from its record (the
    // application's forced reload): nothing is saved and the remembered
    // header values are reset.
    void ForceReload();
    // Writes the block into the company's record: track the change for
    // the shared folder, rewrite name and NIP in the company's documents.
    void LoadSave(bool track, bool updateDocuments);
    // The header from the company (flags of CompanyDefault).
    void ApplyCompanyDefaults(unsigned flags);
    RememberedHeaderValues& Remembered() { return remembered_; }

    // The messages for missing data ("Nie podano nazwy firmy. " ...); the
    // first field at fault is remembered for Focus(kFirstInvalid).
    std::string ValidateCompany(const RequiredCompanyFields& required);

    // CompanyFrame
    std::string IdentifierText() const override;
    void SetIdentifierText(const std::string& identifier) override;
    std::string LoadedIdentifier() const override { return loaded_; }
    void SetLoadedIdentifier(const std::string& identifier) override { loaded_ = identifier; }
    void LoadCompany() override;
    void SaveCompany() override;
    std::string Check(const CompanyCheckOptions& options) override;
    std::string FieldText(CompanyField field) const override;
    void Focus(CompanyField field) override;

    // The name and street fields, which the own company card (and the
    // gallery's stand-in of it) drives.
    controls::TPullMemo3* cbNazwa() const { return cbNazwa_; }
    controls::TPullMemo3* cbUlica() const { return cbUlica_; }

private:
    controls::TPullMemo3* NewMemo(const char* name, int minimumWidth);
    QLabel* AddLabel(const char* caption, QWidget* field, int row, int column);
    void SetLayoutMode(int mode);
    bool IsOwnCompany() const;
    std::string Noun() const;
    QWidget* FieldWidget(CompanyField field) const;

    util::UserPrompts& prompts_;
    CompanyFrameStores stores_;
    CompanyDocumentLink link_;
    RememberedHeaderValues remembered_;
    bool documentNameNip_ = false;
    bool typedByHand_ = false;
    model::TAdresyLista addresses_;
    model::TKontaLista accounts_;
    QGridLayout* grid_ = nullptr;
    QLabel* lbFirma_ = nullptr;
    QLabel* lbREGON_ = nullptr;
    QLabel* lbBDO_ = nullptr;
    // The identifier the company was loaded with.
    std::string loaded_;
    // The section the fields show ("current identifier").
    std::string current_;
    QWidget* firstInvalid_ = nullptr;
    int layoutMode_ = 0;
    bool ownCompanyWindow_ = false;
    // Set while the block writes its own fields.
    bool loading_ = false;
    // The user chose a buyer address in the picker.
    bool buyerPicked_ = false;

    // The controls, by the names of the company block.
    QGroupBox* gb_ = nullptr;
    controls::TPullMemo3* cbFirma_ = nullptr;
    controls::TPullMemo3* cbNazwa_ = nullptr;
    controls::TPullMemo3* cbUlica_ = nullptr;
    controls::TPullMemo3* cbKod_ = nullptr;
    controls::TPullMemo3* cbMiasto_ = nullptr;
    controls::TNipMemo* cbNIP_ = nullptr;
    controls::TPullMemo3* cbREGON_ = nullptr;
    controls::TPullMemo3* cbBDO_ = nullptr;
    controls::TKontoMemo* cbKonto_ = nullptr;
    controls::TAdresCombo* cbNabywca_ = nullptr;
    controls::TKontaktyMemo* cbKontakty_ = nullptr;
    controls::TPullMemo3* cbKontakt_ = nullptr;
    QCheckBox* cxInne_ = nullptr;
};

}  // namespace orv::trade::ui
