#pragma once

// The stock side of the position entry: how much of the entered goods is in
// stock and left after reservations, when the stock labels warn, which
// deliveries the delivery choice offers and which it selects, which
// deliveries a position takes its quantity from, and the position's price,
// producer and remarks read from and written to its delivery.
//
// The deliveries come from the open company's working set (TDostawyUtils):
// orders work on the working set's lists, the other documents on the view
// set, a copy of the working set with the document's other positions
// applied, so that the figures show what is left for the entered position.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/composites/composite_stock.h"
#include "trade/positions/position_entry.h"
#include "trade/stock/delivery_utils.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

class CompositeStock;

// The third figure of goods that are not composite.
constexpr Currency NotComposite() { return -Currency::NoData(); }

// The stock figures of the entered position; the no-data amount where
// they are unknown.
struct PositionStock {
    Currency Stock = Currency::NoData();
    // Stock less reserved, while reservations are in use.
    Currency Available = Currency::NoData();
    // A composite's own stock; NotComposite() for other goods.
    Currency Own = NotComposite();
    friend bool operator==(const PositionStock&, const PositionStock&) = default;
};

// Where the entry stands.
struct StockSituation {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // The goods card at its top level (no component edited).
    bool GoodsCard = false;
    // The editor loads, rebuilds or saves.
    bool Busy = false;
    // Cost estimates reserve stock and are in use.
    bool ReservationsInUse = false;
};

// Cost estimates are in use, and their reservations shown: their section
// is switched on and their store holds entries, or the current section is
// theirs.
bool UsesCostEstimates(model::SectionCode current, bool estimatesOn, store::TBiggerIniFile* estimates);

// The labels warn: the need (the quantity field) is above a figure or the
// figure is 0 or less.  Never while busy, in orders or on the goods card.
bool StockWarns(const PositionStock& stock, Currency need, const StockSituation& situation);

// The labels' texts of the figures: 2 decimals, 3 with quantity3; "n/d"
// for no data.
std::string FormatStockFigure(Currency figure, bool quantity3);

// The options of the company that the stock side reads ("towary").
struct PositionStockOptions {
    // "magazynow": the warehouses' names, at least one.
    std::vector<std::string> Warehouses{""};
    // "sell-oldest": invoices default to the oldest delivery in stock.
    bool SellOldest = false;
    // "doklzak": the purchase price is the chosen delivery's own.
    bool ExactPurchasePrice = false;
    // "ilosc3".
    bool Quantity3 = false;
};
PositionStockOptions ReadPositionStockOptions(store::TBiggerIniFile& settings, bool stockKeeping);

// ---- The view set ----------------------------------------------------------

// The view set becomes a copy of the working set with the document's rows
// (all but skipRow) applied: taken from the stock, or reserved in a cost
// estimate.  Orders and kinds without a stock effect apply nothing.
// With composites, a composite row takes its own stock first and the rest
// from its components (outside cost estimates).
void RebuildStockView(TDostawyUtils& deliveries, const std::vector<PositionRow>& rows, int skipRow,
                      model::SectionCode kind, const CompositeStock* composites = nullptr);

// Whether the kind's positions take stock (or reserve it) from deliveries.
bool KindTakesStock(model::SectionCode kind);

// The rows as the components' stock walk sees them, each in its place: a
// row that is no goods (a service, a text) has no name there.
StockGrid StockGridOf(const std::vector<PositionRow>& rows, int selected = -1);

// The delivery list the entry of a kind works on: orders the working set's
// (none when the set has none: the caller loads one), others the view
// set's (made on demand).
TDostawyLista* PositionLots(TDostawyUtils& deliveries, std::string_view goods, model::SectionCode kind);

// The figures of goods (a goods-kind position with a goods record; else
// no data) in a warehouse, from the list; pendingAdditions is the goods
// card's typed "Dodaj:" sum.
PositionStock ReadPositionStock(const TDostawyLista* lots, bool knownGoods, int warehouse, Currency pendingAdditions,
                                const StockSituation& situation);

// ---- The delivery choice ---------------------------------------------------

// The titles of the choice's columns after its closed text (the short
// date).
std::array<std::string, 6> LotChoiceColumns();

