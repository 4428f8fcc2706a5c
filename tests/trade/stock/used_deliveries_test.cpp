/*
 * Tests the record of which deliveries a document position used, from its packed text to its
 * effect on stock. Entries of id, warehouse and quantity come from AddQuantity, from SetAsString
 * or from TakeFromLots, which spreads a quantity over the deliveries of a list. ApplyToLots then
 * adds the entries to that list's deliveries or subtracts them, and may rewrite an entry's id.
 * Positions are joined with 0x96 in their stored form.
 */
#include "trade/stock/used_deliveries.h"

#include "util/records/packed_record.h"

#include "stock_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

TEST(UsedDeliveries, QuantitiesOfPositionsWithoutDeliveriesByteForByte)
{
    // 1.5 and 2 in thousandths: 1500 and 2000, as packed digit pairs.
    const std::string packed = PackPositionQuantities({Currency::FromDouble(1.5), Currency::FromUnits(2)});
    // A digit pair is stored as its value plus 32, high pair first: 1500 is 15 and 00, so "/" (47)
    // and a space (32). The "4" stands in a literal of its own because "\x9A4" would be read as
    // one hex escape.
    EXPECT_EQ(packed, std::string("\x9A/ \x96\x9A") + "4 ");
    EXPECT_EQ(ReadPositionQuantities(packed),
              (std::vector<Currency>{Currency::FromDouble(1.5), Currency::FromUnits(2)}));
    EXPECT_EQ(PackPositionQuantities({}), "");
    EXPECT_TRUE(ReadPositionQuantities("").empty());
}

TEST(UsedDeliveries, ARecordWithDeliveriesReadsAsTheirSumAndDamageAsZero)
{
    // Two-character ids, then quantities, then warehouses, with 0x9A between the parts and 0x9D
    // inside them. The warehouses 0 and 1 do not matter to the sum: 1250 + 750 thousandths are 2.
    const std::string record = "abcd\x9A" + util::IntToPacked(1250) + "\x9D" + util::IntToPacked(750) + "\x9A" +
                               util::IntToPacked(0) + "\x9D" + util::IntToPacked(1);
    // A part without quantities and one with an undecodable quantity still take up their places as
    // zero, so later positions do not shift.
    const std::vector<Currency> quantities = ReadPositionQuantities(record + "\x96" + "xx" + "\x96" + "\x9A\x01");
    ASSERT_EQ(quantities.size(), 3u);
    EXPECT_EQ(quantities[0], Currency::FromUnits(2));
    EXPECT_EQ(quantities[1], Currency{});
    EXPECT_EQ(quantities[2], Currency{});
}

using test::Q;
using test::StockFixture;

std::string Bytes(std::initializer_list<int> codes)
{
    std::string text;
    for (int code : codes)
        text += static_cast<char>(code);
    return text;
}

TEST(UsedDeliveries, ARecordPacksIdsQuantitiesAndOnlyWhenNeededWarehouses)
{
    TUzyteDostawy record;
    record.AddQuantity("AB", 0, Q(2));
    record.AddQuantity("CD", 0, Q(1.5));
    // With both entries in warehouse 0 the warehouses part is left out. One entry elsewhere brings
    // it in for both, as 0x20 and 0x21 for 0 and 1.
    EXPECT_EQ(record.GetAsString(), Bytes({0x41, 0x42, 0x43, 0x44, 0x9A, 0x34, 0x20, 0x9D, 0x2F, 0x20}));
    record.SetEntryWarehouse(1, 1);
    EXPECT_EQ(record.GetAsString(),
              Bytes({0x41, 0x42, 0x43, 0x44, 0x9A, 0x34, 0x20, 0x9D, 0x2F, 0x20, 0x9A, 0x20, 0x9D, 0x21}));

    TUzyteDostawy read;
    read.SetAsString(record.GetAsString());
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetEntryId(1), "CD");
    EXPECT_EQ(read.GetEntryWarehouse(1), 1);
    // The argument is a warehouse and not an entry index: -1 sums them all, 2 + 1.5.
    EXPECT_EQ(read.GetQuantity(-1), Q(3.5));
    EXPECT_EQ(read.GetQuantity(1), Q(1.5));
    EXPECT_EQ(read.GetQuantity(0), Q(2));
    EXPECT_EQ(read.FirstId(), "AB");
}

