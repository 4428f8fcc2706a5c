#include "trade/orders/collective_order.h"

#include "util/dates/month_keys.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::trade {

void CollectiveOrderCollector::OnLotsUsed(const TDostawyLista& lots, const TUzyteDostawy& record)
{
    const std::string& name = lots.Towar;
    if (name.empty() || (sources_.GoodsExists && !sources_.GoodsExists(name)) || record.Count() != 1)
        return;
    const std::string& id = record.GetEntryId(0);
    const int warehouse = record.GetEntryWarehouse(0);
    const Currency quantity = record.GetEntryQuantity(0);
    // What the position's delivery has left in the warehouse, stock less
    // reserved: the order brings the shortage into that delivery.  A
    // record that named no delivery of the goods (goods new to the
    // estimate, which had none when it was saved) lies on a delivery made
    // for it by this walk, which holds none of the goods' stock: it counts
    // the goods' whole stock.
    const TDostawa* lot = id.empty() ? nullptr : lots.FindById(id);
    const Currency available =
        lot && !lot->Utworzona ? lot->GetAvailable(warehouse) : lots.GetStock(warehouse) - lots.GetReserved(warehouse);
    const bool shortage = available < Currency() && quantity > Currency();
    if (!shortage && !(sources_.AlwaysOrder && sources_.AlwaysOrder(name)))
        return;
    int index = -1;
    for (int i = 0; i < static_cast<int>(names_.size()); ++i)
        if (util::AnsiSameText(names_[static_cast<size_t>(i)], name)) {
            index = i;
            break;
        }
    // The first shortage of a goods is everything missing so far; every
    // later position adds its whole quantity.
    Currency amount = quantity;
    if (index < 0) {
        names_.push_back(name);
        lots_.AddNew();
        index = static_cast<int>(names_.size()) - 1;
        amount = -available;
    }
    if (!shortage)
        amount = Currency();
    lots_.GetItem(index)->AddQuantity(id, warehouse, amount);
    // The estimate's tables of goods, copied once when they are in use.
    if (!goodsItemised_ && sources_.GoodsItemised) {
        std::string tables = sources_.GoodsItemised();
        if (!tables.empty())
            goodsItemised_ = std::move(tables);
    }
}

std::vector<SupplierOrder> GroupRowsBySupplier(const std::vector<CollectiveRow>& rows)
{
    std::vector<SupplierOrder> orders;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const CollectiveRow& row = rows[static_cast<size_t>(r)];
        if (util::Trim(row.Name).empty())
            continue;
        SupplierOrder* order = nullptr;
        for (SupplierOrder& candidate : orders)
            if (util::SameTextTrimmed(candidate.Supplier, row.Supplier)) {
                order = &candidate;
                break;
            }
        if (!order)
            order = &orders.emplace_back(SupplierOrder{.Supplier = util::Trim(row.Supplier), .Rows = {}});
        order->Rows.push_back(r);
    }
    return orders;
}

void ApplySupplierText(std::vector<std::string>& suppliers, int current, std::string_view text, bool chosen)
{
    const std::string trimmed = util::Trim(text);
    if (current >= 0 && current < static_cast<int>(suppliers.size()))
        suppliers[static_cast<size_t>(current)] = trimmed;
    if (!chosen)
        return;
    for (int r = 0; r < static_cast<int>(suppliers.size()); ++r) {
        std::string& supplier = suppliers[static_cast<size_t>(r)];
        if (r != current && (supplier.empty() || supplier.back() == ' '))
            supplier = trimmed + ' ';
    }
}

std::string AuxiliaryPurchaseKey(DateTime invoiceDate, std::string_view invoiceNumber)
{
    return util::DateToYearMonthKey(invoiceDate) + util::Trim(invoiceNumber);
}

}  // namespace orv::trade
