#include "trade/stock/price_deliveries.h"

#include "platform/win1250.h"
#include "trade/stock/delivery_utils.h"
#include "util/text/locale_compare.h"

#include "param_names.h"
#include "stock_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using test::Q;
using test::StockFixture;

class PriceDeliveriesBase : public StockFixture {
public:
    PriceDeliveriesBase()
    {
        // Stored: AA and BB (the last), told apart by their producers.
        auto list = NewList("Polka");
        Add(*list, "AA", 5, 10)->Producent = "S-AA";
        Add(*list, "BB", 3, 12)->Producent = "S-BB";
        goods.WriteString("Polka", "vat", "23 %");
        goods.WriteString("Polka", "dost", list->GetAsString());
    }
    // The working set's list of Polka, its producers changed.
    TDostawyLista& LoadWorking()
    {
        TDostawyLista& list = *utils.Working().Get("Polka", true);
        list.FindById("AA")->Producent = "W-AA";
        list.FindById("BB")->Producent = "W-BB";
        return list;
    }

    TDostawyUtils utils{sources, rules, nullptr, &random};
};

class PriceDeliveriesTest : public testing::Test, protected PriceDeliveriesBase {};

struct SourceCase {
    const char* Name;
    bool Working;
    // Position 1 holds a copy of Polka's AA with the producer "Typed".
    bool OtherPosition;
    const char* Goods;
    const char* Id;
    const char* Producer;
};

class PriceDeliverySource : public testing::TestWithParam<SourceCase>, protected PriceDeliveriesBase {};

TEST_P(PriceDeliverySource, ACopyComesFromTheFirstSourceThatHasOne)
{
    const SourceCase& c = GetParam();
    if (c.Working)
        LoadWorking();
    TCenyLista& prices = utils.Prices();
    if (c.OtherPosition)
        prices.GetForPosition(1, "Polka", "AA").SetProducent("Typed");
    const TDostawa& copy = prices.GetForPosition(0, c.Goods, c.Id);
    EXPECT_EQ(copy.Producent, c.Producer);
    EXPECT_TRUE(util::AnsiSameText(copy.Towar, c.Goods));
    // The copy is its own: the deliveries it came from stay as they were.
    if (TDostawyLista* working = utils.Working().Get("Polka", false)) {
        EXPECT_NE(working->FindById("AA")->Producent, "Typed") << "only the copies were written";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PriceDeliverySource,
                         testing::Values(SourceCase{"SameGoodsOtherPositionSameId", true, true, "polka", "aa", "Typed"},
                                         SourceCase{"OtherPositionOtherIdGoesToTheWorkingSet", true, true, "Polka",
                                                    "BB", "W-BB"},
                                         SourceCase{"WorkingSetById", true, false, "Polka", "AA", "W-AA"},
                                         SourceCase{"WorkingSetLastWithoutTheId", true, false, "Polka", "ZZ", "W-BB"},
                                         SourceCase{"StoredById", false, false, "Polka", "AA", "S-AA"},
                                         SourceCase{"StoredLastWithoutTheId", false, false, "Polka", "", "S-BB"},
                                         SourceCase{"NoDeliveriesAnEmptyCopy", false, false, "Stol", "AA", ""}),
                         [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.Name); });

TEST_F(PriceDeliveriesTest, APositionKeepsItsCopyWhileItsGoodsAndIdStay)
{
    LoadWorking();
    TCenyLista& prices = utils.Prices();
    TDostawa* copy = &prices.GetForPosition(0, "Polka", "AA");
    copy->SetProducent("Typed");
    EXPECT_EQ(&prices.GetForPosition(0, "POLKA", "aa"), copy);
    // A copy made from the last delivery for an id none has keeps
    // answering for that id: what was typed into it stays.
    TDostawa* fallback = &prices.GetForPosition(2, "Polka", "ZZ");
    fallback->SetProducent("Typed ZZ");
    EXPECT_EQ(prices.GetForPosition(2, "Polka", "ZZ").Producent, "Typed ZZ");
    EXPECT_EQ(prices.Count(), 3) << "position 1 waits empty";
    // Another goods name makes the copy anew.
    EXPECT_EQ(prices.GetForPosition(0, "Stol", "AA").Producent, "");
    EXPECT_EQ(prices.FindForPosition(0, "Polka"), nullptr);

    // Removing position 0 moves the others up.
    prices.SetChanged(2, true);
    prices.DeleteAt(0);
    EXPECT_EQ(prices.Count(), 2);
    ASSERT_NE(prices.FindForPosition(1, "Polka"), nullptr);
    EXPECT_EQ(prices.FindForPosition(1, "Polka")->Producent, "Typed ZZ");
    EXPECT_TRUE(prices.Changed(1));
    prices.Clear();
    EXPECT_EQ(prices.Count(), 0);
}

