/*
 * Reads a corrected document's positions back as print rows in the correction's pricing, and sets
 * the earlier sums and the amount to pay in print data that already holds the document's own
 * totals.
 */
#include "output/documents/correction_print_data.h"

#include "trade/amounts/position_amounts.h"
#include "trade/positions/document_positions.h"

namespace orv::output {

std::vector<StoredPrintPosition> CorrectedPositions(const trade::DocumentRecord& corrected, bool correctedPricesNet,
                                                    bool pricesNet, const trade::VatRateList& rates)
{
    std::vector<StoredPrintPosition> positions;
    for (const trade::PositionRow& row : trade::PositionRowsOf(corrected)) {
        // A net price of 100,00 at 23% becomes 123,00 when the correction is priced gross.
        const Currency price =
            trade::ConvertNetGross(row.Price, {.ToGross = !pricesNet, .AmountIsGross = !correctedPricesNet},
                                   rates.ValueByName(row.VatLabel));
        // A kept text that is present but empty still wins; only an absent one falls back to the
        // row's own.
        positions.push_back({.Name = row.KeptName.value_or(row.Name),
                             .Pkwiu = row.KeptPkwiu.value_or(row.Pkwiu),
                             .Unit = row.KeptUnit.value_or(row.Unit),
                             .Discount = row.Discount,
                             .Quantity = row.Quantity,
                             .Price = price,
                             .VatLabel = row.VatLabel,
                             .PriceLevel = row.PriceLevel});
    }
    return positions;
}

void MeasureAgainst(DocumentPrintData& data, model::SectionCode kind, const trade::VatTotals& before,
                    const trade::PaymentBase& base)
{
    data.BeforeTotals = before;
    // Needs data.Totals filled beforehand. Nothing counts as paid here, so the whole amount
    // remains.
    data.Receivable.Amount = trade::AmountToPay(data.Totals, kind, base);
    data.Receivable.Remaining = data.Receivable.Amount;
}

}  // namespace orv::output
