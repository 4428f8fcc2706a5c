#pragma once

// The stock effect of documents: when a stored document counts as having
// changed the stock, and how that effect is given back or applied again,
// in the open document's working set or in the stored delivery lists.
//
// Orders bring their quantities into deliveries, cost estimates reserve
// them, transfers and purchases leave the deliveries alone and every other
// kind takes its positions' quantities out.  A composite position takes its
// own stock first and the rest from its components (CompositeStock); its
// record keeps what its own stock covered, so giving it back follows the
// save exactly.  Orders take composites like plain goods.
//
// One object for the program: it works on the deliveries of the company
// open at the time of each call (none open: nothing happens).

#include "model/section_codes.h"
#include "trade/composites/composite_stock.h"
#include "trade/documents/document_events.h"
#include "trade/documents/document_links.h"
#include "trade/documents/document_loader.h"
#include "trade/documents/stock_deliveries.h"
#include "trade/positions/position_entry.h"
#include "trade/stock/delivery_utils.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::trade {

struct DocumentStockSetup {
    // The deliveries of the open company; null while none is open.
    std::function<TDostawyUtils*()> Deliveries{};
    // The header and positions stores of a kind.
    std::function<KindStorePair(model::SectionCode kind)> StoresOfKind{};
    // The derived-documents register; null: nothing is made from anything.
    const DerivedDocuments* Derived = nullptr;
    // An order without "Aktu" updates the stock: "inne"/"zam-aktu-po-fakt"
    // is on and orders use the supplier's invoice number.  Null: never.
    std::function<bool()> OrdersUpdateAtInvoice{};
    // The current date and time; null: the clock's.
    std::function<DateTime()> Now{};
    // The components object of the open company; null or none: composite
    // goods are taken like plain goods.
    std::function<TSkladnikiUtils*()> Components{};
};

// What the save tells the stock of each position of the document shown: an
// order's rows name their deliveries as the entry holds them now (the one
// loaded, chosen, or given by a collective order) with their warehouses;
// other kinds keep what they took when they were loaded.
std::vector<PositionStockState> SavedPositionStates(model::SectionCode kind,
                                                    const std::vector<PositionStockState>& loaded,
                                                    const std::vector<PositionRow>& rows);

// How UpdateStockOfStoredDocument works.
struct StoredStockOptions {
    // Give the effect back (else apply it).
    bool GiveBack = false;
    // Write the changed lists into the goods records.
    bool Save = false;
    // Save the open document's state first and restore it at the end.
    bool SaveState = false;
    bool RestoreState = false;
    // The saved state is copied into the fresh one.
    bool CopyState = false;
    // The working set stays (only the used deliveries are set aside).
    bool KeepSets = false;
    // The card mode of the components walk: plain goods are left alone.
    bool Components = false;
    // Entries of deliveries received from the shared folder are skipped.
    bool SkipReceived = false;
};

class DocumentStock : public StockDeliveries, public DocumentEventListener {
public:
    explicit DocumentStock(DocumentStockSetup setup) : setup_(std::move(setup)) {}

    // The stored document has changed the stock: "Aktu" (missing: true,
    // for orders the switch of OrdersUpdateAtInvoice), not while documents
    // are made from it when those are excluded, for orders not while
    // "BezFaktAktu" is there.  A kind without a header store: false.
    bool IsStockUpdatedByDocument(std::string_view key, model::SectionCode kind, bool excludeDerived) const;

    void UpdateStockOfStoredDocument(model::SectionCode kind, const std::string& key,
                                     const StoredStockOptions& options);
    // Only when both update the stock: with direction the correction's
    // effect is given back and the other's applied, else the reverse.
    void SwapCorrectionStock(const std::string& correctionKey, const std::string& otherKey,
                             model::SectionCode correctionKind, model::SectionCode otherKind, bool direction, bool save,
                             bool keepSets);
    // The reservations of a cost estimate's sections taken out (remove) or
    // put in.
    // onLotsUsed: called after each position's record was applied.
    void UpdateStockOfCostEstimate(
        const std::string& key, bool remove, bool save, bool saveState, bool skipReceived = false,
        const std::function<void(TDostawyLista& lots, const TUzyteDostawy& record)>& onLotsUsed = {});
    // The stored cost estimate's reservations given back and put in again
    // position by position in a fresh set of the stored deliveries, with
    // onLotsUsed after each record; nothing changes.  None when the
    // estimate does not update the stock.
    void ReplayCostEstimate(const std::string& key,
                            const std::function<void(TDostawyLista& lots, const TUzyteDostawy& record)>& onLotsUsed);
    // One pass over the stored lists; with alsoInWorkingSet first one over
    // the open document's working set (no delivery becomes touched).
    void UpdateStockForDerived(model::SectionCode kind, const std::string& key, bool remove, bool alsoInWorkingSet,
                               bool components, bool skipReceived = false);

    // StockDeliveries
    std::vector<PositionStockState> GiveBackAtLoad(model::SectionCode kind, const std::string& key,
                                                   const LoadedPrices& prices) override;
    std::string ApplyDocumentStock(const DocumentStockRequest& request) override;
    void WriteBack(bool keepGeneralPrices) override;

    // DocumentEventListener: a deleted document gives its effect back into
    // the stored lists; one overwritten by a save, into the working set.
    void DocumentSaved(const SavedDocument&) override { givenBack_.reset(); }
    void DocumentDeleted(const DeletedDocument& document) override;

    // The program's own deletion gave the document's stock back already;
    // the shared folder's record of that deletion, applied here too, must
    // not give it back again.  True once for the document last deleted.
    bool TakeGivenBack(model::SectionCode kind, const std::string& key);
    // A received record wrote a document: no earlier deletion stands for it.
    void ForgetGivenBack() { givenBack_.reset(); }

    TDostawyUtils* Deliveries() const { return setup_.Deliveries ? setup_.Deliveries() : nullptr; }
    TSkladnikiUtils* Components() const { return setup_.Components ? setup_.Components() : nullptr; }

private:
    // The stock of composite goods for one operation; none without the
    // components object.
    struct Composites {
        std::unique_ptr<SkladnikiTree> Tree;
        std::unique_ptr<CompositeStock> Stock;
        bool Is(std::string_view goods) const { return Stock && !goods.empty() && Tree->IsComposite(goods); }
    };
    Composites MakeComposites() const;
    // One pass of UpdateStockForDerived.
    void DerivedPass(model::SectionCode kind, const std::string& key, bool remove, bool working, bool components,
                     bool skipReceived);
    std::string TieOrderPositions(TDostawyUtils& utils, const DocumentStockRequest& request, bool updates);
    std::string TakePositions(TDostawyUtils& utils, const DocumentStockRequest& request, bool updates);
    // The goods item has a record and is no service.
    bool IsStockGoods(TDostawyUtils& utils, const std::string& goods) const;
    DateTime Now() const;

    DocumentStockSetup setup_;
    // Set while a change goes into the working set of the open document:
    // no delivery becomes touched.
    bool keepUntouched_ = false;
    std::optional<std::pair<model::SectionCode, std::string>> givenBack_;
};

}  // namespace orv::trade
