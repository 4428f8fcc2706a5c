/*
 * Checks a single delivery on its own: quantities per warehouse, prices by form, kind and index,
 * the packed record, text cleaning, value ranges and copying. The tests fill a TDostawa through
 * its setters or fields and read it back through its getters, its key lists or its stored text.
 * Keys and values are parallel lists, so several tests pin the exact keys and their order as well
 * as the numbers. The stored-form tests send a record through SetAsString and GetAsString and
 * expect the same bytes back.
 */
#include "trade/stock/delivery.h"

#include "platform/win1250.h"
#include "util/records/packed_record.h"

#include "stock_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using test::Q;

// 5 in warehouse 0 with 2 of it reserved, 1 in warehouse 3 (not listed:
// the company has two warehouses).
class DeliveryQuantities : public testing::Test {
protected:
    DeliveryQuantities() : delivery_(std::make_shared<const StockRules>(StockRules{.WarehouseCount = 2}))
    {
        delivery_.SetQuantity(0, false, Q(5));
        delivery_.SetQuantity(0, true, Q(2));
        delivery_.SetQuantity(3, false, Q(1));
    }
    TDostawa delivery_;
};

TEST_F(DeliveryQuantities, StockReservedAndAvailableOverListedAndUnlistedWarehouses)
{
    // With -1 the lot's stock adds up unlisted warehouses too, 5 + 1 = 6, unlike GetAvailable(-1)
    // below, which leaves out the 1 in warehouse 3.
    EXPECT_EQ(delivery_.GetLotStock(-1), Q(6));
    EXPECT_EQ(delivery_.GetLotReserved(-1), Q(2));
    EXPECT_EQ(delivery_.GetAvailable(0), Q(3));
    // Only the listed warehouses 0 and 1 count.
    EXPECT_EQ(delivery_.GetAvailable(-1), Q(3));
    EXPECT_EQ(delivery_.GetAvailable(3), Q(1));
    // A warehouse without a key reads as zero; asking for it does not add a key, as the list below
    // shows.
    EXPECT_EQ(delivery_.GetQuantity(1, false), Q(0));
    // The reserved key is the warehouse key followed by 0x88, in the order
    // first set.
    EXPECT_EQ(delivery_.QuantityKeys, (std::vector<std::string>{" ", " \x88", "#"}));
    EXPECT_FALSE(delivery_.IsEmpty());
    // The pair of warehouse 3 and reserved never had a key, so this also covers setting zero where
    // nothing is stored.
    for (int w : {0, 3})
        for (bool reserved : {false, true})
            delivery_.SetQuantity(w, reserved, Q(0));
    EXPECT_TRUE(delivery_.IsEmpty());
}

struct PriceCase {
    std::string Name;
    PriceAsked Stored;
    double Value;
    PriceAsked Asked;
    double Expected;
};

class DeliveryPrices : public testing::TestWithParam<PriceCase> {};

TEST_P(DeliveryPrices, ReadsTheAskedFormOrConvertsTheOther)
{
    const PriceCase& c = GetParam();
    TDostawa delivery;
    // Currency counts ten-thousandths, so raw 2300 is 0.23, the VAT rate as a fraction.
    delivery.Vat = Currency::FromRaw(2300);
    delivery.SetPrice(c.Stored, Q(c.Value));
    EXPECT_EQ(delivery.GetPrice(c.Asked), Q(c.Expected));
}

