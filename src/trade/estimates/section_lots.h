#pragma once

// The deliveries and prices of cost-estimate sections that are not shown:
// the first deliveries of a section whose rows have no deliveries-used
// records yet (rows from the template's content, or a stored estimate
// written without "uz"), the renewal of rows from the deliveries they use,
// and the prices of a section after the document's currency rate changed.
//
// A section "has records" when its deliveries-used list (TGrupa::UsedLots)
// holds any: the reading fills it from "uz", the editor from the rows it
// keeps in TGrupa::Rows, and the assignment below from the records it
// made.

#include "trade/levels/price_levels.h"
#include "trade/positions/position_entry.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade {

class TDostawa;
class TDostawyLista;
class TDostawyListaLista;
class VatRateList;

// How the rows of a section take the prices of the deliveries they use.
struct SectionRenewal {
    // The working set the goods' delivery lists come from (made when
    // missing); null: no row is renewed.
    TDostawyListaLista* Deliveries = nullptr;
    // The VAT rates the labels name (the delivery list's rate follows the
    // label); null: the lists keep their rates.
    const VatRateList* Rates = nullptr;
    // The document's sale prices are net.
    bool PricesNet = true;
    // The counterparty's price list; empty: the general prices.
    std::string PriceKind{};
    // The document's rate per currency unit.
    Currency Rate = Currency::FromUnits(1);
    // The document's kind forces its rate ("0 %"): the lists keep theirs.
    bool ZeroRateForced = false;
    // The label a row of the goods takes now; empty: unknown.
    std::function<std::string(const std::string& name)> VatLabel{};
    // A composite's price from its components; none for other goods.
    std::function<std::optional<Currency>(const std::string& name)> CompositePrice{};
    // The row's level applied to a price in the document's currency; null:
    // the price as it is.
    std::function<Currency(const PositionRow& row, Currency price)> ApplyLevel{};
    // The row keeps its unit price (a good computed from a section sum).
    std::function<bool(const PositionRow& row)> Computed{};
    // The row's amounts after its price or label changed.
    std::function<void(PositionRow& row)> Recalculate{};
};

// Every named row takes the price of the delivery of its record's first
// entry (the list's template delivery when there is none) in the
// document's form, over the rate with the row's level, and the goods'
// current VAT label; both marks are set and the price found is the base
// price.  A row is left alone when nothing would change, when no price is
// found, or when no label is known while the row has one.  Answers
// whether a row changed.
bool RenewRowsFromLots(std::vector<PositionRow>& rows, const SectionRenewal& renewal);

// The price the row's goods have now, home currency, in the document's
// form: a composite's from its components, else the price of the delivery
// of the row's record's first entry (the list's template delivery when
// there is none).  With a label the list's rate follows it first (unless
// the kind forces its rate).  None when no working set is given.
std::optional<Currency> CurrentLotPrice(const PositionRow& row, const std::string& label,
                                        const SectionRenewal& renewal);

// A row that no longer carries a section's sum takes its goods' price
// again: the current price over the rate with the row's level, marked
// current, the price found its base price.  Goods whose deliveries give no
// price take the row's base price instead, when it has one.  Nothing
// happens without a working set.
void RestoreGoodsPrice(PositionRow& row, const SectionRenewal& renewal);

// What the first deliveries of sections work with.
struct SectionLotLinks {
    // The view set the records are reserved in (lists made when missing);
    // null: every row gets a record without entries.
    TDostawyListaLista* View = nullptr;
    // The date of a delivery made for an entry whose delivery is gone.
    DateTime Date = 0;
    // A section's rows renewed once they have their records; null: the
    // rows keep their prices.
    std::function<void(std::vector<PositionRow>& rows)> Renew{};
};

// The delivery a row without a record starts taking from: the delivery of
// its key when it has stock available in any warehouse, else the first
// delivery with stock available, else the delivery of its key, else the
// list's first; null for an empty list.  The key is a delivery id, or a
// packed record (a template's content keeps one) whose first entry names
// the delivery.
const TDostawa* FirstSectionLot(const TDostawyLista& lots, const std::string& key);

// How the rows of a section out of sight follow a new currency rate.
struct SectionConversion {
    // The rate the rows show now, and the one they take.
    Currency PreviousRate = Currency::FromUnits(1);
    Currency Rate = Currency::FromUnits(1);
    // The rows' price levels.
    PriceLevelContext Levels{};
};

}  // namespace orv::trade
