#pragma once

// The stock deliveries a document touches: the effect a loaded document
// gives back, the deliveries an order's positions are tied to, and the
// delivery lists cached while the document was edited, written back into
// the goods records after the save.  The stock side of the program keeps
// the deliveries (DocumentStock); the editor and the save reach them
// through this interface.

#include "model/section_codes.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <optional>
#include <string>
#include <vector>

namespace orv::trade {

// What the editor remembers of one position: the delivery and warehouse
// its stock came from when the document was loaded.
struct PositionStockState {
    // The delivery the position was tied to when the document was loaded
    // (the first delivery it used); empty when none.
    std::string DeliveryId{};
    // The warehouse of that delivery (0 without one).
    int Warehouse = 0;
    // The position's price is the current price of its goods.
    bool PriceCurrent = true;
};

struct SavedPositionStock {
    std::string Goods{};
    Currency Quantity{};
    PositionStockState State{};
    // The unit price, net or gross as the document prices.
    Currency Price{};
};

// The stock side of one saved document, asked after its record is written.
struct DocumentStockRequest {
    model::SectionCode Kind{};
    std::string Key{};
    std::vector<SavedPositionStock> Positions{};
    // The positions' used deliveries ("uz") as the editor holds them.
    std::string UsedDeliveries{};
    // The document's delivery date: the sale date when that field applies,
    // otherwise the issue date; the current time when it is today.
    DateTime DeliveryDate = 0;
    // "StDost": each position of an order seeks its delivery by its
    // remembered one.
    bool OwnDeliveries = false;
    // The document's company: the supplier of an order's new deliveries.
    std::string Counterparty{};
    // The document's prices are net.
    bool NetPrices = true;
};

// The goods names and used deliveries ("uz") of a loaded document's
// positions.
struct LoadedPositions {
    std::vector<std::string> Goods{};
    std::string UsedDeliveries{};
};

// The prices of a loaded document's positions (net or gross as it
// prices): an order's positions take them as the purchase prices of their
// price deliveries.
struct LoadedPrices {
    std::vector<Currency> Prices{};
    bool Net = true;
    // Waste register: the positions of a month record, which lies outside
    // the kind's positions store; given, they stand for the stored ones.
    std::optional<LoadedPositions> Positions{};
};

// The stock deliveries of the document open in the editor.  One working set
// of delivery lists per open company: loading a document gives the
// document's stock effect back into it (the editor shows the stock without
// the document), the save takes, adds or reserves the quantities again and
// writes the set back into the goods records, all inside the save's store
// transaction.
class StockDeliveries {
public:
    virtual ~StockDeliveries() = default;
    // Loading a stored document: the working set starts anew; when the
    // document updates the stock its effect is given back into the set.
    // An order's positions get their price deliveries (with the prices).
    // Returns, per position, the delivery and warehouse it took.
    virtual std::vector<PositionStockState> GiveBackAtLoad(model::SectionCode kind, const std::string& key,
                                                           const LoadedPrices& prices) = 0;
    // The saved document's stock: an order's positions tied to deliveries
    // (and added when the order updates the stock), a cost estimate's
    // reservations, the quantities of other kinds taken out of the
    // deliveries; transfers and purchases change nothing.  Returns the used
    // deliveries to store.
    virtual std::string ApplyDocumentStock(const DocumentStockRequest& request) = 0;
    // Writes the working set back into the goods records; with
    // keepGeneralPrices the deliveries first take back their stored prices.
    virtual void WriteBack(bool keepGeneralPrices) = 0;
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
