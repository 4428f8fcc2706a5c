/*
 * Gives the stock tests lists whose deliveries, ids and prices are known beforehand. Lists from
 * NewList share the fixture's rules and generator, and their quantity changes arrive as text lines
 * in the recording log. The lists and the sources point back into the fixture, so it must outlive
 * them.
 */
#pragma once

// A goods store in memory with the sources, rules and a seeded id generator
// for the delivery lists of the tests.

#include "store/text_ini_file.h"
#include "trade/stock/delivery.h"
#include "trade/stock/delivery_cache.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/stock_rules.h"
#include "util/random_bytes.h"
#include "util/records/packed_record.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::trade::test {

// Every logged change as one line.
class RecordingStockLog : public StockLog {
public:
    // Raw counts ten-thousandths, so a quantity of 3 ends the line with "30000".
    void QuantitySet(std::string_view goods, std::string_view id, std::string_view key, Currency value) override
    {
        lines.push_back(std::string(goods) + "|" + std::string(id) + "|" + std::string(key) + "|" +
                        std::to_string(value.Raw()));
    }
    // The third argument, the list's text, is left out of the line.
    void ListWritten(std::string_view goods, std::string_view caller, std::string_view) override
    {
        lines.push_back(std::string(goods) + "|" + std::string(caller));
    }
    std::vector<std::string> lines;
};

// Not to be copied: the rules hold the address of this object's log and the Goods source captures
// this, so a copy would still use the original's log and goods.
class StockFixture {
public:
    explicit StockFixture(int warehouses = 1, bool deliveryMode = true)
    {
        // The constant seed makes generated ids repeat from run to run.
        const unsigned char seed[] = {1, 2, 3, 4};
        random.Seed(seed);
        rules = std::make_shared<const StockRules>(
            StockRules{.WarehouseCount = warehouses, .DeliveryMode = deliveryMode, .Log = &log});
        // Goods hands out a reference, so writes through the sources show up in the member.
        // VatRate gives 0.23 for "23 %" and 0.08 for any other label.
        sources.Goods = [this]() -> store::TBiggerIniFile& { return goods; };
        sources.VatRate = [](std::string_view label) {
            return label == "23 %" ? Currency::FromRaw(2300) : Currency::FromRaw(800);
        };
    }

    std::unique_ptr<TDostawyLista> NewList(const std::string& goodsName = "Polka")
    {
        auto list = std::make_unique<TDostawyLista>(rules, &random);
        list->Towar = goodsName;
        return list;
    }
    DeliverySetup SetupWith(DeliveryReadReports* reports = nullptr)
    {
        return {.Sources = sources, .Rules = rules, .Random = &random, .Reports = reports};
    }

    // A delivery with the id, the stock of warehouse 0 and the net base
    // sale price.
    static TDostawa* Add(TDostawyLista& list, const std::string& id, double stock, double netPrice = 0,
                         const std::string& supplier = "")
    {
        TDostawa* delivery = list.AddDelivery("", 0);
        delivery->Id = id;
        delivery->Dostawca = supplier;
        // Zero means not set: no quantity change is logged, and with netPrice 0 the delivery has
        // no price at all, which differs from a price of zero.
        if (stock != 0)
            delivery->SetQuantity(0, false, Currency::FromDouble(stock));
        if (netPrice != 0)
            delivery->SetPrice({}, Currency::FromDouble(netPrice));
        return delivery;
    }

    store::TTextIniFile goods{""};
    util::TRandomState random;
    RecordingStockLog log;
    SharedStockRules rules;
    StockSources sources;
};

inline Currency Q(double value) { return Currency::FromDouble(value); }

}  // namespace orv::trade::test
