/*
 * Saves one goods item from the editor by settling its questions, then changing the stores and the
 * matching in-memory data as one unit. SaveGoods builds a GoodsSave and calls Run, which fixes the
 * trimmed name, asks through AskOnGoodsPage or DecideInDocument, and then opens the transaction.
 * Inside it the steps are order-bound: a rename, the kind, the position's own keys, then the
 * record with its folder and deliveries. The steps share name_, kind_, quantity_, fullSave_ and
 * result_, so an answer given early steers later writes. On an exception the transaction is
 * dropped, MemorySnapshot restores the memory, and the exception goes on to the caller.
 */
#include "trade/goods/goods_save.h"

#include "app/kinds/kind_maps.h"
#include "platform/error.h"
#include "store/company_settings.h"
#include "store/sqlite_file.h"
#include "trade/goods/goods_name_text.h"
#include "trade/goods/goods_queries.h"
#include "trade/stock/delivery_utils.h"
#include "trade/stock/quantity_differences.h"
#include "util/amounts/amounts.h"
#include "util/folders/folder_tree.h"
#include "util/prompts/user_prompts.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <memory>

namespace orv::trade {

using model::SectionCode;
using namespace orv::literals;

namespace {

// True for codes 1 to 13, both ends included. The goods card, section 100, gives false, so
// KindAndOffer leaves the outside-offer names alone there.
bool IsDocumentSection(SectionCode section)
{
    const int code = model::ToInt(section);
    return code >= 1 && code <= 13;
}

// What the save changes in memory besides the stores, put back when the
// transaction fails.
class MemorySnapshot {
public:
    MemorySnapshot(const GoodsSaveServices& services, std::string_view name, std::string_view oldName)
        : services_(services), tree_(services.Tree.SaveToXml()), treeModified_(services.Tree.Modified())
    {
        services.Tree.SetModified(treeModified_);
        if (services.OrderedOnly)
            orderedOnly_ = *services.OrderedOnly;
        // Up to two lists are copied: the one under the new name and, on a rename, the one under
        // the old. An empty name is skipped, and so is a name with no list in the working set.
        if (services.Deliveries)
            for (const std::string_view goods : {name, oldName})
                if (!goods.empty())
                    if (TDostawyLista* list = services.Deliveries->Working().Get(goods, false)) {
                        // A separate object is needed because the save edits the working list in
                        // place; a kept pointer would show the changed figures.
                        auto copy = std::make_unique<TDostawyLista>(list->Rules(), list->Random());
                        copy->Assign(*list);
                        lists_.push_back({std::string(goods), std::move(copy)});
                    }
    }

    // Called after the database has been rolled back, so that memory again matches the stores. It
    // can run more than once, as the copies are not moved out.
    void Restore()
    {
        services_.Tree.LoadFromXml(tree_);
        // The flag is set after the load, so whatever loading does to it is overridden by the
        // value taken at the start.
        services_.Tree.SetModified(treeModified_);
        services_.Queries.DropGoodsFilterCache();
        if (services_.OrderedOnly)
            *services_.OrderedOnly = orderedOnly_;
        if (!services_.Deliveries)
            return;
        TDostawyListaLista& working = services_.Deliveries->Working();
        // Copies go back in the order taken, new name first. Say A was renamed to an existing B:
        // the list now called B receives B's old contents, then no list is found for A, so one is
        // added for it.
        for (auto& [goods, copy] : lists_) {
            // A rename moved the list under the new name: it goes back.
            TDostawyLista* list = working.Get(copy->Towar, false);
            if (!list)
                list = working.AddNew();
            list->Assign(*copy);
        }
    }

private:
    const GoodsSaveServices& services_;
    std::string tree_;
    bool treeModified_;
    std::string orderedOnly_;
    std::vector<std::pair<std::string, std::unique_ptr<TDostawyLista>>> lists_;
};

std::string PackagingRecord(const GoodsEntry& entry)
{
    // The units in one package: the position's quantity per package.
    Currency perPackage{};
    // The guard avoids dividing by zero: with no package count the figure stays 0. Otherwise 10
    // units in 4 packages give 2.5, and 10 in 3 give 3.33 after rounding to two decimals.
    if (entry.PackageCount != Currency{})
        perPackage = util::RoundToDecimals(2, entry.Quantity.ToDouble() / entry.PackageCount.ToDouble());
    const std::string separator(1, '\x95');
    // Four fields in fixed order: packaging name, package weight, goods weight, units per package.
    // The separator stands between them, with none at the end.
    return entry.PackagingName + separator + util::CurrToPacked(entry.PackageWeight) + separator +
           util::CurrToPacked(entry.GoodsWeight) + separator + util::CurrToPacked(perPackage);
}

// One object serves one save. It keeps references to the entry, state and services, so these must
// outlive it; name_ and kind_ are its own copies, and kind_ may change when the user picks another
// kind.
class GoodsSave {
public:
    GoodsSave(const GoodsEntry& entry, const GoodsEditorState& state, const GoodsSaveServices& services)
        : entry_(entry), state_(state), s_(services), name_(util::Trim(CleanGoodsName(entry.Name))), kind_(entry.Kind)
    {}

