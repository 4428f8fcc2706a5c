/*
 * Works out what the deliveries of goods offer a position: its stock figures, the warning, the
 * list of deliveries to choose from and the price. RebuildStockView first resets the view to the
 * working deliveries and applies the other rows; PositionLots then picks the goods' deliveries,
 * from which ReadPositionStock takes the figures that StockWarns judges. BuildLotChoice lists the
 * same deliveries and AssignLotsToPosition turns the choice into the row's stored deliveries.
 * GetPositionPrice and SetPositionLotValue find the delivery again through PositionLotId and fall
 * back to the list's template.
 */
#include "trade/positions/position_stock.h"

#include "app/options/company_options.h"
#include "model/currencies.h"
#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "trade/composites/composite_stock.h"
#include "trade/log_category.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"

#include <algorithm>

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;

namespace {

constexpr int kNoStockCondition = -2;

// A figure of 0 or less warns even when nothing is needed; a need of 5 against a figure of 5 does
// not.
bool FigureWarns(Currency figure, Currency need) { return need > figure || figure <= Currency(); }

// Own holds a marker for goods that are not composite, so it must be compared with the marker
// before it is used as an amount.
bool IsComposite(const PositionStock& stock) { return stock.Own != NotComposite(); }

// A figure formed with the composite's own stock: the sum when the figure
// is above 0, else the own stock alone.
Currency WithOwnStock(Currency figure, Currency own, bool ownCounts)
{
    if (!ownCounts)
        return figure;
    // A shortage in the figure must not eat into finished pieces: 3 and 2 own give 5, but -1 and 2
    // own give 2, not 1.
    return figure > Currency() ? figure + own : own;
}

std::string ShortDate(DateTime date)
{
    if (date == 0)
        return "b/d";
    const std::string dotted = util::DateToDotted(date);  // "dd.mm.yyyy"
    // Drops the century: "05.03.2024" becomes "05.03." and "24".
    return dotted.substr(0, 6) + dotted.substr(8, 2);
}

}  // namespace

bool UsesCostEstimates(SectionCode current, bool estimatesOn, store::TBiggerIniFile* estimates)
{
    return current == SectionCode::kCostEstimate || (estimatesOn && estimates && estimates->SectionCount() > 0);
}

// Two figures are tested, the stock and what reservations leave of it. The second is looked at
// only while reservations are in use and it differs from the first, and a figure without data
// never warns.
bool StockWarns(const PositionStock& stock, Currency need, const StockSituation& situation)
{
    if (situation.Busy || situation.Kind == SectionCode::kOrder || situation.GoodsCard)
        return false;
    const bool differs = situation.ReservationsInUse && stock.Available != stock.Stock;
    if (!IsComposite(stock)) {
        if (!stock.Stock.IsNoData() && FigureWarns(stock.Stock, need))
            return true;
        return differs && !stock.Available.IsNoData() && FigureWarns(stock.Available, need);
    }
    // Own stock counts only when it is above 0 and the stock figure itself is known.
    const bool ownKnown = !stock.Own.IsNoData() && stock.Own > Currency() && !stock.Stock.IsNoData();
    // A cost estimate leaves the own stock out of this figure; the available figure below includes
    // it for every kind that gets there.
    const Currency figure =
        WithOwnStock(stock.Stock, stock.Own, ownKnown && situation.Kind != SectionCode::kCostEstimate);
    if (!stock.Stock.IsNoData() && FigureWarns(figure, need))
        return true;
    if (!differs || stock.Available.IsNoData())
        return false;
    return FigureWarns(WithOwnStock(stock.Available, stock.Own, ownKnown), need);
}

std::string FormatStockFigure(Currency figure, bool quantity3)
{
    return util::FormatAmount(figure, {.Decimals = static_cast<std::uint8_t>(quantity3 ? 1 : 0)});
}

PositionStockOptions ReadPositionStockOptions(store::TBiggerIniFile& settings, bool stockKeeping)
{
    PositionStockOptions options;
    if (stockKeeping)
        options.Warehouses = app::SplitNameList(store::CompanySettings(settings).Stock().Warehouses());
    // One unnamed warehouse stands in when stock keeping is off or no names are set, so the list
    // has at least one entry.
    if (options.Warehouses.empty())
        options.Warehouses.emplace_back();
    options.SellOldest = store::CompanySettings(settings).Stock().SellOldest();
    options.ExactPurchasePrice = store::CompanySettings(settings).Stock().ExactPurchasePrice();
    options.Quantity3 = store::CompanySettings(settings).Goods().ThreeDecimals();
    return options;
}

