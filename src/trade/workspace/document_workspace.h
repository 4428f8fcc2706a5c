#pragma once

// What the document editor works with in one company: the numbering
// schemes, the VAT rates, the header fields of each kind, the stores of a
// kind and the services a save uses, and the making of new documents.
// What it reads of the company's settings is read again whenever the
// company's databases open anew (a switch, a restore, the settings window
// closed): the program keeps it on the session's company listeners.

#include "app/session/session.h"
#include "model/currencies.h"
#include "model/document_numbering.h"
#include "model/document_services.h"
#include "trade/companies/company_services.h"
#include "trade/composites/component_walks.h"
#include "trade/composites/composite_pricing.h"
#include "trade/derived/register_keeper.h"
#include "trade/documents/document_confirmation.h"
#include "trade/documents/document_loader.h"
#include "trade/documents/document_stock.h"
#include "trade/documents/editor_layout.h"
#include "trade/documents/event_choices.h"
#include "trade/documents/header_fields.h"
#include "trade/documents/new_document.h"
#include "trade/documents/rate_download.h"
#include "trade/orders/rr_utils.h"
#include "trade/positions/position_options.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <memory>

namespace orv::trade {

struct WorkspaceServices {
    util::UserPrompts* Prompts = nullptr;
    // Null: the workspace's own list, with no subscriber.
    DocumentEvents* Events = nullptr;
    // Null: nothing is offered after a save.
    DocumentOutputService* Output = nullptr;
    // The number question; null: the proposal is taken.
    NumberConfirmation* Confirmation = nullptr;
    // Today; null: the clock's.
    std::function<DateTime()> Today{};
    // The derived-documents register a loaded document asks about its
    // sources and the documents made from it; null: none kept.
    const DerivedDocuments* Derived = nullptr;
    // The receivable a loaded document shows; null: none kept.
    const DocumentReceivables* Receivables = nullptr;
    // The stock effect of documents and the open company's deliveries;
    // null: documents change no stock.
    DocumentStock* Stock = nullptr;
    // The settings' price-level table, packed (the program's long-lived
    // copy of "towary"/"poziomy"); null: read from the settings.
    std::function<std::string()> PriceLevels{};
    // The register a new correction joins and whose earlier corrections
    // of the same document it counts; null: no correction is made.
    DerivedRegisterKeeper* Register = nullptr;
    // The own company's person: a new document's issuer, whether a saved
    // issuer is remembered; null: no issuer, always remembered.
    const PersonNameLinks* Persons = nullptr;
    // The month's business events the loading, the quick view and the
    // editor's event field take; null: the company keeps no ledger here.
    EventChoices* BusinessEvents = nullptr;
    // The event editor laid over the editor page; null: "<Edytuj
    // zdarzenia>" is not offered.
    EventEditorView* EventEditor = nullptr;
};

class DocumentWorkspace : public app::CompanyListener, private model::TDocumentServices {
public:
    // The session's company databases must be open.
    DocumentWorkspace(app::Session& session, WorkspaceServices services);
    ~DocumentWorkspace() override;

    // Kinds the editor opens: the trade documents whose positions are
    // stored column by column (corrections among them), and purchases
    // (their values instead of positions), and the waste register (the
    // month record of its key).
    static bool IsEditedKind(model::SectionCode kind);
    // The kind of the document the correction of the key corrects; none
    // when the register names none.
    std::optional<model::SectionCode> CorrectedKind(std::string_view correctionKey) const;

    NewDocumentResult NewDocument(const NewDocumentRequest& request);
    NewDocumentMaker& Maker();
    void SetConfirmation(NumberConfirmation* confirmation);