    GoodsSaveResult Run()
    {
        // A name that is empty after trimming ends the save with Ok still true and RecordWritten
        // false, so the caller is not told to abandon its step.
        if (name_.empty())
            return result_;
        // Both tests are needed: while a composite's components are edited from the card, the
        // section is still kGoods, but the entry is treated like a document position.
        goodsPage_ = state_.Section == SectionCode::kGoods && state_.ComponentLevel == 0;
        // When the document forces the rate, the stored code is read here and written back by
        // WriteRecord, so the entry's own code does not replace it.
        sww_ = state_.KindForcesRate ? s_.Goods.ReadString(name_, "sww", "") : app::ClearEmptyPkwiuMask(entry_.Pkwiu);
        // The questions come before the transaction and the snapshot, so no transaction is held
        // open while a prompt waits, and a refusal on the card has nothing to undo.
        if (goodsPage_ && !AskOnGoodsPage())
            return result_;
        if (!goodsPage_)
            DecideInDocument();

        // The answer is kept in a variable so that Begin and End are decided by the same value,
        // even if Active would answer differently later.
        const bool recorded = s_.CardChanges && s_.CardChanges->Active && s_.CardChanges->Active();
        if (recorded && s_.CardChanges->Begin)
            s_.CardChanges->Begin(name_);
        // The change goes out at the end, whatever happened; a rename that
        // failed is not one.
        bool renamed = false;
        // Captures by reference: renamed and stockDifference_ are read when the lambda is called,
        // not here. That is why both calls come after those values are settled.
        const auto record = [&] {
            if (recorded && s_.CardChanges->End)
                s_.CardChanges->End(name_, renamed ? state_.OpenName : std::string(), stockDifference_);
        };
        // Optional for two reasons: there may be no database, and the catch block must be able to
        // end the transaction before it restores the memory.
        std::optional<store::TSqliteTransaction> transaction;
        if (s_.Database)
            transaction.emplace(*s_.Database);
        MemorySnapshot memory(s_, name_, goodsPage_ && state_.NameChanged ? state_.OpenName : std::string());
        try {
            // The rename has to be first. KindAndOffer and WriteRecord write under name_, and
            // Rename may erase the section of that name, which would take their keys with it.
            if (goodsPage_ && state_.NameChanged)
                Rename();
            if (result_.Ok && (goodsPage_ || fullSave_))
                KindAndOffer();
            // Also reached after a refusal in a document, but without effect then: orders, and
            // goods in a cost estimate, leave DecideInDocument before any step that can clear Ok.
            PositionLevel();
            if (result_.Ok)
                WriteRecord();
            if (transaction)
                transaction->Commit();
            // Set after the commit, so a failed rename reports no old name. A change of letter
            // case alone also leaves it false, and End then gets an empty old name.
            renamed = goodsPage_ && state_.NameChanged && !util::AnsiSameText(name_, state_.OpenName);
        } catch (...) {
            transaction.reset();
            memory.Restore();
            // The deliveries were rolled back, so a difference computed before the failure must
            // not go out with End.
            stockDifference_.clear();
            record();
            throw;
        }
        record();
        // The list is reloaded after the commit, so it shows stored data; the failure path skips
        // it.
        if (reload_ && s_.ReloadGoodsList)
            s_.ReloadGoodsList();
        return result_;
    }

private:
    // B1.1 and B1.2: the questions of the goods page.
    bool AskOnGoodsPage()
    {
        // A rename that changes only the letter case is the same item.
        caseOnly_ = state_.NameChanged && util::AnsiSameText(name_, state_.OpenName);
        if (state_.NameChanged && !caseOnly_ && s_.Queries.GoodsExists(name_, true)) {
            const int answer = s_.Prompts.Show("Towar „"_w + name_ + "” już istnieje.\r\nCzy chcesz go zamienić?"_w,
                                               util::PromptKind::kWarning, util::PromptButtons::kYesNo);
            // Anything other than Yes counts as a refusal, including a prompt closed in some other
            // way.
            if (answer != util::kPromptYes)
                return Refuse(GoodsSaveFocus::kName);
        }
        if (kind_ == GoodsKind::kOutsideOffer) {
            const int answer = s_.Prompts.Show("Towar „"_w + name_ +
                                                   "” z tym rodzajem nie będzie osiągalny.\nCzy chcesz zastosować "
                                                   "ten rodzaj?"_w,
                                               util::PromptKind::kWarning, util::PromptButtons::kYesNo);
            if (answer != util::kPromptYes)
                return Refuse(GoodsSaveFocus::kKind);
        }
        fullSave_ = true;
        // Used on the card when the item has no delivery yet: 10 shown plus 5 added makes a first
        // delivery of 15. Existing deliveries get their additions in Deliveries instead.
        quantity_ = entry_.Quantity + entry_.Add;
        return true;
    }

