#pragma once

// The document editor: the header fields that apply to the kind, the
// counterparty, the positions frame with its entry panel, the totals per
// VAT rate and OK / Anuluj.  OK checks, saves and offers the printouts;
// closing a changed document asks whether to keep the changes.

#include "model/document_numbering.h"
#include "trade/amounts/price_modes.h"
#include "trade/amounts/vat_totals.h"
#include "trade/companies/company_defaults.h"
#include "trade/companies/company_services.h"
#include "trade/companies/ui/company_card.h"
#include "trade/companies/ui/company_frame_hosts.h"
#include "trade/composites/component_walks.h"
#include "trade/documents/document_confirmation.h"
#include "trade/documents/document_currency.h"
#include "trade/documents/document_loader.h"
#include "trade/documents/editor_layout.h"
#include "trade/documents/editor_state.h"
#include "trade/documents/header_dates.h"
#include "trade/documents/header_fields.h"
#include "trade/documents/last_used_values.h"
#include "trade/documents/rate_download.h"
#include "trade/editor/editor_itemised_list.h"
#include "trade/editor/editor_positions_host.h"
#include "trade/editor/pending_series.h"
#include "trade/editor/ui/editor_feature.h"
#include "trade/estimates/estimate_sections.h"
#include "trade/estimates/section_lots.h"
#include "trade/goods/entry_setup.h"
#include "trade/goods/goods_queries.h"
#include "trade/goods/goods_save.h"
#include "trade/levels/folder_levels.h"
#include "trade/levels/turnover_levels.h"
#include "trade/orders/collective_order.h"
#include "trade/orders/rr_utils.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/position_importer.h"
#include "trade/positions/position_options.h"
#include "trade/stock/delivery_utils.h"
#include "util/folders/folder_tree.h"

#include <QDialog>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QPoint;
class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;

namespace orv::controls {
class TFolderChangeSink;
class TMemo2;
class TTreeCombo;
class TMyDateTimePicker;
class TVSTGrid;
}  // namespace orv::controls

namespace orv::trade {
class PositionsViewMemory;
class TSkladnikiUtils;
// Goods snapshots.
class GoodsSnapshots;
class TSkladnikiLista;
}  // namespace orv::trade

