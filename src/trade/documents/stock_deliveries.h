#pragma once

// The stock deliveries a saved document touches: the deliveries an order's
// positions are tied to, and the delivery lists cached while the document
// was edited, written back into the goods records after the save.  The
// goods side of the program keeps the deliveries; the save reaches them
// through this interface inside its store transaction.

#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <string>
#include <vector>

namespace orv::trade {

// What the editor remembers of one position of an order.
struct PositionStockState {
    // The delivery the position was tied to when the order was loaded
    // (the first delivery it used); empty when none.
    std::string DeliveryId{};
    // The warehouse of that delivery.
    int Warehouse = 0;
    // The position's price is the current price of its goods.
    bool PriceCurrent = true;
};

struct OrderPositionStock {
    std::string Goods{};
    Currency Quantity{};
    PositionStockState State{};
};

struct OrderStockRequest {
    std::string Key{};
    std::vector<OrderPositionStock> Positions{};
    // The positions' used deliveries ("uz") as the editor holds them.
    std::string UsedDeliveries{};
    // A new delivery is dated with it: the sale date when that field
    // applies, otherwise the issue date; the current time when it is today.
    DateTime OrderDate = 0;
    // "StDost": each position seeks its delivery by its remembered one.
    bool OwnDeliveries = false;
    // "towary"/"dostawa": every order position gets a delivery of its own.
    bool NewDeliveryPerOrder = false;
    // The order updates the stock ("Aktualizuj" is checked).
    bool UpdatesStock = false;
};

class StockDeliveries {
public:
    virtual ~StockDeliveries() = default;
    // Ties each position of an order to a delivery of its goods and applies
    // the quantities when the order updates the stock; returns the used
    // deliveries to store.
    virtual std::string TieOrderPositions(const OrderStockRequest& request) = 0;
    // Writes the cached delivery lists back into the goods records; with
    // keepGeneralPrices the deliveries first take back their stored prices.
    virtual void WriteBack(bool keepGeneralPrices) = 0;
};

// Until the goods side keeps deliveries: the used deliveries stay as
// edited and nothing is cached.
class NoStockDeliveries : public StockDeliveries {
public:
    std::string TieOrderPositions(const OrderStockRequest& request) override { return request.UsedDeliveries; }
    void WriteBack(bool) override {}
};

// The titles the transfer frame offers again: the save hands it the title
// of each saved transfer with its kind (0 ordinary, 1 tax office, 2 social
// insurance).
class TransferTitleMemory {
public:
    virtual ~TransferTitleMemory() = default;
    virtual void RememberTitle(int transferKind, const std::string& title) = 0;
};

}  // namespace orv::trade