    bool Refuse(GoodsSaveFocus focus)
    {
        result_.Ok = false;
        result_.Focus = focus;
        return false;
    }

    // B2: an existing item, or a new one (with the question).
    void DecideInDocument()
    {
        const SectionCode section = state_.Section;
        const bool exists = s_.Goods.SectionExists(name_);
        // The order of tests matters: a new name counts as goods, and a service is recognised
        // before the offer test, so it is not taken for an outside-offer item.
        const GoodsKind stored = !exists                                 ? GoodsKind::kGoods
                                 : s_.Queries.IsService(name_)           ? GoodsKind::kService
                                 : !s_.Queries.GoodsExists(name_, false) ? GoodsKind::kOutsideOffer
                                                                         : GoodsKind::kGoods;
        const bool onOutsideList =
            state_.OutsideOffer && std::any_of(state_.OutsideOffer->begin(), state_.OutsideOffer->end(),
                                               [this](const std::string& n) { return util::AnsiSameText(n, name_); });
        const bool composite = s_.Queries.IsCompositeGoods(name_);
        // The position simply uses the existing item when the kinds agree, its stock figure is
        // usable and the name can be reached from this document. For example, goods in an order
        // with a stored record of the same kind and known stock are taken, with no question and
        // fullSave_ left false.
        const bool taken = stored == kind_ && (kind_ == GoodsKind::kService || entry_.StockKnown || composite) &&
                           exists &&
                           (s_.Queries.GoodsExists(name_, true) ||
                            ((!state_.OutsideOffer || onOutsideList) &&
                             (section == SectionCode::kOrder || section == SectionCode::kGoods ||
                              (section == SectionCode::kCostEstimate && kind_ != GoodsKind::kService) ||
                              state_.ComponentLevel > 0 || kind_ == GoodsKind::kOutsideOffer)));
        if (taken)
            return;
        // In these cases the right to create goods is not asked for. The same sections leave again
        // below, before the stock question.
        const bool withoutRight = section == SectionCode::kOrder || section == SectionCode::kGoods ||
                                  (section == SectionCode::kCostEstimate && kind_ != GoodsKind::kService);
        if (!withoutRight && s_.MayCreateGoods && !s_.MayCreateGoods()) {
            s_.Prompts.Show("Funkcja „Tworzenie towarów przy edycji dokumentów” jest aktualnie wyłączona."_w,
                            util::PromptKind::kInformation, util::PromptButtons::kOk);
            result_.Ok = false;
            return;
        }
        quantity_ = entry_.Quantity;
        // Leaving here keeps fullSave_ false. That protects an item that already has the "dost"
        // key: a full save from a document clears the delivery list and starts it again with one
        // delivery.
        if ((exists && s_.Goods.KeyExists(name_, "dost")) || section == SectionCode::kOrder ||
            (section == SectionCode::kCostEstimate && kind_ != GoodsKind::kService))
            return;
        fullSave_ = true;
        if (kind_ == GoodsKind::kGoods && store::CompanySettings(s_.Settings).Goods().AskQuantity()) {
            const NewGoodsAnswer answer =
                AskNewGoods(s_.Prompts, quantity_, store::CompanySettings(s_.Settings).Goods().ThreeDecimals());
            // Cancelling clears Ok, and Run then skips both KindAndOffer and WriteRecord, so
            // fullSave_ being set already does no harm.
            if (answer.Cancelled) {
                result_.Ok = false;
            } else if (answer.Kind != GoodsKind::kGoods) {
                // The new kind must be in kind_ before the transaction starts, since the service
                // flag, the folder and the deliveries all depend on it.
                kind_ = answer.Kind;
                result_.ChosenKind = kind_;
                // The options panel is opened the first time such a kind is chosen; the setting
                // written here suppresses it afterwards. This write precedes the save's
                // transaction, so a later rollback does not cover it.
                if (!store::CompanySettings(s_.Settings).LastUsed().NonGoodsAnswered()) {
                    result_.OpenOptions = true;
                    store::Write(s_.Settings, store::LastUsedSettings::kNonGoodsAnswered, true);
                }
            } else {
                quantity_ = answer.Quantity;
            }
        }
        if (result_.Ok)
            result_.DocumentChanged = true;
    }