namespace orv::trade::ui {

class ComponentDrillDown;
class CompositesFeature;
class EstimateFeature;
class PositionFieldHandlers;
class PositionPrices;
class PositionStockControls;
class PriceMenuController;
class TDocumentEditor;
class TFirma;
class TOgolneFrame;
class TPoziomy;
class TPozycje;
class TSekcjaWyborFrame;
class TSekcje;
class TurnoverLevelsFeature;
class CurrencyFeature;

// The positions frame: the entry panel's options and set-up, the view the
// last editor left, the goods links of typed positions, the folder field's
// sink, the import button and the stock controls' reservations.
struct PositionsFrameLinks {
    // The company's options for entering positions.
    PositionEntryOptions Options{};
    // Cost estimates are in use (UsesCostEstimates): the stock figures
    // show the reservations.
    bool ReservationsInUse = false;
    // The position entry's set-up (goods names, hint, GTU marks, compact
    // grid); null: the frame as it is made.
    const GoodsEntrySetup* EntrySetup = nullptr;
    // ---- View settings: the position kind and the grid's columns the last
    // editor left, followed while this one is open; null: the frame as it
    // is made.
    PositionsViewMemory* View = nullptr;
    // The main window's goods tree and questions the goods of typed
    // positions are saved with; null: the editor's own (no list shows
    // them).
    const GoodsSaveLinks* GoodsLinks = nullptr;
    // Where the folder field reports folder changes; null: none.
    controls::TFolderChangeSink* FolderChanges = nullptr;
    // The import button's question; null: the button does nothing.
    PositionImporter* Importer = nullptr;
};

struct DocumentEditorServices {
    DocumentStores Stores{};
    DocumentSaveServices Save{};
    DocumentOutputService* Output = nullptr;
    // ---- Series of invoices: the series set up over this document, run
    // after its save by OK instead of the printout offer; null: none.
    PendingInvoiceSeries* Series = nullptr;
    util::UserPrompts* Prompts = nullptr;
    const VatRateList* Rates = nullptr;
    // The goods store positions are completed from; null: none.
    store::TBiggerIniFile* Goods = nullptr;
    GoodsFactsOptions GoodsOptions{};
    // The company options the price menu switches with.
    PriceModeOptions PriceOptions{};
    const HeaderFieldTable* Fields = nullptr;
    DocumentRecordContext Context{};
    // A ledger is on (the invoice number of purchases is wanted).
    bool LedgerOn = false;
    // The document was saved under the key: its list row shows it.
    std::function<void(const std::string& key)> Saved{};
    // The accept button ("Akceptuj", "Końcowa"); null: it does nothing.
    std::function<void(TDocumentEditor&)> Accept{};
    // The same button reading "Powiązania": the links message; null: it
    // does nothing.
    std::function<void(TDocumentEditor&)> ShowLinks{};
    // The options and program states of the page's layout; its kind, field
    // settings and payable answer come from Context and Fields.
    EditorLayoutInput Layout{};
    // What the loading consults besides the record (the last-used values
    // are read from the settings store).
    DocumentLoadOptions Load{};
    // The open company's deliveries: the working set the loaded document
    // gave its stock back into, which the save takes from again (the stock
    // side of the position editor works on it); null: no stock kept.
    TDostawyUtils* Deliveries = nullptr;
    // What the positions frame and its entry panel are built with.
    PositionsFrameLinks PositionsFrame{};
    // The counterparty block, handed to the company frame whole.
    CounterpartyBlockLinks Counterparty{};
    // The numbering schemes "Zmień nr" asks the new number by; null: the
    // number stays.
    model::TNumeracjaKartotek* Schemes = nullptr;
    // A correction: the kind of the document it corrects.
    std::optional<model::SectionCode> CorrectionBaseKind{};
    // ---- The issuer (own company's person)
    // The stored person and the login; null: a saved issuer is always
    // remembered.
    const PersonNameLinks* Persons = nullptr;
    // The editor's features (RrFeature, PreviewFeature…): each is made for
    // the editor and attached to it; they react in the order of their
    // slots (EditorFeatureSlot).  A feature not given is not offered.
    std::vector<EditorFeatureFactory> Features{};
};

// The editor is the header the counterparty block fills with the
// company's defaults (CompanyHeaderTarget).
class TDocumentEditor : public QDialog, private CompanyHeaderTarget, private EditorHost {
    Q_OBJECT

public:
    // Opens the stored document of the key (a new document's section is
    // made before it opens).
    TDocumentEditor(DocumentEditorServices services, std::string key, QWidget* parent = nullptr);
    ~TDocumentEditor() override;

    const std::string& Key() const override { return key_; }
    // Not stored yet: the key is only proposed.
    bool IsNew() const { return isNew_; }
    const std::string& Number() const { return number_; }
    model::SectionCode Kind() const override { return services_.Context.Kind; }
    // The accept button's caption; empty while the button is hidden.
    const std::string& AcceptCaption() const { return acceptCaption_; }
    // The linked document may still be accepted (the links message offers
    // "Akceptuj").
    bool LinksMayAccept() const { return linksMayAccept_; }
    bool IsChanged() const { return state_.IsChanged(); }
    const PositionEntry& Positions() const { return entry_; }
    // The stock side of the positions panel.
    PositionStockControls* Stock() const { return stock_; }

    // The field the typing starts in gets the focus.
    void FocusFirstField();
    // OK: checks, saves, offers the printouts; true when saved.
    bool Confirm();
    // Purchase copy: the issue date the editor's date field shows, and the
    // copy opened marked changed (leaving it asks to save).
    DateTime IssueDateShown() const;
    void MarkModified() { MarkChanged(); }
    // The save-changes question when the document changed; false when the
    // user cancelled or the save did not go through.
    bool FinishEditing();
    // The header check OK runs first (its questions and warnings), without
    // saving; false (the field at fault focused) when it refuses.
    bool CheckHeader();
    // The section of the open entry: 8 for a correction, with the kind of
    // the corrected document as its base kind.
    const EditorState& State() const { return state_; }
    // Rows imported from another document go after the positions.
    void AddImportedPositions(std::vector<PositionRow> rows);
    // "Importuj": the chosen source's positions joined to the rows.
    void ImportPositions();
    // A cost estimate's sections offered to the import, and taken back.
    void FillEstimateImport(ImportTarget& target) const;
    void TakeEstimateImport(ImportTarget& target);

