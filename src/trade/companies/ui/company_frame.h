#pragma once

// TFirma: the company block.  It shows one company, the section of the
// companies store "adresy" named by the company's identifier, and writes
// the fields back into that section when its host saves:
//
//   "Nazwa"  full name                  "NIP"    tax number as typed
//   "REGON", "BDO" (layout mode 4)      "Adr"    the named addresses, packed
//   "OstAdr", "OstOdb" the buyer and shipping address last chosen (written
//            when one was picked)
//   "Konta"  the bank accounts, packed  "Konto"  the chosen account's index
//   "Ceny"   the price list (when the price field is shown)
//   "Opi"    the caretaker, a packed employee choice
//   "Odeb"   the person who received the document
//   "Tel"    contact lines ("type=value") joined by byte 0x95
//   "Lunexa-IsActive", "Lunexa-ShowPrices" (only with "Lunexa-Email")
//
// A key whose value takes its default (empty text, index 0, a marketplace
// flag on) is erased.  The keys the block does not show stay as they are.
//
// The block is laid into its host by PlaceCompanyFrame
// (company_frame_hosts.h).  Picking another company in the identifier
// field writes the company shown first only when the user changed it.

#include "store/setting.h"
#include "trade/companies/company_defaults.h"
#include "trade/companies/company_frame_rules.h"
#include "trade/companies/company_page.h"
#include "trade/companies/company_print.h"
#include "trade/companies/company_services.h"

#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "model/people/person_choice.h"
#include "store/bigger_ini_file.h"
#include "util/folders/folder_tree.h"
#include "util/lists/string_list.h"
#include "util/prompts/user_prompts.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace orv::app {
class RegonLookup;
}

namespace orv::model {
class TKodInfo;
class TPracownicyLista;
}  // namespace orv::model

namespace orv::controls {
class TAdresCombo;
class TKontaktyMemo;
class TKontoMemo;
class TNipMemo;
class TPullMemo3;
class TFolderChangeSink;
class TTreeCombo;
}  // namespace orv::controls

