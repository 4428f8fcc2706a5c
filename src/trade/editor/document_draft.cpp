/*
 * Keeps the typed values of the open document's positions and computes the rest on demand.
 * AmountsOf is the one place where a position's net, VAT and gross are worked out; Totals and
 * RowTexts both use it, so the grid and the totals follow the same calculation. Since no amount is
 * cached, a change of a position or of the calculation shows at the next call. Loading and storing
 * keep the quantities apart from the positions and match them by order.
 */
#include "trade/editor/document_draft.h"

#include "trade/records/used_deliveries.h"
#include "util/amounts/amounts.h"

namespace orv::trade {

void DocumentDraft::LoadRecord(const DocumentRecord& record)
{
    calculation_ = {.PriceIsNet = record.Pricing.SalePricesNet, .NetCalculation = record.Pricing.NetCalculation};
    const std::vector<Currency> quantities = ReadPositionQuantities(record.UsedDeliveries);
    positions_.clear();
    // Quantities are matched by index: with three positions and two stored quantities the third
    // position counts 1, and quantities beyond the last position are ignored.
    for (size_t i = 0; i < record.Positions.size(); ++i) {
        const DocumentPosition& stored = record.Positions[i];
        positions_.push_back({.Name = stored.Name,
                              .Pkwiu = stored.OwnSymbol,
                              .Discount = stored.Discount,
                              .Quantity = i < quantities.size() ? quantities[i] : Currency::FromUnits(1),
                              .Price = stored.Price,
                              .VatLabel = stored.VatLabel});
    }
}

PositionAmounts DocumentDraft::AmountsOf(const DraftPosition& position) const
{
    return CalcPositionAmountsByRate(
        rates_, {.Price = position.Price, .Quantity = position.Quantity, .Discount = position.Discount},
        position.VatLabel, calculation_);
}

VatTotals DocumentDraft::Totals() const
{
    std::vector<TotalsRow> rows;
    rows.reserve(positions_.size());
    for (const DraftPosition& position : positions_) {
        const PositionAmounts amounts = AmountsOf(position);
        rows.push_back({.RateLabel = position.VatLabel,
                        .Net = amounts.Net,
                        .Vat = amounts.Vat,
                        .Gross = amounts.Gross,
                        .GoodsName = position.Name,
                        .Quantity = position.Quantity,
                        .Discount = position.Discount});
    }
    // The totals are sized by the rate list, so they must be summed with that same list.
    VatTotals totals(rates_.Count());
    SumByVatRate(totals, rows, rates_,
                 {.PriceIsNet = calculation_.PriceIsNet, .NetCalculation = calculation_.NetCalculation}, true);
    return totals;
}

std::vector<DocumentPosition> DocumentDraft::StoredPositions() const
{
    // The quantity is not part of a stored position. StoredQuantities has to be taken from the
    // same unchanged positions, or the quantities will belong to other rows when the record is
    // loaded.
    std::vector<DocumentPosition> stored;
    stored.reserve(positions_.size());
    for (const DraftPosition& position : positions_)
        stored.push_back({.Name = position.Name,
                          .Discount = position.Discount,
                          .Price = position.Price,
                          .VatLabel = position.VatLabel,
                          .OwnSymbol = position.Pkwiu});
    return stored;
}

std::string DocumentDraft::StoredQuantities() const
{
    std::vector<Currency> quantities;
    quantities.reserve(positions_.size());
    // Zero quantities are packed too; leaving one out would move each later quantity up by one
    // position.
    for (const DraftPosition& position : positions_)
        quantities.push_back(position.Quantity);
    return PackPositionQuantities(quantities);
}

std::vector<std::string> DocumentDraft::RowTexts(int row) const
{
    // A row outside the positions throws std::out_of_range. That includes a negative row, which
    // the cast turns into a huge index.
    const DraftPosition& position = positions_.at(static_cast<size_t>(row));
    const PositionAmounts amounts = AmountsOf(position);
    const util::FormatAmountOptions quantity{.WholeIfInteger = true, .TrimZero = true, .Decimals = 1};
    // The texts stand in the order of the grid's columns, so an inserted or moved entry shifts the
    // ones after it under other headings. The first column counts from 1: row 0 shows "1".
    return {std::to_string(row + 1),
            position.Name,
            position.Pkwiu,
            position.Unit,
            util::FormatAmount(position.Discount, {.WholeIfInteger = true, .TrimZero = true}),
            util::FormatAmount(position.Quantity, quantity),
            util::FormatAmount(position.Price),
            util::FormatAmount(amounts.Net),
            position.VatLabel,
            util::FormatAmount(amounts.Vat),
            util::FormatAmount(amounts.Gross)};
}

}  // namespace orv::trade