    // B1.3: the record of the open name takes the new name.
    void Rename()
    {
        const std::string& old = state_.OpenName;
        // Both names are handled while their records still exist under them. After the erase and
        // the rename below, the units and codes of the two records could no longer be told apart.
        KeepUnits(old);
        KeepUnits(name_);
        // With a change of letter case alone, the section found could be the item's own, and
        // erasing it would lose the record about to be renamed.
        if (!caseOnly_ && s_.Goods.SectionExists(name_)) {
            // The record of the name taken is replaced by the renamed one.
            s_.Goods.EraseSection(name_);
            for (util::TTrItem* folder : s_.Tree.FoldersContaining(name_)) {
                const int at = folder->Values().IndexOf(name_);
                if (at >= 0)
                    folder->Values().Delete(at);
                s_.Tree.ItemChanged(*folder);
            }
            s_.Queries.RemoveFromGoodsNameList(name_);
            if (s_.Deliveries)
                for (int i = s_.Deliveries->Working().Count() - 1; i >= 0; --i)
                    if (util::AnsiSameText(s_.Deliveries->Working().GetItem(i)->Towar, name_))
                        (void)s_.Deliveries->Working().Delete(i, true);
        }
        // Follows the removal above, so the working set does not hold two lists under the new
        // name.
        if (s_.Deliveries)
            s_.Deliveries->Working().Rename(old, name_);
        s_.Goods.RenameSection(old, name_);
        s_.Tree.RenameValue(old, name_);
        RenameGoodsInDocuments(s_.PositionsOf, old, name_);
        s_.Queries.DropGoodsFilterCache();
        reload_ = true;
    }

    // Must run before WriteRecord stores the new "jm" and "sww", as the old values are gone from
    // the record after that. On a card rename, Rename has already made the call, so WriteRecord
    // leaves it out.
    void KeepUnits(const std::string& name)
    {
        KeepOldUnitsInDocuments({.Goods = s_.Goods,
                                 .Name = name,
                                 .NewUnit = entry_.Unit,
                                 .NewCode = sww_,
                                 .OwnSymbols = state_.OwnSymbols,
                                 .PositionsOf = s_.PositionsOf,
                                 .IsOpenInEditor = state_.IsOpenInEditor});
    }

