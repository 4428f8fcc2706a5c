/*
 * Holds the window-free steps of going down into a composite's components and up again.
 * CaptureRows fills a level with the grid's rows, and NamesToHide gives the names that RemoveNames
 * takes out of the completion list. On the way up, Pop hands the level back, NamesToGiveBack picks
 * the names that are free again and GiveBackNames puts them into the list. Pop has to come before
 * NamesToGiveBack: a level still on the stack refuses all its own hidden names, so none would
 * return.
 */
#include "trade/editor/component_drill.h"

#include "trade/amounts/vat_rates.h"
#include "trade/positions/position_stock.h"
#include "trade/stock/delivery.h"
#include "trade/stock/delivery_list.h"
#include "util/amounts/amounts.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::trade {

namespace {

bool Contains(const std::vector<std::string>& names, std::string_view name)
{
    return std::any_of(names.begin(), names.end(),
                       [name](const std::string& n) { return util::AnsiSameText(n, name); });
}

// The per-row lists of a grid may be shorter than its rows; a row past the end of one takes the
// fallback instead of reading outside it.
template <typename T> T At(const std::vector<T>& values, size_t i, T fallback)
{
    return i < values.size() ? values[i] : fallback;
}

// A grid text read as an amount; the empty text is 0.
Currency AmountOf(const std::string& text)
{
    const std::string trimmed = util::Trim(text);
    return trimmed.empty() ? Currency{} : util::ParseAmountDots(trimmed);
}

}  // namespace

void CaptureRows(DrillLevel& level, const std::vector<PositionRow>& rows, int selected,
                 const std::function<std::string(int row, PositionColumn column)>& cellText)
{
    // The per-row lists run parallel to Rows, so they are emptied and refilled together; one value
    // too many or too few would shift the data of the rows after it. The level's Hidden names and
    // the grid's Name are not touched here.
    TGrid& grid = level.Grid;
    grid.Rows.clear();
    grid.PriceCurrent.clear();
    grid.VatCurrent.clear();
    grid.Warehouse.clear();
    grid.PriceVariant.clear();
    grid.BasePrice.clear();
    grid.LotKeys.clear();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const PositionRow& row = rows[static_cast<size_t>(i)];
        GridRow texts;
        // The grid's columns 1 to 10 are the row's texts 0 to 9.
        for (int column = 0; column < 10; ++column)
            texts[static_cast<size_t>(column)] = cellText(i, static_cast<PositionColumn>(column + 1));
        grid.Rows.push_back(std::move(texts));
        grid.PriceCurrent.push_back(row.PriceCurrent);
        grid.VatCurrent.push_back(row.VatCurrent);
        grid.Warehouse.push_back(row.Warehouse);
        grid.PriceVariant.push_back(row.PriceName);
        grid.BasePrice.push_back(row.BasePrice);
        grid.LotKeys.push_back(row.LotId);
    }
    grid.Level.assign(rows.size(), 0);
    grid.Selected = selected;
    level.Positions = rows;
}

