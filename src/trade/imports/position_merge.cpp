#include "trade/imports/position_merge.h"

#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "trade/amounts/money_rounding.h"
#include "trade/amounts/position_amounts.h"
#include "trade/itemised_list/itemised_list.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/stock_rules.h"
#include "trade/stock/used_deliveries.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <cstdint>

namespace orv::trade {

using model::SectionCode;
using namespace orv::literals;

namespace {

bool ExportOrEu(SectionCode kind) { return kind == SectionCode::kExportInvoice || kind == SectionCode::kEuInvoice; }

bool SameName(std::string_view a, std::string_view b) { return util::AnsiSameText(util::Trim(a), util::Trim(b)); }

// The first delivery of a row's used deliveries; for an order, and while
// the grid shows components, the delivery the row names.
std::string RowLotId(const PositionRow& row, bool namesLot)
{
    if (namesLot)
        return row.LotId;
    if (row.UsedLots.empty())
        return {};
    TUzyteDostawy lots;
    lots.SetAsString(row.UsedLots);
    return lots.FirstId();
}

// The row whose goods, price, discount, warehouse, delivery and VAT label
// the position shares; -1 for none.
int FindEqualRow(const std::vector<PositionRow>& rows, bool namesLot, const ImportedPosition& position,
                 Currency shownPrice, const std::string& label)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const PositionRow& row = rows[i];
        if (!SameName(row.Name, position.Name) || row.Price != shownPrice || row.Discount != position.Discount ||
            row.Warehouse != position.Warehouse || row.VatLabel != label)
            continue;
        const std::string lot = RowLotId(row, namesLot);
        if (lot.empty() || position.LotId.empty() || lot == position.LotId)
            return static_cast<int>(i);
    }
    return -1;
}

// The used deliveries of a row after the position's quantity was added.
std::string AddToLots(const std::string& packed, const std::string& lotId, int warehouse, Currency quantity)
{
    if (packed.empty() && lotId.empty())
        return {};
    TUzyteDostawy lots;
    if (!packed.empty())
        lots.SetAsString(packed);
    lots.AddQuantity(lots.Count() > 0 && lotId.empty() ? lots.GetEntryId(0) : lotId,
                     lots.Count() > 0 && lotId.empty() ? lots.GetEntryWarehouse(0) : warehouse, quantity);
    return lots.GetAsString();
}

// The row's deliveries chosen again from the goods' list, when the goods
// have one; a quantity no record can hold leaves the row without
// deliveries and its text in the outcome.
void ReassignLots(std::vector<PositionRow>& rows, int index, const ImportTarget& target, bool namesLot, bool composite,
                  const ImportGoods& goods, ImportOutcome& outcome)
{
    if (!goods.Lots)
        return;
    const TDostawyLista* lots = goods.Lots(rows, index);
    if (!lots)
        return;
    PositionRow& row = rows[static_cast<size_t>(index)];
    try {
        const LotAssignment assigned =
            AssignImportedLots(*lots, {.Warehouse = row.Warehouse,
                                       .Quantity = row.Quantity,
                                       .LotId = RowLotId(row, namesLot),
                                       .LastLotId = goods.LastLot ? goods.LastLot(row.Name) : std::string(),
                                       .Composite = composite,
                                       .OnlyId = namesLot,
                                       .AlwaysDistribute = target.Kind == SectionCode::kCostEstimate,
                                       .GrossPrices = !target.NetPrices});
        row.UsedLots = assigned.UsedLots;
        row.LotId = assigned.LotId;
    } catch (const StockRangeError& error) {
        row.UsedLots.clear();
        row.LotId.clear();
        if (outcome.StockRangeMessage.empty())
            outcome.StockRangeMessage = error.what();
    }
}

}  // namespace

LotAssignment AssignImportedLots(const TDostawyLista& lots, const ImportedLotRules& rules)
{
    const TDostawa* chosen = nullptr;
    if (rules.Composite && lots.Count() > 0)
        chosen = lots.GetDelivery(0);
    if (!chosen && !rules.LotId.empty())
        chosen = lots.FindById(rules.LotId);
    if (!chosen && !rules.LastLotId.empty())
        chosen = lots.FindById(rules.LastLotId);
    if (!chosen)
        chosen = lots.FindFirstAvailable(0, false);
    if (!chosen && lots.Count() > 0)
        chosen = lots.GetDelivery(0);
    // The import names its delivery whatever the delivery mode: the
    // choice is taken as made (a delivery made by a document still comes
    // first).
    return AssignLotsToPosition(lots, {.Warehouse = rules.Warehouse,
                                       .Quantity = rules.Quantity,
                                       .SelectedId = chosen ? chosen->Id : std::string(),
                                       .ChoiceHasData = chosen != nullptr,
                                       .DeliveryMode = true,
                                       .OnlyId = rules.OnlyId,
                                       .AlwaysDistribute = rules.AlwaysDistribute,
                                       .GrossPrices = rules.GrossPrices});
}