    // D: the kind and the document's outside-offer names.
    void KindAndOffer()
    {
        s_.Goods.WriteBoolDefault(name_, "usluga", kind_ == GoodsKind::kService, false);
        if (!IsDocumentSection(state_.Section) || !state_.OutsideOffer)
            return;
        std::vector<std::string>& names = *state_.OutsideOffer;
        // Names are matched without regard to case, so the list gains no second spelling of a
        // listed name, and erase_if drops every spelling when the item is back in the offer.
        auto same = [this](const std::string& n) { return util::AnsiSameText(n, name_); };
        const bool listed = std::any_of(names.begin(), names.end(), same);
        if (kind_ == GoodsKind::kOutsideOffer && !listed)
            names.push_back(name_);
        else if (kind_ != GoodsKind::kOutsideOffer)
            std::erase_if(names, same);
    }

    // B3: what the position itself keeps.
    void PositionLevel()
    {
        // Does nothing outside cost estimates and orders. A goods name without the "dost" key
        // joins the name list, so an item entered there is known before it has deliveries.
        const SectionCode section = state_.Section;
        if ((section == SectionCode::kCostEstimate || section == SectionCode::kOrder) && kind_ == GoodsKind::kGoods &&
            !s_.Goods.KeyExists(name_, "dost"))
            s_.Queries.AddToGoodsNameList(name_);
        if (section == SectionCode::kOrder && result_.Ok &&
            store::CompanySettings(s_.Settings).Documents().PositionsAsOrdered())
            s_.Goods.WriteStringDefault(name_, "jako", entry_.OrderAs, "");
    }

    // C: the goods record.
    void WriteRecord()
    {
        if (!state_.NameChanged || !goodsPage_)
            KeepUnits(name_);
        // The folder: the card's folder field; a document files a new name
        // in the root.
        const bool moved = MoveItemToFolder(s_.Tree, {.OldFolder = goodsPage_ ? state_.LoadedFolder : std::string(),
                                                      .NewFolder = goodsPage_ ? entry_.Folder : std::string(),
                                                      .Name = name_,
                                                      .InOffer = kind_ != GoodsKind::kOutsideOffer,
                                                      .Force = goodsPage_,
                                                      .CreateFolder = false});
        // The filter cache follows the folder tree, so a move makes it stale, and the visible list
        // needs a reload after the commit.
        if (moved) {
            s_.Queries.DropGoodsFilterCache();
            reload_ = true;
        }
        if (kind_ != GoodsKind::kGoods)
            s_.Queries.RemoveFromGoodsNameList(name_);
        s_.Goods.WriteStringDefault(name_, "sww", sww_, "");
        s_.Goods.WriteStringDefault(name_, "gtu", entry_.Gtu, "");
        // A rate that belongs to this position or is forced by the document must not become the
        // item's own rate; the stored "vat" then stays.
        if (entry_.RateCurrent && !state_.KindForcesRate)
            s_.Goods.WriteString(name_, "vat", entry_.VatLabel);
        s_.Goods.WriteString(name_, "jm", entry_.Unit);
        if ((state_.Section == SectionCode::kExportInvoice || state_.Section == SectionCode::kEuInvoice) &&
            state_.ComponentLevel == 0) {
            s_.Goods.WriteString(name_, "opako", PackagingRecord(entry_));
            // The packaging, without the goods' own figures, heads the
            // recently used ones.
            if (s_.RecentPackagings && !entry_.PackagingName.empty()) {
                model::TOpakowanie used;
                used.Name = entry_.PackagingName;
                used.PackageWeight = entry_.PackageWeight;
                s_.RecentPackagings->AddRecent(used);
            }
        }
        Deliveries();
        // An empty optional leaves the stored key alone, whereas an optional holding an empty text
        // is written. The next two fields follow the same rule: a flag that was not shown is not
        // changed.
        if (entry_.Attachments)
            s_.Goods.WriteStringDefault(name_, "zalacz", *entry_.Attachments, "");
        if (entry_.AlwaysOrder)
            s_.Goods.WriteBoolDefault(name_, "zawzam", *entry_.AlwaysOrder, false);
        if (entry_.AddOn)
            s_.Goods.WriteBoolDefault(name_, "dolicz", *entry_.AddOn, true);
        result_.RecordWritten = true;
    }