// Net 100 becomes 100 × 1.23 = 123 gross, and gross 10 becomes 10 / 1.23 = 8.13 net after
// rounding. Conversion happens between the two forms of the same kind and index; a price of
// another kind or index reads as zero. Purchase prices leave kind and index out of the lookup, so
// "Hurt" with index 2 still finds 50.
INSTANTIATE_TEST_SUITE_P(
    Table, DeliveryPrices,
    testing::Values(PriceCase{"NetReadGross", {.Net = true}, 100, {.Net = false}, 123.00},
                    PriceCase{"GrossReadNet", {.Net = false}, 10, {.Net = true}, 8.13},
                    PriceCase{"SameForm", {.Net = false}, 10, {.Net = false}, 10},
                    PriceCase{"PurchaseIgnoresKindAndIndex",
                              {.Net = true, .Purchase = true},
                              50,
                              {.Net = true, .Purchase = true, .Kind = "Hurt", .PriceIndex = 2},
                              50},
                    PriceCase{"OtherPriceIndexIsNone", {.Net = true}, 50, {.Net = true, .PriceIndex = 1}, 0},
                    PriceCase{"OtherKindIsNone", {.Net = true, .Kind = "Hurt"}, 50, {.Net = true}, 0}),
    [](const auto& info) { return info.param.Name; });

TEST(DeliveryPriceKeys, SettingOneFormRemovesTheOtherOfTheSameKindAndIndex)
{
    TDostawa delivery;
    delivery.SetPrice({.Net = true, .Kind = "Hurt", .PriceIndex = 1}, Q(10));
    delivery.SetPrice({.Net = true}, Q(7));
    delivery.SetPrice({.Net = false, .Purchase = true}, Q(5));
    delivery.SetPrice({.Net = false, .Kind = "Hurt", .PriceIndex = 1}, Q(12.3));
    // A key is the form letter, in upper case for purchase prices, then the kind, then the index
    // as the character 32 plus its number, left out for index 0. Setting the gross "Hurt" price
    // removes "nHurt!" from the front and appends "bHurt!" at the end.
    EXPECT_EQ(delivery.PriceKeys, (std::vector<std::string>{"n", "B", "bHurt!"}));
    // Prices are kept in hundredths and must stay in step with the keys: 12.3 is stored as 1230 in
    // the third place, beside "bHurt!".
    EXPECT_EQ(delivery.Prices, (std::vector<std::int32_t>{700, 500, 1230}));
    EXPECT_TRUE(delivery.HasPrice({.Net = false, .Kind = "Hurt", .PriceIndex = 1}));
    EXPECT_FALSE(delivery.HasPrice({.Net = true, .Kind = "Hurt", .PriceIndex = 1}));
}

// Id, producer, date, quantity keys and values, price keys and values,
// supplier, remarks, change time.
std::string StoredDelivery(const std::vector<std::string>& fields)
{
    // 0x95 stands between the fields of a delivery; the items of a list inside one field are
    // joined with 0x97 by the callers.
    return util::JoinEach(fields.size(), '\x95', [&fields](size_t i) { return fields[i]; });
}

TEST(DeliveryStoredForm, TenFieldsByteForByteAndBack)
{
    TDostawa delivery;
    delivery.Id = "AB";
    delivery.Producent = "Fabryka";
    delivery.Data = util::EncodeDate(2024, 3, 5);
    delivery.SetQuantity(0, false, Q(5));
    delivery.SetQuantity(0, true, Q(2));
    delivery.SetPrice({.Net = true}, Q(100));
    delivery.SetPrice({.Net = true, .Purchase = true}, Q(80.5));
    delivery.Dostawca = "Hurtownia";
    delivery.MojeUwagi = "uwagi";
    delivery.Zmiana = util::EncodeDate(2024, 3, 6);
    // Quantities are packed in thousandths, so 5 becomes 5000, and prices in hundredths, so 80.5
    // becomes 8050. Each value stands at the same place in its list as its key.
    const std::string expected = StoredDelivery({"AB", "Fabryka", util::DateTimeToPacked(delivery.Data), " \x97 \x88",
                                                 util::IntToPacked(5000) + "\x97" + util::IntToPacked(2000), "n\x97N",
                                                 util::IntToPacked(10000) + "\x97" + util::IntToPacked(8050),
                                                 "Hurtownia", "uwagi", util::DateTimeToPacked(delivery.Zmiana)});
    EXPECT_EQ(delivery.GetAsString(), expected);

    TDostawa read;
    read.SetAsString(expected);
    EXPECT_EQ(read.GetAsString(), expected);
    EXPECT_EQ(read.GetLotReserved(0), Q(2));
    EXPECT_EQ(read.GetPrice({.Net = true, .Purchase = true}), Q(80.5));
}

