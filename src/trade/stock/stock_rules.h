#pragma once

// What every delivery list of one open company shares: the number of its
// warehouses, the two switches of stock keeping, the stock log and the
// stored ranges of quantities and prices.

#include "platform/error.h"
#include "store/bigger_ini_file.h"
#include "util/amounts/currency.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orv::trade {

// Receives every change of a stored quantity and every written delivery
// list (the company's stock log keeps them when it is open).
class StockLog {
public:
    virtual ~StockLog() = default;
    // A delivery's quantity under a key was set to value.
    virtual void QuantitySet(std::string_view goods, std::string_view deliveryId, std::string_view key,
                             Currency value) = 0;
    // The delivery list of goods was written by caller.
    virtual void ListWritten(std::string_view goods, std::string_view caller, std::string_view value) = 0;
};

struct StockRules {
    // The warehouses of the company ("towary"/"magazynow"): at least one.
    int WarehouseCount = 1;
    // Stock keeping: module 6 and "towary"/"wlmag".
    bool StockKeeping = true;
    // Delivery mode: module 7, stock keeping and "towary"/"dostawa".
    bool DeliveryMode = true;
    // None: changes are not logged.  The log outlives every list that
    // shares these rules.
    StockLog* Log = nullptr;
};

using SharedStockRules = std::shared_ptr<const StockRules>;

// One warehouse, stock keeping and delivery mode on, no log.
SharedStockRules DefaultStockRules();

// Where the delivery lists of goods are read from and written to, asked at
// each use (the company's stores are opened anew at every reload).
struct StockSources {
    // The goods store "towary".
    std::function<store::TBiggerIniFile&()> Goods;
    // The value of a goods item's VAT label ("vat"): 23 % is 0.23.
    std::function<Currency(std::string_view label)> VatRate;
};

// A quantity or price beyond what a delivery stores (32-bit thousandths or
// hundredths); its message is Polish and names the value.
class StockRangeError : public orv::Error {
public:
    using Error::Error;
};

// The stored thousandths of a quantity, rounded half away from zero;
// raises StockRangeError beyond ±2 147 483,647.
std::int32_t QuantityToStored(Currency quantity);
// The stored hundredths of a price, rounded half away from zero; raises
// StockRangeError beyond ±21 474 836,47.
std::int32_t PriceToStored(Currency price);
inline Currency StoredToQuantity(std::int64_t thousandths) { return Currency::FromRaw(thousandths * 10); }
inline Currency StoredToPrice(std::int64_t hundredths) { return Currency::FromRaw(hundredths * 100); }

}  // namespace orv::trade