TEST(UsedDeliveries, ReadingPadsIdsDropsAnOddCharacterAndAddsToTheSameEntry)
{
    TUzyteDostawy read;
    // Ids are cut in pairs, so the lone "C" is dropped and the second quantity stays as an entry
    // with an empty id.
    read.SetAsString("ABC\x9A" + util::IntToPacked(1000) + "\x9D" + util::IntToPacked(2000));
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetEntryId(0), "AB");
    EXPECT_EQ(read.GetEntryId(1), "");
    // Half a thousandth goes up: 1 + 0.0005 is kept as 1.001.
    read.AddQuantity("AB", 0, Q(0.0005));
    EXPECT_EQ(read.GetEntryQuantity(0), Q(1.001)) << "rounded to thousandths";
    // Entries merge only when id and warehouse both agree, so this one becomes the third.
    read.AddQuantity("AB", 1, Q(1));
    EXPECT_EQ(read.Count(), 3);
    // The sum would be 2147484001 thousandths, above the signed 32-bit maximum of 2147483647. The
    // entry keeps its old quantity after the throw.
    EXPECT_THROW(read.AddQuantity("AB", 0, Q(2147483)), StockRangeError);
    EXPECT_EQ(read.GetEntryQuantity(0), Q(1.001));

    TUzyteDostawy single, same;
    single.AddQuantity("AB", 1, Q(1));
    same.AddQuantity("AB", 1, Q(5));
    // Id and warehouse decide; the quantities 1 and 5 differ and do not count.
    EXPECT_TRUE(single.SameSingleLot(same));
    same.SetEntryWarehouse(0, 0);
    EXPECT_FALSE(single.SameSingleLot(same));
}

TEST(UsedDeliveries, AQuantityBeyondTheStoredRangeIsRefusedNotWrapped)
{
    // 3000000 is 3000000000 thousandths, which would turn negative in a signed 32-bit number.
    EXPECT_THROW(PackPositionQuantities({Currency::FromUnits(3000000)}), StockRangeError);
}

struct TakeCase {
    std::string Name;
    bool DeliveryMode;
    bool AlwaysDistribute;
    // A, B (A's supplier), C (price nearest A's), D (price far from A's).
    double A, B, C, D;
    // A negative quantity is a return.
    double Quantity;
    std::string Expected;
};

class TakeFromLots : public testing::TestWithParam<TakeCase> {};

TEST_P(TakeFromLots, TheChosenThenItsSupplierThenTheNearestPrice)
{
    const TakeCase& c = GetParam();
    StockFixture fixture(1, c.DeliveryMode);
    auto list = fixture.NewList();
    // The deliveries are added in another order than they should be taken, so list order cannot
    // pass for the right one. "Hurt" and "HURT" count as one supplier, and BB comes before CC
    // although its price of 30 is farther from 10 than 11 is.
    TDostawa* d = StockFixture::Add(*list, "DD", c.D, 50, "Inny");
    TDostawa* cc = StockFixture::Add(*list, "CC", c.C, 11, "Inny");
    TDostawa* a = StockFixture::Add(*list, "AA", c.A, 10, "Hurt");
    TDostawa* b = StockFixture::Add(*list, "BB", c.B, 30, "HURT");
    (void)d;
    (void)cc;
    (void)b;
    TUzyteDostawy record;
    record.TakeFromLots(*list, a, 0, Q(c.Quantity), {.AlwaysDistribute = c.AlwaysDistribute});
    std::string taken;
    // The division drops fractions, so the table must use whole quantities.
    for (int i = 0; i < record.Count(); ++i)
        taken += record.GetEntryId(i) + ":" + std::to_string(record.GetEntryQuantity(i).Raw() / 10000) + " ";
    EXPECT_EQ(taken, c.Expected);
    // The entries add up to the requested quantity even when the stock is too small.
    EXPECT_EQ(record.GetQuantity(-1), Q(c.Quantity));
}