    // The record as opened (or as last saved).
    const DocumentRecord& Record() const override { return record_; }
    // OK saves without offering the printouts (a run over many documents).
    void SetWithoutPrintOffer(bool on) { withoutPrintOffer_ = on; }
    // The goods' current prices into every position whose goods card has
    // one; the totals follow.
    void TakeGoodsPrices();
    void RefreshAmounts() { ShowTotals(); }
    // "Nowe ceny": the rows no longer following their goods' price or VAT
    // rate are renewed (kAll: every row, as a new price list of the
    // counterparty asks); whether the document offers it (not while its
    // components are edited).
    void RenewPrices(RepriceRows rows = RepriceRows::kStale);
    bool OffersNewPrices() const;
    // "Ceny": the price menu at the screen point.
    void OpenPriceMenuAt(const QPoint& global);
    // The frames laid beside the editor's fields (the event editor, the
    // currency frame, the price-level editor): with queryOnly whether any is open; otherwise
    // each is accepted and closed in turn, false when one stays open.
    bool CloseSideFrames(bool queryOnly);

    // ---- Collective orders ----
    // "Specyfikacja" is bold while the itemised list holds something.
    void UpdateSpecificationButton() override;
    // The order is made from a collective order: its positions keep their
    // deliveries ("StDost").
    void MarkMadeFromDeliveries() { record_.OwnDeliveries = true; }

    // The document's itemised list; "Specyfikacja" opens its editor.
    EditorItemisedList& ItemisedList() override { return itemised_; }
    void OpenItemisedList();
    // "Specyfikacja" is shown: the rows carry their tables.
    bool ItemisedListShown() const override;
    // "Akceptuj" / "Końcowa": the document is accepted into a new one; the
    // related documents' caption ("Powiązania") shows the links message.
    void AcceptIntoNewDocument();

    // The header ("Informacje ogólne") and positions frames, and the
    // counterparty block.
    TOgolneFrame* Ogolne() const { return Ogolne_; }
    TFirma* Firma() const { return Firma_; }
    TPozycje* Pozycje() const { return Pozycje_; }

    // ---- Number change and duplicate
    // "Zmień nr": the new number asked in TNowy (change mode) and made
    // unique in the month the document was opened in; the document is
    // marked changed and its save stores it under the issue month's key
    // and the new number, removing the old section.  The number (without
    // month key) when it changed; none when cancelled or left as it was.
    [[nodiscard]] std::optional<std::string> ChangeNumber();
    // "Duplikat": the stored document goes to the output dialog as a
    // duplicate, dated today.
    void PrintDuplicate();

    // ---- Preview
    // "Podgląd" (dragOnly: the file to drag out) of the preview feature;
    // empty without one (PreviewFeature::Preview).
    std::filesystem::path PreviewDocument(bool dragOnly = false);
    // The document as the editor holds it now, edits not saved yet
    // included, and the due date it shows (none where the kind has none).
    DocumentRecord RecordShown() const override { return BuildRecord(); }
    std::optional<DateTime> DueDateShown() const override;
    // The editor's feature of the type; null when it has none.
    template <typename Feature> [[nodiscard]] Feature* FindFeature() const { return features_.Find<Feature>(); }

signals:
    // The document was marked changed ("Zmieniono").
    void changeMarked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // CompanyHeaderTarget: the company's defaults go into the header
    // fields and the entry's discount.
    bool IsHeaderFieldUsed(HeaderField field) const override { return IsShown(field); }
    bool PositionsShown() const override { return layout_.PositionsFrameShown; }
    DateTime DocumentDate() const override;
    void SetDiscount(Currency percent) override;
    void SetPaymentMethod(const std::string& text) override;
    void SetDriver(const std::string& text) override;
    void SetHour(const std::string& text) override;
    void SetDueDate(DateTime date) override;
    void SetInvoiceNeeded(int index) override;
    // The company's event chosen through the event feature (none: the
    // document keeps its own).
    void SetBusinessEvent(const std::string& identifier) override;
    void SetPriceLevel(int index) override;
    const PriceLevelTable* PriceLevels() const override { return &levels_.Table(); }
    std::string EnteredGoods() const override { return entry_.Entry().Name; }

