/*
 * Keeps the stock side of the positions panel in step with the entered position: stock figures,
 * delivery choice, warehouse, reservation and an order's producer. UpdatePositionStock is the
 * centre: it rebuilds the stock view, reads the figures from it, builds the delivery choice, gives
 * the position its deliveries, then arranges the fields and their warnings. The user's changes
 * arrive as signals of the frame, are written into the entry or a delivery, and mostly end in that
 * same refresh. While a refresh runs, updating_ makes the handlers of those signals return at
 * once. Without a deliveries service the constructor hides the stock groups and connects nothing.
 */
#include "trade/positions/ui/position_stock_controls.h"

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "trade/amounts/money_rounding.h"
#include "trade/composites/composite_stock.h"
#include "trade/log_category.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/text/locale_compare.h"

#include <QSignalBlocker>

namespace orv::trade::ui {

using model::SectionCode;
using G = PositionGroup;

namespace {

// The used-deliveries record of a row; empty when it cannot be read.
TUzyteDostawy UsedOf(const PositionRow& row)
{
    TUzyteDostawy used;
    try {
        used.SetAsString(row.UsedLots);
    } catch (const std::exception& error) {
        qCWarning(trade::Log) << "reading a position's deliveries:" << platform::Win1250ToUtf8(error.what()).c_str();
        // A record that breaks off halfway may have filled part of the object; clearing it makes a
        // failed read look the same as a position without deliveries.
        used.Clear();
    }
    return used;
}

}  // namespace

// The frame is the parent, so it owns this object and deletes it. The services argument has been
// moved from by the time the body runs, which is why the body reads services_ instead.
PositionStockControls::PositionStockControls(TPozycje& frame, PositionEntry& entry, PositionFieldHandlers& handlers,
                                             PositionStockServices services)
    : QObject(&frame), frame_(frame), entry_(entry), handlers_(handlers), services_(std::move(services))
{
    // Starts from the groups the frame has now, so those not set here keep their state.
    PositionGroupSet groups = frame_.Groups();
    if (!services_.Deliveries) {
        for (G group : {G::kStockInfo, G::kReservationInfo, G::kDeliveryChoice, G::kWarehouse, G::kReservation})
            groups.Set(group, false);
        frame_.ArrangeFields(groups);
        return;
    }
    const StockRules& rules = *services_.Deliveries->Setup().Rules;
    const int warehouses = static_cast<int>(services_.Options.Warehouses.size());
    groups.Set(G::kStockInfo, rules.StockKeeping);
    groups.Set(G::kDeliveryChoice, rules.DeliveryMode);
    // A choice of warehouse needs at least two: with stock keeping on, one warehouse gives 1 > 1,
    // false, and the group is hidden, while two show it.
    groups.Set(G::kWarehouse, rules.StockKeeping && warehouses > 1);
    frame_.ArrangeFields(groups);
    frame_.SetWarehouses(services_.Options.Warehouses);
    connect(&frame_, &TPozycje::warehouseChosen, this, [this] { cbMagClick(); });
    connect(&frame_, &TPozycje::deliveryChosen, this, [this] { cbDostawyChange(); });
    connect(&frame_, &TPozycje::reservationEdited, this, [this] { edRezChange(); });
    // An order's producer of the position (on the goods card the price
    // rules keep the producer instead: never both).
    connect(&frame_, &TPozycje::producerEdited, this, [this] { cbProducentChange(); });
    // A removed order position takes its price delivery with it.
    handlers_.SetRowRemoving([this](int row) {
        // The kind is asked at the moment of removal, not when the handler is installed, so a
        // document kind set later is respected. Price deliveries are looked up by position index,
        // hence the row number is what identifies the one to drop.
        if (entry_.Context().Kind == SectionCode::kOrder)
            services_.Deliveries->Prices().DeleteAt(row);
    });
}

// The selected row is read from the entry, where its current edits are. An index outside the rows
// also gives the entry, which covers a position still being typed: with 3 rows and none selected,
// index 3 is the entry and index 1 is rows[1]. The result is a reference, so it must not be kept
// across a change of the rows.
const PositionRow& PositionStockControls::RowAt(int i) const
{
    const std::vector<PositionRow>& rows = entry_.Rows();
    if (i == entry_.State().CurrentRow || i < 0 || i >= static_cast<int>(rows.size()))
        return entry_.Entry();
    return rows[static_cast<size_t>(i)];
}

// A position not yet in the grid gets the index it would take when appended: with 3 rows and no
// selection the result is 3, which RowAt turns back into the entry.
int PositionStockControls::EnteredPosition() const
{
    const int current = entry_.State().CurrentRow;
    return current >= 0 ? current : static_cast<int>(entry_.Rows().size());
}

// Besides deciding visibility, this is the guard for GetRowProducent and SetRowProducent, which
// use Deliveries without testing it. The pointer is tested first because the rules are read
// through it.
bool PositionStockControls::ShowsOrderProducer() const
{
    if (!services_.Deliveries || entry_.Context().Kind != SectionCode::kOrder || entry_.Context().GoodsCard ||
        entry_.State().ComponentLevel > 0)
        return false;
    const StockRules& rules = *services_.Deliveries->Setup().Rules;
    return rules.StockKeeping && rules.DeliveryMode;
}

std::string PositionStockControls::GetRowProducent(int i)
{
    const PositionRow& row = RowAt(i);
    return services_.Deliveries->Prices().GetForPosition(i, row.Name, row.LotId).Producent;
}

void PositionStockControls::SetRowProducent(const std::string& text, int i)
{
    const PositionRow& row = RowAt(i);
    TCenyLista& prices = services_.Deliveries->Prices();
    TDostawa& lot = prices.GetForPosition(i, row.Name, row.LotId);
    // A copy, because SetProducent changes the delivery in place. The stored values before and
    // after are compared, so setting the same producer again does not flag the position's price as
    // changed.
    const std::string before = lot.Producent;
    lot.SetProducent(text);
    if (lot.Producent != before)
        prices.SetChanged(i, true);
}

void PositionStockControls::cbProducentChange()
{
    // The refresh writes the producer field itself, and that must not come back as an edit by the
    // user; a closed document or a busy moment is left alone too.
    if (updating_ || !ShowsOrderProducer() || !entry_.State().DocumentOpen || Busy())
        return;
    SetRowProducent(frame_.cbProducent()->Text(), EnteredPosition());
    if (services_.MarkChanged)
        services_.MarkChanged();
}

StockSituation PositionStockControls::Situation() const
{
    // GoodsCard here means the top level of a goods card. Inside a card's components it is false
    // although Context().GoodsCard is still true, so the two are not interchangeable.
    return {.Kind = entry_.Context().Kind,
            .GoodsCard = IsCardTop(),
            .Busy = Busy(),
            .ReservationsInUse = services_.ReservationsInUse};
}

bool PositionStockControls::IsCardTop() const
{
    return entry_.Context().GoodsCard && entry_.State().ComponentLevel == 0;
}

// A true result also guarantees that services_.Goods is set; callers rely on this when they read
// the goods record without another test.
bool PositionStockControls::KnownGoods(const PositionRow& row) const
{
    return row.Kind == PositionKind::kGoods && !row.Name.empty() && services_.Goods &&
           services_.Goods->SectionExists(row.Name);
}

// Orders may have no list among the shared deliveries, so one is read from the sources and kept
// for a single goods name. Asking for other goods replaces it, which ends the life of pointers
// into the previous list. Null means there are no deliveries to work with.
TDostawyLista* PositionStockControls::Lots(const PositionRow& row)
{
    TDostawyUtils& deliveries = *services_.Deliveries;
    const SectionCode kind = entry_.Context().Kind;
    if (TDostawyLista* lots = PositionLots(deliveries, row.Name, kind))
        return lots;
    if (kind != SectionCode::kOrder || row.Name.empty())
        return nullptr;
    // The name is compared without regard to case, and the list is read again only when the goods
    // differ, so repeated refreshes of one position do not load it each time.
    if (!readForOrder_ || !util::AnsiSameText(readForOrder_->Towar, row.Name)) {
        const DeliverySetup& setup = deliveries.Setup();
        readForOrder_ = std::make_unique<TDostawyLista>(setup.Rules, setup.Random);
        readForOrder_->Load(setup.Sources, row.Name);
    }
    return readForOrder_.get();
}

PriceAsked PositionStockControls::PriceForm() const
{
    // A purchase price is never asked under a price list.
    const bool purchase = IsPurchaseSide(entry_.Context().Kind);
    return {.Net = entry_.Context().Calculation.PriceIsNet,
            .Purchase = purchase,
            .Kind = purchase ? std::string() : entry_.PriceKind()};
}

// The order of steps matters. The view is rebuilt before the figures are read, the figures go into
// the delivery choice, and the choice must be in the frame before Assign, which uses both the
// selected delivery and choice_.NoData. Calls made during a refresh return immediately.
void PositionStockControls::UpdatePositionStock()
{
    if (!services_.Deliveries || updating_)
        return;
    // Filling the fields below can raise the frame's signals; with this set, the warehouse,
    // delivery, reservation and producer handlers ignore them instead of starting a nested
    // refresh.
    updating_ = true;
    const StockSituation situation = Situation();
    const SectionCode kind = situation.Kind;
    const bool orders = kind == SectionCode::kOrder;
    const PositionRow& row = entry_.Entry();
    const bool known = KnownGoods(row);
    // The view holds the figures of goods with a record; for others there
    // is nothing to show, and rebuilding it for every row of a long
    // document would cost the whole working set each time.
    if (!orders && !situation.Busy && known)
        RebuildView(kind);
    TDostawyLista* lots = known ? Lots(row) : nullptr;
    // The additions typed on the card are kept per delivery, and the figures need their sum:
    // pending quantities of 2, 0 and 3 give 5.
    Currency pendingSum{};
    for (const Currency quantity : pending_)
        pendingSum += quantity;
    stock_ = ReadPositionStock(lots, known, row.Warehouse, pendingSum, situation);
    // Has to follow ReadPositionStock, because it moves the figure found there into Own before
    // replacing it with the composite's.
    if (known && !orders && lots)
        ReadCompositeStock(row, situation);
    // The card's quantity field shows its delivery's quantity (1 while the
    // stock is not known); it is only rewritten when the shown figure
    // differs.
    if (IsCardTop() && entry_.State().DocumentOpen && !situation.Busy) {
        Currency shown = Currency::FromUnits(1);
        if (!stock_.Stock.IsNoData()) {
            const TDostawa* lot = CardLot();
            shown = lot ? lot->GetQuantity(row.Warehouse, false) : Currency();
        }
        // Both figures are compared at the precision the field shows. With two decimals 1.004 and
        // 1 count as equal and the field is left alone; with three they differ and it is
        // rewritten.
        const int decimals = services_.Options.Quantity3 ? 3 : 2;
        if (util::RoundToDecimals(decimals, shown.ToDouble()) !=
            util::RoundToDecimals(decimals, row.Quantity.ToDouble())) {
            entry_.SetQuantity(shown);
            // The entry already has the quantity, so the field is filled silently; its change
            // signal would otherwise report the value as typed by the user.
            const QSignalBlocker blocker(frame_.edIlosc());
            frame_.edIlosc()->SetValue(shown);
        }
        // The reservation field holds the delivery's reserved quantity.
        if (const TDostawa* lot = CardLot(); lot && situation.ReservationsInUse) {
            const QSignalBlocker blocker(frame_.edRezerwacja());
            frame_.edRezerwacja()->SetValue(lot->GetQuantity(row.Warehouse, true));
        }
    }

    // The delivery choice.
    const bool usesList = lots && (situation.GoodsCard || services_.Goods->KeyExists(row.Name, "dost"));
    // An unreadable record counts as empty here. The same copy later decides whether the
    // deliveries must be assigned again: if the position had 5 assigned and its quantity is now 8,
    // the two differ and Assign runs. A missing record or another warehouse has the same effect.
    const TUzyteDostawy used = UsedOf(row);
    LotChoiceInput input{.Lots = usesList ? lots : nullptr,
                         .Situation = situation,
                         .Warehouse = row.Warehouse,
                         .PositionLotId = orders ? row.LotId : used.FirstId(),
                         .Quantity = orders ? row.Quantity : used.GetQuantity(row.Warehouse),
                         .Saving = situation.Busy,
                         .HasDerived = services_.HasDerived && services_.HasDerived(),
                         .StockDiffersFromAvailable = stock_.Stock != stock_.Available,
                         .LastLotId = known ? services_.Goods->ReadString(row.Name, "ostdost", "") : std::string(),
                         .SellOldest = services_.Options.SellOldest,
                         .Quantity3 = services_.Options.Quantity3,
                         .Price = PriceForm(),
                         .Rate = entry_.Context().CurrencyRate,
                         .CurrencyCode = entry_.Context().CurrencyCode,
                         .Companies = services_.Companies,
                         .Levels = entry_.Levels(),
                         .Level = row.PriceLevel};
    if (orders && services_.OrderCompany)
        input.OrderCompany = services_.OrderCompany();
    // A position with nothing assigned yet has a used quantity of zero; the choice is then built
    // for the quantity it asks for.
    if (!orders && input.Quantity == Currency())
        input.Quantity = row.Quantity;
    // Kept as a member because Assign and UpdateLotChoiceColour read it after this call; it must
    // describe the same items the frame's list shows.
    choice_ = BuildLotChoice(input);
    frame_.SetLotChoice(choice_);
    // An order position's producer is its price delivery's.
    if (ShowsOrderProducer() && !row.Name.empty()) {
        const std::string producer = GetRowProducent(EnteredPosition());
        if (frame_.cbProducent()->Text() != producer) {
            const QSignalBlocker blocker(frame_.cbProducent());
            frame_.cbProducent()->SetWindowText(producer);
        }
    }

    // The position's deliveries follow its quantity, warehouse and choice.
    if (known && lots && !orders && !situation.Busy && entry_.State().DocumentOpen &&
        (row.UsedLots.empty() || used.GetQuantity(-1) != row.Quantity ||
         (used.Count() > 0 && used.GetEntryWarehouse(0) != row.Warehouse)))
        Assign(frame_.SelectedLotId());

    PositionGroupSet groups = frame_.Groups();
    // The reservation figures appear only when they add something: a stock of 10 with 7 available
    // shows them, 10 with 10 does not.
    groups.Set(G::kReservationInfo, situation.ReservationsInUse && stock_.Stock != stock_.Available);
    if (!entry_.Context().GoodsCard)
        groups.Set(G::kProducer, ShowsOrderProducer());
    // The card's reservation field, while cost estimates reserve stock.
    groups.Set(G::kReservation,
               IsCardTop() && situation.ReservationsInUse && services_.Deliveries->Setup().Rules->StockKeeping);
    frame_.ArrangeFields(groups);
    const bool quantity3 = services_.Options.Quantity3;
    frame_.ShowStockInfo(FormatStockFigure(stock_.Stock, quantity3), FormatStockFigure(stock_.Available, quantity3),
                         stock_.Own == NotComposite() ? std::string() : FormatStockFigure(stock_.Own, quantity3));
    updating_ = false;
    // Comes last, since the warning compares the final figures with the entry's quantity.
    UpdateStockWarning();
}

// Takes one of three ways: plain rows when there is no component source, rows with their
// composites expanded at document level, and the full scene of open levels inside components. Cost
// estimates and kinds that take no stock use the second way even inside components.
void PositionStockControls::RebuildView(SectionCode kind)
{
    TDostawyUtils& deliveries = *services_.Deliveries;
    if (!services_.Components) {
        RebuildStockView(deliveries, entry_.Rows(), entry_.State().CurrentRow, kind);
        return;
    }
    SkladnikiTree tree(*services_.Components);
    const CompositeStock composites(tree);
    std::vector<StockGrid> levels = services_.DrillLevels ? services_.DrillLevels() : std::vector<StockGrid>();
    if (levels.empty() || kind == SectionCode::kCostEstimate || !KindTakesStock(kind)) {
        RebuildStockView(deliveries, entry_.Rows(), entry_.State().CurrentRow, kind, &composites);
        return;
    }
    // Inside components: the rows under the open levels take their share,
    // and the components shown take theirs times the units opened.
    deliveries.View().Assign(deliveries.Working());
    // The view was just reset to the working deliveries, so the shares are taken afresh and do not
    // add up over repeated refreshes. The levels are moved into the scene and are not usable
    // afterwards.
    ComponentStockScene scene{.Deliveries = &deliveries,
                              .Positions = StockGridOf(entry_.Rows()),
                              .Used = nullptr,
                              .EditedRow = entry_.State().CurrentRow,
                              .Levels = std::move(levels),
                              .GoodsPage = entry_.Context().GoodsCard,
                              .Sections = {},
                              .CardChange = {}};
    try {
        composites.UpdateComponentStock(scene, {.Document = false});
    } catch (const std::exception& error) {
        // A tree that cannot be walked: the view keeps what was taken.
        qCWarning(trade::Log) << "components' stock view:" << platform::Win1250ToUtf8(error.what()).c_str();
    }
}

// Expects stock_ to hold the figures of the goods' own deliveries. For a composite, Own takes that
// figure and Stock the one computed from its components: an own stock of 2 and a composite stock
// of 7 end as Own 2, Stock 7. If the composite figure is unknown, Own becomes unknown as well.
// Goods that are not composite leave stock_ untouched.
void PositionStockControls::ReadCompositeStock(const PositionRow& row, const StockSituation& situation)
{
    if (!services_.Components)
        return;
    try {
        SkladnikiTree tree(*services_.Components);
        if (!tree.IsComposite(row.Name))
            return;
        const CompositeStock composite(tree);
        TDostawyListaLista& view = services_.Deliveries->View();
        const Currency own = stock_.Stock;
        stock_.Stock = composite.GetCompositeStock(row.Name, view, false);
        stock_.Own = stock_.Stock.IsNoData() ? Currency::NoData() : own;
        if (situation.ReservationsInUse)
            stock_.Available = composite.GetCompositeStock(row.Name, view, true);
    } catch (const std::exception& error) {
        // A component tree that cannot be walked (a cycle): the figures of
        // the composite's own deliveries stay.
        qCWarning(trade::Log) << "composite stock:" << platform::Win1250ToUtf8(error.what()).c_str();
    }
}

void PositionStockControls::UpdateStockWarning()
{
    if (!services_.Deliveries)
        return;
    // Set before the colour of the delivery choice, which reads this warning back from the frame.
    frame_.SetStockWarning(StockWarns(stock_, entry_.Entry().Quantity, Situation()));
    if (services_.Deliveries->Setup().Rules->DeliveryMode)
        UpdateLotChoiceColour();
}

void PositionStockControls::UpdateLotChoiceColour()
{
    const int selected = frame_.cbDostawa()->currentIndex();
    // The selected index is used directly in choice_.Items, so both lists must have the same
    // order. With nothing selected the index is -1 and the test stops before the lookup.
    const bool grey = selected >= 0 && selected < static_cast<int>(choice_.Items.size()) &&
                      choice_.Items[static_cast<size_t>(selected)].Grey;
    const StockSituation situation = Situation();
    // The stock warning takes precedence: the choice is coloured only while that warning is off.
    // Orders and the top of a goods card do not get the colour.
    frame_.SetLotChoiceWarning(!choice_.NoData && grey && !frame_.StockWarning() &&
                               situation.Kind != SectionCode::kOrder && !situation.GoodsCard);
}

// Divides the position's quantity among the goods' deliveries, starting from the chosen one, and
// stores the result in the entry. It changes the entry alone: the callers refresh what is shown.
// Without a delivery list the entry keeps what it had.
void PositionStockControls::Assign(const std::string& selectedId)
{
    const PositionRow& row = entry_.Entry();
    TDostawyLista* lots = Lots(row);
    if (!lots)
        return;
    const SectionCode kind = entry_.Context().Kind;
    const bool orders = kind == SectionCode::kOrder;
    LotAssignment assigned;
    try {
        assigned = AssignLotsToPosition(*lots, {.Warehouse = row.Warehouse,
                                                .Quantity = row.Quantity,
                                                .SelectedId = selectedId,
                                                .ChoiceHasData = !choice_.NoData,
                                                .DeliveryMode = lots->Rules()->DeliveryMode,
                                                .OnlyId = orders || entry_.State().ComponentLevel > 0,
                                                .AlwaysDistribute = kind == SectionCode::kCostEstimate || IsCardTop(),
                                                .GrossPrices = !entry_.Context().Calculation.PriceIsNet});
    } catch (const StockRangeError& error) {
        // A quantity no delivery can hold: the user is told, the position
        // keeps no deliveries (and the save refuses it again).
        if (!services_.Prompts)
            throw;
        services_.Prompts->Show(error.what(), util::PromptKind::kWarning, util::PromptButtons::kOk);
        entry_.SetLots("", "");
        return;
    }
    entry_.SetLots(assigned.UsedLots, assigned.LotId);
}

void PositionStockControls::cbMagClick()
{
    if (!services_.Deliveries || updating_)
        return;
    // No selected item gives index -1, which is taken as the first warehouse, 0.
    const int warehouse = std::max(frame_.cbMagazyn()->ItemIndex(), 0);
    if (warehouse != entry_.Entry().Warehouse)
        entry_.SetWarehouse(warehouse);
    // Runs after the entry has its new warehouse, because the figures, the choice and the assigned
    // deliveries are all read for that warehouse.
    UpdatePositionStock();
    if (TDostawa* lot = IsCardTop() ? CardLot() : nullptr) {
        const QSignalBlocker blocker(frame_.edRezerwacja());
        frame_.edRezerwacja()->SetValue(lot->GetQuantity(warehouse, true));
    }
    if (!entry_.Context().GoodsCard && services_.MarkChanged)
        services_.MarkChanged();
}

// Gives the position the price of the delivery it now has, so the entry must already hold its
// deliveries when this is called.
void PositionStockControls::TakeLotPrice(TDostawyLista& lots)
{
    const PositionRow& row = entry_.Entry();
    const bool orders = entry_.Context().Kind == SectionCode::kOrder;
    const PositionLotValue value = GetPositionPrice(lots, row,
                                                    {.Price = PriceForm(),
                                                     .Orders = orders,
                                                     .DeliveryMode = lots.Rules()->DeliveryMode,
                                                     .ExactPurchasePrice = services_.Options.ExactPurchasePrice});
    // An order's purchase price is kept in złoty and shown in the order's
    // currency.
    const Currency price =
        orders ? MulDivRounded(value.Price, Currency::FromUnits(1), entry_.PurchaseRate()) : value.Price;
    // A zero price means the delivery offers none, and the position keeps its own. An equal price
    // is not written again, and the top of a goods card does not take its price from here.
    if (value.Price == Currency() || price == row.Price || IsCardTop())
        return;
    entry_.SetPrice(price);
    // The amount in złoty is kept beside the converted one: 430.00 at a rate of 4.30 is shown as
    // 100.00 while the base price stays 430.00.
    if (orders)
        entry_.SetBasePrice(value.Price);
}

void PositionStockControls::EnterOrderDelivery(int warehouse, const std::string& lotId)
{
    // Warehouse and delivery go into the entry first, because TakeLotPrice finds the price through
    // them. They are stored even when there is no deliveries service; just the price step is
    // skipped then.
    entry_.SetWarehouse(warehouse);
    entry_.SetLots({}, lotId);
    if (!services_.Deliveries)
        return;
    if (TDostawyLista* lots = KnownGoods(entry_.Entry()) ? Lots(entry_.Entry()) : nullptr)
        TakeLotPrice(*lots);
}

void PositionStockControls::cbDostawyChange()
{
    if (!services_.Deliveries || updating_ || !entry_.State().DocumentOpen)
        return;
    if (!entry_.Context().GoodsCard && services_.MarkChanged)
        services_.MarkChanged();
    // Read once, before anything below can refill the list and move its selection.
    const std::string chosen = frame_.SelectedLotId();
    // The entry must have its new deliveries before the price is taken and the choice is
    // remembered, since both steps read them from the entry.
    Assign(chosen);
    const PositionRow& row = entry_.Entry();
    const SectionCode kind = entry_.Context().Kind;
    const bool orders = kind == SectionCode::kOrder;
    if (TDostawyLista* lots = KnownGoods(row) ? Lots(row) : nullptr) {
        // The position's price comes from its new delivery.
        TakeLotPrice(*lots);
        // The goods remember the delivery chosen last.
        if (lots->Rules()->DeliveryMode && !chosen.empty()) {
            const auto remember = [&] {
                // Stores the delivery the entry received from Assign, which is what the next
                // choice for these goods should start from, not the text selected in the list.
                services_.Goods->WriteString(row.Name, "ostdost", PositionLotId(entry_.Entry(), orders));
            };
            // An existing goods record is written through GoodsRecordChange when that is given,
            // which receives the write as a function to run; otherwise the write happens directly.
            if (services_.GoodsRecordChange && services_.Goods->SectionExists(row.Name))
                services_.GoodsRecordChange(row.Name, remember);
            else
                remember();
        }
    }
    // An order's delivery names the supplier the document may be made to;
    // no delivery names none (the collective order's row loses its own).
    if (orders && !entry_.Context().GoodsCard && services_.OrderDeliveryChosen) {
        // An empty choice skips the search, and the supplier is then reported as an empty name
        // rather than not at all, so an earlier supplier can be dropped.
        const TDostawyLista* lots = KnownGoods(row) && !chosen.empty() ? Lots(row) : nullptr;
        const TDostawa* lot = lots ? lots->FindById(chosen) : nullptr;
        services_.OrderDeliveryChosen(lot ? lot->Dostawca : std::string(), EnteredPosition());
    }
    if (IsCardTop()) {
        if (TDostawa* lot = CardLot()) {
            // Both fields are filled from the delivery with their signals held back; otherwise
            // showing a reservation would return through edRezChange and be handled as an edit.
            const QSignalBlocker reservation(frame_.edRezerwacja());
            const QSignalBlocker addition(frame_.edRabat());
            frame_.edRezerwacja()->SetValue(lot->GetQuantity(row.Warehouse, true));
            // The list cannot be null here: CardLot has just found the delivery in this same
            // working list. The pending additions use the delivery's position in it as their
            // index.
            const int index = services_.Deliveries->Working().Get(row.Name, true)->IndexOfDelivery(lot);
            frame_.edRabat()->SetValue(index >= 0 && index < static_cast<int>(pending_.size())
                                           ? pending_[static_cast<size_t>(index)]
                                           : Currency());
        }
    }
    handlers_.ShowCurrentRow();
    handlers_.LoadFields();
    UpdateLotChoiceColour();
}

// Searches the working deliveries, not the view, so a change through the returned pointer reaches
// the kept data and survives the next rebuild of the view. Callers must make sure that Deliveries
// is set. Null means no goods name, no list, or no delivery of that id.
TDostawa* PositionStockControls::CardLot()
{
    const PositionRow& row = entry_.Entry();
    if (row.Name.empty())
        return nullptr;
    TDostawyLista* lots = services_.Deliveries->Working().Get(row.Name, true);
    const std::string id = PositionLotId(row, false);
    return lots && !id.empty() ? lots->FindById(id) : nullptr;
}

void PositionStockControls::PrepareCard(const std::string& goods)
{
    if (!services_.Deliveries || goods.empty())
        return;
    TDostawyLista* lots = services_.Deliveries->Working().Get(goods, true);
    if (!lots)
        return;
    const GoodsFacts facts = entry_.GoodsOfEntry();
    TDostawa& lot =
        PrepareCardLot(*lots, {.LastLotId = services_.Goods ? services_.Goods->ReadString(goods, "ostdost", "") : "",
                               .ServiceOrComposite = facts.IsService,
                               .DeliveryMode = lots->Rules()->DeliveryMode,
                               .Now = util::Now()});
    TUzyteDostawy used;
    // A zero quantity in the first warehouse records the delivery's id without taking stock, which
    // lets CardLot find it from the entry.
    used.AddQuantity(lot.Id, 0, Currency());
    entry_.SetLots(used.GetAsString(), lot.Id);
    // Sized after PrepareCardLot, so a delivery added there has its slot too, and additions left
    // from the previous goods are dropped.
    pending_.assign(static_cast<size_t>(lots->Count()), Currency());
    UpdatePositionStock();
}

// The quantity replaces the earlier addition of the card's delivery, it is not added to it. The
// refresh then includes it in the stock shown, without writing it into the delivery.
void PositionStockControls::SetPendingAddition(Currency quantity)
{
    TDostawa* lot = IsCardTop() ? CardLot() : nullptr;
    if (!lot)
        return;
    const int index = services_.Deliveries->Working().Get(entry_.Entry().Name, true)->IndexOfDelivery(lot);
    if (index < 0)
        return;
    // Deliveries may outnumber the slots: with 2 slots and index 3 the list grows to 4, and the
    // new ones start at zero.
    if (static_cast<size_t>(index) >= pending_.size())
        pending_.resize(static_cast<size_t>(index) + 1);
    pending_[static_cast<size_t>(index)] = quantity;
    UpdatePositionStock();
}

void PositionStockControls::edRezChange()
{
    if (!services_.Deliveries || updating_ || !IsCardTop() || !services_.Deliveries->Setup().Rules->StockKeeping)
        return;
    TDostawa* lot = CardLot();
    if (!lot)
        return;
    if (services_.MarkChanged)
        services_.MarkChanged();
    // Must come before the refresh, which fills the reservation field from the delivery again and
    // would otherwise put the old quantity back over the typed one.
    lot->SetQuantity(entry_.Entry().Warehouse, true, frame_.edRezerwacja()->Value());
    UpdatePositionStock();
}

}  // namespace orv::trade::ui