struct ReadCase {
    std::string Name;
    std::string Text;
    bool Reads;
};

// 1 in thousandths.
const std::string kOne = "* ";

class DeliveryReading : public testing::TestWithParam<ReadCase> {};

TEST_P(DeliveryReading, ReadsSevenFieldsOrMoreAndRefusesDamage)
{
    TDostawa delivery;
    if (GetParam().Reads) {
        // Seven fields are enough; supplier, remarks and change time then take empty or zero
        // values.
        delivery.SetAsString(GetParam().Text);
        EXPECT_EQ(delivery.Id, "AB");
        EXPECT_EQ(delivery.Dostawca, "");
        EXPECT_EQ(delivery.MojeUwagi, "");
        EXPECT_EQ(delivery.Zmiana, 0);
        EXPECT_EQ(delivery.GetLotStock(0), Q(1));
    } else {
        EXPECT_THROW(delivery.SetAsString(GetParam().Text), orv::Error);
    }
}

// Besides a record one field short, damage means a value that does not unpack, or lists of unequal
// length: KeysWithoutValues names warehouses 0 and 1 but gives one quantity.
INSTANTIATE_TEST_SUITE_P(
    Table, DeliveryReading,
    testing::Values(ReadCase{"SevenFields", StoredDelivery({"AB", "", "", " ", kOne, "", ""}), true},
                    ReadCase{"SixFields", StoredDelivery({"AB", "", "", " ", kOne, ""}), false},
                    ReadCase{"QuantityNotPacked", StoredDelivery({"AB", "", "", " ", "\x01", "", ""}), false},
                    ReadCase{"KeysWithoutValues", StoredDelivery({"AB", "", "", " \x97!", kOne, "", ""}), false},
                    ReadCase{"ImpossibleDate", StoredDelivery({"AB", "", "\x83\x83\x83\x83", " ", kOne, "", ""}),
                             false}),
    [](const auto& info) { return info.param.Name; });

TEST(DeliveryTexts, SeparatorBytesNeverReachTheStoredTexts)
{
    TDostawa delivery;
    delivery.SetProducent("Fabryka\x95 Nowa");
    delivery.SetSupplier("Hurt\x96owa");
    // The space after the escape is needed: "b" is a hexadecimal digit and would otherwise become
    // part of it.
    delivery.SetRemarks("a\x97 b");
    delivery.SetPrice({.Net = true, .Kind = "Cennik\x95 A"}, Q(3));
    EXPECT_EQ(delivery.Producent, "Fabryka* Nowa");
    EXPECT_EQ(delivery.Dostawca, "Hurt-owa");
    EXPECT_EQ(delivery.MojeUwagi, "a- b");
    // The kind is part of the stored key, so it has to be cleaned like the other texts. A 0x95
    // left in it would split the key field in two and shift the fields after it.
    EXPECT_EQ(delivery.PriceKeys, std::vector<std::string>{"nCennik* A"});
    // The record still reads as one delivery of ten fields.
    TDostawa read;
    read.SetAsString(delivery.GetAsString());
    EXPECT_EQ(read.Producent, "Fabryka* Nowa");
    EXPECT_EQ(read.MojeUwagi, "a- b");
}

TEST(DeliveryTexts, AChangedTextOrDateMarksTheChangeAndQuantitiesDoNot)
{
    TDostawa delivery;
    delivery.SetQuantity(0, false, Q(4));
    EXPECT_EQ(delivery.Zmiana, 0);
    // Writing the field directly does not mark a change, so the check after SetDate sees the
    // effect of that call alone.
    delivery.Data = 1.0;
    delivery.SetDate(1.0 + 0.5 / 86400000.0);
    EXPECT_EQ(delivery.Zmiana, 0) << "half a millisecond is no change";
    delivery.SetProducent("Fabryka");
    EXPECT_NE(delivery.Zmiana, 0);
}