namespace orv::trade::ui {

struct CompanyFrameStores {
    store::TBiggerIniFile* Companies = nullptr;  // "adresy"
    // The common store "parametry": whether the contact field shows its
    // examples ("last"/"contactprompt").
    store::TBiggerIniFile* Common = nullptr;
    // The company settings "ovconfig" (the folders, the price per company,
    // the postal code not required, ...).
    store::TBiggerIniFile* Settings = nullptr;
    // The postal-code memory of the address fields; may be null.
    model::TKodInfo* KodInfo = nullptr;
    // The contact types offered to every company; may be null.
    util::TStringList* ContactTypes = nullptr;
    // The companies folder tree ("firmy"); null: no folders, no moves.
    util::TTrTree* Folders = nullptr;
    // The employees the caretaker is chosen from; may be null.
    model::TPracownicyLista* Employees = nullptr;
};

// What the block asks of the parts above it; a null member is a part the
// program is built without.
struct CompanyFrameServices {
    CompanyDebts* Debts = nullptr;
    CompanyDocumentsUpdate* DocumentsUpdate = nullptr;
    CompanyCardChanges* CardChanges = nullptr;
    app::RegonLookup* Regon = nullptr;
    // The folder picker's drop-down edits the tree and reports here.
    controls::TFolderChangeSink* FolderSink = nullptr;
    // An entry is open (a document, a company card); null: always.
    std::function<bool()> EntryOpen{};
    // The companies list shows the folder tree again after a move.
    std::function<void()> ReloadList{};
    // "Moja firma" was saved: the main window's title follows its name.
    std::function<void()> OwnCompanySaved{};
    // The folder chosen in the companies list (companies page).
    std::function<std::string()> ListFolder{};
    // The folder of a goods item in the goods folder tree (the company's
    // level of that folder applies to it); null: goods folders are off.
    std::function<std::string(const std::string&)> GoodsFolderOf{};
    // The own company's person: the caretaker of a company without one,
    // and a typed caretaker remembered; null: none.
    const PersonNameLinks* Persons = nullptr;
};

// The host the block is laid into.
enum class CompanyFrameHost : std::uint8_t { kDocumentEditor, kCompaniesPage, kOwnCompanyWindow };

// Where PlaceCompanyFrame put the block.
struct CompanyFramePlacement {
    CompanyFrameHost Host = CompanyFrameHost::kCompaniesPage;
    // The section shown (the document kind in the editor).
    model::SectionCode Section = model::SectionCode::kCompanies;
    // The document editor, the companies page and the calendar.
    bool MainHost = true;
    // The identifier field has its drop-down and completion (the editor).
    bool Autocomplete = false;
};

class CompanyFrameHostMemory;

// The document a block in the document editor serves.
struct CompanyDocumentLink {
    // The open document's header; null outside the document editor.
    CompanyHeaderTarget* Header = nullptr;
    // The document's kind; kGoods (no document) outside the editor.
    model::SectionCode Kind = model::SectionCode::kGoods;
    // The user changed something of the entry shown (the editor's
    // "changed" mark).
    std::function<void()> Changed{};
    // The price list changed in an open document (kinds 1 to 13): the
    // positions take the new prices.
    std::function<void()> PricesChanged{};
    // The open document's key (left out of the debt); null: none.
    std::function<std::string()> DocumentKey{};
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
    void SetServices(CompanyFrameServices services);
    // The group box's caption ("Odbiorca", "Dostawca", "Firma" ...); the
    // noun of the validation messages follows it.  A new caption selects
    // the first card tab.
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // In the own-company window the identifier, the card tabs' switch and
    // the parts of a counterparty are hidden.
    void SetOwnCompanyWindow(bool on);
    // Set by PlaceCompanyFrame.
    void SetPlacement(const CompanyFramePlacement& placement);
    const CompanyFramePlacement& Placement() const { return placement_; }
    // Where "Opcje »" is remembered per host; null: not remembered.
    void SetHostMemory(CompanyFrameHostMemory* memory) { hostMemory_ = memory; }
    // The settings of the block: the configured layout, the caretaker, the
    // folder picker.  Read again after the settings change.
    void ApplyViewSettings();
    // 0..4: where the NIP, REGON, account, price list and shipping address
    // go (4 shows REGON and BDO: the own company).
    int LayoutMode() const { return layoutMode_; }
    void SetLayoutMode(int mode);
    // "Opcje »": the card tabs are shown.
    bool OptionsShown() const;
    // Checks or unchecks "Opcje »" as its click does, without remembering.
    void SetOptionsShown(bool on);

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
    // What the block shows now, saved or not, as a printout takes it: the
    // name, NIP, REGON and BDO (the stored ones while their fields are not
    // shown), the buyer and shipping address as the fields show them, the
    // contacts and the chosen account.  None while the block shows another
    // identifier than the one asked for, or none.
    std::optional<ShownCompany> ShownCompanyOf(std::string_view identifier) const;
    // The identifier as typed; "Moja firma" and the empty block count as no
    // new company.
    bool IsNewCompany() const;
    bool IdentifierTypedByHand() const { return typedByHand_; }
    // Shows the company of the identifier as though it was picked (the
    // company shown is written first when the user changed it); false when
    // the identifier is empty.
    bool SetCompanyName(const std::string& identifier);
    // The identifier as shown, loaded again from its record (the
    // application's forced reload): nothing is saved and the remembered
    // header values are reset.
    void ForceReload();
    // Writes the block into the company's record: track the change for
    // the shared folder, rewrite name and NIP in the company's documents.
    void LoadSave(bool track, bool updateDocuments);
    // LoadSave as a saved document writes its counterparty: with a level
    // key, the company's default level ("FPoz", the record without a
    // folder) becomes the document's usual level.
    void SaveForDocument(const std::optional<std::string>& usualLevel);
    // The header from the company (flags of CompanyDefault).
    void ApplyCompanyDefaults(unsigned flags);
    RememberedHeaderValues& Remembered() { return remembered_; }
    // The key of the company's price list (the short hash of the trimmed
    // "Ceny" while the price field is shown, else empty): the deliveries'
    // sale prices for this counterparty are kept under it.
    const std::string& PriceKey() const { return priceKey_; }
    // The user changed a field of the company shown since it was loaded or
    // saved.
    bool Dirty() const { return dirty_; }