struct LoadedCase {
    const char* Name;
    // The position's used deliveries name AA.
    bool HasEntries;
    bool Net;
    double DocumentPrice;
    // The purchase price found; the copy's purchase price afterwards.
    double Found;
    double Stored;
};

class PriceDeliveryAtLoad : public testing::TestWithParam<LoadedCase>, protected PriceDeliveriesBase {};

TEST_P(PriceDeliveryAtLoad, TheCopyTakesTheDocumentsPriceAsItsPurchasePrice)
{
    const LoadedCase& c = GetParam();
    utils.Working().Get("Polka", true)->FindById("AA")->SetPrice({.Net = true, .Purchase = true}, Q(8));
    TUzyteDostawy* record = utils.Used().AddNew();
    if (c.HasEntries)
        record->AddQuantity("AA", 0, Q(2));
    TCenyLista& prices = utils.Prices();
    const PriceAsked purchase{.Net = c.Net, .Purchase = true};
    EXPECT_EQ(prices.AddForPosition("Polka", "AA", c.Net, Q(c.DocumentPrice), 0), Q(c.Found));
    ASSERT_NE(prices.FindForPosition(0, "Polka"), nullptr);
    EXPECT_EQ(prices.FindForPosition(0, "Polka")->GetPrice(purchase), Q(c.Stored));
    EXPECT_EQ(prices.FindForPosition(0, "Polka")->Producent, c.HasEntries ? "S-AA" : "");
    EXPECT_FALSE(prices.Changed(0));
    // The working delivery keeps its own price.
    EXPECT_EQ(utils.Working().Get("Polka", false)->FindById("AA")->GetPrice({.Net = true, .Purchase = true}), Q(8));
}

INSTANTIATE_TEST_SUITE_P(Table, PriceDeliveryAtLoad,
                         testing::Values(LoadedCase{"SamePriceStays", true, true, 8, 8, 8},
                                         LoadedCase{"OtherPriceIsStored", true, true, 9, 8, 9},
                                         LoadedCase{"GrossFormReadAndStored", true, false, 9.84, 9.84, 9.84},
                                         LoadedCase{"GrossOtherPriceIsStored", true, false, 12, 9.84, 12},
                                         LoadedCase{"WithoutEntriesAnEmptyCopy", false, true, 9, 0, 9}),
                         [](const testing::TestParamInfo<LoadedCase>& info) { return std::string(info.param.Name); });

TEST_F(PriceDeliveriesTest, ApplyToLotHandsTheCopyToThePositionsFirstDelivery)
{
    TDostawyLista& working = LoadWorking();
    const DateTime date = 46000.5;
    working.FindById("BB")->Data = date;
    TCenyLista& prices = utils.Prices();
    TDostawa& copy = prices.GetForPosition(0, "Stol", "");
    copy.SetProducent("Zakład"_w);
    copy.SetPrice({.Net = true, .Purchase = true}, Q(7));
    TUzyteDostawy record;
    // A copy of another goods item or a record without entries: nothing.
    prices.ApplyToLot("Polka", 0, record);
    record.AddQuantity("BB", 0, Q(1));
    prices.ApplyToLot("Polka", 0, record);
    EXPECT_EQ(working.FindById("BB")->Producent, "W-BB");
    // The position's copy goes to BB, the first delivery of its record;
    // a copy of no delivery has no date, so BB keeps its own.
    (void)prices.GetForPosition(0, "Polka", "ZZ");
    prices.GetForPosition(0, "Polka", "ZZ").SetProducent("Zakład"_w);
    prices.GetForPosition(0, "Polka", "ZZ").SetPrice({.Net = true, .Purchase = true}, Q(7));
    prices.GetForPosition(0, "Polka", "ZZ").Data = 0;
    prices.ApplyToLot("Polka", 0, record);
    EXPECT_EQ(working.FindById("BB")->Producent, "Zakład"_w);
    EXPECT_EQ(working.FindById("BB")->GetPrice({.Net = true, .Purchase = true}), Q(7));
    EXPECT_EQ(working.FindById("BB")->Data, date);
    EXPECT_EQ(working.FindById("BB")->GetLotStock(-1), Q(3)) << "quantities stay";
}

}  // namespace
}  // namespace orv::trade
