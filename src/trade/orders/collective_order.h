#pragma once

// Collective orders: what a cost estimate leaves short in stock, gathered
// per goods, delivery and warehouse while the estimate's save reserves its
// positions; the suppliers the user gives the rows of the collective order;
// and the orders made from it, one per supplier.
//
// Texts are Windows-1250, like the stores.

#include "trade/stock/delivery_list.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

struct CollectorSources {
    // The goods item has a record.
    std::function<bool(std::string_view name)> GoodsExists{};
    // The goods item is always ordered ("zawzam").
    std::function<bool(std::string_view name)> AlwaysOrder{};
    // The estimate's tables of goods by name in their text form; empty
    // while the estimate keeps none (the tables are not in use).
    std::function<std::string()> GoodsItemised{};
};

// Fed by the estimate's save: called once for every stock-keeping
// position after its record was taken from the deliveries, so the
// deliveries already reflect the positions before it.
class CollectiveOrderCollector {
public:
    explicit CollectiveOrderCollector(CollectorSources sources) : sources_(std::move(sources)) {}

    // lots: the deliveries of one goods item (Towar names it); record: the
    // deliveries the position used, already applied.  Positions spread
    // over several deliveries are not considered.
    void OnLotsUsed(const TDostawyLista& lots, const TUzyteDostawy& record);

    bool HasItems() const { return !names_.empty(); }
    // The goods in the order they were first found.
    const std::vector<std::string>& Names() const { return names_; }
    // Per goods: (delivery id, warehouse, quantity to order) entries.
    const TUzyteDostawyLista& Lots() const { return lots_; }
    // The copy of the estimate's tables of goods taken while collecting
    // (text form); none while the tables are not in use.
    const std::optional<std::string>& GoodsItemised() const { return goodsItemised_; }

private:
    CollectorSources sources_;
    std::vector<std::string> names_;
    TUzyteDostawyLista lots_;
    std::optional<std::string> goodsItemised_;
};

// One row of the collective order as the generator captures it.
struct CollectiveRow {
    std::string Name{};
    std::string LotKey{};
    std::string Supplier{};
    std::string Remarks{};
    int Warehouse = 0;
    Currency Quantity{};
    Currency Discount{};
    // The row's own table of the itemised list (text form of one item);
    // none: the row carries no table.
    std::optional<std::string> Itemised{};
};

// The rows that go into one order.
struct SupplierOrder {
    // The supplier as its first row gives it, trimmed.
    std::string Supplier{};
    std::vector<int> Rows{};
};

// One order per supplier, in the order of the rows; suppliers are the same
// when they agree trimmed and without regard to case (an empty supplier is
// one of its own).  Rows without a goods name (the grid's trailing empty
// row) join no order, so no order is made without positions.
std::vector<SupplierOrder> GroupRowsBySupplier(const std::vector<CollectiveRow>& rows);

// The supplier field of row current changed to text: that row takes the
// trimmed text; when the text was chosen from the list, every other row
// whose supplier is empty or ends with a space (filled in this way before)
// takes the trimmed text followed by a space.
void ApplySupplierText(std::vector<std::string>& suppliers, int current, std::string_view text, bool chosen);

// "Pomocniczy Zakup": the purchase of the supplier's invoice an order
// names, with the order's delivery date and company.
struct AuxiliaryPurchaseRequest {
    DateTime InvoiceDate = 0;
    std::string InvoiceNumber{};
    DateTime DeliveryDate = 0;
    std::string Company{};
};

// The key of the purchase (kind 11) of the supplier's invoice an order
// names: the year-month key of the invoice date and the trimmed number.
std::string AuxiliaryPurchaseKey(DateTime invoiceDate, std::string_view invoiceNumber);

}  // namespace orv::trade