// In the first case 10 is met by 4 from AA, 3 from BB and 3 of CC's 5, and DD is not reached. What
// no delivery can cover goes to the chosen one: with only 4 in stock, AA is still recorded with
// 10.
INSTANTIATE_TEST_SUITE_P(
    Table, TakeFromLots,
    testing::Values(TakeCase{"ChosenSupplierNearest", true, false, 4, 3, 5, 9, 10, "AA:4 BB:3 CC:3 "},
                    TakeCase{"ThenTheFartherPrice", true, false, 4, 3, 1, 9, 10, "AA:4 BB:3 CC:1 DD:2 "},
                    TakeCase{"NoStockAnywhereOnTheChosen", true, false, 0, 0, 0, 0, 10, "AA:10 "},
                    TakeCase{"RestOnTheChosen", true, false, 4, 0, 0, 0, 10, "AA:10 "},
                    TakeCase{"WithoutDeliveryModeAllOnTheChosen", false, false, 2, 3, 5, 9, 10, "AA:10 "},
                    TakeCase{"AlwaysDistributeWithoutDeliveryMode", false, true, 2, 3, 5, 9, 10, "AA:2 BB:3 CC:5 "},
                    TakeCase{"AReturnOnTheFirstWithStock", true, false, 0, 3, 5, 9, -2, "BB:-2 "},
                    TakeCase{"AReturnWithoutStockOnTheChosen", true, false, 0, 0, 0, 0, -2, "AA:-2 "}),
    [](const auto& info) { return info.param.Name; });

TEST(TakeFromLotsWithoutAChoice, RecordsTheQuantityWithoutADelivery)
{
    StockFixture fixture;
    auto list = fixture.NewList();
    TUzyteDostawy record;
    record.TakeFromLots(*list, nullptr, 1, Q(3), {});
    ASSERT_EQ(record.Count(), 1);
    EXPECT_EQ(record.GetEntryId(0), "");
    EXPECT_EQ(record.GetEntryWarehouse(0), 1);
}

class ApplyToLotsTest : public testing::Test, protected StockFixture {
protected:
    // Two warehouses, because some of these tests book into warehouse 1.
    ApplyToLotsTest() : StockFixture(2) {}
};

TEST_F(ApplyToLotsTest, SubtractsAndAddsStockOrReservedAndTouchesTheDeliveries)
{
    auto list = NewList();
    TDostawa* a = Add(*list, "AA", 10);
    TUzyteDostawy record;
    record.AddQuantity("AA", 0, Q(3));
    record.ApplyToLots(*list, {.Add = false});
    EXPECT_EQ(a->GetLotStock(0), Q(7));
    EXPECT_TRUE(a->Dotknieta);
    // Reserved leaves the stock at 7 and raises the reserved quantity to 3, so 4 remain available.
    record.ApplyToLots(*list, {.Add = true, .Reserved = true});
    EXPECT_EQ(a->GetLotReserved(0), Q(3));
    EXPECT_EQ(a->GetAvailable(0), Q(4));
    EXPECT_EQ(log.lines.back(), "Polka|AA| \x88|30000");
}

TEST_F(ApplyToLotsTest, AGoneDeliveryIsMadeAnewFromTheTemplateAndTheEntryNamesIt)
{
    auto list = NewList();
    list->Template().SetPrice({}, Q(15));
    list->Template().SetProducent("Wzor");
    TUzyteDostawy record;
    record.AddQuantity("ZZ", 1, Q(4));
    record.ApplyToLots(*list, {.Add = true,
                               .Date = 100,
                               .CopyTemplate = true,
                               .Producer = std::string("Fabryka"),
                               .OrderSupplier = std::string("Hurt")});
    ASSERT_EQ(list->Count(), 1);
    const TDostawa* made = list->GetDelivery(0);
    EXPECT_TRUE(made->Utworzona);
    // The entry takes over the new id, so applying the record again finds this delivery and not
    // the gone "ZZ".
    EXPECT_EQ(record.GetEntryId(0), made->Id);
    EXPECT_EQ(made->GetLotStock(1), Q(4));
    EXPECT_EQ(made->GetPrice({}), Q(15));
    EXPECT_EQ(made->Producent, "Wzor") << "the template's fields follow";

    // With the automatic delivery allowed a second gone id goes to it.
    TUzyteDostawy second;
    second.AddQuantity("YY", 1, Q(1));
    second.ApplyToLots(*list, {.Add = true, .UseAutomatic = true});
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(made->GetLotStock(1), Q(5));
}

