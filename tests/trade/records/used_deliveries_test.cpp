/*
 * Checks how the quantity of each position is packed into one text and read from it, also where a
 * position lists deliveries or its text is damaged.
 */
#include "trade/records/used_deliveries.h"

#include "util/records/packed_record.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

TEST(UsedDeliveries, QuantitiesOfPositionsWithoutDeliveriesByteForByte)
{
    // 1.5 and 2 in thousandths: 1500 and 2000, as packed digit pairs.
    const std::string packed = PackPositionQuantities({Currency::FromDouble(1.5), Currency::FromUnits(2)});
    // \x9A opens a quantity and \x96 parts the positions. '/' and a space are 15 and 0, giving
    // 1500. '4' has its own literal because \x9A would take it in as a hex digit.
    EXPECT_EQ(packed, std::string("\x9A/ \x96\x9A") + "4 ");
    EXPECT_EQ(ReadPositionQuantities(packed),
              (std::vector<Currency>{Currency::FromDouble(1.5), Currency::FromUnits(2)}));
    EXPECT_EQ(PackPositionQuantities({}), "");
    EXPECT_TRUE(ReadPositionQuantities("").empty());
}

TEST(UsedDeliveries, ARecordWithDeliveriesReadsAsTheirSumAndDamageAsZero)
{
    // Only the first \x9A group counts: 1250 + 750 is 2000 thousandths, or 2. Adding the 1 of the
    // second group would give 2.001.
    const std::string record = "abcd\x9A" + util::IntToPacked(1250) + "\x9D" + util::IntToPacked(750) + "\x9A" +
                               util::IntToPacked(0) + "\x9D" + util::IntToPacked(1);
    // The text xx has no \x9A, and \x01 lies below the digit bytes, which start at 0x20; both read
    // as 0 and keep their place.
    const std::vector<Currency> quantities = ReadPositionQuantities(record + "\x96" + "xx" + "\x96" + "\x9A\x01");
    ASSERT_EQ(quantities.size(), 3u);
    EXPECT_EQ(quantities[0], Currency::FromUnits(2));
    EXPECT_EQ(quantities[1], Currency{});
    EXPECT_EQ(quantities[2], Currency{});
}

}  // namespace
}  // namespace orv::trade
