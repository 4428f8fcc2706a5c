/*
 * Turns a stored document into the positions that the merge adds to the open one. ReadImportSource
 * settles the price form and the level table first, then finds how many positions have a field in
 * each column and builds only those. For a cost estimate, ReadEstimateImportSource appends to a
 * source whose NetPrices is already set, because its rows are read in that price form. Damaged
 * level tables, packaging, itemised lists and estimate sections are logged, and the reading goes
 * on with what is left or with defaults.
 */
#include "trade/imports/position_import.h"

#include "model/kind_traits.h"
#include "model/packagings.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "trade/composites/component_walks.h"
#include "trade/documents/document_loader.h"
#include "trade/estimates/estimate_reading.h"
#include "trade/itemised_list/itemised_list.h"
#include "trade/log_category.h"
#include "trade/positions/document_positions.h"
#include "trade/records/position_columns.h"
#include "trade/stock/used_deliveries.h"
#include "util/errors.h"

#include <algorithm>

namespace orv::trade {

using model::SectionCode;

std::set<SectionCode> PositionImportCards(const std::function<bool(SectionCode)>& isSectionOn, bool compositeGoods)
{
    std::set<SectionCode> cards;
    for (int value = 1; value <= 13; ++value) {
        const SectionCode code = model::SectionCodeFromInt(static_cast<std::uint8_t>(value));
        if (code == SectionCode::kCorrection || code == SectionCode::kTransfer || code == SectionCode::kPurchase)
            continue;
        // Without the callback every section counts as on.
        if (!isSectionOn || isSectionOn(code))
            cards.insert(code);
    }
    if (compositeGoods)
        cards.insert(SectionCode::kGoods);
    return cards;
}

std::vector<PositionRow> StoredPositionRows(const DocumentRecordContext& context, store::TBiggerIniFile& header,
                                            store::TBiggerIniFile* positions, const std::string& key)
{
    if (key.empty() || !header.SectionExists(key))
        return {};
    const LoadedDocument loaded = LoadDocument(context, header, positions, key, {});
    return PositionRowsOf(loaded.Record);
}

bool NetPricesOf(SectionCode kind, const PriceModes& modes)
{
    return model::IsPurchaseSide(kind) ? modes.PurchasePricesNet : modes.SalePricesNet;
}

ImportSource ReadImportSource(const DocumentRecordContext& context, store::TBiggerIniFile& header,
                              store::TBiggerIniFile* positions, const std::string& key,
                              const PriceLevelTable& targetLevels)
{
    ImportSource source{.Kind = context.Kind, .Levels = targetLevels};
    if (key.empty() || !header.SectionExists(key))
        return source;
    const DocumentRecord record = DocumentRecord::Read(context, header, positions, key);
    source.NetPrices = NetPricesOf(context.Kind, record.Pricing);
    // The packed texts are compared, so a table equal to the open document's is not unpacked;
    // Levels already holds it. If unpacking throws, the assignment has not happened and Levels
    // still holds targetLevels.
    if (!record.PriceLevels.empty() && record.PriceLevels != PackPriceLevels(targetLevels)) {
        try {
            source.Levels = UnpackPriceLevels(record.PriceLevels);
        } catch (const util::ConvertError& error) {
            // A damaged table: the positions read through the open one.
            qCWarning(trade::Log) << "reading the price levels of" << platform::Win1250ToUtf8(key).c_str() << ":"
                                  << platform::Win1250ToUtf8(error.what()).c_str();
        }
    }
    // The source still carries its kind, price form and levels here, only no positions.
    if (!positions || record.Positions.empty())
        return source;

    // How many fields each column really holds: a position beyond one of
    // them cannot be imported whole.
    const VatRateList defaultRates;
    // The same rates as the context's must read the columns; the default list stands in only when
    // the context has none.
    const PositionColumns columns = ReadPositionColumns(*positions, key, context.Rates ? *context.Rates : defaultRates);
    // The length of the leading run of positions that every column covers. With 5 positions, 5
    // prices and 4 discounts it is 4, so the fifth is left out and LeftOut becomes 1.
    size_t whole = record.Positions.size();
    whole = std::min(whole, columns.Prices.size());
    whole = std::min(whole, columns.Discounts.size());
    // A document without a "vat" column is not cut by it; only a column that is there and too
    // short leaves positions out.
    if (positions->ValueExists(key, "vat"))
        whole = std::min(whole, columns.VatIndexes.size());
    TUzyteDostawyLista used;
    const bool hasUsed = positions->ValueExists(key, "uz");
    if (hasUsed) {
        used.SetAsString(record.UsedDeliveries);
        // This limit is also what keeps used.GetItem(i) below within the list.
        whole = std::min(whole, static_cast<size_t>(used.Count()));
    }
    // An export or EU document's packaging of each position; a damaged
    // list gives what it holds before the damage.
    model::TOpakowaniaLista packagings;
    if (model::IsForeignTradeInvoice(context.Kind) && !record.Packaging.empty()) {
        try {
            packagings.SetAsString(record.Packaging);
        } catch (const orv::Error& error) {
            qCWarning(trade::Log) << "reading the packaging of" << platform::Win1250ToUtf8(key).c_str() << ":"
                                  << platform::Win1250ToUtf8(error.what()).c_str();
        }
    }
    // The positions' itemised-list tables, read whatever the source kind's
    // own options show; a damaged list gives what it holds before the
    // damage.
    TSpecyfikacja tables;
    if (const std::string packed = positions->ReadString(key, "specyf", ""); !packed.empty()) {
        try {
            tables.SetAsString(packed);
        } catch (const orv::Error& error) {
            qCWarning(trade::Log) << "reading the itemised list of" << platform::Win1250ToUtf8(key).c_str() << ":"
                                  << platform::Win1250ToUtf8(error.what()).c_str();
        }
    }
    for (size_t i = 0; i < record.Positions.size(); ++i) {
        if (i >= whole) {
            ++source.LeftOut;
            continue;
        }
        const DocumentPosition& stored = record.Positions[i];
        // The quantity of one stands only when the document has no "uz" value; otherwise the used
        // deliveries replace it below.
        ImportedPosition position{.Name = stored.Name,
                                  .Discount = stored.Discount,
                                  .Price = stored.Price,
                                  .VatLabel = stored.VatLabel,
                                  .PriceVariant = stored.PriceIndex,
                                  .Level = stored.PriceLevel,
                                  .Quantity = Currency::FromUnits(1),
                                  .Remark = stored.Remark,
                                  .Gtu = stored.Gtu};
        // Without "pds" BasePrice stays unset, which tells the merge to use the converted price as
        // the base. A stored zero has the same effect there.
        if (positions->ValueExists(key, "pds"))
            position.BasePrice = stored.BasePrice;
        // Every position of an export or EU document gets a packaging, an empty one when the list
        // is too short. For other kinds it stays unset, and the merge then leaves the new row's
        // packaging alone.
        if (model::IsForeignTradeInvoice(context.Kind)) {
            position.Packaging = PositionPackaging{};
            if (const int index = static_cast<int>(i); index < packagings.Count()) {
                const model::TOpakowanie& packaging = *packagings.GetItem(index);
                *position.Packaging = {.Name = packaging.Name,
                                       .PackageWeight = packaging.PackageWeight,
                                       .GoodsWeight = packaging.GoodsWeight,
                                       .Count = packaging.PackageCount};
            }
        }
        // A position past the end of the list keeps an empty specification, for which the merge
        // gives the new row an empty table.
        if (const int index = static_cast<int>(i); index < tables.Count())
            position.Specification = tables.GetItem(index).GetAsString();
        if (hasUsed) {
            const TUzyteDostawy& lots = *used.GetItem(static_cast<int>(i));
            position.Quantity = lots.GetQuantity(-1);
            // Only the first delivery is named, even when the position used several. The merge
            // books the imported quantity on it until the goods' own deliveries are asked. A
            // position with no entries keeps an empty LotId.
            if (lots.Count() > 0) {
                position.LotId = lots.GetEntryId(0);
                position.Warehouse = lots.GetEntryWarehouse(0);
            }
        }
        source.Positions.push_back(std::move(position));
    }
    return source;
}

void ReadEstimateImportSource(TSkladnikiUtils& utils, store::TBiggerIniFile& header, store::TBiggerIniFile& positions,
                              const std::string& key, ImportSource& source,
                              const std::vector<std::string>& targetSections)
{
    // An unknown key leaves the source as it came, including positions it already holds.
    if (key.empty() || !header.SectionExists(key))
        return;
    // The same labels build the named sections and turn the rows' VatIndex back into a label
    // below, so both must use this one list.
    const std::vector<std::string> labels = utils.Rates().LabelsWithComponents();
    TGrupyLista named(labels);
    for (const std::string& name : targetSections)
        (void)named.AddSection(name);
    // The named sections are passed only when there are any; a null pointer says that the caller
    // has no names to offer.
    const EstimateRead read =
        ReadCostEstimatePositions(utils, EstimatePositionTexts::FromStores(header, positions, key),
                                  targetSections.empty() ? nullptr : &named, {.NetPrices = source.NetPrices});
    if (read.Damaged)
        qCWarning(trade::Log) << "the sections of the cost estimate" << platform::Win1250ToUtf8(key).c_str()
                              << "are damaged; their defaults were read";
    // A position's Section is matched by the merge against the index in this list, so the order
    // must stay as read. Without sections the list stays as it was, and MergeEstimateSections
    // finds nothing to match when it is empty.
    if (read.Sections)
        source.SectionNames = read.Sections->CreateNameList();
    for (int i = 0; i < read.ComputedGoods->Count(); ++i) {
        const TObliczonyTowar& computed = *read.ComputedGoods->GetItem(i);
        source.ComputedGoods.emplace_back(computed.Name, computed.Price);
    }
    for (const EstimateRow& row : read.Rows) {
        ImportedPosition position{.Name = row.Name,
                                  .Discount = row.Discount,
                                  .Price = row.Price,
                                  .PriceVariant = row.PriceVariant,
                                  .Level = row.Level,
                                  .Quantity = row.Quantity,
                                  .BasePrice = row.BasePrice,
                                  .Section = row.Section,
                                  .SumLine = row.SumLine};
        // An index outside the labels, such as 5 with five labels, leaves VatLabel empty, and the
        // merge then takes the rate of the goods.
        if (row.VatIndex >= 0 && row.VatIndex < static_cast<int>(labels.size()))
            position.VatLabel = labels[static_cast<size_t>(row.VatIndex)];
        // The lots give only the first delivery and its warehouse; the quantity has already come
        // from the row itself.
        if (!row.LotsUsed.empty()) {
            TUzyteDostawy lots;
            lots.SetAsString(row.LotsUsed);
            if (lots.Count() > 0) {
                position.LotId = lots.GetEntryId(0);
                position.Warehouse = lots.GetEntryWarehouse(0);
            }
        }
        source.Positions.push_back(std::move(position));
    }
}

}  // namespace orv::trade
