/*
 * Checks the deliveries a company works with while documents are open: the working set of lists,
 * the used deliveries, one saved state of both, the register of received deliveries, and quantity
 * differences passed to another installation. Goods are first stored as packed records, and
 * TDostawyUtils loads them on request, so changes stay in the working set until SaveAll or Apply
 * writes to the store. Tests therefore load a separate list to see what was really stored.
 */
#include "trade/stock/delivery_utils.h"

#include "trade/stock/quantity_differences.h"
#include "util/errors.h"

#include "recording_prompts.h"
#include "stock_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using test::Q;
using test::StockFixture;

class DeliveryUtilsTest : public testing::Test, protected StockFixture {
protected:
    DeliveryUtilsTest() : StockFixture(2) {}

    void StoreGoods(const std::string& name, double stock)
    {
        auto list = NewList(name);
        Add(*list, "AA", stock, 10);
        goods.WriteString(name, "vat", "23 %");
        goods.WriteString(name, "dost", list->GetAsString());
    }

    orv::test::RecordingPrompts prompts;
};

TEST_F(DeliveryUtilsTest, TheWorkingSetCachesOneListPerGoodsNameAndWritesThemBack)
{
    StoreGoods("Polka", 5);
    TDostawyUtils utils(sources, rules, &prompts, &random);
    TDostawyLista* list = utils.Working().Get("Polka", true);
    // The name is matched without regard to case and the same object comes back, so pointers to a
    // cached list stay usable between calls.
    EXPECT_EQ(utils.Working().Get("POLKA", false), list);
    EXPECT_EQ(utils.Working().Get("Stol", false), nullptr);
    list->GetDelivery(0)->SetQuantity(0, false, Q(2));
    list->GetDelivery(0)->SetPrice({}, Q(99));

    // The general prices stay when the document must not change them.
    EXPECT_TRUE(utils.Working().SaveAll(true).empty());
    TDostawyLista stored(rules);
    stored.Load(sources, "Polka");
    EXPECT_EQ(stored.GetStock(0), Q(2));
    EXPECT_EQ(stored.GetDelivery(0)->GetPrice({}), Q(10));

    utils.Working().Rename("polka", "Regal");
    EXPECT_EQ(utils.Working().Get("Regal", false), list);
    // Renaming has to reach the deliveries too, since each carries the goods name itself.
    EXPECT_EQ(list->GetDelivery(0)->Towar, "Regal");
}

TEST_F(DeliveryUtilsTest, PushStateKeepsOneSavedStateAndRefusesASecond)
{
    StoreGoods("Polka", 5);
    TDostawyUtils utils(sources, rules, &prompts, &random);
    utils.Working().Get("Polka", true);
    utils.Used().AddNew()->AddQuantity("AA", 0, Q(1));

    utils.PushState(true, false, false);
    EXPECT_EQ(utils.Working().Count(), 0);
    EXPECT_EQ(utils.Used().Count(), 0);
    // There is room for one saved state. The refused call must leave it intact, which the restore
    // on the next step shows by bringing back one list and one used record.
    EXPECT_THROW(utils.PushState(true, false, false), util::AssertionFailed);
    utils.PushState(false, false, false);
    EXPECT_EQ(utils.Working().Count(), 1);
    EXPECT_EQ(utils.Used().Count(), 1);
    EXPECT_FALSE(utils.HasSavedSets());

    // With copy the new state starts as the saved one; with the sets kept
    // only the used deliveries move.
    utils.PushState(true, true, false);
    EXPECT_EQ(utils.Working().Count(), 1);
    EXPECT_NE(utils.Working().Get("Polka", false), nullptr);
    // This changes the copy alone. The stock of 5 after the restore shows that the saved lists do
    // not share deliveries with the new ones.
    utils.Working().Get("Polka", false)->GetDelivery(0)->SetQuantity(0, false, Q(0));
    utils.PushState(false, false, false);
    EXPECT_EQ(utils.Working().Get("Polka", false)->GetStock(0), Q(5)) << "the saved state came back untouched";
    TDostawyLista* kept = utils.Working().Get("Polka", false);
    utils.PushState(true, false, true);
    EXPECT_EQ(utils.Working().Get("Polka", false), kept);
    EXPECT_EQ(utils.Used().Count(), 0);
    utils.PushState(false, false, true);
    EXPECT_EQ(utils.Used().Count(), 1);
}