    DocumentStores Stores(model::SectionCode kind);
    DocumentSaveServices SaveServices();
    // The record's context: the kind's fields and rates and the company's
    // options its keys follow (own symbols, price levels, RR invoices, the
    // positions' remarks, an order's stock before its invoice, the price
    // names).
    DocumentRecordContext Context(model::SectionCode kind) const;
    // The company's options for entering positions.
    PositionEntryOptions PositionOptions() const;
    // The company options the editor's layout and loading follow.
    EditorLayoutInput LayoutInput() const;
    DocumentLoadOptions LoadOptions() const;
    const VatRateList& Rates() const { return rates_; }
    const PriceModeOptions& PriceOptions() const { return priceOptions_; }
    // RR invoices: the last RR number, the refund rate and the farmer's
    // data of the open company, written back when the company closes;
    // null while no company is open.
    TRRUtils* Rr() { return rr_.get(); }
    const HeaderFieldTable& Fields() const { return *fields_; }
    // A ledger is on (the income book, 201 or 202 in the go-to list), as
    // read with the company's settings.
    bool LedgerOn() const { return ledgerOn_; }
    // The month's business events and the event editor; null: none.
    EventChoices* BusinessEvents() const { return services_.BusinessEvents; }
    EventEditorView* EventEditor() const { return services_.EventEditor; }
    model::TNumeracjaKartotek& Schemes() { return *schemes_; }
    DocumentOutputService& Output() { return *services_.Output; }
    // The saved- and deleted-document events of the editor's saves and
    // deletions.
    DocumentEvents& Events() { return *services_.Events; }
    util::UserPrompts& Prompts() { return *services_.Prompts; }
    app::Session& Session() { return session_; }
    // The stock effect of documents; null: none kept.
    DocumentStock* Stock() const { return services_.Stock; }
    // Null: no issuer is proposed and a saved one is always remembered.
    const PersonNameLinks* Persons() const { return services_.Persons; }
    // The deliveries of the open company (the working set of the open
    // document); null without stock or while no company is open.
    TDostawyUtils* Deliveries() const { return services_.Stock ? services_.Stock->Deliveries() : nullptr; }

    // The components object: composite goods of the company and the
    // composite copies of the document open in the editor.
    TSkladnikiUtils& Composites() { return *composites_; }
    // The pricing of composite goods from their components.
    const CompositePricing& CompositePrices() const { return *compositePricing_; }

    // The program's currency list the editor's currency field offers, and
    // what fetches missing rates; null: the editor's own list, no fetch.
    void SetCurrencies(model::TWalutyLista* currencies, RateFetcher* fetcher)
    {
        currencies_ = currencies;
        rateFetcher_ = fetcher;
    }
    model::TWalutyLista* Currencies() const { return currencies_; }
    RateFetcher* RateFetch() const { return rateFetcher_; }

    // The issue date of a new document: today, or tomorrow for kinds 1, 3
    // and 5 with the option "JutrzejszaData".
    DateTime GetNewDocumentDate(model::SectionCode kind) override;

    // app::CompanyListener: the settings are read again from the company
    // opened; the numbering schemes and the maker, which hold its settings
    // store, go with the company that closes.
    void CompanyOpened() override;
    void CompanyClosing() override;

private:
    // Reads the numbering, the VAT rates, the price modes and the header
    // field settings of the company open now.
    void ReadCompany();
    // The settings' price-level table, packed.
    std::string SettingsPriceLevels() const;

    app::Session& session_;
    WorkspaceServices services_;
    DocumentEvents ownEvents_;
    NoDocumentOutput noOutput_;
    model::TNumberingOptions numberingOptions_;
    std::unique_ptr<model::TNumeracjaKartotek> schemes_;
    VatRateList rates_;
    PriceModeOptions priceOptions_;
    std::unique_ptr<HeaderFieldTable> fields_;
    bool ledgerOn_ = false;
    // The income book is the lump-sum ledger (the last-used keys follow).
    bool lumpSumLedger_ = false;
    std::unique_ptr<TRRUtils> rr_;
    std::unique_ptr<NewDocumentMaker> maker_;
    model::TWalutyLista* currencies_ = nullptr;
    RateFetcher* rateFetcher_ = nullptr;
    std::unique_ptr<TSkladnikiUtils> composites_;
    std::unique_ptr<CompositeCalculator> compositePricing_;
};

}  // namespace orv::trade
