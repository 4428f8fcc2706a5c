#include "trade/stock/stored_lots.h"

#include "stock_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace orv::trade {
namespace {

using test::Q;
using test::StockFixture;

class StoredLotsTest : public testing::Test, protected StockFixture {};

// What the search criteria read of a goods item's deliveries: the stock of
// all warehouses, the first price any delivery gives, and each delivery's
// producer, supplier and remarks.
TEST_F(StoredLotsTest, TheCriteriaReadStockFirstPriceAndTextsOfTheDeliveries)
{
    auto list = NewList();
    Add(*list, "A", 0, 0, "Alfa");
    TDostawa* priced = Add(*list, "B", 2, 10, "Beta");
    priced->Producent = "Fabryka";
    priced->MojeUwagi = "pilne";
    priced->SetQuantity(1, false, Q(3));
    priced->SetQuantity(0, true, Q(1));
    const StoredGoodsLots lots(std::move(list), false);

    EXPECT_EQ(lots.Count(), 2);
    EXPECT_EQ(lots.GetStock(model::TGoodsLots::kAllWarehouses), Q(5));
    EXPECT_EQ(lots.GetStock(1), Q(3));
    EXPECT_EQ(lots.GetReserved(model::TGoodsLots::kAllWarehouses), Q(1));
    // The first delivery has no price: the second's is the goods' price.
    EXPECT_EQ(lots.FindPrice(false, false), Q(10));
    EXPECT_EQ(lots.FindPrice(false, true), Q(0));
    EXPECT_EQ(lots.DescriptiveTexts(1), (std::array<std::string, 3>{"Fabryka", "Beta", "pilne"}));
    EXPECT_EQ(lots.DescriptiveTexts(0), (std::array<std::string, 3>{"", "Alfa", ""}));
}

}  // namespace
}  // namespace orv::trade