std::vector<PositionRow> PositionsOfGrid(const TGrid& grid, const std::function<bool(std::string_view name)>& isService)
{
    std::vector<PositionRow> rows;
    for (size_t i = 0; i < grid.Rows.size(); ++i) {
        const GridRow& texts = grid.Rows[i];
        if (util::Trim(texts[kColName]).empty())
            continue;
        // The index i counts grid rows, the skipped ones included. With the rows A, blank, B, the
        // position B becomes the second result but takes its per-row data from index 2.
        PositionRow row;
        row.Name = texts[kColName];
        row.Pkwiu = texts[kColPkwiu];
        row.Unit = texts[kColUnit];
        row.Discount = AmountOf(texts[kColDiscount]);
        row.Quantity = AmountOf(texts[kColQuantity]);
        row.Price = AmountOf(texts[kColPrice]);
        row.VatLabel = texts[kColVatLabel];
        row.PriceCurrent = At(grid.PriceCurrent, i, true);
        row.VatCurrent = At(grid.VatCurrent, i, true);
        row.Warehouse = At(grid.Warehouse, i, 0);
        row.PriceName = At(grid.PriceVariant, i, 0);
        // A missing base price becomes NoData rather than 0, so it stays distinct from a price
        // that really is zero.
        row.BasePrice = At(grid.BasePrice, i, Currency::NoData());
        row.LotId = At(grid.LotKeys, i, std::string());
        row.Kind = isService && isService(row.Name) ? PositionKind::kService : PositionKind::kGoods;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::string> FindCommonVatLabel(const TGrid& grid, const VatRateList& rates)
{
    const int index = grid.GetCommonVatRate(rates);
    if (index < 0)
        return std::nullopt;
    // An index at or past the end of the list names no rate. With five rates, 0 to 4 are rates and
    // 5 means that the components' rates differ.
    if (index >= rates.Count())
        return ComponentsRateLabel();
    return rates.Name(index);
}

TDostawa& KeepOneCompositeDelivery(TDostawyLista& list, bool oneWarehouse, DateTime now)
{
    if (list.Count() == 0)
        return *list.AddDelivery("", now);
    TDostawa* kept = list.GetDelivery(0);
    // The merge comes before the collapse below, so the totals read there include the quantities
    // of the deliveries dropped here.
    list.KeepOnly(kept, true);
    if (oneWarehouse) {
        // Both totals are read before the lists are cleared, since they are computed from them.
        // With 3 pieces in warehouse 0 and 2 in warehouse 1, the delivery ends with 5 in warehouse
        // 0.
        const Currency stock = kept->GetLotStock(-1);
        const Currency reserved = kept->GetLotReserved(-1);
        kept->QuantityKeys.clear();
        kept->Quantities.clear();
        kept->SetQuantity(0, false, stock);
        if (reserved != Currency{})
            kept->SetQuantity(0, true, reserved);
    }
    return *kept;
}

// Needs an open level: the stack must not be empty. The level is moved out first because pop_back
// destroys the element.
DrillLevel ComponentDrill::Pop()
{
    DrillLevel level = std::move(levels_.back());
    levels_.pop_back();
    return level;
}

std::vector<std::string> ComponentDrill::NamesToHide(std::string_view composite, const util::TStringList& whereUsed)
{
    // The composite comes first, and a name differing only in letter case is not added again: for
    // "Set" used in "SET" and "Box" the result is "Set", "Box".
    std::vector<std::string> names{std::string(composite)};
    for (int i = 0; i < whereUsed.Count(); ++i)
        if (!Contains(names, whereUsed[i]))
            names.push_back(whereUsed[i]);
    return names;
}

bool ComponentDrill::IsRefusedComponent(std::string_view name) const
{
    // All open levels are searched, not just the top one, because a component that contains a
    // composite further down the stack would close a cycle as well.
    return std::any_of(levels_.begin(), levels_.end(),
                       [name](const DrillLevel& level) { return Contains(level.Hidden, name); });
}

std::vector<std::string> ComponentDrill::NamesToGiveBack(const DrillLevel& closed,
                                                         const std::function<bool(std::string_view name)>& exists) const
{
    std::vector<std::string> names;
    // If the closed level hid "Part" and "Set" and a lower one still hides "Set", only "Part" is
    // given back. Without an exists function the check for existing goods is left out.
    for (const std::string& name : closed.Hidden)
        if (!IsRefusedComponent(name) && (!exists || exists(name)))
            names.push_back(name);
    return names;
}

std::vector<StockGrid> ComponentDrill::StockLevels() const
{
    std::vector<StockGrid> levels;
    levels.reserve(levels_.size());
    for (const DrillLevel& level : levels_)
        levels.push_back(StockGridOf(level.Positions, level.Grid.Selected));
    return levels;
}

std::string ComponentDrill::Caption() const { return IsOpen() ? Top().Grid.Name : std::string("Pozycje"); }

void RemoveNames(util::TStringList& list, const std::vector<std::string>& names)
{
    // Walks from the end, because a deletion moves the later entries down and a forward walk would
    // step over the entry after each deleted one.
    for (int i = list.Count() - 1; i >= 0; --i)
        if (Contains(names, list[i]))
            list.Delete(i);
}

void GiveBackNames(util::TStringList& list, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        bool present = false;
        for (int i = 0; i < list.Count() && !present; ++i)
            present = util::AnsiSameText(list[i], name);
        if (present)
            continue;
        // A sorted list finds the place itself. In an unsorted one the name goes before the first
        // entry that does not compare lower, so "Bolt" lands between "Axle" and "Nut"; a list that
        // was in order stays in order.
        if (list.Sorted()) {
            list.Add(name);
            continue;
        }
        int at = 0;
        while (at < list.Count() && util::AnsiCompareText(list[at], name) < 0)
            ++at;
        list.Insert(at, name);
    }
}

void ComponentDrill::CarryLevels(const PriceLevelTable& before, const PriceLevelTable& after)
{
    // A level keeps its price level indexes twice, in the positions and in the grid, and both must
    // move together. Call this once per change of the table: a second call would take indexes of
    // the new table for old ones.
    for (DrillLevel& level : levels_) {
        for (PositionRow& row : level.Positions)
            row.PriceLevel = CarriedLevel(before, after, row.PriceLevel);
        for (int& index : level.Grid.Level)
            index = CarriedLevel(before, after, index);
    }
}

}  // namespace orv::trade