    // EditorHost: what the features may touch.
    QWidget& Window() override { return *this; }
    const DocumentRecordContext& Context() const override { return services_.Context; }
    const DocumentStores& Stores() const override { return services_.Stores; }
    const EditorLayout& Layout() const override { return layout_; }
    bool IsLoading() const override { return state_.LoadingCounter > 0; }
    TOgolneFrame& Header() override { return *Ogolne_; }
    const std::optional<BusinessEvent>& LoadedEvent() const override { return loadedEvent_; }
    RememberedHeaderValues& CompanyRemembered() override;
    std::string CounterpartyIdentifier() const override;
    QPushButton* Button(EditorButton button) override;
    util::UserPrompts* Prompts() override { return services_.Prompts; }
    PriceModes& Pricing() override { return record_.Pricing; }
    const PriceModeOptions& PriceOptions() const override { return services_.PriceOptions; }
    const VatRateList& Rates() const override { return *services_.Rates; }
    void RepriceAll() override;
    bool CloseNestedEdits() override;
    void RenewSums() override;
    QWidget& CounterpartyBlock() override { return *gbFirma_; }
    TPozycje& PositionsPanel() override { return *Pozycje_; }
    PositionEntry& Entry() override { return entry_; }
    void SetTitle(const std::string& title) override;
    const GoodsCardChanges* CardChanges() const override;
    void MarkUnchanged() override { state_.ChangeMarker.clear(); }
    void Reload() override { Load(); }
    // The features react in the order of their slots: here, at the load,
    // the record's build, OK and after the save.
    void AttachFeatures();

    // The counterparty block in "gbFirma", its stores and its link to the
    // document.
    void BuildCompanyBlock();
    // The block's stores read (again, after a save wrote what they
    // gathered).
    void BeginCompanyStores();
    // The header fields the user edits tell the block what to remember for
    // the company.
    void RememberHeaderValues();
    // Orders: the first position's delivery names its supplier; a known
    // company loads into the block unless its identifier was typed.
    void TakeSupplierOfDelivery(const std::string& supplier, int position);
    // The block's own check of a typed company; false (told, focused) when
    // it refuses.
    bool CompanyValid();
    // The counterparty written with the document, its usual price level
    // following the document's.
    void SaveCounterparty();
    // The position entry as the company sets it up.
    void ApplyEntrySetup();
    void ApplyPositionsView();
    // "Folder:" as the goods tree's folder picker: leaving it offers the
    // chosen folder's goods in the name list (the whole offer for none).
    void BindFolderField();
    void BuildWindow();
    // The stock labels, the warehouse and delivery choices.
    void BuildStockControls();
    // Lays the page out for the kind: the header fields, check boxes and
    // buttons.
    void ArrangeEditorForKind();
    void ApplyButtons();
    void Load();
    // "Bieżący" clicked: the mark is kept at once.
    void WriteCurrentMark(bool checked);
    bool IsShown(HeaderField field) const override;
    void MarkChanged() override;
    // The entry panel: the typed position is checked before it is left,
    // and its goods data stored.
    bool MayLeavePosition();
    // The entry checked and, with storeGoods, its goods saved; false: the
    // user was told and the field at fault has the focus.
    bool CheckAndStoreEntry(bool storeGoods);
    // The goods data of the position in the entry into its goods record;
    // false when the store failed (the user was told).
    bool StoreEntryGoods();
    // The goods tree and questions the goods of positions are saved with.
    GoodsSaveLinks GoodsLinks();
    PositionCheckInput EntryCheck() const;
    bool EntryHasText() const override;
    // The entry empties for the next position.
    void StartEntry();
    void FocusField(CheckedField field);
    void ShowTotals();
    // The totals grid, as tall as its rows (three rates and "Razem" at
    // least) and as wide as its columns.
    void BuildTotalsGrid();
    void FitTotalsGrid();
    VatTotals Totals() const;
    std::string CounterpartyWarning() const;
    DocumentRecord BuildRecord() const;
    std::string CurrentKey() const;