struct LotChoiceItem {
    // The short date shown when closed, then the six columns.
    std::string ShortDate{};
    std::array<std::string, 6> Columns{};
    // The delivery's id; its index in the list.
    std::string Id{};
    int Index = -1;
    bool Grey = false;
};

struct LotChoice {
    std::vector<LotChoiceItem> Items{};
    int Selected = -1;
    // The choice has no data (no items, or the document has derived
    // documents).
    bool NoData = true;
    // Column "Po rezerwacji" is shown.
    bool ReservationColumn = false;
};

struct LotChoiceInput {
    // None: the choice offers nothing.
    const TDostawyLista* Lots = nullptr;
    StockSituation Situation{};
    int Warehouse = 0;
    // The position's own delivery and its quantity.
    std::string PositionLotId{};
    Currency Quantity{};
    // While the document is being saved every delivery is listed.
    bool Saving = false;
    // The document has derived documents.
    bool HasDerived = false;
    // The stock figures differ (stock and available).
    bool StockDiffersFromAvailable = false;
    // Orders: the chosen company's identifier (empty: none).
    std::string OrderCompany{};
    // The goods record's "ostdost".
    std::string LastLotId{};
    bool SellOldest = false;
    bool Quantity3 = false;
    // The price form of the document (sale or purchase, net or gross).
    PriceAsked Price{};
    // The document's exchange rate and currency code (empty: złoty): the
    // prices are shown in its currency, with its code.
    Currency Rate = Currency::FromUnits(1);
    std::string CurrencyCode{};
    // Supplier names ("adresy"); none: the identifiers.
    store::TBiggerIniFile* Companies = nullptr;
    // The prices shown take the position's level.
    PriceLevelContext Levels{};
    int Level = -1;
};

LotChoice BuildLotChoice(const LotChoiceInput& input);

// ---- The position's deliveries ---------------------------------------------

struct LotAssignmentInput {
    int Warehouse = 0;
    Currency Quantity{};
    // The id of the delivery choice's selected item; whether it has data.
    std::string SelectedId{};
    bool ChoiceHasData = false;
    bool DeliveryMode = true;
    // Orders (and component editing): only the delivery id is set.
    bool OnlyId = false;
    // Cost estimates and the goods card distribute always.
    bool AlwaysDistribute = false;
    bool GrossPrices = false;
};

struct LotAssignment {
    // The packed used-deliveries record; empty with OnlyId.
    std::string UsedLots{};
    std::string LotId{};
};

LotAssignment AssignLotsToPosition(const TDostawyLista& lots, const LotAssignmentInput& input);

// The delivery id of a position: its used-deliveries record's first entry
// (orders: its delivery id).  The position's price and texts come from
// that delivery, or from the list's template when there is none.
std::string PositionLotId(const PositionRow& row, bool orders);

struct PositionLotValue {
    Currency Price{};
    std::string Remarks{};
    std::string Producer{};
};

struct PositionPriceInput {
    PriceAsked Price{};
    bool Orders = false;
    bool DeliveryMode = true;
    bool ExactPurchasePrice = false;
};

// The price, own remarks and producer of the position from its delivery.
PositionLotValue GetPositionPrice(const TDostawyLista& lots, const PositionRow& row, const PositionPriceInput& input);

// Writes one thing into the position's delivery: the remarks when given,
// else (outside orders) the producer when given, else the price.
void SetPositionLotValue(TDostawyLista& lots, const PositionRow& row, const PositionPriceInput& input,
                         const PositionLotValue& value);

// The delivery the goods card shows: "ostdost" when it has stock, else the
// first delivery (services, composite goods, without delivery mode) or the
// first with stock; for ordinary goods in delivery mode, and whenever none
// was found, a new delivery flagged NowaKarty and DoUsuniecia, copying the
// one before it.
struct CardLotInput {
    std::string LastLotId{};
    bool ServiceOrComposite = false;
    bool DeliveryMode = true;
    DateTime Now = 0;
};
TDostawa& PrepareCardLot(TDostawyLista& lots, const CardLotInput& input);

}  // namespace orv::trade
