#pragma once

// TDostawa: one delivery of a goods item: when and from whom it came, who
// produced it, how much of it lies in each warehouse and how much of that
// is reserved, and its prices.
//
// Stored form (one record of the goods key "dost"): ten fields joined by
// byte 0x95: the two-character id, the producer, the date (packed
// date-time), the quantity keys joined by 0x97, their values (packed
// thousandths) joined by 0x97, the price keys and their values (packed
// hundredths) likewise, the supplier, the own remarks and the time of the
// last change.  A record of only the first seven fields reads with an empty
// supplier and remarks and no change time.
//
// Quantity keys: the packed warehouse index (warehouse 0 is " "), followed
// by byte 0x88 for the quantity reserved there.  Price keys: "n" or "b"
// (sale price net or gross) followed by the price list's name and, when it
// is not 0, the packed price index; "N" or "B" for the purchase price.  A
// price is held in one form only.

#include "trade/stock/stock_rules.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/records/str_class.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// Which price of a delivery: sale or purchase, net or gross, of a company
// price list (empty: the general one) and of one of the goods' sale prices.
struct PriceAsked {
    bool Net = true;
    bool Purchase = false;
    std::string Kind{};
    int PriceIndex = 0;
};

class TDostawa : public util::TStrClass {
public:
    explicit TDostawa(SharedStockRules rules = DefaultStockRules()) : rules_(std::move(rules)) {}

    // The stored record; SetAsString raises orv::Error (a conversion error)
    // for a record that cannot be read: fewer than seven fields, a number
    // or date not in packed form, keys and values that do not pair up.
    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;

    // The price in the asked form; else the other form's price converted
    // with Vat (rounded to hundredths); else 0.
    Currency GetPrice(const PriceAsked& asked) const;
    // GetPrice with the asked form's key and the other form's key made.
    Currency GetPriceByKeys(std::string_view key, std::string_view otherKey, bool net) const;
    // Stores the price in the asked form and drops the other form.  Raises
    // StockRangeError for a price that cannot be stored.
    void SetPrice(const PriceAsked& asked, Currency value);
    // Adds the key when missing; a changed value marks the change time.
    void SetPriceByKey(std::string_view key, Currency value);
    // Removes the key (when present) and marks the change time.
    void DeletePrice(std::string_view key);
    bool HasPrice(const PriceAsked& asked) const;

    // The quantity (or the reserved quantity) of a warehouse; 0 when none.
    Currency GetQuantity(int warehouse, bool reserved) const;
    // Stores it (logged); the change time stays.  Raises StockRangeError
    // for a quantity that cannot be stored.
    void SetQuantity(int warehouse, bool reserved, Currency value);
    // The stock (reserved quantity) of a warehouse; for -1 the sum over
    // every warehouse ever used, listed or not.
    Currency GetLotStock(int warehouse) const;
    Currency GetLotReserved(int warehouse) const;
    // Stock less reserved; for -1 the sum over the listed warehouses.
    Currency GetAvailable(int warehouse) const;
    // Every stored quantity is 0.
    bool IsEmpty() const;

    // The texts are stored with the separators of packed records replaced
    // (util::ReplaceReservedChars); a changed text marks the change time.
    void SetProducent(std::string_view text);
    void SetSupplier(std::string_view text);
    void SetRemarks(std::string_view text);
    // A date that differs by a millisecond or more is stored and marks the
    // change time.
    void SetDate(DateTime date);

    // Copies everything with Vat, Towar and NowaKarty; the other flags stay.
    void Assign(const TDostawa& source);
    // The prices (withPrices), the remarks, producer, date (unless
    // keepDate), supplier and change time of source; quantities stay.
    void CopyFrom(const TDostawa& source, bool withPrices, bool keepDate);
    // Adds every quantity of source to the same key here (logged).
    void AddQuantities(const TDostawa& source);
    // No price of this delivery stands in other with a different non-zero
    // value.
    bool PricesAgree(const TDostawa& other) const;
    // The supplier as shown: the company's "nazwa", or its record name when
    // that is empty or missing.
    std::string GetSupplierName(store::TBiggerIniFile& companies) const;
    // TAB, id, TAB, key, TAB, quantity ("%n") for every quantity key.
    std::string DebugText() const;

    // The price key of the asked form; the other form's key.
    static std::string PriceKey(const PriceAsked& asked);
    static std::string OtherFormKey(std::string_view key);
    // The quantity key of a warehouse.
    static std::string QuantityKey(int warehouse, bool reserved);

    std::string Id{};
    std::string Producent{};
    DateTime Data = 0;
    std::vector<std::string> QuantityKeys{};
    std::vector<std::int32_t> Quantities{};
    std::vector<std::string> PriceKeys{};
    std::vector<std::int32_t> Prices{};
    std::string Dostawca{};
    std::string MojeUwagi{};
    DateTime Zmiana = 0;

    // Held in memory only.
    Currency Vat{};
    std::string Towar{};
    bool Dotknieta = false;
    bool DoUsuniecia = false;
    bool Utworzona = false;
    bool NowaKarty = false;

    const SharedStockRules& Rules() const { return rules_; }
    void SetRules(SharedStockRules rules) { rules_ = std::move(rules); }

private:
    void Touch();

    SharedStockRules rules_;
};

}  // namespace orv::trade