TEST_F(ApplyToLotsTest, AnExistingDeliveryTakesTheProducerDateAndOrderSupplier)
{
    auto list = NewList();
    TDostawa* a = Add(*list, "AA", 0);
    TUzyteDostawy record;
    record.AddQuantity("AA", 0, Q(2));
    record.ApplyToLots(*list,
                       {.Add = true, .Date = 50, .Producer = std::string("P"), .OrderSupplier = std::string("S")});
    EXPECT_EQ(a->Producent, "P");
    EXPECT_EQ(a->Data, 50);
    EXPECT_EQ(a->Dostawca, "S");
    // Without information they stay.
    record.ApplyToLots(*list, {.Add = true, .Date = 70});
    EXPECT_EQ(a->Data, 50);
}

TEST_F(ApplyToLotsTest, ReceivedDeliveriesAreSkippedAndDifferencesTouchNothing)
{
    auto list = NewList();
    TDostawa* a = Add(*list, "AA", 5);
    ReceivedDeliveries received;
    (void)received.IsReceivedLot("POLKA", "AA", false, true);
    TUzyteDostawy record;
    record.AddQuantity("AA", 0, Q(2));
    // The IsReceivedLot call above also registers the lot, and "POLKA" matches the list's "Polka",
    // so this entry is skipped.
    record.ApplyToLots(*list, {.Add = true, .Received = &received});
    EXPECT_EQ(a->GetLotStock(0), Q(5));
    record.ApplyToLots(*list, {.Add = true, .ApplyingDifferences = true});
    EXPECT_EQ(a->GetLotStock(0), Q(7));
    EXPECT_FALSE(a->Dotknieta);
}

TEST_F(ApplyToLotsTest, AnOverflowingSumIsRefusedAndTheDeliveryKeepsItsStock)
{
    auto list = NewList();
    TDostawa* a = Add(*list, "AA", 2147483);
    TUzyteDostawy record;
    record.AddQuantity("AA", 0, Q(1));
    // The new stock of 2147484 is out of range, and the check comes before the delivery is
    // changed.
    EXPECT_THROW(record.ApplyToLots(*list, {.Add = true}), StockRangeError);
    EXPECT_EQ(a->GetLotStock(0), Q(2147483));
}

TEST_F(ApplyToLotsTest, DrainTouchedLotsTakesTheStockOfTouchedDeliveriesWithAgreeingPrices)
{
    auto list = NewList();
    TDostawa* target = Add(*list, "TT", 1, 10);
    TDostawa* agreeing = Add(*list, "AG", 4, 10);
    TDostawa* differing = Add(*list, "DI", 5, 12);
    TDostawa* untouched = Add(*list, "UN", 6, 10);
    agreeing->Dotknieta = differing->Dotknieta = true;
    (void)untouched;
    // Only AG is both touched and priced like the target. Its 4 are returned and not added to the
    // target; the caller has to book them.
    EXPECT_EQ(list->DrainTouchedLots(0, target), Q(4));
    EXPECT_EQ(agreeing->GetLotStock(0), Q(0));
    EXPECT_TRUE(agreeing->DoUsuniecia);
    EXPECT_EQ(differing->GetLotStock(0), Q(5));
    EXPECT_EQ(list->DrainTouchedLots(0, nullptr), Q(5)) << "without a target every touched one";

    TUzyteDostawy record;
    record.AddQuantity("TT", 0, Q(1));
    agreeing->SetQuantity(0, false, Q(2));
    // The 2 put back on AG are collected into TT first, and then the record's 1 is subtracted.
    record.ApplyToLots(*list, {.Add = false, .TakeTouched = true});
    EXPECT_EQ(target->GetLotStock(0), Q(1 + 2 - 1));
}

TEST(UsedDeliveriesList, AssignAppendAndDelete)
{
    TUzyteDostawyLista list;
    list.AddNew()->AddQuantity("AB", 0, Q(1));
    list.AddNew()->AddQuantity("", 0, Q(2));
    TUzyteDostawyLista copy;
    copy.Assign(list);
    copy.AppendFrom(list);
    EXPECT_EQ(copy.Count(), 4);
    EXPECT_EQ(copy.GetAsString(), list.GetAsString() + "\x96" + list.GetAsString());
    // With false the caller receives ownership of the removed record; with true it is destroyed
    // and null comes back.
    std::unique_ptr<TUzyteDostawy> taken = copy.Delete(0, false);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->FirstId(), "AB");
    EXPECT_FALSE(copy.Delete(0, true));
    EXPECT_EQ(copy.Count(), 2);
}

}  // namespace
}  // namespace orv::trade
