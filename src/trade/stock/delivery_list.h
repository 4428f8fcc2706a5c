#pragma once

// TDostawyLista: the deliveries of one goods item, stored packed in the
// goods key "dost" (the deliveries' records joined by byte 0x96), with a
// template delivery (a copy of the last one after loading) from which the
// deliveries documents create take their fields.
//
// A stored value that cannot be read leaves the list empty and remembers
// it: ReadProblem() gives the Polish message naming the goods, and Zapisz
// refuses to write the empty list over the stored value.

#include "trade/stock/delivery.h"
#include "trade/stock/received_deliveries.h"
#include "trade/stock/stock_rules.h"
#include "util/records/str_class.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv::util {
class TRandomState;
}

namespace orv::trade {

// What TDostawyLista::Zapisz did.
enum class DeliverySave {
    kWritten,
    // The goods item has no record: nothing written.
    kNoRecord,
    // The stored value could not be read when the list was loaded: it stays.
    kRefused,
};

class TDostawyLista : public util::TStrList {
public:
    // random: the generator of new delivery ids (none: the process-wide
    // one); it outlives the list.
    explicit TDostawyLista(SharedStockRules rules = DefaultStockRules(), util::TRandomState* random = nullptr);

    std::unique_ptr<util::TStrClass> NewItem() const override;
    // Reads the stored value; raises orv::Error when it cannot be read.
    void SetAsString(std::string_view text) override;

    // Reads "dost" and "vat" of the goods item; a value that cannot be read
    // leaves the list empty with its ReadProblem.
    void Load(const StockSources& sources, std::string_view goodsName);
    // Prunes and sorts (with cleanup), then writes "dost" when the goods
    // item has a record and the list was read (logged).
    [[nodiscard]] DeliverySave Zapisz(const StockSources& sources, bool cleanup);
    // The Polish message of a stored value that could not be read.
    const std::optional<std::string>& ReadProblem() const { return readProblem_; }

    // A new delivery with a new unique id at the end.  Raises orv::Error
    // when every id is taken.
    TDostawa* AddDelivery(std::string_view producer, DateTime date);
    [[nodiscard]] TDostawa* FindById(std::string_view id) const;
    TDostawa* GetDelivery(int index) const { return static_cast<TDostawa*>(Items(index)); }
    int IndexOfDelivery(const TDostawa* delivery) const { return IndexOf(delivery); }

    Currency GetStock(int warehouse) const;
    Currency GetReserved(int warehouse) const;
    // The price a position takes from the deliveries (warehouse -2: no
    // stock condition); 0 when none gives one.
    [[nodiscard]] Currency FindPrice(const TDostawa* delivery, const PriceAsked& asked, int warehouse) const;
    [[nodiscard]] TDostawa* FindFirstAvailable(int warehouse, bool anyNonZero) const;
    [[nodiscard]] TDostawa* FindOldestAvailable(int warehouse) const;
    [[nodiscard]] TDostawa* FindLastBySupplier(std::string_view supplier) const;
    [[nodiscard]] TDostawa* FindAutoCreated() const;
    [[nodiscard]] TDostawa* FindCardLot() const;
    // Two non-empty deliveries differ in the base sale price (gross or net
    // as the price menu shows), the supplier or the producer.
    bool HasDistinctLots(bool grossPrices) const;
    bool HasAnyStock() const;
    // Removes every other delivery; with merge their quantities go to it.
    void KeepOnly(TDostawa* delivery, bool merge);
    // Takes the newer fields of source's deliveries; with addMissing adds
    // the deliveries missing here and registers them as received.
    bool MergeNewer(const TDostawyLista& source, bool withPrices, bool addMissing, ReceivedDeliveries* received);
    void Assign(const TDostawyLista& source);
    void SetVatRate(Currency rate);
    // The stored price tables (and change times) of the deliveries that
    // are stored; quantities stay.
    void RefreshPrices(const StockSources& sources);
    // Quantity × price of one delivery (index >= 0) or of all (-1), exact
    // to ten-thousandths.
    Currency StockValue(bool net, bool purchase, int warehouse, int deliveryIndex) const;
    std::string DebugText() const;

    // Drops empty deliveries flagged for removal, then empty ones beyond
    // five.
    void Prune();
    // By date, untouched before touched, then supplier.
    void SortForSave();
    // Empties every touched delivery other than target in the warehouse
    // (when its prices agree with target's) and flags it for removal;
    // returns the quantity taken.
    Currency DrainTouchedLots(int warehouse, const TDostawa* target);

    std::string Towar{};
    TDostawa& Template() { return *template_; }
    const TDostawa& Template() const { return *template_; }
    bool Skladnikowa = false;
    bool Zachowana = false;

    const SharedStockRules& Rules() const { return rules_; }
    util::TRandomState* Random() const { return random_; }

private:
    std::string NewId() const;
    // The first step of FindPrice over the other deliveries.
    Currency FirstOtherPrice(const TDostawa* delivery, const PriceAsked& asked, int warehouse, bool sameSupplier) const;

    SharedStockRules rules_;
    util::TRandomState* random_;
    std::unique_ptr<TDostawa> template_;
    std::optional<std::string> readProblem_;
};

}  // namespace orv::trade