    // ---- Currency (CurrencyFeature; without it the document is in złoty)
    // The editor's currency feature; null: none.
    CurrencyFeature* DocumentCurrency() const;
    // The loaded document shows its receivable's currency and rate.
    void LoadCurrency(const LoadedDocument& loaded);
    // CompanyHeaderTarget: the company's currency is chosen.
    void SetCurrency(const std::string& code) override;
    // The document's rate (1.0000 in złoty), and whether it is missing.
    DocumentRate CurrentRate() const;
    // The document's currency code (empty: złoty) and the unit its amounts
    // are shown in.
    std::string CurrencyCode() const;
    std::string CurrencyUnit() const;
    // EditorHost: the rows, the entry's formats, the features and the
    // totals follow the document's new rate.
    void ApplyDocumentRate(Currency previousRate, Currency rate, const std::string& code) override;
    bool CloseLevelFrame() override;
    // The currency frame over the header box is open; it is accepted and
    // closed.
    bool CurrencyFrameOpen() const;
    void CloseCurrencyFrame();
    // OK: the rate of a foreign currency is confirmed; a document loaded in
    // a foreign currency is never saved by an editor without the currency
    // feature (it would become złoty).
    bool ConfirmCurrencyRate();
    // The currency and rate the save hands the receivable.
    void PutCurrency(DocumentEditorValues& values) const;
    // The rates the totals are shown under: the company's, or a feature's
    // that counts the totals (a purchase keeps labels no longer rates).
    const VatRateList& TotalsRates() const;
    // ---- Prices
    // The purchase price, margin, named prices and price endings of the
    // positions panel.
    void BuildPriceRules();
    // The opened document's kind links the price fields (or not).
    void OpenPriceRules();
    // Goods just made from the typed position: the prices typed for it go
    // into their first delivery, so that the next document offers them.
    void TakeTypedPricesIntoNewGoods(const std::string& goods, const std::string& deliveryId);
    // ---- Header dates and memory
    // The header fields' own handlers: the dates that follow the issue
    // date, the hour list, the place of issue, the invoice-needed choice.
    void BindHeaderFields();
    // The dates as they stand when the issue (or invoice) date is entered.
    void EditDataWystawieniaEnter(const controls::TMyDateTimePicker& sender);
    // The delivery and due dates follow a change of the issue date.
    void EditDataWystawieniaChange(const controls::TMyDateTimePicker& sender);
    void cbGodzinaEnter();
    void cbGodzinaExit();
    void EditMiesceWystawieniaEnter();
    void EditMiesceWystawieniaExit();
    void cbPotrzFaktChange();
    // The date other parts count from: the open document's, or with a key
    // the stored document's (fromStore: also the open one's stored dates).
    DateTime GetDocumentDate(const std::string& key = {}, bool fromStore = false, bool invoiceOnly = false) const;
    // The buttons and check boxes of the bottom bar in their order.
    void ArrangeBottomButtons();
    // The editor goes: the hour field, which rewrites its text as it loses
    // the focus, reaches it no more.
    void ReleaseHeaderFields();
    // ---- Composites
    // Composite positions are priced from their components.
    void BindComposites();
    // ---- Correction
    // The header check OK runs, for the record's key and issue date.
    HeaderCheckInput HeaderCheck(const std::string& key, DateTime issue);
    // A correction's reason field and "Wyzeruj" for the positions; the
    // corrected document's quantities read at each load.
    void BindCorrection();
    void LoadCorrectedQuantities();
    // Per row, the quantity in the corrected document.
    std::vector<Currency> correctedQuantities_;

    DocumentEditorServices services_;
    EditorFeatures features_;
    std::string key_;
    std::string number_;
    std::string acceptCaption_;
    bool linksMayAccept_ = false;
    DocumentRecord record_;
    // The business event the loading chose.
    std::optional<BusinessEvent> loadedEvent_;
    bool isNew_ = false;
    EditorLayout layout_;
    // What the amount to pay is measured against (a correction's or a
    // settling invoice's related documents).
    PaymentBase base_{};
    EditorState state_;
    EditorPositionsHost host_;
    PositionEntry entry_;
    PositionFieldHandlers* handlers_ = nullptr;
    PriceMenuController* priceMenu_ = nullptr;
    // "Folder:" of the entry: the folder whose goods the name list offers.
    controls::TTreeCombo* FCombo_ = nullptr;
    PositionStockControls* stock_ = nullptr;
    // Documents were made from the open one: its deliveries are fixed.
    bool locked_ = false;
    PriceModeOptions priceOptions_;
    // Set while "Dodaj" runs: an empty entry is refused, not passed over.
    bool adding_ = false;
    bool closingConfirmed_ = false;
    bool withoutPrintOffer_ = false;
    EditorItemisedList itemised_;
    // Per position, the delivery and warehouse its stock came from when
    // the document was loaded.
    std::vector<PositionStockState> positionStock_;
    // Without the main window's goods links: a tree and questions of the
    // editor's own.
    std::unique_ptr<util::TTrTree> ownTree_;
    std::unique_ptr<GoodsQueries> ownGoods_;
    std::string ownOrderedOnly_;
    // The open document's names of positions outside the offer.
    std::vector<std::string> outsideOffer_;

