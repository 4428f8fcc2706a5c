/*
 * Carries a section's total into the section below as the price of its sum line, and moves rows
 * between a section's text grid and PositionRow. RecalcSectionSums walks from the top down and
 * stores each section's totals before the next one reads them, so a sum passes through a chain of
 * sections in one run. IsSumRow decides which rows take the sum, both for pricing and for
 * IsSumLine. RowsOfSectionGrid and StoreSectionRows mirror each other and rely on the grid's side
 * arrays and the deliveries-used list sharing the grid's row index.
 */
#include "trade/estimates/computed_goods.h"
#include "trade/estimates/estimate_sections.h"

#include "util/amounts/amounts.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::trade {

namespace {

std::string QuantityCell(Currency quantity)
{
    return util::FormatAmount(quantity, {.WholeIfInteger = true, .Decimals = 2});
}

// Text that can't be read as an amount becomes zero instead of an error.
Currency CellAmount(const std::string& text) { return util::StrToCurrDefault(text, Currency()); }

// Without named goods the sum goes to the first row. With a name it goes to every row carrying it,
// compared without regard to case, so a section can have several sum lines.
bool IsSumRow(const std::vector<PositionRow>& rows, size_t r, std::string_view sumGoods)
{
    if (sumGoods.empty())
        return r == 0;
    return util::AnsiSameText(rows[r].Name, sumGoods);
}

void AddTotals(VatTotals& into, const VatTotals& add)
{
    if (into.RateCount() < add.RateCount())
        into.Reset(add.RateCount());
    // Runs over the rates of the added totals, so further rates already in the target keep their
    // values. A rate's used mark is raised but never lowered.
    for (size_t i = 0; i < add.Net.size(); ++i) {
        into.Net[i] += add.Net[i];
        into.Vat[i] += add.Vat[i];
        into.Gross[i] += add.Gross[i];
        if (add.Used[i])
            into.Used[i] = true;
    }
    into.TotalNet += add.TotalNet;
    into.TotalVat += add.TotalVat;
}

}  // namespace

// The percentage is taken of the net or the gross total, depending on how the document states
// prices. With net 1000.00, VAT 230.00 and 10 percent, the result is 100.00 for net prices and
// 123.00 for gross ones.
Currency TGrupyUtils::SectionSumValue(const TGrupa& section, bool netPrices)
{
    const Currency base = netPrices ? section.NetTotal : section.NetTotal + section.VatTotal;
    return util::RoundToDecimals(2, base.ToDouble() * section.SumPercent.ToDouble() / 100.0);
}

bool TGrupyUtils::IsSumLine(const TGrupyLista& sections, int section, int row)
{
    // The first section has none above it and so never has a sum line. Indexes out of range answer
    // false, so callers needn't check them first.
    if (section <= 0 || section >= sections.Count() || row < 0)
        return false;
    const TGrupa& above = *sections.GetItem(section - 1);
    if (!above.SumToNext)
        return false;
    const std::vector<PositionRow>& rows = sections.GetItem(section)->Rows;
    if (static_cast<size_t>(row) >= rows.size())
        return false;
    return IsSumRow(rows, static_cast<size_t>(row), above.SumGoods());
}

// Sets the price of each named sum line in the rows, or takes the sum away again: NoData as the
// value means that the row goes back to its normal price through the NormalPrice hook. Without
// that hook the price stays as it was.
bool TGrupyUtils::SetSumLinePrice(std::vector<PositionRow>& rows, std::string_view sumGoods, Currency value,
                                  const SectionPricing& pricing)
{
    bool changed = false;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!IsSumRow(rows, r, sumGoods) || util::Trim(rows[r].Name).empty())
            continue;
        PositionRow& row = rows[r];
        // The copy is compared after the hooks have run. A change counts when the price or the
        // amounts differ; changes in other fields don't affect the answer.
        const PositionRow before = row;
        if (value == Currency::NoData()) {
            if (pricing.NormalPrice)
                pricing.NormalPrice(row);
        } else {
            row.Price = value;
            // A sum line is never stale: "Nowe ceny" leaves it to the sum.
            row.PriceCurrent = true;
        }
        if (pricing.Recalculate)
            pricing.Recalculate(row);
        changed = changed || row.Price != before.Price || row.Amounts != before.Amounts;
    }
    return changed;
}

// Refreshes the sum lines and totals of every section and returns the totals of the whole
// document. The snapshot is the earlier arrangement of the sections; with it, rows that no longer
// receive a sum can be found and given back their normal price.
VatTotals TGrupyUtils::RecalcSectionSums(TGrupyLista& sections, const TGrupyLista* snapshot,
                                         const SectionPricing& pricing, int rateCount)
{
    VatTotals document(rateCount);
    for (int i = 0; i < sections.Count(); ++i) {
        TGrupa& section = *sections.GetItem(i);
        const TGrupa* above = i > 0 ? sections.GetItem(i - 1) : nullptr;
        // The busy section keeps its row prices untouched, but its totals are still taken and
        // added to the document.
        const bool busy = i == pricing.BusySection;
        if (snapshot && !busy) {
            const int j = snapshot->IndexOfSource(&section);
            // Position 0 in the snapshot had no section above it, and a section not found there
            // has no former sum to undo.
            if (j > 0) {
                const TGrupa& formerAbove = *snapshot->GetItem(j - 1);
                // The section that used to pass its sum down is gone from above or no longer
                // matches. This has to happen before the new sum is set below; otherwise a row
                // that is a sum line both before and now would lose its new price.
                if (formerAbove.SumToNext && (!above || !above->SameAs(formerAbove, true)))
                    SetSumLinePrice(section.Rows, formerAbove.SumGoods(), Currency::NoData(), pricing);
            }
        }
        // The totals of the section above were stored in the previous pass of this loop, so its
        // sum is already up to date.
        if (above && above->SumToNext && !busy)
            SetSumLinePrice(section.Rows, above->SumGoods(), SectionSumValue(*above, pricing.Calculation.PriceIsNet),
                            pricing);
        const VatTotals totals = pricing.Totals ? pricing.Totals(section.Rows) : VatTotals(rateCount);
        section.NetTotal = totals.TotalNet;
        section.VatTotal = totals.TotalVat;
        AddTotals(document, totals);
    }
    return document;
}

