/*
 * Lets the user pick a composite good or a stored document and adds its positions to the open
 * document. ImportPositions leads: it shows the modal window, turns the choice into an
 * ImportSource, read from a good's components or from the card's stores, and merges that into the
 * target's rows. Goods supplies the merge with callbacks that answer from the shared workspace.
 * Composite copies are added before the rows are merged; an order's price deliveries follow
 * afterwards, because they need the finished rows. Warnings come last and undo nothing.
 */
#include "trade/imports/ui/position_importer.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "trade/amounts/position_amounts.h"
#include "trade/composites/component_records.h"
#include "trade/composites/component_walks.h"
#include "trade/composites/composite_stock.h"
#include "trade/imports/ui/import_window.h"
#include "trade/log_category.h"
#include "trade/records/document_record.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/delivery_utils.h"
#include "util/errors.h"

#include <cmath>
#include <memory>

namespace orv::trade::ui {

using model::SectionCode;

namespace {

// The kinds into which a source's composite copies come along.
bool KeepsCompositeCopies(SectionCode kind)
{
    // Codes 6, 9 and 11 are left out, as is everything below 1 or above 13; for such targets
    // MergeComposites returns before it opens a store. A new kind takes copies along only if its
    // code is added here.
    const int code = model::ToInt(kind);
    return (code >= 1 && code <= 5) || code == 7 || code == 8 || code == 10 || code == 12 || code == 13;
}

}  // namespace

// The workspace is held by reference, the go-to list and the list source by pointer, so all three
// must outlive the importer.
WindowPositionImporter::WindowPositionImporter(DocumentWorkspace& workspace, WindowPositionImporterSetup setup,
                                               QWidget* parent)
    : workspace_(workspace), setup_(std::move(setup)), parent_(parent)
{}

// The callbacks capture this and so must not outlive the importer. The target's price mode, price
// key, kind and component flag are copied now; later changes to the target do not reach them.
ImportGoods WindowPositionImporter::Goods(const ImportTarget& target)
{
    ImportGoods goods;
    goods.Rates = &workspace_.Rates();
    // A target with its own lookup is the only one asked; the goods store answers just when
    // GoodsOf is empty.
    goods.Facts = target.GoodsOf ? target.GoodsOf : [this](std::string_view name) {
        return ReadGoodsFacts(workspace_.Session().Towary(), name);
    };
    goods.IsComposite = [this](std::string_view name) { return workspace_.Composites().IsCompositeGoods(name); };
    goods.SidePrice = [this, net = target.NetPrices, key = target.PriceKey](const ImportedPosition& position,
                                                                            bool purchase) {
        // Composite goods are priced by GetGoodsPrice, with one net flag for both the wanted price
        // and the calculation. Other goods go on to the lot the position names.
        if (workspace_.Composites().IsCompositeGoods(position.Name))
            return GetGoodsPrice(workspace_.CompositePrices(), position.Name,
                                 {.NetWanted = net, .NetCalculation = net, .Purchase = purchase});
        TDostawyUtils* deliveries = workspace_.Deliveries();
        TDostawyLista* lots = deliveries ? deliveries->View().Get(position.Name, true) : nullptr;
        // Without deliveries, or without a list for the goods, the answer is a default Currency
        // and not an error.
        if (!lots)
            return Currency();
        return lots->FindPrice(lots->FindById(position.LotId),
                               {.Net = net, .Purchase = purchase, .Kind = key, .PriceIndex = position.PriceVariant},
                               -1);
    };
    // std::function needs a copyable callable, which a captured unique_ptr would prevent; the
    // shared_ptr around it gives all copies the same slot. The slot keeps a list loaded for an
    // order alive after the return. The next load replaces it, so the returned pointer must not be
    // kept across calls.
    goods.Lots = [this, kind = target.Kind, components = target.ComponentsShown,
                  loaded = std::make_shared<std::unique_ptr<TDostawyLista>>()](const std::vector<PositionRow>& rows,
                                                                               int index) -> const TDostawyLista* {
        TDostawyUtils* deliveries = workspace_.Deliveries();
        const std::string& name = rows[static_cast<size_t>(index)].Name;
        store::TBiggerIniFile& store = workspace_.Session().Towary();
        // An unnamed row, or goods absent from the goods store, gives no list, so the user of this
        // callback has to accept null.
        if (!deliveries || name.empty() || !store.SectionExists(name))
            return nullptr;
        if (kind == SectionCode::kOrder) {
            // An order adds to the working set's deliveries; goods the set
            // has not read yet are read for the purpose.
            if (TDostawyLista* lots = deliveries->Working().Get(name, false))
                return lots;
            // The list goes into the private slot and is not put into the working set, so looking
            // up a lot here does not enlarge the order's deliveries.
            const DeliverySetup& setup = deliveries->Setup();
            *loaded = std::make_unique<TDostawyLista>(setup.Rules, setup.Random);
            (*loaded)->Load(setup.Sources, name);
            return loaded->get();
        }
        // The stock left for the row: the document's other rows taken off.
        if (!components) {
            // The view depends on the row asked for, so it is rebuilt for this index at each call.
            // When the target shows components, the rebuild is skipped and the view is used as it
            // stands.
            SkladnikiTree tree(workspace_.Composites());
            const CompositeStock composites(tree);
            RebuildStockView(*deliveries, rows, index, kind, &composites);
        }
        return deliveries->View().Get(name, true);
    };
    goods.LastLot = [this](std::string_view name) {
        return workspace_.Session().Towary().ReadString(name, "ostdost", "");
    };
    return goods;
}

ImportSource WindowPositionImporter::CompositeSource(const std::string& name, const ImportTarget& target)
{
    // The price mode is the workspace's sale option, not the target's. The source carries the same
    // flag under which the prices below are computed; if the two differed, net prices could be
    // taken for gross ones.
    const bool net = workspace_.PriceOptions().SaleNet;
    ImportSource source{.Kind = SectionCode::kGoods, .NetPrices = net, .Levels = target.Levels};
    TSkladnikiUtils& composites = workspace_.Composites();
    TSkladnikiLista components;
    components.LoadFromGoods(composites, name);
    TDostawyUtils* deliveries = workspace_.Deliveries();
    // All components start on the one base level derived from the target's levels.
    const int base = GetBasePriceLevel(target.Levels);
    for (int i = 0; i < components.Count(); ++i) {
        const TSkladnik& component = *components.Get(i);
        ImportedPosition position{.Name = component.Name,
                                  .Discount = component.Discount,
                                  .Level = base,
                                  .Quantity = component.Quantity,
                                  .LotId = component.Delivery};
        // A component that is itself composite is priced as a whole and not broken down further.
        // Any other takes the sale price of its delivery. With no delivery list the position still
        // comes in, its price left at the default.
        if (composites.IsCompositeGoods(component.Name)) {
            position.Price = GetGoodsPrice(workspace_.CompositePrices(), component.Name,
                                           {.NetWanted = net, .NetCalculation = net, .Purchase = false});
        } else if (TDostawyLista* lots = deliveries ? deliveries->View().Get(component.Name, true) : nullptr) {
            position.Price = lots->FindPrice(lots->FindById(component.Delivery),
                                             {.Net = net, .Purchase = false, .Kind = target.PriceKey}, -1);
        }
        source.Positions.push_back(std::move(position));
    }
    return source;
}

void WindowPositionImporter::MergeComposites(SectionCode card, const std::string& key, SectionCode target)
{
    if (!KeepsCompositeCopies(target))
        return;
    const DocumentStores stores = workspace_.Stores(card);
    // No positions store, no section for the document and an empty "sklad" are ordinary cases:
    // there is nothing to bring along, and the import goes on.
    if (!stores.Positions || !stores.Positions->SectionExists(key))
        return;
    const std::string packed = stores.Positions->ReadString(key, "sklad", "");
    if (packed.empty())
        return;
    TSkladnikiUtils& composites = workspace_.Composites();
    // The text is unpacked into a separate list, so one that cannot be read leaves the open
    // document's copies as they were. AddMissing is reached only after a complete read.
    TZlozoneLista copies(composites.Document().Labels());
    try {
        copies.SetAsString(packed);
    } catch (const orv::Error& error) {
        // The copies are made again from the goods at the save.
        qCWarning(trade::Log) << "composite copies of" << platform::Win1250ToUtf8(key).c_str()
                              << "not imported:" << platform::Win1250ToUtf8(error.what()).c_str();
        return;
    }
    composites.Document().AddMissing(copies);
}

// Gives false on a cancel or when the card has no header store, in both cases before any row is
// merged. Once the merge has run the result is true, even if warnings were shown.
bool WindowPositionImporter::ImportPositions(ImportTarget& target)
{
    const bool compositeGoods = setup_.CompositeGoods && setup_.CompositeGoods();
    // Callbacks that are not set have fallbacks: no composite goods, an empty go-to list, the
    // clock's day. The floor drops the time of day, so 45000.75 becomes 45000.
    TImportujForm window({.Offered = PositionImportCards(setup_.IsSectionOn, compositeGoods),
                          .GoToList = setup_.GoTo ? setup_.GoTo->GoToSections() : SectionCodes{},
                          .RememberedKey = ImportChoiceKey(target.Kind),
                          .Settings = &workspace_.Session().Ovconfig(),
                          .Lists = setup_.Lists,
                          .Today = setup_.Today ? setup_.Today() : std::floor(util::Now())},
                         parent_);
    // Accepting the dialog is not enough: Chosen also asks for a row, so that the key read below
    // belongs to one.
    if (window.exec() != QDialog::Accepted || !window.Chosen())
        return false;
    const SectionCode card = window.GetSelectedKind();
    const std::string chosen = window.GetNumberAt(-1);
    const DocumentRecordContext targetContext = workspace_.Context(target.Kind);
    // Set before the merge, which is given the target but not this context. Remarks follow the
    // option of the target's own kind: an order ignores the delivery note option, and kinds other
    // than these two get false.
    target.PriceLevels = targetContext.Options.PriceLevels;
    target.Remarks = (target.Kind == SectionCode::kOrder && targetContext.Options.OrderPositionRemarks) ||
                     (target.Kind == SectionCode::kDeliveryNote && targetContext.Options.DeliveryNotePositionRemarks);
    ImportSource source;
    if (card == SectionCode::kGoods) {
        source = CompositeSource(chosen, target);
    } else {
        const DocumentStores stores = workspace_.Stores(card);
        // The header store is dereferenced below and therefore required; the positions store may
        // be null and is passed on as a pointer.
        if (!stores.Header)
            return false;
        source = ReadImportSource(workspace_.Context(card), *stores.Header, stores.Positions, chosen, target.Levels);
        // A cost estimate gives every section's rows.
        if (card == SectionCode::kCostEstimate && stores.Positions) {
            std::vector<std::string> names;
            for (const ImportSection& section : target.Sections)
                names.push_back(section.Name);
            // Must follow ReadImportSource, whose assigned result would overwrite anything put
            // into source earlier. The names are empty when the target has no sections.
            ReadEstimateImportSource(workspace_.Composites(), *stores.Header, *stores.Positions, chosen, source, names);
        }
        MergeComposites(card, chosen, target.Kind);
    }
    // Between two cost estimates the rows go section by section; into
    // another document the sum lines' goods keep their computed prices.
    const bool bySection = card == SectionCode::kCostEstimate && !target.Sections.empty();
    // An estimate going into a document without sections takes the second way, like any other
    // source, and then also hands over its computed goods below.
    const ImportOutcome outcome = bySection ? MergeEstimateSections(target, source, Goods(target))
                                            : MergeImportedPositions(target, source, Goods(target));
    if (!bySection && target.AddComputedGood)
        for (const auto& [name, price] : source.ComputedGoods)
            target.AddComputedGood(name, price);
    // An order's rows keep their delivery's copy among the document's price
    // deliveries (producer and purchase price go to the delivery at the
    // save): made, or renewed, for the name and the delivery the row names.
    if (target.Kind == SectionCode::kOrder)
        if (TDostawyUtils* deliveries = workspace_.Deliveries())
            for (const int index : outcome.Rows) {
                // The indexes in outcome.Rows refer to target.Rows as the merge left them, so this
                // cannot run earlier. The call is made for its effect on the price deliveries; the
                // result is not needed.
                const PositionRow& row = target.Rows[static_cast<size_t>(index)];
                (void)deliveries->Prices().GetForPosition(index, row.Name, row.LotId);
            }
    // What could not be read whole is told; the rest comes in.
    if (const std::string message = LeftOutMessage(source.LeftOut); !message.empty())
        workspace_.Prompts().Show(message, util::PromptKind::kWarning, util::PromptButtons::kOk);
    // A quantity no delivery record holds: those rows came without
    // deliveries, and the user is told why, once.
    if (!outcome.StockRangeMessage.empty())
        workspace_.Prompts().Show(outcome.StockRangeMessage, util::PromptKind::kWarning, util::PromptButtons::kOk);
    return true;
}

}  // namespace orv::trade::ui