    // C7: the deliveries of the name.
    void Deliveries()
    {
        if (!s_.Deliveries)
            return;
        TDostawyListaLista& working = s_.Deliveries->Working();
        const StockSources& sources = working.Setup().Sources;
        const DateTime now = s_.Now ? s_.Now() : util::Now();
        const bool composite = s_.Queries.IsCompositeGoods(name_);
        if (!fullSave_) {
            if (state_.Section == SectionCode::kOrder)
                return;
            TDostawyLista* open = working.Get(name_, false);
            if (!open)
                return;
            // The stored list is loaded into a separate object and the working list is merged into
            // it. It is written when the merge reports a change, so an untouched item causes no
            // write.
            TDostawyLista stored(working.Setup().Rules, working.Setup().Random);
            stored.Load(sources, name_);
            if (stored.MergeNewer(*open, !state_.KeepGeneralPrices, false, nullptr))
                Write(stored, true);
            return;
        }
        TDostawyLista& list = *working.Get(name_, true);
        if (goodsPage_) {
            // A plain service keeps a single delivery: the one the position uses, or the first
            // when that id is not found. Composites are left out of this.
            if (kind_ == GoodsKind::kService && !composite && list.Count() > 1) {
                TDostawa* kept = list.FindById(state_.PositionDeliveryId);
                list.KeepOnly(kept ? kept : list.GetDelivery(0), false);
            }
            if (list.Count() == 0) {
                TDostawa* made = list.AddDelivery("", now);
                made->SetQuantity(0, false, quantity_);
                made->CopyFrom(list.Template(), true, true);
                result_.DeliveryId = made->Id;
            } else if (!entry_.Additions.empty()) {
                // Additions pair with deliveries by index, and the smaller count bounds the loop.
                // With three deliveries and additions 0 and 5, the second gains 5 and the other
                // two stay as they are.
                const int count = std::min(list.Count(), static_cast<int>(entry_.Additions.size()));
                for (int i = 0; i < count; ++i)
                    if (const Currency added = entry_.Additions[static_cast<size_t>(i)]; added != Currency{}) {
                        TDostawa* lot = list.GetDelivery(i);
                        lot->SetQuantity(0, false, lot->GetQuantity(0, false) + added);
                    }
            } else if (entry_.Add != Currency{}) {
                // Falls back to the first delivery, which exists because an empty list was handled
                // above.
                TDostawa* card = list.FindById(state_.PositionDeliveryId);
                if (!card)
                    card = list.GetDelivery(0);
                card->SetQuantity(0, false, card->GetQuantity(0, false) + entry_.Add);
            }
            // A composite's stock changes by what the card added: its
            // components follow.
            if (composite && s_.CompositeCardChange)
                s_.CompositeCardChange(name_, CardChange());
            if (!state_.KindForcesRate)
                list.SetVatRate(sources.VatRate(entry_.VatLabel));
            // Comes before Write, while the changes are still in the working set and not yet
            // stored.
            KeepStockDifference(working);
            Write(list, true);
            return;
        }
        list.Clear();
        TDostawa* made = list.AddDelivery("", util::DateOf(now));
        // Services and composites get a delivery without a quantity; other kinds put quantity_ in
        // the position's warehouse.
        if (kind_ != GoodsKind::kService && !composite)
            made->SetQuantity(entry_.Warehouse, false, quantity_);
        made->CopyFrom(list.Template(), true, true);
        if (!state_.KindForcesRate)
            list.SetVatRate(sources.VatRate(entry_.VatLabel));
        Write(list, false);
        result_.DeliveryId = made->Id;
    }

    // What the card adds to the stock of its deliveries.
    Currency CardChange() const
    {
        if (entry_.Additions.empty())
            return entry_.Add;
        Currency sum{};
        for (const Currency added : entry_.Additions)
            sum += added;
        return sum;
    }

    // The shared folder's other installations get what the save changed in
    // the stored deliveries.
    void KeepStockDifference(TDostawyListaLista& working)
    {
        if (!s_.CardChanges || !s_.CardChanges->Active || !s_.CardChanges->Active())
            return;
        TRoznicaIlosci difference;
        difference.Compute(working);
        stockDifference_ = difference.GetAsString();
    }

    // A refusal that carries a read problem is turned into an exception, which reaches the catch
    // in Run and undoes the whole save.
    void Write(TDostawyLista& list, bool cleanup)
    {
        if (list.Zapisz(s_.Deliveries->Working().Setup().Sources, cleanup) == DeliverySave::kRefused &&
            list.ReadProblem())
            throw Error(*list.ReadProblem());
    }