bool KindTakesStock(SectionCode kind)
{
    using enum SectionCode;
    // Decided ahead of the used deliveries because an estimate reserves goods instead of taking
    // them.
    if (kind == kCostEstimate)
        return true;
    return model::HasUsedDeliveries(kind) && kind != kOrder && kind != kPurchase && kind != kTransfer;
}

void RebuildStockView(TDostawyUtils& deliveries, const std::vector<PositionRow>& rows, int skipRow, SectionCode kind,
                      const CompositeStock* composites)
{
    TDostawyListaLista& view = deliveries.View();
    // Starting from the working deliveries drops what earlier calls applied, so repeated calls do
    // not add up. It comes before the kind check so that kinds taking no stock get a fresh view
    // too.
    view.Assign(deliveries.Working());
    if (!KindTakesStock(kind))
        return;
    const bool reserves = kind == SectionCode::kCostEstimate;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const PositionRow& row = rows[static_cast<size_t>(i)];
        // The row at skipRow is left out, so the figures show what is there before that row takes
        // its share.
        if (i == skipRow || row.Kind != PositionKind::kGoods || row.UsedLots.empty() || row.Name.empty())
            continue;
        TDostawyLista* lots = view.Get(row.Name, true);
        if (!lots)
            continue;
        TUzyteDostawy used;
        try {
            // A composite is taken through its composition by quantity, not by its stored
            // deliveries. Estimates pass on to the reservation below.
            if (composites && !reserves && composites->Tree().IsComposite(row.Name)) {
                (void)composites->TakeComposite(view, row.Name, row.Quantity, row.Warehouse, true);
                continue;
            }
            used.SetAsString(row.UsedLots);
            // Both flags follow the kind: an estimate adds to the reserved quantity, the other
            // kinds take from the stock.
            used.ApplyToLots(*lots, {.Add = reserves, .Reserved = reserves, .Date = util::Now()});
        } catch (const std::exception& error) {
            // The figures of the other goods still show.
            qCWarning(trade::Log) << "applying a position to the stock view:"
                                  << platform::Win1250ToUtf8(error.what()).c_str();
        }
    }
}

StockGrid StockGridOf(const std::vector<PositionRow>& rows, int selected)
{
    StockGrid grid{.Rows = {}, .Selected = selected};
    grid.Rows.reserve(rows.size());
    // Rows that are not goods stay in the grid without a name, so that Selected and the row
    // numbers keep matching.
    for (const PositionRow& row : rows)
        grid.Rows.push_back({.Name = row.Kind == PositionKind::kGoods ? row.Name : std::string(),
                             .Quantity = row.Quantity,
                             .LotKey = row.LotId});
    return grid;
}

// The result may be null, which ReadPositionStock and BuildLotChoice accept. Changes made through
// a list of the view last only until RebuildStockView assigns it again.
TDostawyLista* PositionLots(TDostawyUtils& deliveries, std::string_view goods, SectionCode kind)
{
    if (goods.empty())
        return nullptr;
    if (kind == SectionCode::kOrder)
        return deliveries.Working().Get(goods, false);
    return deliveries.View().Get(goods, true);
}

PositionStock ReadPositionStock(const TDostawyLista* lots, bool knownGoods, int warehouse, Currency pendingAdditions,
                                const StockSituation& situation)
{
    PositionStock stock;
    if (!knownGoods || !lots)
        return stock;
    stock.Stock = lots->GetStock(warehouse);
    // Added before the reservations are subtracted, so additions count in both figures: stock 10,
    // pending 2 and reserved 3 give 12 and 9.
    if (situation.GoodsCard)
        stock.Stock += pendingAdditions;
    if (situation.ReservationsInUse)
        stock.Available = stock.Stock - lots->GetReserved(warehouse);
    return stock;
}

std::array<std::string, 6> LotChoiceColumns()
{
    // The order must match Columns[0] to Columns[5] as BuildLotChoice fills them.
    return {"Data dostawy", "Dostawca", "Producent", "", "Ilość w magazynie"_w, "Po rezerwacji"};
}

