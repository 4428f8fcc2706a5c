/*
 * Converts a document record into the editor's position rows and back, and sums the rows into
 * totals per VAT rate. A position's quantity lies outside it, in the text of used deliveries, and
 * is tied to it by its index alone. StoredPositions and StoredQuantities must therefore be given
 * the same rows in the same order. PositionTotals relies on amounts already present in the rows,
 * which PositionRowsOf does not fill in.
 */
#include "trade/editor/document_positions.h"

#include "trade/stock/used_deliveries.h"

namespace orv::trade {

std::vector<PositionRow> PositionRowsOf(const DocumentRecord& record)
{
    const std::vector<Currency> quantities = ReadPositionQuantities(record.UsedDeliveries);
    std::vector<PositionRow> rows;
    rows.reserve(record.Positions.size());
    for (size_t i = 0; i < record.Positions.size(); ++i) {
        // The position's own symbol wins over that of its goods, which serves only when the own
        // one is empty. A missing quantity counts as 1: with two quantities for three positions,
        // the third gets 1.
        const DocumentPosition& stored = record.Positions[i];
        rows.push_back({.Name = stored.Name,
                        .Pkwiu = stored.OwnSymbol.empty() ? stored.GoodsPkwiu : stored.OwnSymbol,
                        .Unit = stored.GoodsUnit,
                        .VatLabel = stored.VatLabel,
                        .Gtu = stored.Gtu,
                        .Remark = stored.Remark,
                        .Quantity = i < quantities.size() ? quantities[i] : Currency::FromUnits(1),
                        .Discount = stored.Discount,
                        .Price = stored.Price,
                        .VatCurrent = stored.RateFollowsGoods,
                        .KeptName = stored.KeptName,
                        .KeptUnit = stored.KeptUnit,
                        .KeptPkwiu = stored.KeptPkwiu});
    }
    return rows;
}

std::vector<DocumentPosition> StoredPositions(const std::vector<PositionRow>& rows)
{
    std::vector<DocumentPosition> stored;
    stored.reserve(rows.size());
    // The row's unit is not written, as it was read from the goods and not from the position. The
    // kept name, unit and symbol do go back into the record.
    for (const PositionRow& row : rows)
        stored.push_back({.Name = row.Name,
                          .Discount = row.Discount,
                          .Price = row.Price,
                          .VatLabel = row.VatLabel,
                          .OwnSymbol = row.Pkwiu,
                          .Remark = row.Remark,
                          .Gtu = row.Gtu,
                          .KeptName = row.KeptName,
                          .KeptUnit = row.KeptUnit,
                          .KeptPkwiu = row.KeptPkwiu});
    return stored;
}

std::string StoredQuantities(const std::vector<PositionRow>& rows)
{
    std::vector<Currency> quantities;
    quantities.reserve(rows.size());
    // Each row gives one quantity, even a zero, so that the index of a quantity stays the index of
    // its position.
    for (const PositionRow& row : rows)
        quantities.push_back(row.Quantity);
    return PackPositionQuantities(quantities);
}

VatTotals PositionTotals(const VatRateList& rates, const std::vector<PositionRow>& rows,
                         const PriceCalculation& calculation)
{
    std::vector<TotalsRow> totalsRows;
    totalsRows.reserve(rows.size());
    // Takes row.Amounts as it stands. After a change of price, quantity, discount or rate the
    // caller has to compute the amounts anew first, or the totals show the old ones.
    for (const PositionRow& row : rows)
        totalsRows.push_back({.RateLabel = row.VatLabel,
                              .Net = row.Amounts.Net,
                              .Vat = row.Amounts.Vat,
                              .Gross = row.Amounts.Gross,
                              .GoodsName = row.Name,
                              .Quantity = row.Quantity,
                              .Discount = row.Discount});
    VatTotals totals(rates.Count());
    SumByVatRate(totals, totalsRows, rates,
                 {.PriceIsNet = calculation.PriceIsNet, .NetCalculation = calculation.NetCalculation}, true);
    return totals;
}

}  // namespace orv::trade