    // Lends the block (the calendar) and takes it back: parking keeps the
    // block's content in memory, restoring shows it again, unsaved edits
    // included.  Nothing is written to the store either way.
    void StashForCalendar(bool park);

    // The messages for missing data ("Nie podano nazwy firmy. " ...); the
    // first field at fault is remembered for Focus(kFirstInvalid).
    std::string ValidateCompany(const RequiredCompanyFields& required);

    // "Dług: %": the company's outstanding amount.
    void UpdateDebtButton();

    // CompanyFrame
    std::string IdentifierText() const override;
    void SetIdentifierText(const std::string& identifier) override;
    std::string LoadedIdentifier() const override { return loaded_; }
    void SetLoadedIdentifier(const std::string& identifier) override { loaded_ = identifier; }
    // A forced reload of the identifier text.
    void LoadCompany() override;
    // LoadSave under the identifier text, without tracking and document
    // rewrite (the companies page does both around it).
    void SaveCompany() override;
    std::string Check(const CompanyCheckOptions& options) override;
    std::string FieldText(CompanyField field) const override;
    void Focus(CompanyField field) override;

    // The name and street fields, which the own company card (and the
    // gallery's stand-in of it) drives.
    controls::TPullMemo3* cbNazwa() const { return cbNazwa_; }
    controls::TPullMemo3* cbUlica() const { return cbUlica_; }

signals:
    // A company was loaded ("OnFirmaChange").
    void firmaChanged();

private:
    // The card tab's page: the company area (0) or the options panel (1).
    void ShowPage(int index);
    // The parked content of the block.
    struct Parked {
        std::string IdentifierText, Current, Loaded, FolderText, FolderAtLoad, Orphan;
        std::string Name, Nip, Regon, Bdo, Prices, Caretaker, CaretakerChoice, Received, Contacts;
        std::string Addresses, Accounts;
        int Buyer = 0, Shipping = 0, Account = 0, LayoutMode = 0;
        bool PrintShipping = false;
        bool Dirty = false, TypedByHand = false, Generated = false, BuyerPicked = false, ShippingPicked = false,
             PricePicked = false, DocumentNameNip = false, CaretakerTyped = false;
        RememberedHeaderValues Remembered{};
        std::string LunexaEmail;
        bool LunexaActive = true, LunexaShowPrices = true;
    };

    controls::TPullMemo3* NewMemo(QWidget* parent, const char* name, int minimumWidth);
    QLabel* NewLabel(QWidget* parent, const std::string& caption, QWidget* field);
    void BuildControls();
    void ConnectControls();
    void ArrangeLayout();
    // The fields take the focus by Tab in this order.
    void OrderTabs(const std::vector<QWidget*>& fields);
    bool IsOwnCompany() const;
    QWidget* FieldWidget(CompanyField field) const;
    store::TBiggerIniFile* Settings() const { return stores_.Settings; }
    bool SettingOn(const store::BoolSetting& setting) const;
    bool EntryOpen() const;
    bool InFolderTree(const std::string& identifier) const;
    bool IsDocumentHost() const;
    bool PriceFieldShown() const;

    // Loading (company_frame.cpp).
    void FirmaChange(bool forced);
    void LoadIdentifier(bool forced);
    void LoadCompanyDetails(bool forced);
    void PresetFolder();
    void EditChange();
    void WriteRecord(const std::string& identifier);

    // New companies and the NIP field (company_frame_entry.cpp).
    void UpdateAutoIdentifier(bool forcedNameChange);
    void NameLeft();
    void ValidateName(controls::TPullMemo3& sender, std::string& text);
    void NipChanged();
    void NipClicked(const std::string& company);
    void NewValidNip();
    void RegonDone(const std::string& nip, const std::vector<std::string>& lines);
    void UpdateEmptyBlock();
    util::TStringList AllIdentifiers() const;

    // The pickers, the price list, the caretaker (company_frame_options.cpp).
    void UpdateAddressCaptions();
    void PriceListEntered();
    void PriceListChange(bool forced);
    std::string PriceKeyOf(const std::string& priceList) const;
    void FolderChanged();
    void FolderLeft();
    void OptionsClicked();
    void DebtClicked();
    void DocumentFieldEntered();
    std::string OpenDocumentKey() const;