    const GoodsEntry& entry_;
    const GoodsEditorState& state_;
    const GoodsSaveServices& s_;
    const std::string name_;
    GoodsKind kind_;
    GoodsSaveResult result_{};
    std::string sww_;
    bool goodsPage_ = false;
    bool caseOnly_ = false;
    bool fullSave_ = false;
    std::string stockDifference_;
    bool reload_ = false;
    Currency quantity_{};
};

}  // namespace

GoodsSaveResult SaveGoods(const GoodsEntry& entry, const GoodsEditorState& state, const GoodsSaveServices& services)
{
    return GoodsSave(entry, state, services).Run();
}

// Queries and Tree are dereferenced, so both must be set. The result holds references and pointers
// to the same objects, which must live as long as it is used. Now is left empty, so the save takes
// the time from the clock.
GoodsSaveServices GoodsSaveLinks::Services(const GoodsSaveStores& stores) const
{
    return {.Goods = stores.Goods,
            .Settings = stores.Settings,
            .Database = stores.Database,
            .Queries = *Queries,
            .Tree = *Tree,
            .OrderedOnly = OrderedOnly,
            .Deliveries = stores.Deliveries,
            .PositionsOf = stores.PositionsOf,
            .Prompts = stores.Prompts,
            .MayCreateGoods = MayCreateGoods,
            .ReloadGoodsList = ReloadGoodsList,
            .Now = {},
            .CardChanges = CardChanges,
            .RecentPackagings = RecentPackagings,
            .CompositeCardChange = stores.CompositeCardChange};
}

void RecordGoodsChange(const GoodsCardChanges* changes, const std::string& name, const std::function<void()>& change)
{
    // All of the callbacks must be present, so that a Begin is not left without its End.
    const bool recorded = changes && changes->Active && changes->Active() && changes->Begin && changes->End;
    if (recorded)
        changes->Begin(name);
    try {
        change();
    } catch (...) {
        // The bracket is closed on failure too, before the exception goes on. Such a change has no
        // rename and no stock difference, hence the empty texts.
        if (recorded)
            changes->End(name, "", "");
        throw;
    }
    if (recorded)
        changes->End(name, "", "");
}

NewGoodsAnswer AskNewGoods(util::UserPrompts& prompts, Currency quantity, bool threeDecimals)
{
    // The quantity travels as packed text, so the same ThreeDecimals setting must be used for
    // packing, checking and unpacking. Zero is accepted as a stock; a negative number is not.
    const util::ValueAnswer answer = prompts.AskValueButtons(
        {.Caption = "Nowy towar"_w,
         .Prompt = "Podaj ilość w magazynie nowego towaru:"_w,
         .Value = util::CurrToPacked(quantity, {.ThreeDecimals = threeDecimals}),
         .Kind = util::ValueKind::kNumber,
         .Accepts =
             [threeDecimals](const std::string& value) {
                 return util::PackedToCurr(value, {.ThreeDecimals = threeDecimals}) >= Currency{};
             },
         .Decimals = threeDecimals ? 3 : 2,
         .CustomButtons = "OK,Anuluj,Usługa,Spoza oferty"_w,
         .FormName = "NowyTowar"});
    // The cases follow the order of CustomButtons: OK is the first custom code, Anuluj the next,
    // Usługa plus 2, Spoza oferty plus 3. Reordering the captions means changing these cases as
    // well.
    switch (answer.Button) {
    case util::kPromptFirstCustom:
        // If OK comes back without a value, the quantity first offered is used.
        return {.Cancelled = false,
                .Kind = GoodsKind::kGoods,
                .Quantity =
                    answer.Value ? util::PackedToCurr(*answer.Value, {.ThreeDecimals = threeDecimals}) : quantity};
    case util::kPromptFirstCustom + 2: return {.Cancelled = false, .Kind = GoodsKind::kService, .Quantity = {}};
    case util::kPromptFirstCustom + 3: return {.Cancelled = false, .Kind = GoodsKind::kOutsideOffer, .Quantity = {}};
    default:
        // "Anuluj", Esc and the window closed alike.
        return {.Cancelled = true, .Kind = GoodsKind::kGoods, .Quantity = {}};
    }
}

}  // namespace orv::trade
