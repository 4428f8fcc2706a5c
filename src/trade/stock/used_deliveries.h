#pragma once

// The positions column "uz": for each position of a document the stock
// deliveries its quantity was taken from.
//
// TUzyteDostawy, the record of one position: entries of (delivery id,
// warehouse, quantity in thousandths).  Packed: the two-character ids run
// together, byte 0x9A and the quantities (packed integers joined by byte
// 0x9D), and, only when some warehouse is not 0, byte 0x9A and the
// warehouses joined the same way.  Reading cuts the ids into pieces of two
// (a trailing odd character is dropped) and pads them with empty ids to the
// number of quantities; a damaged number reads as 0.  A position that takes
// no delivery has one entry with an empty id.
//
// TUzyteDostawyLista: one record per position, joined by byte 0x96.

#include "trade/stock/delivery_list.h"
#include "trade/stock/received_deliveries.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/records/str_class.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// How TUzyteDostawy::TakeFromLots distributes a quantity.
struct TakeOptions {
    // Distribute over the deliveries even without delivery mode.
    bool AlwaysDistribute = false;
    // The price menu shows gross prices: deliveries are ordered by their
    // gross base sale price.
    bool GrossPrices = false;
};

// How TUzyteDostawy::ApplyToLots changes the deliveries.
struct ApplyOptions {
    // Add the quantities (else subtract them).
    bool Add = false;
    // Change the reserved quantities (else the stock).
    bool Reserved = false;
    // The date of a delivery made for an entry, and of a delivery the
    // producer is given for.
    DateTime Date = 0;
    // Drain the touched deliveries into each entry's delivery.
    bool TakeTouched = false;
    // An entry without its delivery takes the first delivery made by a
    // document before a new one is made.
    bool UseAutomatic = false;
    // A new delivery copies the list's template (prices included).
    bool CopyTemplate = false;
    // None: no information (a new delivery gets an empty producer; an
    // existing one keeps its producer, date and supplier).
    std::optional<std::string> Producer{};
    // In the orders section: the identifier of the document's company,
    // the supplier of the deliveries the entries go to.
    std::optional<std::string> OrderSupplier{};
    // Entries of these deliveries are skipped.
    const ReceivedDeliveries* Received = nullptr;
    // Quantity differences are being applied: no delivery becomes touched.
    bool ApplyingDifferences = false;
};

class TUzyteDostawy : public util::TStrClass {
public:
    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;

    // Adds the quantity (rounded to thousandths) to the entry of the id and
    // warehouse, appending it when missing.  Raises StockRangeError when
    // the sum cannot be stored.
    void AddQuantity(std::string_view id, int warehouse, Currency quantity);
    // The sum of the entries of the warehouse; of all entries for -1.
    Currency GetQuantity(int warehouse) const;

    int Count() const { return static_cast<int>(ids_.size()); }
    const std::string& GetEntryId(int i) const { return ids_.at(static_cast<size_t>(i)); }
    void SetEntryId(int i, std::string id) { ids_.at(static_cast<size_t>(i)) = std::move(id); }
    Currency GetEntryQuantity(int i) const;
    void SetEntryQuantity(int i, Currency quantity);
    int GetEntryWarehouse(int i) const { return warehouses_.at(static_cast<size_t>(i)); }
    void SetEntryWarehouse(int i, int warehouse) { warehouses_.at(static_cast<size_t>(i)) = warehouse; }
    // The first entry's id; empty when there is none.
    std::string FirstId() const { return ids_.empty() ? std::string() : ids_.front(); }
    // Both have one entry, of the same delivery and warehouse.
    bool SameSingleLot(const TUzyteDostawy& other) const;
    void Clear();
    void Assign(const TUzyteDostawy& source);

    // Distributes quantity over the deliveries (the chosen one first, then
    // those of its supplier, then by the nearest base sale price); what
    // they cannot give is booked on the chosen delivery.  Without a chosen
    // delivery the quantity is recorded without one.
    void TakeFromLots(const TDostawyLista& deliveries, const TDostawa* chosen, int warehouse, Currency quantity,
                      const TakeOptions& options);
    // Adds (or subtracts) every entry to its delivery, making the delivery
    // when it is gone (the entry then names the new one).
    void ApplyToLots(TDostawyLista& deliveries, const ApplyOptions& options);

private:
    void Append(std::string id, int warehouse, std::int32_t thousandths);

    std::vector<std::string> ids_;
    std::vector<std::int32_t> quantities_;
    std::vector<std::int32_t> warehouses_;
};

class TUzyteDostawyLista : public util::TStrList {
public:
    std::unique_ptr<util::TStrClass> NewItem() const override { return std::make_unique<TUzyteDostawy>(); }

    TUzyteDostawy* AddNew();
    TUzyteDostawy* GetItem(int i) const { return static_cast<TUzyteDostawy*>(Items(i)); }
    // Removes record i; freed with free, else handed back.
    std::unique_ptr<TUzyteDostawy> Delete(int i, bool free);
    // Cleared, then copies of the source's records.
    void Assign(const TUzyteDostawyLista& source);
    // Copies of the source's records appended.
    void AppendFrom(const TUzyteDostawyLista& source);
};

// The records of positions without deliveries, one per quantity.  Raises
// StockRangeError for a quantity beyond what a record stores.
std::string PackPositionQuantities(const std::vector<Currency>& quantities);

// The quantity of each record (the sum of its entries).
std::vector<Currency> ReadPositionQuantities(std::string_view text);

}  // namespace orv::trade
