/*
 * Keeps the deliveries of goods in step with documents: gives back what a stored document took
 * when it is opened or deleted, and takes stock again when it is saved. A document's goods names
 * and its used-delivery records are parallel lists matched by index, and the quantities move in
 * the shared working set of TDostawyUtils. Loading clears that set and gives the document back
 * into it, ApplyDocumentStock then applies the edited positions, and WriteBack writes the set out.
 * Sales take from deliveries, orders add to them, and cost estimates change reserved quantities;
 * composites pass the work on to their components. Operations on other stored documents run inside
 * a saved state, so that the open document's own state can be put back.
 */
#include "trade/documents/document_stock.h"

#include "platform/win1250.h"
#include "trade/composites/component_records.h"
#include "trade/composites/component_walks.h"
#include "trade/log_category.h"
#include "trade/positions/position_stock.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include <cmath>
#include <exception>
#include <optional>

namespace orv::trade {

using model::SectionCode;

namespace {

// Splits both "grupy" and "uz" of a cost estimate, so section s of the one belongs to section s of
// the other. The rows inside a section are split by util::kRecordSeparator.
constexpr char kSectionSeparator = '\x98';

bool ChangesNoDeliveries(SectionCode kind) { return kind == SectionCode::kTransfer || kind == SectionCode::kPurchase; }

// The open document's state set aside for the length of an operation: put
// back at its end when asked, and always when the operation fails (the one
// save slot must not stay taken).
class SavedState {
public:
    // save and restore are independent. A scope may push and leave the state for a later scope,
    // which then restores without having pushed; SwapCorrectionStock pairs its two halves this
    // way.
    SavedState(TDostawyUtils& utils, bool save, bool copy, bool keepSets, bool restore)
        : utils_(utils), saved_(save), keepSets_(keepSets), restore_(restore)
    {
        if (saved_)
            utils_.PushState(true, copy, keepSets);
    }
    ~SavedState()
    {
        // The second condition covers a scope that pushed but was told not to restore: when it is
        // left by an exception, no later half will run to put the state back.
        if (restore_ || (saved_ && std::uncaught_exceptions() > exceptions_))
            utils_.PushState(false, false, keepSets_);
    }
    // A copy would put the same saved state back a second time.
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    TDostawyUtils& utils_;
    bool saved_;
    bool keepSets_;
    bool restore_;
    // The count at construction, not zero, is the baseline: an object made while another exception
    // is already unwinding must not take that one for a failure of its own scope.
    int exceptions_ = std::uncaught_exceptions();
};

// The record holds the quantity on deliveries the list has.
bool HoldsQuantity(const TUzyteDostawy& record, const TDostawyLista& list, Currency quantity)
{
    // TakePositions keeps a record that passes this test and chooses deliveries again for one that
    // fails it. A record of 5 for a position since changed to 7 fails here.
    if (record.Count() == 0 || record.GetQuantity(-1) != quantity)
        return false;
    // One entry without an id, or with an id the list no longer has, rejects the whole record,
    // even when the total is right.
    for (int i = 0; i < record.Count(); ++i)
        if (record.GetEntryId(i).empty() || !list.FindById(record.GetEntryId(i)))
            return false;
    return true;
}

// The stored document's composite copies stand in for the editor's list
// while its stock is worked on; the editor's list comes back afterwards.
class StoredComposites {
public:
    // positions: null when the document keeps no copies (the waste
    // register): the editor's list is left as it is.
    StoredComposites(TSkladnikiUtils* utils, store::TBiggerIniFile* positions, const std::string& key)
        : utils_(positions ? utils : nullptr)
    {
        if (!utils_)
            return;
        // The editor's list must be turned to text before the next line loads the stored copies
        // over it; the destructor loads this text back.
        saved_ = utils_->Document().GetAsString();
        utils_->LoadDocument(positions->ReadString(key, "sklad", ""));
    }
    ~StoredComposites()
    {
        if (!utils_)
            return;
        try {
            utils_->LoadDocument(saved_);
        } catch (const std::exception& error) {
            // A destructor cannot hand the error on: it is logged and the
            // editor's list starts empty (it is rebuilt at the next save).
            qCWarning(trade::Log) << "restoring the document's composites:"
                                  << platform::Win1250ToUtf8(error.what()).c_str();
            utils_->ClearDocument();
        }
    }
    StoredComposites(const StoredComposites&) = delete;
    StoredComposites& operator=(const StoredComposites&) = delete;

private:
    // Null when there is no components object or no positions store; the constructor and the
    // destructor then both do nothing.
    TSkladnikiUtils* utils_;
    std::string saved_;
};

}  // namespace

// Without a components object both pointers stay null. Callers use Stock untested once Is() has
// said yes, so they count on Is() being false in that case. CompositeStock is given the tree by
// reference; as both live on the heap, moving the pair does not change the tree's address.
DocumentStock::Composites DocumentStock::MakeComposites() const
{
    Composites composites;
    if (TSkladnikiUtils* utils = Components()) {
        composites.Tree = std::make_unique<SkladnikiTree>(*utils);
        composites.Stock = std::make_unique<CompositeStock>(*composites.Tree, setup_.Now);
    }
    return composites;
}

DateTime DocumentStock::Now() const { return setup_.Now ? setup_.Now() : util::Now(); }

// An order's states are built anew from its rows, one per row in row order, so that they match the
// positions by index even after rows were added or removed. Other kinds get the loaded states back
// unchanged.
std::vector<PositionStockState> SavedPositionStates(SectionCode kind, const std::vector<PositionStockState>& loaded,
                                                    const std::vector<PositionRow>& rows)
{
    if (kind != SectionCode::kOrder)
        return loaded;
    std::vector<PositionStockState> states;
    states.reserve(rows.size());
    // A loaded position names the delivery of its record until another is
    // chosen for it.
    for (const PositionRow& row : rows)
        states.push_back(
            {.DeliveryId = PositionLotId(row, false), .Warehouse = row.Warehouse, .PriceCurrent = row.PriceCurrent});
    return states;
}

// Answers no as soon as one test fails: the kind needs a header store, the document must be set to
// update stock, it must have no derived documents when excludeDerived asks for that, and an order
// must not carry "BezFaktAktu".
bool DocumentStock::IsStockUpdatedByDocument(std::string_view key, SectionCode kind, bool excludeDerived) const
{
    if (!setup_.StoresOfKind)
        return false;
    store::TBiggerIniFile* header = setup_.StoresOfKind(kind).Header;
    if (!header)
        return false;
    bool updates = true;
    // A stored "Aktu" wins over the setting. Without it an order follows OrdersUpdateAtInvoice,
    // and counts as not updating when that callback is unset, while other kinds update.
    if (header->ValueExists(key, "Aktu"))
        updates = header->ReadBool(key, "Aktu", true);
    else if (kind == SectionCode::kOrder)
        updates = setup_.OrdersUpdateAtInvoice && setup_.OrdersUpdateAtInvoice();
    if (!updates)
        return false;
    // With excludeDerived, a document that others were made from does not count as changing stock
    // itself.
    if (excludeDerived && setup_.Derived && setup_.Derived->HasDerived(kind, key))
        return false;
    // The mere presence of "BezFaktAktu" decides here; its value is not read.
    return kind != SectionCode::kOrder || !header->ValueExists(key, "BezFaktAktu");
}

bool DocumentStock::IsStockGoods(TDostawyUtils& utils, const std::string& goods) const
{
    if (goods.empty() || !utils.Setup().Sources.Goods)
        return false;
    store::TBiggerIniFile& store = utils.Setup().Sources.Goods();
    // Goods without a "usluga" entry follow the StockKeeping rule: they count as stock while it is
    // on and as a service while it is off. A stored "usluga" of false makes them stock goods in
    // both cases.
    return store.SectionExists(goods) && !store.ReadBool(goods, "usluga", !utils.Setup().Rules->StockKeeping);
}

// Replays the stored records of one document on the working set. GiveBack adds the quantities, the
// plain call takes them out, and Components runs the composites' step, alone or after a give-back.
// For an order the meaning turns round: GiveBack applies it, since an order brings stock in.
void DocumentStock::UpdateStockOfStoredDocument(SectionCode kind, const std::string& key,
                                                const StoredStockOptions& options)
{
    TDostawyUtils* utils = Deliveries();
    if (!utils || !setup_.StoresOfKind)
        return;
    // Made before the store is checked, so that a call which finds no stored positions still
    // restores the state an earlier half has pushed.
    const SavedState state(*utils, options.SaveState, options.CopyState, options.KeepSets, options.RestoreState);
    store::TBiggerIniFile* positions = setup_.StoresOfKind(kind).Positions;
    if (!positions || !positions->SectionExists(key))
        return;
    const util::TStringList names = util::SplitToList(positions->ReadString(key, "naz", ""), util::kFieldSeparator);
    // This is the shared Used() list, not a local one as in TakePositions: the stored document's
    // records replace what it held.
    TUzyteDostawyLista& used = utils->Used();
    used.SetAsString(positions->ReadString(key, "uz", ""));
    const StoredComposites stored(Components(), positions, key);
    // Made after the stored copies are loaded and destroyed before the editor's list returns, so
    // the tree is used while the components object holds this document's copies.
    const Composites composites = MakeComposites();
    const bool order = kind == SectionCode::kOrder;
    // UpdateStockForDerived switches keepUntouched_ on for its pass over the working set; the
    // composite calls below get the same flag, so plain goods and components are treated alike.
    ApplyOptions apply{.Date = Now(),
                       .Received = options.SkipReceived ? &utils->Received() : nullptr,
                       .ApplyingDifferences = keepUntouched_};
    // Walks names and records together and stops at the shorter list. Services and goods missing
    // from the goods store are skipped, but the index still advances, so later pairs stay matched.
    const auto each = [&](bool add) {
        for (int i = 0; i < names.Count() && i < used.Count(); ++i) {
            if (!IsStockGoods(*utils, names[i]))
                continue;
            // An order is left out because it brings in the composite itself: its quantity goes to
            // the composite's own deliveries and not to the components.
            if (!order && composites.Is(names[i])) {
                composites.Stock->FollowRecord(utils->Working(), names[i], *used.GetItem(i),
                                               {.AddBack = add,
                                                .Received = apply.Received,
                                                .KeepUntouched = keepUntouched_});
                continue;
            }
            apply.Add = add;
            used.GetItem(i)->ApplyToLots(*utils->Working().Get(names[i], true), apply);
        }
    };
    // Giving back adds the quantities again; applying takes them out.
    if (options.GiveBack)
        each(true);
    // Components without GiveBack must not take plain goods out, so this pass is skipped and the
    // component step below does all the work.
    if (!options.GiveBack && !options.Components)
        each(false);
    // The components' card mode: plain goods are left alone, composites
    // give their own stock up and their components come back.
    if (options.Components && composites.Stock) {
        ComponentStockScene scene{.Deliveries = utils, .Used = &used};
        StockGrid grid;
        // A row is made for each name, with a zero quantity where no record exists, so grid row i
        // stays the row of name i.
        for (int i = 0; i < names.Count(); ++i)
            grid.Rows.push_back({.Name = names[i],
                                 .Quantity = i < used.Count() ? used.GetItem(i)->GetQuantity(-1) : Currency(),
                                 .LotKey = {}});
        composites.Stock->UpdateComponentStock(scene, {.Document = true,
                                                       .CardMode = true,
                                                       .OnlyGrid = &grid,
                                                       .Received = apply.Received,
                                                       .KeepUntouched = keepUntouched_});
    }
    // Written while the changed quantities are still in the working set; the saved state is put
    // back only when the function is left.
    if (options.Save)
        (void)utils->Working().SaveAll(false);
}

// Exchanges the effect of a correction with that of the other document. If the other took 10 and
// the correction holds 8, direction false adds 10 and takes 8, a net gain of 2; direction true
// adds 8 and takes 10, which undoes it.
void DocumentStock::SwapCorrectionStock(const std::string& correctionKey, const std::string& otherKey,
                                        SectionCode correctionKind, SectionCode otherKind, bool direction, bool save,
                                        bool keepSets)
{
    // Both documents must change stock, otherwise neither half runs: one half alone would leave a
    // whole document's quantity added or taken.
    if (!IsStockUpdatedByDocument(correctionKey, correctionKind, true) ||
        !IsStockUpdatedByDocument(otherKey, otherKind, true))
        return;
    const SectionCode backKind = direction ? correctionKind : otherKind;
    const SectionCode appliedKind = direction ? otherKind : correctionKind;
    const std::string& backKey = direction ? correctionKey : otherKey;
    const std::string& appliedKey = direction ? otherKey : correctionKey;
    // The given-back quantities stay in the working state for the second
    // half, which writes and restores.
    UpdateStockOfStoredDocument(backKind, backKey,
                                {.GiveBack = true, .SaveState = true, .RestoreState = keepSets, .KeepSets = keepSets});
    // Without keepSets the first half pushed the state and left it, so this half restores without
    // pushing. With keepSets each half pushes and restores for itself.
    UpdateStockOfStoredDocument(
        appliedKind, appliedKey,
        {.GiveBack = false, .Save = save, .SaveState = keepSets, .RestoreState = true, .KeepSets = keepSets});
}

// Takes the estimate's reservations off and makes them again, so that onLotsUsed sees the
// deliveries each record uses. Nothing is saved and the state before the call is restored.
// Estimates with derived documents are replayed too.
void DocumentStock::ReplayCostEstimate(
    const std::string& key, const std::function<void(TDostawyLista& lots, const TUzyteDostawy& record)>& onLotsUsed)
{
    TDostawyUtils* utils = Deliveries();
    if (!utils || !IsStockUpdatedByDocument(key, SectionCode::kCostEstimate, false))
        return;
    const SavedState state(*utils, true, false, false, true);
    // Both calls pass false for saveState, because the state above already holds the one save
    // slot.
    UpdateStockOfCostEstimate(key, true, false, false);
    UpdateStockOfCostEstimate(key, false, false, false, false, onLotsUsed);
}

// Removes or applies the reservations of a stored estimate, section by section. With saveState the
// working set is put back at the end, so only a save keeps the result; without it the change stays
// in the working set for the caller.
void DocumentStock::UpdateStockOfCostEstimate(
    const std::string& key, bool remove, bool save, bool saveState, bool skipReceived,
    const std::function<void(TDostawyLista& lots, const TUzyteDostawy& record)>& onLotsUsed)
{
    TDostawyUtils* utils = Deliveries();
    if (!utils || !setup_.StoresOfKind)
        return;
    const SavedState state(*utils, saveState, false, false, saveState);
    store::TBiggerIniFile* positions = setup_.StoresOfKind(SectionCode::kCostEstimate).Positions;
    if (!positions || !positions->SectionExists(key))
        return;
    const util::TStringList sections = util::SplitToList(positions->ReadString(key, "grupy", ""), kSectionSeparator);
    const util::TStringList used = util::SplitToList(positions->ReadString(key, "uz", ""), kSectionSeparator);
    // Add refers to the reserved quantity, so it is the reverse of remove: applying a row of 4
    // raises the reservation by 4, removing lowers it by 4. The composites' AddBack below speaks
    // of returning stock and therefore equals remove.
    const ApplyOptions apply{.Add = !remove,
                             .Reserved = true,
                             .Date = Now(),
                             .Received = skipReceived ? &utils->Received() : nullptr,
                             .ApplyingDifferences = keepUntouched_};
    const StoredComposites stored(Components(), positions, key);
    const Composites composites = MakeComposites();
    // The scene's sections keep raw pointers to these lists. Holding each list through a
    // unique_ptr keeps its address fixed while the vector grows, and declaring the vector before
    // the scene makes the lists outlive it.
    std::vector<std::unique_ptr<TUzyteDostawyLista>> records;
    ComponentStockScene scene{.Deliveries = utils};
    for (int s = 0; s < sections.Count() && s < used.Count(); ++s) {
        // Each row of a section is a component record: its goods name and
        // its quantity.
        const util::TStringList rows = util::SplitToList(sections[s], util::kRecordSeparator);
        auto& list = records.emplace_back(std::make_unique<TUzyteDostawyLista>());
        list->SetAsString(used[s]);
        StockSection section{.Used = list.get()};
        for (int i = 0; i < rows.Count() && i < list->Count(); ++i) {
            TSkladnik row;
            row.Unpack(rows[i], ComponentForm::kGoods, {});
            const bool composite = composites.Is(row.Name);
            // Plain goods reserve by their records; without the components
            // object composites do too.
            if (!composite && IsStockGoods(*utils, row.Name) && !composites.Stock) {
                TDostawyLista& lots = *utils->Working().Get(row.Name, true);
                list->GetItem(i)->ApplyToLots(lots, apply);
                // Reports plain goods that were reserved here. When the composites' stock exists,
                // the callback is handed to UpdateComponentStock instead, so the two paths do not
                // both report a row.
                if (onLotsUsed)
                    onLotsUsed(lots, *list->GetItem(i));
            }
            // A row that is neither a composite nor stock goods keeps its place with an empty
            // name, so that grid row i still belongs to record i of the section.
            section.Grid.Rows.push_back({.Name = composite || IsStockGoods(*utils, row.Name) ? row.Name : std::string(),
                                         .Quantity = row.Quantity,
                                         .LotKey = row.Delivery});
        }
        scene.Sections.push_back(std::move(section));
    }
    // The sections' records go to the reserved quantities; composites
    // reserve their components.
    if (composites.Stock)
        composites.Stock->UpdateComponentStock(scene, {.Document = true,
                                                       .Sections = true,
                                                       .OnLotsUsed = onLotsUsed,
                                                       .AddBack = remove,
                                                       .Received = apply.Received,
                                                       .KeepUntouched = keepUntouched_});
    if (save)
        (void)utils->Working().SaveAll(false);
}

// Chooses the way each kind changes stock. With working set the result stays in the working set
// and nothing is saved; otherwise the change is saved and the working set is put back.
void DocumentStock::DerivedPass(SectionCode kind, const std::string& key, bool remove, bool working, bool components,
                                bool skipReceived)
{
    if (kind == SectionCode::kCorrection) {
        if (!setup_.Derived)
            return;
        // A correction is exchanged with the first document it was made from; when no such
        // document is known, stock is left alone.
        const std::optional<std::vector<DocumentRef>> sources = setup_.Derived->MadeFrom(kind, key);
        if (!sources || sources->empty())
            return;
        const DocumentRef& corrected = sources->front();
        // remove serves as the direction: removing the correction gives its quantities back and
        // applies the corrected document again.
        SwapCorrectionStock(key, corrected.Key, kind, corrected.Kind, remove, !working, working);
        return;
    }
    if (kind == SectionCode::kCostEstimate) {
        UpdateStockOfCostEstimate(key, remove, !working, !working, skipReceived);
        return;
    }
    // Removing an order's effect subtracts its quantities; removing a
    // sale's adds them back.
    UpdateStockOfStoredDocument(kind, key,
                                {.GiveBack = kind == SectionCode::kOrder ? !remove : remove,
                                 .Save = !working,
                                 .SaveState = true,
                                 .RestoreState = true,
                                 .KeepSets = working,
                                 .Components = components,
                                 .SkipReceived = skipReceived});
}

// Makes up to two passes: an optional one for the open document's working set, then one that goes
// to the stores. The stores are changed whether or not the first pass was asked for.
void DocumentStock::UpdateStockForDerived(SectionCode kind, const std::string& key, bool remove, bool alsoInWorkingSet,
                                          bool components, bool skipReceived)
{
    if (!Deliveries())
        return;
    if (alsoInWorkingSet) {
        keepUntouched_ = true;
        try {
            DerivedPass(kind, key, remove, true, components, skipReceived);
        } catch (...) {
            // The flag is a member read by every later stock update, so it must be cleared on
            // failure as well; otherwise the next operation would still run as a working-set pass.
            keepUntouched_ = false;
            throw;
        }
        // Cleared before the second pass, which must reach the stores without the flag.
        keepUntouched_ = false;
    }
    DerivedPass(kind, key, remove, false, components, skipReceived);
}

// Prepares the shared sets for a document being opened, so that the working set shows stock as if
// the document did not exist. Returns one state per position, in order, or an empty vector for
// kinds whose positions need none.
std::vector<PositionStockState> DocumentStock::GiveBackAtLoad(SectionCode kind, const std::string& key,
                                                              const LoadedPrices& prices)
{
    TDostawyUtils* utils = Deliveries();
    if (!utils || !setup_.StoresOfKind)
        return {};
    // Cleared before the kind is looked at, so that a transfer or purchase does not keep the sets
    // of the document opened before it.
    utils->Prices().Clear();
    utils->Working().Clear();
    utils->View().Clear();
    utils->Used().Clear();
    if (kind == SectionCode::kGoods || ChangesNoDeliveries(kind))
        return {};
    if (kind == SectionCode::kCostEstimate) {
        // saveState is false on purpose: the lifted reservations have to stay in the working set
        // while the estimate is edited.
        if (IsStockUpdatedByDocument(key, kind, true))
            UpdateStockOfCostEstimate(key, true, false, false);
        utils->Working().MarkAllKept();
        return {};
    }
    const KindStorePair stores = setup_.StoresOfKind(kind);
    // The waste register hands its month record's lines in; other kinds
    // are read from their positions store.
    const std::optional<LoadedPositions>& given = prices.Positions;
    if (!given && (!stores.Positions || !stores.Header))
        return {};
    util::TStringList names;
    TUzyteDostawyLista& used = utils->Used();
    if (given) {
        for (const std::string& goods : given->Goods)
            (void)names.Add(goods);
        used.SetAsString(given->UsedDeliveries);
    } else {
        names = util::SplitToList(stores.Positions->ReadString(key, "naz", ""), util::kFieldSeparator);
        used.SetAsString(stores.Positions->ReadString(key, "uz", ""));
    }
    const bool order = kind == SectionCode::kOrder && stores.Header;
    // The waste register counts as updating without a look at the header, as it does in
    // ApplyDocumentStock and DocumentDeleted.
    const bool updates = kind == SectionCode::kWaste || IsStockUpdatedByDocument(key, kind, true);
    DateTime date = Now();
    if (order) {
        // The order's delivery date: its sale date, else its issue date.
        const DateTime issue = util::PackedToDate(stores.Header->ReadString(key, "DWyst", ""), 0);
        date = util::PackedToDate(stores.Header->ReadString(key, "DSprz", ""), issue);
    }
    // Sized by the names, not by the records: a position without a record still has a state, left
    // at its defaults.
    std::vector<PositionStockState> states(static_cast<size_t>(names.Count()));
    const StoredComposites stored(Components(), given ? nullptr : stores.Positions, key);
    const Composites composites = MakeComposites();
    for (int i = 0; i < names.Count() && i < used.Count(); ++i) {
        TUzyteDostawy& record = *used.GetItem(i);
        PositionStockState& state = states[static_cast<size_t>(i)];
        // Warehouse and delivery are noted before the skip below, so services and documents that
        // do not update stock get them too.
        state.Warehouse = record.Count() > 0 ? record.GetEntryWarehouse(0) : 0;
        state.DeliveryId = record.FirstId();
        if (!updates || !IsStockGoods(*utils, names[i]))
            continue;
        // A composite gives back what its own stock covered and, through
        // its components, the rest.
        if (!order && composites.Is(names[i])) {
            composites.Stock->FollowRecord(utils->Working(), names[i], record, {.AddBack = true});
            continue;
        }
        // The working set shows the stock without this document.
        record.ApplyToLots(*utils->Working().Get(names[i], true), {.Add = !order, .Date = date});
        // Applying works on the record itself, so an order's delivery id is read again afterwards
        // instead of trusting the one noted above.
        if (order)
            state.DeliveryId = record.FirstId();
    }
    // Each position of an order gets its price delivery.
    for (int i = 0; order && i < names.Count(); ++i) {
        // A loop of its own, because the price deliveries need the ids as they stand after the
        // give-back. A position with no price handed in uses a default Currency().
        const size_t at = static_cast<size_t>(i);
        (void)utils->Prices().AddForPosition(names[i], states[at].DeliveryId, prices.Net,
                                             at < prices.Prices.size() ? prices.Prices[at] : Currency(), i);
    }
    utils->Working().MarkAllKept();
    return states;
}

// Gives each order position one delivery to hold its whole quantity, and returns the records as
// text for the document to store. Deliveries, records and prices are tied even when updates is
// false; just the quantities are then left unapplied.
std::string DocumentStock::TieOrderPositions(TDostawyUtils& utils, const DocumentStockRequest& request, bool updates)
{
    TUzyteDostawyLista used;
    used.SetAsString(request.UsedDeliveries);
    // Delivery mode as the company's options read it when its deliveries
    // were made: every order position brings a delivery of its own.
    const bool deliveryMode = utils.Setup().Rules->DeliveryMode;
    const std::optional<std::string> supplier =
        request.Counterparty.empty() ? std::nullopt : std::optional<std::string>(request.Counterparty);
    for (size_t i = 0; i < request.Positions.size(); ++i) {
        const SavedPositionStock& position = request.Positions[i];
        // The loop fills the list in index order, so a record added here lands at the position's
        // own index.
        TUzyteDostawy* record = static_cast<int>(i) < used.Count() ? used.GetItem(static_cast<int>(i)) : used.AddNew();
        TDostawyLista& list = *utils.Working().Get(position.Goods, true);
        const std::string& remembered = position.State.DeliveryId;
        const int at = static_cast<int>(i);
        // The position's price delivery: its producer goes to the delivery,
        // and the position's price is its purchase price.
        TCenyLista& prices = utils.Prices();
        TDostawa* priceLot = prices.FindForPosition(at, position.Goods);
        if (!priceLot)
            priceLot = &prices.GetForPosition(at, position.Goods, remembered);
        const PriceAsked purchase{.Net = request.NetPrices, .Purchase = true};
        // Compared first, so that a position is marked changed for a real difference alone; the
        // mark decides below whether the price goes to the delivery.
        if (priceLot->GetPrice(purchase) != position.Price) {
            priceLot->SetPrice(purchase, position.Price);
            prices.SetChanged(at, true);
        }
        const std::optional<std::string> producer = priceLot->Producent;
        TDostawa* delivery = nullptr;
        // The remembered delivery is kept straight away if the record still names it. Otherwise an
        // order with own deliveries looks for the remembered one, an order without them uses the
        // first in the list unless delivery mode is on, and a new delivery is the last resort.
        if (!remembered.empty() && record->FirstId() == remembered)
            delivery = list.FindById(remembered);
        if (!delivery) {
            if (request.OwnDeliveries)
                delivery = list.FindById(remembered);
            if (!delivery && !request.OwnDeliveries && !deliveryMode && list.Count() > 0)
                delivery = list.GetDelivery(0);
            if (!delivery) {
                delivery = list.AddDelivery(producer.value_or(""), request.DeliveryDate);
                if (supplier)
                    delivery->SetSupplier(*supplier);
            }
            // The delivery takes the place of the one the record named:
            // documents that took from it now take from this one.
            if (TDostawa* named = list.FindById(record->FirstId()); named && named != delivery) {
                // Say the record named B and A was chosen: A takes over the id B, while the old B
                // loses its id and is marked for removal. Clearing it keeps two deliveries from
                // answering to the same id.
                delivery->Id = named->Id;
                named->Id.clear();
                named->DoUsuniecia = true;
            }
        }
        // The whole quantity of an order position lies on its own delivery.
        record->Clear();
        // Must follow the exchange of ids above, since the record has to store the id the delivery
        // ends up with.
        record->AddQuantity(delivery->Id, position.State.Warehouse, position.Quantity);
        if (prices.Changed(at))
            prices.ApplyToLot(position.Goods, at, *record);
        if (updates && IsStockGoods(utils, position.Goods))
            record->ApplyToLots(list, {.Add = true,
                                       .Date = request.DeliveryDate,
                                       .TakeTouched = !request.OwnDeliveries,
                                       .Producer = producer,
                                       .OrderSupplier = supplier});
    }
    // Records beyond the last position are dropped from the end: with 5 records and 3 positions,
    // those at index 4 and 3 go.
    while (used.Count() > static_cast<int>(request.Positions.size()))
        (void)used.Delete(used.Count() - 1, true);
    return used.GetAsString();
}

// Settles which deliveries a document that takes stock out draws from, and returns the records as
// text. A record that still fits is kept, so a choice made earlier survives a save that did not
// change the quantity.
std::string DocumentStock::TakePositions(TDostawyUtils& utils, const DocumentStockRequest& request, bool updates)
{
    TUzyteDostawyLista used;
    used.SetAsString(request.UsedDeliveries);
    // Read once, so that all positions are applied with the same time.
    const DateTime now = Now();
    const Composites composites = MakeComposites();
    for (size_t i = 0; i < request.Positions.size(); ++i) {
        const SavedPositionStock& position = request.Positions[i];
        TUzyteDostawy* record = static_cast<int>(i) < used.Count() ? used.GetItem(static_cast<int>(i)) : used.AddNew();
        // A composite takes its own stock first, the rest from its
        // components; its record keeps what its own stock covered.
        if (composites.Is(position.Goods) && IsStockGoods(utils, position.Goods)) {
            const int warehouse = record->Count() > 0 ? record->GetEntryWarehouse(0) : position.State.Warehouse;
            // updates is passed on instead of being tested here, because the record of what the
            // composite's own stock covers is needed in either case.
            record->Assign(composites.Stock->TakeComposite(utils.Working(), position.Goods, position.Quantity,
                                                           warehouse, updates));
            continue;
        }
        if (!IsStockGoods(utils, position.Goods)) {
            // A service draws on no delivery: its record becomes a single entry with an empty id
            // and the full quantity. A record that already has one entry of that quantity is left
            // alone.
            if (record->GetQuantity(-1) != position.Quantity || record->Count() != 1) {
                record->Clear();
                record->AddQuantity("", 0, position.Quantity);
            }
            continue;
        }
        TDostawyLista& list = *utils.Working().Get(position.Goods, true);
        if (!HoldsQuantity(*record, list, position.Quantity)) {
            // The position's deliveries are chosen again: from its first
            // delivery, else the one it had, else the first with stock.
            const int warehouse = record->Count() > 0 ? record->GetEntryWarehouse(0) : position.State.Warehouse;
            // Looked up before the record is cleared below, which would lose its first id.
            TDostawa* chosen = list.FindById(record->FirstId());
            if (!chosen && !position.State.DeliveryId.empty())
                chosen = list.FindById(position.State.DeliveryId);
            if (!chosen)
                chosen = list.FindFirstAvailable(warehouse, false);
            // Even with nothing available the first delivery is chosen, so the quantity has
            // somewhere to lie; chosen stays null when the list is empty.
            if (!chosen && list.Count() > 0)
                chosen = list.GetDelivery(0);
            record->Clear();
            record->TakeFromLots(list, chosen, warehouse, position.Quantity, {});
        }
        // The record is filled in even without updates, so the document still stores its
        // deliveries; here the quantity is taken from them.
        if (updates)
            record->ApplyToLots(list, {.Add = false, .Date = now});
    }
    while (used.Count() > static_cast<int>(request.Positions.size()))
        (void)used.Delete(used.Count() - 1, true);
    return used.GetAsString();
}

// Applies a document being saved to the working set and returns the used-delivery text to store
// with it. Nothing is written to the stock stores here; that is left to WriteBack. Transfers,
// purchases and cost estimates get their text back unchanged.
std::string DocumentStock::ApplyDocumentStock(const DocumentStockRequest& request)
{
    TDostawyUtils* utils = Deliveries();
    if (!utils || ChangesNoDeliveries(request.Kind))
        return request.UsedDeliveries;
    const bool updates =
        request.Kind == SectionCode::kWaste || IsStockUpdatedByDocument(request.Key, request.Kind, true);
    if (request.Kind == SectionCode::kCostEstimate) {
        // The reservations are read from the stored estimate and not from the request, so its
        // header and positions must already be written under this key.
        if (updates)
            UpdateStockOfCostEstimate(request.Key, false, false, false);
        return request.UsedDeliveries;
    }
    if (request.Kind == SectionCode::kOrder)
        return TieOrderPositions(*utils, request, updates);
    return TakePositions(*utils, request, updates);
}

void DocumentStock::WriteBack(bool keepGeneralPrices)
{
    if (TDostawyUtils* utils = Deliveries())
        (void)utils->Working().SaveAll(keepGeneralPrices);
}

// Tells whether DocumentDeleted has just given back this very document. A yes uses the note up, so
// a second call says no; a question about another document leaves the note in place.
bool DocumentStock::TakeGivenBack(SectionCode kind, const std::string& key)
{
    if (!givenBack_ || givenBack_->first != kind || givenBack_->second != key)
        return false;
    givenBack_.reset();
    return true;
}

void DocumentStock::DocumentDeleted(const DeletedDocument& document)
{
    // Dropped first, so that a deletion which changes no stock cannot leave the note of an earlier
    // one behind.
    givenBack_.reset();
    const SectionCode kind = document.Kind;
    if (ChangesNoDeliveries(kind) || kind == SectionCode::kGoods)
        return;
    if (kind != SectionCode::kWaste && !IsStockUpdatedByDocument(document.Key, kind, true))
        return;
    if (!document.Overwritten) {
        UpdateStockForDerived(kind, document.Key, true, false, false);
        // Noted after the stock pass has succeeded; if that throws, the document does not count as
        // given back.
        givenBack_.emplace(kind, document.Key);
        return;
    }
    // The save that replaces it writes the working set afterwards.
    if (kind == SectionCode::kCostEstimate) {
        // Neither saved nor restored, so the lifted reservations remain in the working set for the
        // save that follows.
        UpdateStockOfCostEstimate(document.Key, true, false, false);
        return;
    }
    // KeepSets lets the change outlast the restored state. An order is passed with GiveBack false,
    // because removing it means taking its quantities out.
    UpdateStockOfStoredDocument(
        kind, document.Key,
        {.GiveBack = kind != SectionCode::kOrder, .SaveState = true, .RestoreState = true, .KeepSets = true});
}

}  // namespace orv::trade
