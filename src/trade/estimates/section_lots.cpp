/*
 * Chooses the delivery a row of a section out of sight draws from, and prices such rows.
 * AssignSectionLots gives each row a record started at FirstSectionLot and packs it into the row.
 * CurrentLotPrice later unpacks that record to find the delivery whose price counts, and both
 * RenewRowsFromLots and RestoreGoodsPrice turn its home-currency answer into the document's
 * currency. ConvertSectionPrices asks no delivery and works from the base price stored in the row.
 * Reservations and VAT rates are written into the delivery lists themselves, so the order in which
 * rows are handled affects later rows of the same goods.
 */
#include "trade/estimates/section_lots.h"

#include "trade/amounts/money_rounding.h"
#include "trade/amounts/vat_rates.h"
#include "trade/estimates/estimate_sections.h"
#include "trade/stock/delivery_cache.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/used_deliveries.h"
#include "util/text/text_helpers.h"

namespace orv::trade {

namespace {

// The price of any delivery, asked without a warehouse condition.
constexpr int kAnyStock = -2;

// Reads the key first as a plain delivery id and, when that finds nothing, as a packed record
// whose first entry's id is looked up instead.
const TDostawa* KeyedLot(const TDostawyLista& lots, const std::string& key)
{
    if (key.empty())
        return nullptr;
    if (const TDostawa* lot = lots.FindById(key))
        return lot;
    // A template's content keeps the whole record of the row.
    TUzyteDostawy record;
    record.SetAsString(key);
    const std::string first = record.FirstId();
    // When unpacking gives back the key itself, that id has just failed above, so a second lookup
    // is pointless.
    return first.empty() || first == key ? nullptr : lots.FindById(first);
}

std::string FirstEntryId(const std::string& packed)
{
    if (packed.empty())
        return {};
    TUzyteDostawy record;
    record.SetAsString(packed);
    return record.FirstId();
}

}  // namespace

const TDostawa* FirstSectionLot(const TDostawyLista& lots, const std::string& key)
{
    const TDostawa* keyed = KeyedLot(lots, key);
    // The comparison is strict: a keyed delivery with exactly zero available gives way to the
    // first one that has stock. It comes back at the later keyed check, ahead of the list's first.
    if (keyed && keyed->GetAvailable(-1) > Currency())
        return keyed;
    if (const TDostawa* available = lots.FindFirstAvailable(-1, false))
        return available;
    if (keyed)
        return keyed;
    return lots.Count() > 0 ? lots.GetDelivery(0) : nullptr;
}

std::optional<Currency> CurrentLotPrice(const PositionRow& row, const std::string& label, const SectionRenewal& renewal)
{
    if (!renewal.Deliveries)
        return std::nullopt;
    // A composite's own price ends the search here, before a delivery list is made or its VAT rate
    // touched.
    if (std::optional<Currency> composite = renewal.CompositePrice ? renewal.CompositePrice(row.Name) : std::nullopt)
        return composite;
    TDostawyLista* lots = renewal.Deliveries->Get(row.Name, true);
    if (!lots)
        return std::nullopt;
    // The rate stays set on the shared list after this call. A later call with an empty label is
    // therefore priced with whatever rate the list carries by then.
    if (!renewal.ZeroRateForced && renewal.Rates && !label.empty())
        lots->SetVatRate(renewal.Rates->ValueByName(label));
    const std::string id = FirstEntryId(row.UsedLots);
    const TDostawa* lot = id.empty() ? nullptr : lots->FindById(id);
    // Covers both a row without a recorded delivery and a recorded id that is no longer in the
    // list.
    if (!lot)
        lot = &lots->Template();
    return lots->FindPrice(
        lot, {.Net = renewal.PricesNet, .Purchase = false, .Kind = renewal.PriceKind, .PriceIndex = row.PriceName},
        kAnyStock);
}

namespace {

// A home-currency price in the document's currency.
Currency InDocumentCurrency(Currency price, Currency rate)
{
    // The rate is home currency per document unit: 430.00 at a rate of 4.30 gives 100.00. A zero
    // or negative rate returns the price as it is, which also keeps the division from meeting
    // zero.
    return rate > Currency() ? MulDivRounded(price, Currency::FromUnits(1), rate) : price;
}

}  // namespace

bool RenewRowsFromLots(std::vector<PositionRow>& rows, const SectionRenewal& renewal)
{
    if (!renewal.Deliveries)
        return false;
    bool changed = false;
    for (PositionRow& row : rows) {
        if (util::Trim(row.Name).empty())
            continue;
        const std::string label = renewal.VatLabel ? renewal.VatLabel(row.Name) : row.VatLabel;
        const std::optional<Currency> price = CurrentLotPrice(row, label, renewal);
        if (!price)
            continue;
        const Currency found = *price;
        // All four conditions must hold to skip the row: an equal price with a stale mark still
        // goes through, so that the mark gets set again.
        if (found == row.BasePrice && row.PriceCurrent && label == row.VatLabel && row.VatCurrent)
            continue;
        // A price of zero counts as no price here, so it can't wipe out the one the row has.
        if (found.Raw() == 0 || (label.empty() && !row.VatLabel.empty()))
            continue;
        const Currency converted = InDocumentCurrency(found, renewal.Rate);
        Currency base = found;
        if (renewal.Computed && renewal.Computed(row)) {
            // A computed row keeps its unit price, and its base is derived backwards from it:
            // 100.00 at a rate of 4.30 gives 430.00.
            base = MultiplyRounded(row.Price, renewal.Rate);
        } else {
            row.Price = renewal.ApplyLevel ? renewal.ApplyLevel(row, converted) : converted;
            row.PriceCurrent = true;
        }
        row.VatLabel = label;
        // Runs after the price and label are in place, since the amounts depend on them. The VAT
        // mark and the base price are written afterwards and replace anything the hook puts there.
        if (renewal.Recalculate)
            renewal.Recalculate(row);
        row.VatCurrent = true;
        row.BasePrice = base;
        changed = true;
    }
    return changed;
}

// Sets the price, its mark and the base price but leaves the row's amounts alone, so a caller that
// needs them must recalculate.
void RestoreGoodsPrice(PositionRow& row, const SectionRenewal& renewal)
{
    // The row keeps its own rate label: the list's rate is left as it is.
    const std::optional<Currency> found = CurrentLotPrice(row, std::string(), renewal);
    if (!found)
        return;
    // Goods whose deliveries give no price (goods kept for estimates and
    // orders only) take the base price the row had before it carried the
    // sum, when it is known.
    const Currency base = found->Raw() == 0 && !row.BasePrice.IsNoData() ? row.BasePrice : *found;
    const Currency converted = InDocumentCurrency(base, renewal.Rate);
    row.Price = renewal.ApplyLevel ? renewal.ApplyLevel(row, converted) : converted;
    row.PriceCurrent = true;
    row.BasePrice = base;
}

void TGrupyUtils::AssignSectionLots(TGrupyLista& sections, bool marking, const SectionLotLinks& links)
{
    for (int i = 0; i < sections.Count(); ++i) {
        TGrupa& section = *sections.GetItem(i);
        // Skipping sections that already have records keeps a repeated call from reserving the
        // same quantities twice. Such a section is neither marked nor renewed.
        if (section.UsedLots.Count() > 0)
            continue;
        for (PositionRow& row : section.Rows) {
            // Every row gets a record, even a nameless one or one without deliveries, so that
            // record n belongs to row n.
            TUzyteDostawy* record = section.UsedLots.AddNew();
            TDostawyLista* lots =
                links.View && !util::Trim(row.Name).empty() ? links.View->Get(row.Name, true) : nullptr;
            if (const TDostawa* first = lots ? FirstSectionLot(*lots, row.LotId) : nullptr) {
                record->TakeFromLots(*lots, first, row.Warehouse, row.Quantity, {});
                // Reserved in the view at once: the next row (and section)
                // of the same goods sees what is left.
                record->ApplyToLots(*lots, {.Add = true, .Reserved = true, .Date = links.Date, .UseAutomatic = true});
            }
            // Must come before Renew, because the price lookup reads the delivery from this packed
            // text and not from the record object.
            row.UsedLots = record->GetAsString();
        }
        if (marking)
            section.LotsMarked = true;
        if (links.Renew)
            links.Renew(section.Rows);
    }
}

// Reprices from the home-currency base, so repeated rate changes don't pile up rounding: a base of
// 400.00 at a new rate of 5.00 gives 80.00 before the level, whatever the previous rate was. The
// base price itself isn't changed.
void TGrupyUtils::ConvertSectionPrices(TGrupyLista& sections, int section, const SectionConversion& conversion,
                                       const SectionPricing& pricing)
{
    if (section < 0 || section >= sections.Count() || conversion.Rate == conversion.PreviousRate ||
        conversion.Rate <= Currency())
        return;
    std::vector<PositionRow>& rows = sections.GetItem(section)->Rows;
    for (size_t r = 0; r < rows.size(); ++r) {
        PositionRow& row = rows[r];
        // A row without a base price has it worked back from the shown price and the previous
        // rate, so PreviousRate must be the rate that price was made with.
        const Currency zloty =
            row.BasePrice.IsNoData() ? MultiplyRounded(row.Price, conversion.PreviousRate) : row.BasePrice;
        row.Price = ApplyLevelOf(conversion.Levels, row.PriceLevel,
                                 MulDivRounded(zloty, Currency::FromUnits(1), conversion.Rate));
        if (!pricing.Recalculate)
            continue;
        // The sum line's amounts are those of its price alone, not of its
        // goods (a composite's components).
        if (IsSumLine(sections, section, static_cast<int>(r))) {
            // The name is emptied while the hook runs, so the hook can't look up the goods by it,
            // and is put back right after.
            const std::string name = std::exchange(row.Name, std::string());
            pricing.Recalculate(row);
            row.Name = name;
        } else {
            pricing.Recalculate(row);
        }
    }
}

}  // namespace orv::trade