LotChoice BuildLotChoice(const LotChoiceInput& input)
{
    LotChoice choice;
    const StockSituation& situation = input.Situation;
    const bool orders = situation.Kind == SectionCode::kOrder;
    choice.ReservationColumn = situation.ReservationsInUse && input.StockDiffersFromAvailable;
    const TDostawyLista* lots = input.Lots;
    const TDostawa* selected = nullptr;
    if (lots) {
        // The lower bound keeps nearly empty deliveries grey when no quantity is typed yet: at
        // quantity 0 a delivery with a raw 5 available is still below the raw 10.
        const Currency least = std::max(input.Quantity, Currency::FromRaw(10));
        for (int i = 0; i < lots->Count(); ++i) {
            const TDostawa* lot = lots->GetDelivery(i);
            const Currency available = lot->GetAvailable(input.Warehouse);
            const bool own = lot->Id == input.PositionLotId && !input.PositionLotId.empty();
            // Only an exact 0 hides a delivery; a negative figure stays listed. The position's own
            // delivery stays as well, or the choice could not show what the row already uses.
            if (available == Currency() && !own && !situation.GoodsCard && !orders && !input.Saving)
                continue;
            LotChoiceItem item;
            item.Id = lot->Id;
            // The place among all deliveries, not among the items, since hidden ones leave gaps.
            item.Index = i;
            const bool newCardLot = situation.GoodsCard && lot->NowaKarty;
            item.ShortDate = newCardLot ? std::string("+") : ShortDate(lot->Data);
            item.Columns[0] =
                newCardLot ? std::string("Dodaj dostawę"_w) : (lot->Data == 0 ? "b/d" : util::DateToDotted(lot->Data));
            item.Columns[1] = input.Companies ? lot->GetSupplierName(*input.Companies) : lot->Dostawca;
            item.Columns[2] = lot->Producent;
            Currency price = lots->FindPrice(lot, input.Price, kNoStockCondition);
            // The rate is checked to be above 0 before dividing. Both raw values have the same
            // scale, which cancels out: a price of 100 at a rate of 4 gives 25. The price level is
            // applied afterwards, to the converted price.
            if (!situation.GoodsCard && input.Rate != Currency::FromUnits(1) && input.Rate > Currency())
                price =
                    util::RoundToDecimals(2, static_cast<double>(price.Raw()) / static_cast<double>(input.Rate.Raw()));
            if (!situation.GoodsCard && !price.IsNoData())
                price = ApplyLevelOf(input.Levels, input.Level, price);
            item.Columns[3] = model::FormatMoney(price, situation.GoodsCard ? std::string() : input.CurrencyCode);
            item.Columns[4] = FormatStockFigure(lot->GetLotStock(input.Warehouse), input.Quantity3);
            item.Columns[5] = FormatStockFigure(available, input.Quantity3);
            const bool short_ = available < least && !orders && !situation.GoodsCard && !input.Saving;
            item.Grey = short_ || (situation.GoodsCard && lot->IsEmpty() && !lot->NowaKarty);
            choice.Items.push_back(std::move(item));
        }
        // The delivery the choice starts on.
        const TDostawa* own = lots->FindById(input.PositionLotId);
        // An order without a delivery of its own starts on the last one from its company; the
        // later steps step in only if this finds nothing usable.
        if (orders && input.PositionLotId.empty() && !input.OrderCompany.empty())
            selected = lots->FindLastBySupplier(input.OrderCompany);
        if (!selected && !input.PositionLotId.empty())
            selected = own;
        const auto listed = [&choice](const TDostawa* lot) {
            return lot && std::ranges::any_of(choice.Items, [lot](const LotChoiceItem& i) { return i.Id == lot->Id; });
        };
        // Each fallback runs only while the current candidate is missing from the list, so a
        // delivery hidden above cannot hold the selection. They go from the oldest available to
        // the last used and then the first available.
        if (!orders && input.SellOldest && !situation.GoodsCard && !listed(selected))
            selected = lots->FindOldestAvailable(input.Warehouse);
        if (!listed(selected))
            selected = lots->FindById(input.LastLotId);
        if (!listed(selected))
            selected = lots->FindFirstAvailable(input.Warehouse, false);
        if (!selected && lots->Count() > 0)
            selected = lots->GetDelivery(orders ? lots->Count() - 1 : 0);
    }
    // Derived documents set NoData even when deliveries are listed, so Items must not be judged by
    // this flag.
    choice.NoData = choice.Items.empty() || input.HasDerived;
    if (choice.Items.empty()) {
        // A blank item keeps Selected at 0 a valid index.
        choice.Items.emplace_back();
        choice.Selected = 0;
        return choice;
    }
    choice.Selected = 0;
    // A candidate that is not listed matches nothing, and the selection stays on the first item.
    for (int i = 0; selected && i < static_cast<int>(choice.Items.size()); ++i)
        if (choice.Items[static_cast<size_t>(i)].Id == selected->Id)
            choice.Selected = i;
    return choice;
}