struct RangeCase {
    std::string Name;
    bool Price;
    double Value;
    bool Stored;
};

class DeliveryRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(DeliveryRanges, AValueBeyondTheStoredRangeIsRefusedAndNothingChanges)
{
    const RangeCase& c = GetParam();
    TDostawa delivery;
    auto set = [&] {
        if (c.Price)
            delivery.SetPrice({}, Q(c.Value));
        else
            delivery.SetQuantity(0, false, Q(c.Value));
    };
    if (c.Stored) {
        set();
        EXPECT_EQ(c.Price ? delivery.GetPrice({}) : delivery.GetLotStock(0), Q(c.Value));
        return;
    }
    // The exception is caught by hand because its message matters: it has to name the price or the
    // quantity, in Windows-1250 text.
    try {
        set();
        FAIL() << "stored";
    } catch (const StockRangeError& error) {
        EXPECT_NE(std::string(error.what()).find(c.Price ? "Cena"_w : "Ilość"_w), std::string::npos);
    }
    // The value must be refused before a key is added, or the key and value lists would no longer
    // match.
    EXPECT_TRUE(delivery.QuantityKeys.empty());
    EXPECT_TRUE(delivery.PriceKeys.empty());
}

// The bounds come from 32-bit storage: 2147483.647 in thousandths and 21474836.47 in hundredths
// both give 2147483647, the largest value. The range is symmetric, so -2147483648 is refused
// although it would fit.
INSTANTIATE_TEST_SUITE_P(Table, DeliveryRanges,
                         testing::Values(RangeCase{"QuantityThreeMillion", false, 3000000, false},
                                         RangeCase{"QuantityLargest", false, 2147483.647, true},
                                         RangeCase{"QuantityBelowSmallest", false, -2147483.648, false},
                                         RangeCase{"PriceLargest", true, 21474836.47, true},
                                         RangeCase{"PriceAboveLargest", true, 21474836.48, false},
                                         RangeCase{"PriceBelowSmallest", true, -21474836.48, false}),
                         [](const auto& info) { return info.param.Name; });

TEST(DeliveryCopies, CopyFromTakesPricesAndTextsButNotQuantitiesAndAssignKeepsOwnFlags)
{
    TDostawa source;
    source.SetPrice({.Net = false}, Q(12));
    source.SetProducent("P");
    source.SetSupplier("S");
    source.SetQuantity(0, false, Q(9));
    source.Data = 10;
    source.Dotknieta = true;
    source.NowaKarty = true;

    TDostawa target;
    target.SetPrice({.Net = true}, Q(10));
    target.SetQuantity(0, false, Q(1));
    target.CopyFrom(source, true, true);
    // The price table is replaced, not merged: the target's own net price is gone and the gross
    // key of the source stands alone.
    EXPECT_EQ(target.PriceKeys, std::vector<std::string>{"b"});
    EXPECT_EQ(target.GetLotStock(0), Q(1));
    EXPECT_EQ(target.Producent, "P");
    EXPECT_EQ(target.Data, 0) << "the date was kept";
    EXPECT_EQ(target.Zmiana, source.Zmiana);

    TDostawa assigned;
    assigned.Assign(source);
    // Equal stored texts mean that Assign, unlike CopyFrom, takes the quantities and the date as
    // well. Of the two flags, which are checked separately, NowaKarty is taken over and Dotknieta
    // is not.
    EXPECT_EQ(assigned.GetAsString(), source.GetAsString());
    EXPECT_TRUE(assigned.NowaKarty);
    EXPECT_FALSE(assigned.Dotknieta);

    EXPECT_TRUE(target.PricesAgree(TDostawa()));
    TDostawa other;
    other.SetPrice({.Net = false}, Q(13));
    EXPECT_FALSE(target.PricesAgree(other));
    other.SetPrice({.Net = false}, Q(0));
    EXPECT_TRUE(target.PricesAgree(other)) << "a zero price agrees with any";
}

}  // namespace
}  // namespace orv::trade