    // Header ("Informacje ogólne"); the fields below are the frame's.
    TOgolneFrame* Ogolne_ = nullptr;
    QGroupBox* gb_ = nullptr;
    controls::TMemo2* cbMiejsceWystawienia_ = nullptr;
    controls::TMyDateTimePicker* edDataWystawienia_ = nullptr;
    controls::TMyDateTimePicker* edDelyDate_ = nullptr;
    controls::TMemo2* cbSposobZaplaty_ = nullptr;
    controls::TMyDateTimePicker* edTermin_ = nullptr;
    controls::TMemo2* cbSrodekTransportu_ = nullptr;
    controls::TMemo2* cbTytul_ = nullptr;
    controls::TMemo2* cbWystawil_ = nullptr;
    controls::TMemo2* cbUwagi_ = nullptr;
    controls::TMemo2* cbUwagi2_ = nullptr;
    // Counterparty: the block in its place.
    QWidget* gbFirma_ = nullptr;
    TFirma* Firma_ = nullptr;
    CompanyFrameSetup companySetup_;
    // "Opcje »" of a block with no memory of the program's.
    CompanyFrameHostMemory ownHosts_;
    // Set while the company's defaults fill the header: nothing is
    // remembered of it.
    int applyingDefaults_ = 0;
    // The discount a new position starts with (the company's).
    Currency newDiscount_{};
    TPozycje* Pozycje_ = nullptr;
    controls::TVSTGrid* gridSumy_ = nullptr;
    QLabel* lbDoZaplaty_ = nullptr;
    QLabel* lbNaglowek_ = nullptr;
    QPushButton* btnSpecyfikacja_ = nullptr;
    QPushButton* btnAkceptuj_ = nullptr;
    QPushButton* btnFakturyOK_ = nullptr;
    // Ctrl+Enter.
    QAction* aZatwierdz_ = nullptr;
    QPushButton* btnFakturyAnuluj_ = nullptr;
    // ---- Preview: "Podgląd"; focus on the bottom buttons or the company
    // block makes OK the default button, on the positions panel "Dodaj".
    QPushButton* btnPodglad_ = nullptr;
    void BuildPreviewButton();
    void btnPodgladEnter(QWidget* focused);