LotAssignment AssignLotsToPosition(const TDostawyLista& lots, const LotAssignmentInput& input)
{
    // An automatically created delivery wins over the user's choice. Otherwise the first one is
    // used, unless delivery mode is on and the choice has data.
    const TDostawa* lot = lots.FindAutoCreated();
    const TDostawa* first = lots.Count() > 0 ? lots.GetDelivery(0) : nullptr;
    if (!lot) {
        if (!input.DeliveryMode || !input.ChoiceHasData)
            lot = first;
        else
            lot = lots.FindById(input.SelectedId);
    }
    LotAssignment result;
    result.LotId = lot ? lot->Id : std::string();
    // The caller wants just the id here, so no quantity is distributed and UsedLots stays empty.
    if (input.OnlyId)
        return result;
    TUzyteDostawy used;
    used.TakeFromLots(lots, lot, input.Warehouse, input.Quantity,
                      {.AlwaysDistribute = input.AlwaysDistribute, .GrossPrices = input.GrossPrices});
    result.UsedLots = used.GetAsString();
    return result;
}

// Orders name their delivery directly, while other rows store a list whose first entry counts. An
// unreadable list is logged and gives an empty id, which sends the price functions to the
// template.
std::string PositionLotId(const PositionRow& row, bool orders)
{
    if (orders || row.UsedLots.empty())
        return row.LotId;
    TUzyteDostawy used;
    try {
        used.SetAsString(row.UsedLots);
    } catch (const std::exception& error) {
        qCWarning(trade::Log) << "reading a position's deliveries:" << platform::Win1250ToUtf8(error.what()).c_str();
        return {};
    }
    return used.FirstId();
}

PositionLotValue GetPositionPrice(const TDostawyLista& lots, const PositionRow& row, const PositionPriceInput& input)
{
    const std::string id = PositionLotId(row, input.Orders);
    const TDostawa* found = id.empty() ? nullptr : lots.FindById(id);
    const TDostawa& lot = found ? *found : lots.Template();
    PositionLotValue value{.Remarks = lot.MojeUwagi, .Producer = lot.Producent};
    // Only the exact purchase price is read from the delivery itself; other prices go through the
    // list's own search.
    if (input.Price.Purchase && input.DeliveryMode && input.ExactPurchasePrice && !input.Orders)
        value.Price = lot.GetPrice(input.Price);
    else
        value.Price = lots.FindPrice(&lot, input.Price, kNoStockCondition);
    // An order whose delivery has a price of 0 asks again without naming a delivery.
    if (input.Orders && value.Price == Currency())
        value.Price = lots.FindPrice(nullptr, input.Price, kNoStockCondition);
    return value;
}

// Writes one thing per call: remarks if given, else the producer (not for orders), else the price.
// A caller changing the price must leave the texts empty. Without a matching delivery the template
// is changed, which GetPositionPrice also reads for such rows.
void SetPositionLotValue(TDostawyLista& lots, const PositionRow& row, const PositionPriceInput& input,
                         const PositionLotValue& value)
{
    const std::string id = PositionLotId(row, input.Orders);
    TDostawa* found = id.empty() ? nullptr : lots.FindById(id);
    TDostawa& lot = found ? *found : lots.Template();
    if (!value.Remarks.empty())
        lot.SetRemarks(value.Remarks);
    else if (!input.Orders && !value.Producer.empty())
        lot.SetProducent(value.Producer);
    else
        lot.SetPrice(input.Price, value.Price);
}

TDostawa& PrepareCardLot(TDostawyLista& lots, const CardLotInput& input)
{
    TDostawa* last = input.LastLotId.empty() ? nullptr : lots.FindById(input.LastLotId);
    // The delivery used last is taken again while it has something available, so repeated calls do
    // not pile up new ones.
    if (last && last->GetAvailable(-1) != Currency())
        return *last;
    TDostawa* lot = nullptr;
    if (input.ServiceOrComposite || !input.DeliveryMode)
        lot = lots.Count() > 0 ? lots.GetDelivery(0) : nullptr;
    if (!lot)
        lot = lots.FindFirstAvailable(0, true);
    // Services, composites and goods outside delivery mode keep to one existing delivery; in
    // delivery mode the code goes on to add a new one.
    if (lot && (input.ServiceOrComposite || !input.DeliveryMode))
        return *lot;
    TDostawa* added = lots.AddDelivery("", input.Now);
    // BuildLotChoice shows a delivery with this mark as "Dodaj dostawę" and does not grey it for
    // being empty.
    added->NowaKarty = true;
    added->DoUsuniecia = true;
    if (lots.Count() > 1) {
        // The count already includes the added delivery, so the one before it is at Count() - 2:
        // with 3 deliveries, index 1.
        const TDostawa* before = lots.GetDelivery(lots.Count() - 2);
        added->CopyFrom(*before, true, true);
        added->Vat = before->Vat;
    }
    return *added;
}

}  // namespace orv::trade