std::vector<PositionRow> RowsOfSectionGrid(const TGrupa& section)
{
    const TGrid& grid = section.Grid;
    std::vector<PositionRow> rows;
    for (size_t i = 0; i < grid.Rows.size(); ++i) {
        const GridRow& cells = grid.Rows[i];
        // Nameless grid rows are dropped, so positions in the result can be lower than in the
        // grid. The side arrays and records below are therefore read by the grid index i, not by
        // the result's size.
        if (util::Trim(cells[kColName]).empty())
            continue;
        PositionRow row;
        row.Name = cells[kColName];
        row.Pkwiu = cells[kColPkwiu];
        row.Unit = cells[kColUnit];
        row.Discount = CellAmount(cells[kColDiscount]);
        row.Quantity = CellAmount(cells[kColQuantity]);
        row.Price = CellAmount(cells[kColPrice]);
        row.VatLabel = cells[kColVatLabel];
        row.Amounts = {.Net = CellAmount(cells[kColNet]),
                       .Vat = CellAmount(cells[kColVat]),
                       .Gross = CellAmount(cells[kColGross])};
        // Side arrays shorter than the grid give defaults: marks count as current, the warehouse
        // and price variant are 0, the level is -1 and the base price is NoData. StoreSectionRows
        // replaces the last two with real values when the rows are written back.
        row.PriceCurrent = i < grid.PriceCurrent.size() ? grid.PriceCurrent[i] : true;
        row.VatCurrent = i < grid.VatCurrent.size() ? grid.VatCurrent[i] : true;
        row.Warehouse = i < grid.Warehouse.size() ? grid.Warehouse[i] : 0;
        row.PriceName = i < grid.PriceVariant.size() ? grid.PriceVariant[i] : 0;
        row.PriceLevel = i < grid.Level.size() ? grid.Level[i] : -1;
        row.BasePrice = i < grid.BasePrice.size() ? grid.BasePrice[i] : Currency::NoData();
        row.LotId = i < grid.LotKeys.size() ? grid.LotKeys[i] : std::string();
        const int index = static_cast<int>(i);
        if (index < section.UsedLots.Count())
            row.UsedLots = section.UsedLots.GetItem(index)->GetAsString();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Rebuilds the grid and the records from nothing, so whatever the section's grid held that isn't
// in the rows is lost. Nameless rows are left out: from A, a blank row and B, the grid gets A at 0
// and B at 1, with records 0 and 1 to match.
void StoreSectionRows(TGrupa& section, const std::vector<PositionRow>& rows, int baseLevel)
{
    TGrid& grid = section.Grid;
    grid = TGrid{};
    section.UsedLots.Clear();
    for (const PositionRow& row : rows) {
        if (util::Trim(row.Name).empty())
            continue;
        const int r = grid.AddRow();
        GridRow& cells = grid.Rows[static_cast<size_t>(r)];
        cells[kColName] = row.Name;
        cells[kColPkwiu] = row.Pkwiu;
        cells[kColUnit] = row.Unit;
        cells[kColDiscount] = util::FormatAmount(row.Discount, {.WholeIfInteger = true, .Decimals = 2});
        cells[kColQuantity] = QuantityCell(row.Quantity);
        cells[kColPrice] = util::FormatAmount(row.Price, {.Decimals = 2});
        cells[kColNet] = util::FormatAmount(row.Amounts.Net);
        cells[kColVatLabel] = row.VatLabel;
        cells[kColVat] = util::FormatAmount(row.Amounts.Vat);
        cells[kColGross] = util::FormatAmount(row.Amounts.Gross);
        const auto at = static_cast<size_t>(r);
        grid.PriceCurrent[at] = row.PriceCurrent;
        grid.VatCurrent[at] = row.VatCurrent;
        grid.Warehouse[at] = row.Warehouse;
        grid.PriceVariant[at] = row.PriceName;
        // A negative level means that none was set, and the row takes the base level.
        grid.Level[at] = row.PriceLevel < 0 ? baseLevel : row.PriceLevel;
        // A row without a base price takes its current price as the base.
        grid.BasePrice[at] = row.BasePrice == Currency::NoData() ? row.Price : row.BasePrice;
        grid.LotKeys[at] = row.LotId;
        // Added even when the row has no packed record; otherwise the records of later rows would
        // slide onto the wrong grid rows.
        TUzyteDostawy* record = section.UsedLots.AddNew();
        if (!row.UsedLots.empty())
            record->SetAsString(row.UsedLots);
    }
}

void CollectComputedGoods(const TGrupyLista& sections, TObliczoneTowaryLista& computed)
{
    // Starts at the second section, as a sum line needs a section above it.
    for (int i = 1; i < sections.Count(); ++i) {
        const std::vector<PositionRow>& rows = sections.GetItem(i)->Rows;
        for (size_t r = 0; r < rows.size(); ++r)
            if (TGrupyUtils::IsSumLine(sections, i, static_cast<int>(r)))
                computed.Add(rows[r].Name, rows[r].Price);
    }
}

}  // namespace orv::trade