    // ---- Currency
    // The foreign currency of the loaded document when the editor has no
    // currency feature; empty: złoty or a feature.
    std::string unhandledCurrency_;
    // ---- Prices
    PositionPrices* prices_ = nullptr;
    // ---- Header dates and memory
    IssueDateState issueDates_;
    // The start of the hour field's text when it was entered.
    DateTime hourAtEnter_ = 0;
    // The bottom bar: the kind's buttons; under them the stock and current
    // check boxes.
    QHBoxLayout* bottomBar_ = nullptr;
    QBoxLayout* checkBar_ = nullptr;
    // ---- Components
    // The components object of the composites feature; null: the document
    // keeps no copies and its goods have no components.
    TSkladnikiUtils* Composites() const;
    // The document the composite copies are priced for.
    CompositeDocument ComponentsDocument() const;
    // The composite copies of the loaded document (none for a new one).
    void LoadComposites();
    // The copies the record is saved with: those read at load, and for
    // every composite position without one, a copy of its components now
    // (not for orders, purchases and waste records).
    void StoreComposites(DocumentRecord& record) const;
    // ---- Components drill-down
    // "Składniki >" / "< Powrót" on the positions.
    void BuildDrillDown();
    // A document was loaded: no level stays open, and the document's
    // counterparty (lower case) is the substitutes' recipient.
    void ComponentsDocumentLoaded();
    // The counterparty of the block is the substitutes' recipient.
    void SetComponentRecipient();
    // The entry checked and saved as goods before a level opens or closes.
    bool SaveComponentEntry();
    // Before a save every open level goes up, saving; false: one stays.
    bool CloseComponentLevels();
    // ---- Goods snapshots: the document saved keeps the goods records of
    // its positions (and of their components) as the edit left them.
    void KeepSavedGoodsEdits();
    // The pending snapshots of the program; null: none kept.
    GoodsSnapshots* Snapshots() const;
    // "Zamiana składnika" when a level is left with a replaced component.
    bool CheckReplacedComponents(std::string_view composite, std::string_view startName,
                                 const TSkladnikiLista& components);
    ComponentDrillDown* drill_ = nullptr;
    // Goes first of the members: the fields' enter and exit hooks stop
    // reaching the editor while it is taken apart.
    QObject headerHooksGuard_;

public:
    // ---- Levels
    // The level table of the open document (the settings' one, or the
    // document's own).
    const PriceLevelTable& LevelTable() const { return levels_.Table(); }
    // The level editor over the header; null until "Edytuj" opened it.
    TPoziomy* LevelEditor() const { return Poziomy_; }

private:
    // The level choice's columns and handler, the settings' table.
    void BuildPriceLevels();
    // The loaded document's own table, or the settings'; the rows' levels
    // kept within it.
    void LoadPriceLevels(const LoadedDocument& loaded);
    // The table goes with the record: its packed form ("pzm"), its
    // percentages, and every position's level within it.
    void StorePriceLevels(DocumentRecord& record) const;
    void FillPriceLevelChoices();
    // The choice shows the entry's level, without its handler.
    void ShowEntryLevel();
    // byUser: the user picked the item in the list.
    void cbPoziomChange(bool byUser);
    void PreparePriceLevelEditor();
    void PriceLevelEditorClose();
    void PriceLevelEditorApply();
    // A side frame shown over the header is accepted and closed; false
    // when it refuses.
    bool CloseLevelEditor();
    // Turnover levels: whether the open document takes them, the
    // company's turnover read anew when the counterparty changed
    // ("OnFirmaChange"), the reached level marked and (unless markOnly)
    // applied to every row, and what the load leaves marked.
    TurnoverScope TurnoverLevelScope() const;
    // The feature of the levels reached by turnover; null: none.
    TurnoverLevelsFeature* TurnoverLevels() const;
    // Its thresholds; null without it.
    TPoziomOdObrotowLista* TurnoverThresholds() const;
    void FirmaChange(bool inLoad = false);
    void ChooseTurnoverLevel(bool markOnly);
    void TurnoverLevelsLoaded();
    // The gross total of the rows priced at their base prices, every
    // section's in a cost estimate.
    Currency BaseValueTotal() const;
    // The rows of the cost-estimate sections not shown follow the level
    // table that replaced the previous one, as ReapplyLevels has the shown
    // rows follow it; whether a row was priced again.
    bool ReapplyLevelsOutOfSight(int forcedLevel, bool forceAll);
    // ---- The counterparty's levels per goods folder ("FPoz")
    // "towary"/"foldery", "towary"/"wlpoz" and "towary"/"foldpoz" all on.
    bool FolderLevelsOn() const;
    // The counterparty's stored folder levels with those the open document
    // set over them, packed as "FPoz".
    std::string CompanyFolderLevels() const;
    // The goods just stored for the entry give their folder the entry's
    // level, for the counterparty.
    void RememberFolderLevel();
    // The goods completed in the entry take the level their folder has for
    // the counterparty.
    void ApplyFolderLevelOfGoods();
    // The folder levels the document set go to the company record of
    // identifier (read, changed and written, as a change of its card).
    void StoreFolderLevels(const std::string& identifier);
    // The level choice's "Foldery": the folders each level is given.
    void ShowLevelFolders();