    util::UserPrompts& prompts_;
    CompanyFrameStores stores_;
    CompanyFrameServices services_;
    CompanyFramePlacement placement_;
    CompanyFrameHostMemory* hostMemory_ = nullptr;
    CompanyDocumentLink link_;
    RememberedHeaderValues remembered_;
    model::TAdresyLista addresses_;
    model::TKontaLista accounts_;
    model::TWyborPracownika caretaker_;
    std::unique_ptr<Parked> parked_;

    // The identifier the company was loaded with.
    std::string loaded_;
    // The section the fields show ("current identifier").
    std::string current_;
    std::string folderAtLoad_;
    std::string folderShown_;
    // A forced reload of a record outside the folder tree (the own
    // company): not put into the tree on save.
    std::string orphan_;
    std::string priceKey_;
    // The level the document being saved leaves the company; none: its
    // levels stay.
    std::optional<std::string> documentLevel_;
    // The NIP the running register lookup asks for.
    std::string regonNip_;
    // The marketplace account kept with the company.
    std::string lunexaEmail_;
    bool lunexaActive_ = true;
    bool lunexaShowPrices_ = true;
    QWidget* firstInvalid_ = nullptr;
    int layoutMode_ = -1;
    int configuredMode_ = 0;
    bool ownCompanyWindow_ = false;
    // Set while the block writes its own fields.
    bool loading_ = false;
    bool dirty_ = false;
    bool typedByHand_ = false;
    bool generating_ = false;
    bool generated_ = false;
    bool clearing_ = false;
    bool stashing_ = false;
    bool fromNipList_ = false;
    bool emptyBlock_ = true;
    bool documentNameNip_ = false;
    bool buyerPicked_ = false;
    bool shippingPicked_ = false;
    bool pricePicked_ = false;
    bool caretakerTyped_ = false;
    // A paste replaced the whole name: the next name change is a forced
    // one (the generated identifier is made anew).
    bool forcedNameChange_ = false;

    // The controls, by the names of the company block.
    QGroupBox* gb_ = nullptr;
    QTabBar* tcKartoteki_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* pnlFirma_ = nullptr;
    QWidget* pnlInne_ = nullptr;
    QGridLayout* firmaGrid_ = nullptr;
    QGridLayout* inneGrid_ = nullptr;
    QPushButton* btnDlug_ = nullptr;
    QCheckBox* cxInne_ = nullptr;
    controls::TPullMemo3* cbFirma_ = nullptr;
    controls::TPullMemo3* cbNazwa_ = nullptr;
    controls::TPullMemo3* cbUlica_ = nullptr;
    controls::TPullMemo3* cbKod_ = nullptr;
    controls::TPullMemo3* cbMiasto_ = nullptr;
    controls::TNipMemo* cbNIP_ = nullptr;
    controls::TPullMemo3* cbREGON_ = nullptr;
    controls::TPullMemo3* cbBDO_ = nullptr;
    controls::TPullMemo3* cbCombo_ = nullptr;
    controls::TTreeCombo* FCombo_ = nullptr;
    controls::TKontoMemo* cbKonto_ = nullptr;
    controls::TPullMemo3* cbCeny_ = nullptr;
    controls::TAdresCombo* cbNabywca_ = nullptr;
    controls::TAdresCombo* cbOdbiorca_ = nullptr;
    controls::TPullMemo3* cbOpiekun_ = nullptr;
    controls::TPullMemo3* cbReceived_ = nullptr;
    controls::TKontaktyMemo* cbKontakty_ = nullptr;
    controls::TPullMemo3* cbKontakt_ = nullptr;
    QLabel* lbFirma_ = nullptr;
    QLabel* lbNIP_ = nullptr;
    QLabel* lbREGON_ = nullptr;
    QLabel* lbBDO_ = nullptr;
    QLabel* lbKonto_ = nullptr;
    QLabel* lbCeny_ = nullptr;
    QLabel* lbOdbiorca_ = nullptr;
    QLabel* lbOpiekun_ = nullptr;
    QLabel* lbReceived_ = nullptr;
};

}  // namespace orv::trade::ui