TEST_F(DeliveryUtilsTest, TheRegisterOfReceivedDeliveries)
{
    TDostawyUtils utils(sources, rules, &prompts, &random);
    // The last argument enters the delivery but the answer tells whether it was there before,
    // hence false on the first call and true on the next. The third argument empties the register.
    EXPECT_FALSE(utils.IsReceivedLot("Polka", "AA", false, true));
    EXPECT_TRUE(utils.IsReceivedLot("POLKA", "AA", false, false));
    EXPECT_FALSE(utils.IsReceivedLot("Polka", "aa", false, false)) << "ids exactly";
    EXPECT_FALSE(utils.IsReceivedLot("", "", true, false));
    EXPECT_FALSE(utils.IsReceivedLot("Polka", "AA", false, false));
}

TEST_F(DeliveryUtilsTest, EachCompanyGetsItsOwnObjectAndNothingStaysAfterItCloses)
{
    StoreGoods("Polka", 5);
    CompanyDeliveries company;
    EXPECT_EQ(company.Current(), nullptr);
    TDostawyUtils& first = company.Start(sources, rules, &prompts, &random);
    first.Working().Get("Polka", true);
    (void)first.IsReceivedLot("Polka", "AA", false, true);
    TDostawyUtils& second = company.Start(sources, rules, &prompts, &random);
    EXPECT_EQ(company.Current(), &second);
    EXPECT_EQ(second.Working().Count(), 0);
    // The register belongs to the object, so the entry made through the first one is unknown to
    // the second.
    EXPECT_FALSE(second.IsReceivedLot("Polka", "AA", false, false));
    company.Close();
    EXPECT_EQ(company.Current(), nullptr);
}

TEST_F(DeliveryUtilsTest, QuantityDifferencesComputedHereApplyElsewhere)
{
    StoreGoods("Polka", 5);
    StoreGoods("Stol", 3);
    TDostawyUtils utils(sources, rules, &prompts, &random);
    TDostawa* polka = utils.Working().Get("Polka", true)->GetDelivery(0);
    polka->SetQuantity(0, false, Q(2));
    polka->SetQuantity(1, true, Q(1));
    utils.Working().Get("Stol", true);  // unchanged

    TRoznicaIlosci differences;
    differences.Compute(utils.Working());
    // Unchanged goods are left out, so Stol does not appear. For Polka the stock difference is 2 -
    // 5 = -3, and the reservation in warehouse 1 goes from 0 to 1.
    ASSERT_EQ(differences.Towary.Count(), 1);
    EXPECT_EQ(differences.Stan.GetItem(0)->GetQuantity(0), Q(-3));
    EXPECT_EQ(differences.Rezerwacje.GetItem(0)->GetQuantity(1), Q(1));

    TRoznicaIlosci received;
    received.SetAsString(differences.GetAsString());
    EXPECT_EQ(received.GetAsString(), differences.GetAsString());
    ASSERT_EQ(received.Towary.Count(), 1);

    // Another installation with the same stored stock and the goods open.
    TDostawyUtils peer(sources, rules, &prompts, &random);
    TDostawa* open = peer.Working().Get("Polka", true)->GetDelivery(0);
    // Apply changes the open list and the stored record together; otherwise a later save of the
    // open list would bring back the old quantity. The open delivery is not marked as touched by
    // this.
    received.Apply(&peer.Working(), peer.Setup(), &peer.Received());
    EXPECT_EQ(open->GetLotStock(0), Q(2));
    EXPECT_FALSE(open->Dotknieta);
    TDostawyLista stored(rules);
    stored.Load(sources, "Polka");
    EXPECT_EQ(stored.GetStock(0), Q(2));
    EXPECT_EQ(stored.GetReserved(1), Q(1));

    // Odejmij subtracts the differences instead of adding them: 2 - (-3) = 5, the starting stock.
    // Without a working set the stored record is still updated.
    received.Odejmij = true;
    received.Apply(nullptr, peer.Setup(), &peer.Received());
    stored.Load(sources, "Polka");
    EXPECT_EQ(stored.GetStock(0), Q(5));
}

}  // namespace
}  // namespace orv::trade
