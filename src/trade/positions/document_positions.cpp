/*
 * Converts between a stored document record and the rows worked on in memory. The record keeps the
 * positions, their deliveries with quantities, and their packaging in three separate lists matched
 * by index alone, so every list built here has one entry per row, in row order. PositionRowsOf
 * joins the three; StoredPositions, StoredQuantities and StoredPackaging each produce one of them.
 * Row amounts are not filled on reading and must be calculated before PositionTotals sums them.
 */
#include "trade/positions/document_positions.h"

#include "model/packagings.h"
#include "trade/log_category.h"
#include "trade/stock/used_deliveries.h"

#include <memory>

namespace orv::trade {

namespace {

// The stored records of the positions' deliveries, one per position (empty
// when the column holds fewer).
std::vector<std::string> UsedLotRecords(const std::string& packed, size_t count)
{
    // Sizing the result first lets the caller index it for every position: with 3 positions and 2
    // stored entries the third stays empty, and entries past the count are ignored.
    std::vector<std::string> records(count);
    TUzyteDostawyLista list;
    list.SetAsString(packed);
    for (int i = 0; i < list.Count() && static_cast<size_t>(i) < count; ++i)
        records[static_cast<size_t>(i)] = list.GetItem(i)->GetAsString();
    return records;
}

// The packaging of each position, in order; a position past the stored
// list has none.  A damaged list is logged: the positions before the damage
// keep theirs.
std::vector<PositionPackaging> PackagingsOf(const std::string& packed, size_t count)
{
    std::vector<PositionPackaging> packagings(count);
    model::TOpakowaniaLista list;
    // A damaged list does not stop the rows from being built. The list still holds the entries
    // read before the error, so Count() + 1 names the damaged one: after two good entries the log
    // says entry 3.
    try {
        list.SetAsString(packed);
    } catch (const orv::Error& error) {
        qCWarning(trade::Log) << "reading the positions' packaging (\"opako\"), entry" << list.Count() + 1
                              << "is damaged:" << error.what();
    }
    for (int i = 0; i < list.Count() && static_cast<size_t>(i) < count; ++i) {
        const model::TOpakowanie& stored = *list.GetItem(i);
        packagings[static_cast<size_t>(i)] = {.Name = stored.Name,
                                              .PackageWeight = stored.PackageWeight,
                                              .GoodsWeight = stored.GoodsWeight,
                                              .Count = stored.PackageCount};
    }
    return packagings;
}

}  // namespace

std::vector<PositionRow> PositionRowsOf(const DocumentRecord& record)
{
    const std::vector<Currency> quantities = ReadPositionQuantities(record.UsedDeliveries);
    const std::vector<std::string> used = UsedLotRecords(record.UsedDeliveries, record.Positions.size());
    const std::vector<PositionPackaging> packagings = PackagingsOf(record.Packaging, record.Positions.size());
    std::vector<PositionRow> rows;
    rows.reserve(record.Positions.size());
    for (size_t i = 0; i < record.Positions.size(); ++i) {
        const DocumentPosition& stored = record.Positions[i];
        // An own symbol goes before the goods' Pkwiu. A position without a stored quantity gets
        // FromUnits(1).
        rows.push_back({.Name = stored.Name,
                        .Pkwiu = stored.OwnSymbol.empty() ? stored.GoodsPkwiu : stored.OwnSymbol,
                        .Unit = stored.GoodsUnit,
                        .VatLabel = stored.VatLabel,
                        .Gtu = stored.Gtu,
                        .Remark = stored.Remark,
                        .Quantity = i < quantities.size() ? quantities[i] : Currency::FromUnits(1),
                        .Discount = stored.Discount,
                        .Price = stored.Price,
                        .PriceName = stored.PriceIndex,
                        .PriceLevel = stored.PriceLevel,
                        // "pds" is kept only while a level changes a price;
                        // without it the price is the base.
                        .BasePrice = stored.BasePrice.Raw() != 0 ? stored.BasePrice : Currency::NoData(),
                        .VatCurrent = stored.RateFollowsGoods,
                        .Packaging = packagings[i],
                        .KeptName = stored.KeptName,
                        .KeptUnit = stored.KeptUnit,
                        .KeptPkwiu = stored.KeptPkwiu});
        // A record that names a delivery keeps it; the position's warehouse
        // is its first entry's.
        TUzyteDostawy lots;
        // A non-empty first id shows that a delivery was named, so there is an entry 0 to ask for
        // its warehouse. Otherwise UsedLots stays empty, and StoredQuantities treats the row as
        // one without chosen deliveries.
        lots.SetAsString(used[i]);
        if (!lots.FirstId().empty()) {
            rows.back().UsedLots = used[i];
            rows.back().Warehouse = lots.GetEntryWarehouse(0);
        }
    }
    return rows;
}

// Quantity and lots are left to StoredQuantities, packaging to StoredPackaging. Pkwiu is stored as
// OwnSymbol whether it was read from there or from the goods. A NoData base price becomes
// Currency{} again, the reverse of the test in PositionRowsOf.
std::vector<DocumentPosition> StoredPositions(const std::vector<PositionRow>& rows)
{
    std::vector<DocumentPosition> stored;
    stored.reserve(rows.size());
    for (const PositionRow& row : rows)
        stored.push_back({.Name = row.Name,
                          .Discount = row.Discount,
                          .Price = row.Price,
                          .VatLabel = row.VatLabel,
                          .OwnSymbol = row.Pkwiu,
                          .Remark = row.Remark,
                          .Gtu = row.Gtu,
                          .PriceIndex = row.PriceName,
                          .PriceLevel = row.PriceLevel,
                          .BasePrice = row.BasePrice.IsNoData() ? Currency{} : row.BasePrice,
                          .KeptName = row.KeptName,
                          .KeptUnit = row.KeptUnit,
                          .KeptPkwiu = row.KeptPkwiu});
    return stored;
}

std::string StoredPackaging(const std::vector<PositionRow>& rows)
{
    model::TOpakowaniaLista list;
    // A row without packaging still adds a record. If it were skipped, later packagings would move
    // up: with only the second of two rows packed, the first would get its packaging on the next
    // read.
    for (const PositionRow& row : rows) {
        auto record = std::make_unique<model::TOpakowanie>();
        record->Name = row.Packaging.Name;
        record->PackageWeight = row.Packaging.PackageWeight;
        record->GoodsWeight = row.Packaging.GoodsWeight;
        record->PackageCount = row.Packaging.Count;
        list.Add(std::move(record));
    }
    return list.GetAsString();
}

// For kinds other than foreign trade invoices the record keeps the packaging it already had.
// UsedDeliveries is not touched here, so after a change of quantities the result of
// StoredQuantities has to be stored as well.
void StorePositions(DocumentRecord& record, model::SectionCode kind, const std::vector<PositionRow>& rows)
{
    record.Positions = StoredPositions(rows);
    if (model::IsForeignTradeInvoice(kind))
        record.Packaging = StoredPackaging(rows);
}

std::string StoredQuantities(const std::vector<PositionRow>& rows)
{
    // A position whose deliveries were chosen keeps them while they still
    // hold its quantity; after a change of quantity it keeps its first
    // delivery and warehouse, from which the save chooses again.  The
    // others record their quantity in their warehouse alone.
    TUzyteDostawyLista list;
    for (const PositionRow& row : rows) {
        TUzyteDostawy* record = list.AddNew();
        std::string first;
        int warehouse = row.Warehouse;
        if (!row.UsedLots.empty()) {
            // With chosen lots holding 5 and a row of 5, the record stays as chosen. With a row of
            // 7 it is emptied and gets one entry of 7 under its first delivery and that delivery's
            // warehouse.
            record->SetAsString(row.UsedLots);
            if (record->GetQuantity(-1) == row.Quantity)
                continue;
            // Both values must be read before Clear() empties the record. A record without entries
            // falls back on the row's own warehouse.
            first = record->FirstId();
            if (record->Count() > 0)
                warehouse = record->GetEntryWarehouse(0);
            record->Clear();
        }
        record->AddQuantity(first, warehouse, row.Quantity);
    }
    return list.GetAsString();
}

VatTotals PositionTotals(const VatRateList& rates, const std::vector<PositionRow>& rows,
                         const PriceCalculation& calculation, const CompositePricing* composite, Currency currencyRate)
{
    // The amounts are passed on as they stand in the rows. The totals are sized by the same rate
    // list that SumByVatRate is given, so both must come from one set of rates.
    std::vector<TotalsRow> totalsRows;
    totalsRows.reserve(rows.size());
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
                 {.PriceIsNet = calculation.PriceIsNet,
                  .NetCalculation = calculation.NetCalculation,
                  .CurrencyRate = currencyRate},
                 true, composite);
    return totals;
}

GoodsEntry GoodsEntryOf(const PositionRow& entry)
{
    // Kind is converted by number, so the two kind enumerations must agree in their values; a new
    // kind has to get the same number in both. Price, discount, remark and chosen lots are not
    // carried over.
    return {.Name = entry.Name,
            .Kind = static_cast<GoodsKind>(static_cast<int>(entry.Kind)),
            .Unit = entry.Unit,
            .Pkwiu = entry.Pkwiu,
            .Gtu = entry.Gtu,
            .VatLabel = entry.VatLabel,
            .RateCurrent = entry.VatCurrent,
            .Quantity = entry.Quantity,
            .Warehouse = entry.Warehouse,
            .PackagingName = entry.Packaging.Name,
            .PackageWeight = entry.Packaging.PackageWeight,
            .GoodsWeight = entry.Packaging.GoodsWeight,
            .PackageCount = entry.Packaging.Count,
            .OrderAs = entry.OrderAs,
            .AlwaysOrder = entry.AlwaysOrder};
}

}  // namespace orv::trade