    PriceLevelKeeper levels_;
    // A child of the header's place: it lives as long as the editor.
    TPoziomy* Poziomy_ = nullptr;
    // The level the user last picked by hand; -1 none.
    int manualLevel_ = -1;
    // The folder levels the open document set, for the counterparty
    // folderLevelsOf_, until they are written with its record.
    TFolderPoziomLista folderLevels_;
    std::string folderLevelsOf_;

public:
    // ---- Cost-estimate sections
    // The open cost estimate's sections; null for the other kinds.
    TGrupyLista* Sections() const;
    // The section the positions grid shows; -1: none.
    int CurrentSection() const { return currentSection_; }
    TSekcjaWyborFrame* SectionChoice() const { return SekcjaWybor_; }
    // Null until "Edytuj sekcje" opened it.
    TSekcje* SectionEditor() const { return Sekcje_; }
    // The positions grid shows the section of the index (the entry checked
    // first; a refused check keeps the section).
    void cbSekcjaChange(int index);
    // "Edytuj sekcje": the section editor over the header.
    void OpenSectionEditor();
    // The editing of a cost estimate ends (the editor goes): the template
    // follows the document when it matched, and is handed to the program's
    // lists (withWrite; the editor's destruction hands nothing, as the
    // window it would hand to may be going).
    void EndEstimateEditing(bool withWrite = true);
    // ---- Goods snapshots: the editing ends; the goods records the
    // components editor changed and the save did not keep go back.
    void EndGoodsEdits();

private:
    bool IsEstimate() const { return services_.Context.Kind == model::SectionCode::kCostEstimate; }
    void BuildSectionChoice(QBoxLayout& row);
    // The sections read with the document (the template's copy for a new
    // one); the stored section shown.
    void LoadEstimateSections();
    // The sections into the record: contents, "grupy", "grupa", the
    // positions' columns and the computed goods.
    void StoreEstimateSections(DocumentRecord& record) const;
    // The shown section's rows kept in its section.
    void CaptureCurrentSection() const;
    SectionPricing EstimatePricing() const;
    // Every section's sum lines and totals renewed; the positions grid
    // follows when its sum line changed.
    void RecalcEstimate(const TGrupyLista* snapshot = nullptr);
    void RefreshSectionList();
    // "Nowe ceny" section by section; the sum lines take their sums again.
    void RenewEstimatePrices(RepriceRows rows);
    // The sections without deliveries-used records get their first
    // deliveries (reserved in the view set) and the prices of them.
    void AssignEstimateLots(bool marking) const;
    // The rows of a section renewed from the deliveries they use.
    SectionRenewal EstimateRenewal() const;
    // The sections out of sight follow the document's new rate; a price
    // that does not fit raises AmountOutOfRange and changes no section.
    void ConvertHiddenSections(Currency previousRate, Currency rate);
    void SectionEditorReturn(int index);
    bool CloseSectionEditor();
    // The goods whose price a cost-estimate section's sum set ("OblT").
    TObliczoneTowaryLista computed_;
    void LoadComputedGoods();
    int currentSection_ = -1;
    // The sections and their template; null: a cost estimate keeps one
    // section of its own.
    EstimateFeature* Estimate() const;
    TSekcjaWyborFrame* SekcjaWybor_ = nullptr;
    TSekcje* Sekcje_ = nullptr;

    // ---- A save that failed ----
private:
    // After an OK whose save failed: the working set took the positions
    // before the transaction was rolled back; it starts again from the
    // stored deliveries and document, as the loading started it, so that
    // the next OK takes them once.  The grid keeps the user's edits.
    void RestartDocumentStock();
    // The load options as the editor loads with them now (the last used
    // values, the payment days).
    DocumentLoadOptions DocumentLoadOptionsNow() const;
    // The positions' prices the stock gives back with, net or gross as the
    // record prices.
    static LoadedPrices PricesOfPositions(model::SectionCode kind, const DocumentRecord& record);

public:
    // The open document is an RR invoice (the RR feature shows "RR").
    bool IsRrInvoice() const;

private:
    // ---- The issuer field "Wystawił(a)"
    // Entering offers the own company's employees, leaving shows the
    // chosen employee's display name, every text gets its capitals.
    void HookIssuerField();
    void IssuerEntered();
    void IssuerLeft();
    // A saved issuer becomes the stored person unless somebody without
    // the right is logged in.
    bool RemembersIssuer() const { return !services_.Persons || services_.Persons->RemembersIssuer(); }

    // ---- The collective order in the editor (document_editor_collective.cpp) ----
public:
    // The open entry is the collective order "Zamówienie Zbiorcze" (its
    // feature, CollectiveOrderFeature, lays it out and makes the orders).
    bool IsCollectiveOrder() const;
    // Rows of a collective order added to an order, each as the entry
    // fills a position whose name is typed and whose delivery and
    // warehouse are chosen: the goods' unit, PKWiU and VAT rate, the
    // delivery's purchase price, then the row's quantity, discount and
    // remark (and with suppliers its supplier).
    void AddOrderedRows(const std::vector<CollectiveRow>& rows, bool withSuppliers) override;
    // The editing ends: the collective order's entry leaves the stores
    // (once).
    void EndCollectiveOrder();
};

}  // namespace orv::trade::ui