bool ImportsOnPurchaseSide(SectionCode kind) { return model::IsPurchaseSide(kind); }

int TranslateImportLevel(PriceLevelTable& target, Currency percent, const std::string& name, bool& added)
{
    for (int i = 0; i < target.Count(); ++i)
        if (target.Percents[static_cast<size_t>(i)] == percent)
            return i;
    if (target.Count() < kMaxPriceLevels) {
        target.Percents.push_back(percent);
        while (target.Names.Count() < target.Count() - 1)
            target.Names.Add("");
        target.Names.Add(name);
        added = true;
        return target.Count() - 1;
    }
    // A position keeps its level in one hexadecimal digit: no 17th level.
    int nearest = 0;
    std::int64_t best = -1;
    for (int i = 0; i < target.Count(); ++i) {
        std::int64_t d = target.Percents[static_cast<size_t>(i)].Raw() - percent.Raw();
        d = d < 0 ? -d : d;
        if (best < 0 || d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

namespace {

// Every row's level moved from its place in before to the place of the
// same level (percent and name) in after.
void CarryLevels(const PriceLevelTable& before, const PriceLevelTable& after, std::vector<PositionRow>& rows)
{
    for (PositionRow& row : rows)
        row.PriceLevel = CarriedLevel(before, after, row.PriceLevel);
}

}  // namespace

void SortLevelsCarryingRows(PriceLevelTable& table, std::vector<PositionRow>& rows)
{
    const PriceLevelTable before = table;
    SortPriceLevels(table);
    CarryLevels(before, table, rows);
}

ImportOutcome MergeImportedPositions(ImportTarget& target, const ImportSource& source, const ImportGoods& goods)
{
    ImportOutcome outcome;
    const bool purchaseTarget = ImportsOnPurchaseSide(target.Kind);
    const bool sidesDiffer = purchaseTarget != (source.Kind == SectionCode::kOrder);
    const bool exportTarget = ExportOrEu(target.Kind);
    // Orders, and rows of components, name their delivery and keep no
    // used deliveries.
    const bool namesLot = target.Kind == SectionCode::kOrder || target.ComponentsShown;
    const Currency one = Currency::FromUnits(1);
    const Currency rate = target.CurrencyRate > Currency() ? target.CurrencyRate : one;
    std::vector<PositionRow>& rows = target.Rows;
    for (const ImportedPosition& position : source.Positions) {
        const GoodsFacts facts = goods.Facts ? goods.Facts(position.Name) : GoodsFacts{};
        const bool composite = goods.IsComposite && goods.IsComposite(position.Name);
        if (purchaseTarget && (facts.IsService || composite))
            continue;

        // The level of the open document's table with the source level's
        // percent.
        int level = -1;
        if (purchaseTarget)
            level = 0;
        else if (target.PriceLevels) {
            const int sourceLevel = EffectiveLevel(source.Levels, position.Level, -1);
            level = TranslateImportLevel(target.Levels, source.Levels.Percents[static_cast<size_t>(sourceLevel)],
                                         source.Levels.Names.Strings(sourceLevel), outcome.LevelsAdded);
        }

        // The rate: an export or EU source has "0 %" for what the goods
        // are taxed at at home; an export or EU target takes "0 %".
        std::string label = !position.VatLabel.empty() && !ExportOrEu(source.Kind) ? position.VatLabel : facts.VatLabel;
        if (exportTarget)
            label = "0 %";

        // The price: the other side's from the deliveries, or the stored
        // one in the open document's form at the goods' rate.
        Currency price;
        Currency base;
        if (sidesDiffer) {
            price = goods.SidePrice ? goods.SidePrice(position, purchaseTarget) : Currency();
            base = price;
        } else {
            const Currency goodsRate = goods.Rates ? goods.Rates->ValueByName(facts.VatLabel) : Currency();
            price = ConvertNetGross(position.Price, {.ToGross = !target.NetPrices, .AmountIsGross = !source.NetPrices},
                                    goodsRate);
            base = position.BasePrice && position.BasePrice->Raw() != 0 ? *position.BasePrice : price;
        }
        const Currency shown = rate == one ? price : MulDivRounded(price, one, rate);

        const int found = FindEqualRow(rows, namesLot, position, shown, label);
        Currency earlier;
        if (found < 0) {
            PositionRow row;
            row.Kind = facts.IsService ? PositionKind::kService : PositionKind::kGoods;
            row.Warehouse = position.Warehouse;
            row.PriceName = position.PriceVariant;
            row.PriceLevel = level;
            if (target.Remarks)
                row.Remark = position.Remark;
            // The source's GTU mark, else the goods'.
            row.Gtu = position.Gtu.empty() ? facts.Gtu : position.Gtu;
            // Only an export or EU document keeps packaging; a row found
            // equal keeps its own.
            if (exportTarget && position.Packaging)
                row.Packaging = *position.Packaging;
            if (namesLot)
                row.LotId = position.LotId;
            rows.push_back(std::move(row));
            // The new row's table: the source position's (an empty one when
            // it has none), never what an earlier row left at that index.
            if (target.ItemisedList) {
                TSpecyfikacjaPozycja& table = target.ItemisedList->GetItem(static_cast<int>(rows.size()) - 1);
                table.ClearRows();
                if (!position.Specification.empty())
                    table.SetAsString(position.Specification);
            }
        } else {
            PositionRow& row = rows[static_cast<size_t>(found)];
            earlier = row.Quantity;
            if (namesLot && row.LotId.empty())
                row.LotId = position.LotId;
        }
        const int index = found < 0 ? static_cast<int>(rows.size()) - 1 : found;
        PositionRow& row = rows[static_cast<size_t>(index)];
        if (!namesLot) {
            // The position's quantity on its delivery, until the goods'
            // deliveries are asked below.
            try {
                row.UsedLots = AddToLots(found < 0 ? std::string() : row.UsedLots, position.LotId, position.Warehouse,
                                         position.Quantity);
            } catch (const StockRangeError& error) {
                row.UsedLots.clear();
                if (outcome.StockRangeMessage.empty())
                    outcome.StockRangeMessage = error.what();
            }
        }
        // The row shows the imported spelling and the goods' texts.
        row.Name = position.Name;
        row.KeptName.reset();
        row.KeptUnit.reset();
        row.KeptPkwiu.reset();
        row.Pkwiu = exportTarget ? std::string() : facts.Pkwiu;
        row.Unit = facts.Unit;
        row.Discount = position.Discount;
        row.Price = shown;
        row.VatLabel = label;
        row.Quantity = earlier + position.Quantity;
        row.BasePrice = base;
        row.PriceCurrent = true;
        row.VatCurrent = exportTarget || label == facts.VatLabel;
        if (!facts.IsService)
            ReassignLots(rows, index, target, namesLot, composite, goods, outcome);
        if (std::find(outcome.Rows.begin(), outcome.Rows.end(), index) == outcome.Rows.end())
            outcome.Rows.push_back(index);
        ++outcome.Imported;
    }
    if (outcome.LevelsAdded) {
        const PriceLevelTable before = target.Levels;
        SortLevelsCarryingRows(target.Levels, rows);
        // The rows of the sections not shown follow their levels too (the
        // shown one's are the rows above).
        for (size_t i = 0; i < target.Sections.size(); ++i)
            if (static_cast<int>(i) != target.ShownSection)
                CarryLevels(before, target.Levels, target.Sections[i].Rows);
    }
    return outcome;
}

ImportOutcome MergeEstimateSections(ImportTarget& target, const ImportSource& source, const ImportGoods& goods)
{
    ImportOutcome outcome;
    for (size_t from = 0; from < source.SectionNames.size(); ++from) {
        for (size_t into = 0; into < target.Sections.size(); ++into) {
            ImportSection& section = target.Sections[into];
            if (!util::AnsiSameText(section.Name, source.SectionNames[from]))
                continue;
            ImportSource part = source;
            part.Positions.clear();
            for (const ImportedPosition& position : source.Positions) {
                if (position.Section != static_cast<int>(from))
                    continue;
                // Two sum lines are one row: the quantity joins the
                // section's own, whose price the section above gives.
                if (position.SumLine && section.SumLine >= 0 &&
                    section.SumLine < static_cast<int>(section.Rows.size())) {
                    section.Rows[static_cast<size_t>(section.SumLine)].Quantity += position.Quantity;
                    ++outcome.Imported;
                    continue;
                }
                part.Positions.push_back(position);
            }
            ImportTarget one = target;
            one.Sections.clear();
            one.Rows = std::move(section.Rows);
            // The rows' tables belong to the shown rows only.
            one.ItemisedList = nullptr;
            const ImportOutcome merged = MergeImportedPositions(one, part, goods);
            section.Rows = std::move(one.Rows);
            if (merged.LevelsAdded) {
                // The table was extended and sorted: the other sections'
                // rows follow their levels.
                for (size_t other = 0; other < target.Sections.size(); ++other)
                    if (other != into)
                        CarryLevels(target.Levels, one.Levels, target.Sections[other].Rows);
                outcome.LevelsAdded = true;
            }
            target.Levels = std::move(one.Levels);
            outcome.Imported += merged.Imported;
            if (outcome.StockRangeMessage.empty())
                outcome.StockRangeMessage = merged.StockRangeMessage;
        }
    }
    if (target.ShownSection >= 0 && target.ShownSection < static_cast<int>(target.Sections.size()))
        target.Rows = target.Sections[static_cast<size_t>(target.ShownSection)].Rows;
    return outcome;
}

std::string LeftOutMessage(int leftOut)
{
    if (leftOut <= 0)
        return {};
    return "Pominięto pozycje dokumentu źródłowego, których dane są niepełne ("_w + std::to_string(leftOut) + ").";
}

}  // namespace orv::trade
