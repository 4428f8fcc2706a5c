#pragma once

// A feature of the document editor (a frame, a button, a field's own
// behaviour) as a class of its own.  The editor owns the features it was
// given, calls them at the moments below and shows them only what its host
// interface exposes; each feature is made with the services it needs, so
// the editor's own services stay those of every document.

#include "model/document_kinds.h"
#include "trade/amounts/vat_totals.h"
#include "trade/documents/document_confirmation.h"
#include "trade/documents/document_links.h"
#include "trade/documents/editor_layout.h"
#include "trade/documents/header_fields.h"
#include "util/dates/date_time.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace orv::trade {
class EditorItemisedList;
class PositionEntry;
struct GoodsCardChanges;
struct LoadedDocument;
class VatRateList;
struct CollectiveRow;
struct PriceFieldFormats;
struct RememberedHeaderValues;
}  // namespace orv::trade

namespace orv::trade::ui {

class TOgolneFrame;
class TPozycje;

// The features in the order they react: whenever several react to the same
// moment (attach, load, store, save, saved), the one listed first goes
// first, whatever the order they were handed to the editor in.  A feature
// that reads what another one set at the same moment is listed after it.
enum class EditorFeatureSlot {
    // The document's currency and rate (the others read the rate).
    kCurrency,
    // The business event "cbZdarzenie" (what is posted from the document
    // follows it, so the features that read it come later).
    kBusinessEvent,
    // Purchases: the values frame in place of the positions.
    kPurchaseValues,
    // RR invoices: the invoice number field's "<Nowa RR>", the "RR" button,
    // the farmer's data and the refund rate.
    kRr,
    // "Zamów" of cost estimates, "Pomocniczy Zakup" of orders.
    kOrderButtons,
    // "Podgląd": the document as it stands, before any save.
    kPreview,
    // A receipt without a fiscal printer offers to install one.
    kFiscalPrinterOffer,
    // Cost estimates: the sections kept as the template between estimates,
    // their sums as the document's totals.
    kEstimate,
    // The price levels reached by the counterparty's turnover.
    kTurnoverLevels,
    // The composite copies of the document's composite goods.
    kComposites,
    // The collective order "Zamówienie Zbiorcze": no company block, the
    // supplier field over the rows, OK making the orders.
    kCollectiveOrder,
    // The waste register: the month record read and written in place of a
    // document (it reads nothing another feature sets).
    kWaste,
};

// The buttons of the bottom bar the editor keeps a place for (hidden until
// a feature shows them).
enum class EditorButton {
    kPodglad,
    kZamow,
    kPomocniczyZakup,
};

// What a feature may touch of the editor.
class EditorHost {
public:
    // The editor's window: the parent of the dialogs a feature opens and
    // the context of its connections.
    virtual QWidget& Window() = 0;
    virtual const DocumentRecordContext& Context() const = 0;
    virtual const DocumentStores& Stores() const = 0;
    virtual const std::string& Key() const = 0;
    // The record as opened (or as last saved).
    virtual const DocumentRecord& Record() const = 0;
    // The document as the editor holds it now, edits not saved yet
    // included, and the due date it shows (none where the kind has none).
    virtual DocumentRecord RecordShown() const = 0;
    virtual std::optional<DateTime> DueDateShown() const = 0;
    // The layout of the page for the document's kind.
    virtual const EditorLayout& Layout() const = 0;
    virtual bool IsShown(HeaderField field) const = 0;
    // Raised while a document is loaded into the fields.
    virtual bool IsLoading() const = 0;
    // The header ("Informacje ogólne") and the counterparty block's
    // identifier as typed.
    virtual TOgolneFrame& Header() = 0;
    virtual std::string CounterpartyIdentifier() const = 0;
    virtual void MarkChanged() = 0;
    // The business event the loading chose for the document; none: none.
    virtual const std::optional<BusinessEvent>& LoadedEvent() const = 0;
    // What the counterparty block remembers of the header for its company.
    virtual RememberedHeaderValues& CompanyRemembered() = 0;
    // The editor's prompts; null: none (nothing is asked).
    virtual util::UserPrompts* Prompts() = 0;
    // The bottom bar's button; null where the editor has none.
    virtual QPushButton* Button(EditorButton button) = 0;
    // The document's price modes, and the company's the editor started from.
    virtual PriceModes& Pricing() = 0;
    virtual const PriceModeOptions& PriceOptions() const = 0;
    // The company's VAT rates.
    virtual const VatRateList& Rates() const = 0;
    // Every row priced again under the price modes, the totals follow.
    virtual void RepriceAll() = 0;
    // The nested edits (the side frames, the components' levels) accepted
    // and closed; false when one stays open.
    virtual bool CloseNestedEdits() = 0;
    // Every sum of the document renewed and shown.
    virtual void RenewSums() = 0;
    // The counterparty block (a kind without a counterparty hides it).
    virtual QWidget& CounterpartyBlock() = 0;
    // The positions: the panel showing them and the rows with the entry.
    virtual TPozycje& PositionsPanel() = 0;
    virtual PositionEntry& Entry() = 0;
    // Something is typed in the entry.
    virtual bool EntryHasText() const = 0;
    // Rows ordered from deliveries added after the positions (each as the
    // entry fills a typed position; withSuppliers: with its supplier).
    virtual void AddOrderedRows(const std::vector<CollectiveRow>& rows, bool withSuppliers) = 0;
    // The document's itemised list; whether "Specyfikacja" is shown (the
    // rows carry their tables); the button bold while the list holds
    // something.
    virtual EditorItemisedList& ItemisedList() = 0;
    virtual bool ItemisedListShown() const = 0;
    virtual void UpdateSpecificationButton() = 0;
    // The document's rate changed from previousRate to rate (currency code:
    // empty for złoty): the rows follow it (a kind whose prices are typed
    // keeps them), the entry's price formats, every feature's
    // CurrencyChanged and the totals follow it.
    virtual void ApplyDocumentRate(Currency previousRate, Currency rate, const std::string& code) = 0;
    // The level editor over the header accepted and closed (a frame is to
    // take the header's place); false when it stays open.
    virtual bool CloseLevelFrame() = 0;
    // The window's title and the heading over the fields.
    virtual void SetTitle(const std::string& title) = 0;
    // The goods card's records of a goods item's change, which the other
    // computers of the shared folder take; null: none.
    virtual const GoodsCardChanges* CardChanges() const = 0;
    // The document as shown counts as saved: the change mark is cleared.
    virtual void MarkUnchanged() = 0;
    // The document read from the stores and shown again, as when the
    // editor opened.
    virtual void Reload() = 0;

protected:
    ~EditorHost() = default;
};

class EditorFeature {
public:
    virtual ~EditorFeature() = default;
    virtual EditorFeatureSlot Slot() const = 0;
    // The editor's window is built (the header laid out for the kind, the
    // positions and the bottom bar in place): the feature makes its
    // controls and connections.  The host outlives the feature.
    virtual void Attach(EditorHost& host) = 0;
    // The editor lays out its page and has just placed the positions: a
    // feature that shows a frame below them adds it to the layout.  Comes
    // before Attach.
    virtual void BuildBelowPositions(EditorHost&, QBoxLayout&) {}
    // The moments below: a feature that has nothing to do at one of them
    // keeps the default, which leaves the document as it is.
    // The document was read from the kind's stores, nothing of it shown
    // yet: a feature that keeps the document elsewhere puts its own in
    // place of what was read (record, IsNew) and gives the stock of its
    // lines back into the working set itself; true when it did (the editor
    // then gives none back).
    virtual bool ReadInstead(LoadedDocument&) { return false; }
    // The document is being loaded into the fields (also again after a
    // save that keeps the editor open): the header shows the record, the
    // positions are not in yet, IsLoading holds.
    virtual void DocumentLoaded() {}
    // The positions of the loaded document are in, its totals not shown
    // yet.
    virtual void PositionsLoaded() {}
    // The record the editor stores or shows takes the feature's part.
    virtual void StoreInto(DocumentRecord&) const {}
    // OK: the request of the save takes what the feature saves besides the
    // record.
    virtual void PrepareSave(ConfirmRequest&) {}
    // The save went through.
    virtual void Saved() {}
    // OK of a document the feature keeps itself (it is never saved as a
    // document): whether it went through; none: the editor saves it (or a
    // later feature answers).
    virtual std::optional<bool> ConfirmInstead() { return std::nullopt; }
    // The totals of the document when the feature counts them in place of
    // the positions, and the rates they are named by; none: the positions'.
    virtual std::optional<VatTotals> Totals() const { return std::nullopt; }
    virtual const VatRateList* TotalsRates() const { return nullptr; }
    // The document's currency changed: the amounts are typed in these
    // formats.
    virtual void CurrencyChanged(const PriceFieldFormats&) {}
};

// Makes the feature for one editor (features keep the state of the open
// document, so every editor gets its own).
using EditorFeatureFactory = std::function<std::unique_ptr<EditorFeature>()>;

// The features of one editor, in the order of their slots.
class EditorFeatures {
public:
    // A factory that makes nothing is passed over; two features of one
    // slot are refused (std::logic_error).
    explicit EditorFeatures(const std::vector<EditorFeatureFactory>& factories);
    // The features in the order of their slots.
    const std::vector<std::unique_ptr<EditorFeature>>& All() const { return features_; }
    // The feature of the slot; null when the editor has none.
    [[nodiscard]] EditorFeature* Find(EditorFeatureSlot slot) const;
    template <typename Feature> [[nodiscard]] Feature* Find() const
    {
        return dynamic_cast<Feature*>(Find(Feature::kSlot));
    }

private:
    std::vector<std::unique_ptr<EditorFeature>> features_;
};

}  // namespace orv::trade::ui
