/*
 * Tests the monthly register of wasted goods and its storage in a ledger file. A booking is taken
 * from the deliveries and then merged into a month record, whose lines are kept as three parallel
 * packed lists under the section of that month, such as 202612. PendingWaste holds bookings back
 * until the save and only then joins them to the stored record. Damaged records and amounts out of
 * range are refused.
 */
#include "trade/stock/waste_register.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "stock_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using test::Q;
using test::StockFixture;

// Its year and month lead to the ledger section 202612.
const DateTime kDecember = util::EncodeDate(2026, 12, 16);

// The lines of the register after each booking, as "goods|first delivery|
// quantity|price".
std::vector<std::string> LinesOf(const WasteMonthRecord& record)
{
    std::vector<std::string> lines;
    for (int i = 0; i < static_cast<int>(record.Lines.size()); ++i) {
        TUzyteDostawy used;
        // The deliveries are stored packed and must be read back to get at the id. A line without
        // deliveries gives an empty id.
        used.SetAsString(record.Lines[static_cast<std::size_t>(i)].Used);
        lines.push_back(record.Lines[static_cast<std::size_t>(i)].Goods + "|" + used.FirstId() + "|" +
                        std::to_string(record.Quantity(i).Raw()) + "|" +
                        std::to_string(record.Lines[static_cast<std::size_t>(i)].Price.Raw()));
    }
    return lines;
}

TEST(WasteRegister, BookingsMeetOnTheLineOfTheSameGoodsDeliveryAndPrice)
{
    StockFixture stock;
    auto lots = stock.NewList("Krzesło"_w);
    // The deliveries' price of 5 differs from the bookings' prices, so the expected lines show
    // that the booking's own price is recorded.
    StockFixture::Add(*lots, "AA", 10, 5);
    StockFixture::Add(*lots, "BB", 10, 5);
    struct Case {
        const char* what;
        std::vector<WasteBooking> bookings;
        std::vector<std::string> lines;
    };
    const std::string chair = "Krzesło"_w;
    const auto booking = [&](std::string goods, std::string id, double quantity, double price) {
        return WasteBooking{.Goods = std::move(goods),
                            .DeliveryId = std::move(id),
                            .Warehouse = 0,
                            .Quantity = Q(quantity),
                            .Price = Q(price),
                            .Date = kDecember};
    };
    // The quantities 2 and 1.5 meet on one line as 35000 ten-thousandths. Letter case is ignored
    // for Polish letters too, since "Ł" must match "ł", and the line keeps the spelling of its
    // first booking.
    const std::vector<Case> cases = {
        {"the same goods, delivery and price: one summed line",
         {booking(chair, "AA", 2, 12.5), booking(chair, "AA", 1.5, 12.5)},
         {chair + "|AA|35000|125000"}},
        {"the goods in another letter case is the same line",
         {booking(chair, "AA", 2, 12.5), booking("KRZESŁO"_w, "AA", 1, 12.5)},
         {chair + "|AA|30000|125000"}},
        {"another price: two lines",
         {booking(chair, "AA", 2, 12.5), booking(chair, "AA", 1, 13)},
         {chair + "|AA|20000|125000", chair + "|AA|10000|130000"}},
        {"another delivery: two lines",
         {booking(chair, "AA", 2, 12.5), booking(chair, "BB", 1, 12.5)},
         {chair + "|AA|20000|125000", chair + "|BB|10000|125000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record starts empty in each case, while the lots are shared by all of them.
        WasteMonthRecord record;
        for (WasteBooking b : c.bookings) {
            TakeWasteFromLots(b, lots.get());
            BookWaste(record, b);
        }
        EXPECT_EQ(LinesOf(record), c.lines);
    }
}

TEST(WasteRegister, TheMonthRecordIsStoredByteForByteAndReadsBack)
{
    store::TTextIniFile ledger{""};
    WasteMonthRecord record;
    TUzyteDostawy used;
    used.AddQuantity("AB", 0, Q(2));
    record.Lines.push_back({.Goods = "Krzesło"_w, .Used = used.GetAsString(), .Price = Q(12.5)});
    // This line has no deliveries, yet it must keep an empty place in the stored list, or the
    // lists would no longer match line by line.
    record.Lines.push_back({.Goods = "Stół"_w, .Used = {}, .Price = Q(7)});
    record.Write(ledger, "202612");

    // Names are stored in Windows-1250, where "ł" is 0xB3 and "ó" is 0xF3, with 0x95 between them.
    EXPECT_EQ(ledger.ReadString("202612", "204-naz", ""), "Krzes\xB3o\x95St\xF3\xB3");
    // "AB", 0x9A, 2000 thousandths; the second line has no deliveries.
    EXPECT_EQ(ledger.ReadString("202612", "204-uz", ""), std::string("AB\x9A"
                                                                     "4 \x96"));
    // 1250 and 700 hundredths, packed digit pairs.
    EXPECT_EQ(ledger.ReadString("202612", "204-cen", ""), std::string(",R\x95' "));
    // The price 12.5 is 1250 hundredths, the pairs 12 and 50, each plus 32: "," (44) and "R" (82).
    EXPECT_EQ(WasteMonthRecord::Read(ledger, "202612"), record);

    // A month without waste stores nothing and reads as no lines.
    WasteMonthRecord{}.Write(ledger, "202612");
    // The empty record also removes the values written above, so no old lines remain for that
    // month.
    EXPECT_FALSE(ledger.ValueExists("202612", "204-naz"));
    EXPECT_TRUE(WasteMonthRecord::Read(ledger, "202612").Lines.empty());
}

// Unlike position quantities, where damage reads as zero, a month record is refused as a whole, so
// a later write cannot quietly replace it with fewer lines.
TEST(WasteRegister, ADamagedRecordIsRefusedWithAPolishMessageNamingTheMonth)
{
    struct Case {
        const char* what;
        std::string names, used, prices;
    };
    // Each case breaks one thing and keeps the other lists at the right length. A trailing 0x96
    // counts as one more, empty record, so the second case has two records for three names.
    const std::vector<Case> cases = {
        {"a quantity that does not decode",
         "A\x95"
         "B",
         std::string("AB\x9A\x01\x96"), "' \x95' "},
        {"fewer deliveries records than names",
         "A\x95"
         "B\x95"
         "C",
         std::string("AB\x9A"
                     "4 \x96"),
         "' \x95' \x95' "},
        {"a price that does not decode", "A", "", "\x01"},
        {"fewer prices than names",
         "A\x95"
         "B",
         std::string("\x96"), "' "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store::TTextIniFile ledger{""};
        ledger.WriteString("202612", "204-naz", c.names);
        ledger.WriteString("202612", "204-uz", c.used);
        ledger.WriteString("202612", "204-cen", c.prices);
        try {
            (void)WasteMonthRecord::Read(ledger, "202612");
            // Reached only when Read returns normally. An exception of another type leaves the
            // loop and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const WasteRecordDamaged& error) {
            EXPECT_NE(std::string(error.what()).find("grudzień 2026"_w), std::string::npos) << error.what();
        }
    }
}

TEST(WasteRegister, TheDialogAcceptsAnAmountAboveZeroUpToQuantityAndAddition)
{
    struct Case {
        const char* what;
        Currency typed;
        bool threeDecimals;
        std::optional<Currency> accepted;
    };
    // The upper limit is 8 + 2 = 10 and is itself allowed.
    const Currency quantity = Q(8);
    const Currency add = Q(2);
    const std::vector<Case> cases = {
        {"zero", Q(0), false, std::nullopt},
        {"negative", Q(-1), false, std::nullopt},
        {"above quantity and addition", Q(10.01), false, std::nullopt},
        {"exactly quantity and addition", Q(10), false, Q(10)},
        {"part of it", Q(2), false, Q(2)},
        {"three decimals", Q(0.125), true, Q(0.125)},
        {"three decimals above", Q(10.001), true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same decimals flag must go to packing and checking: 10 packed as 1000 hundredths
        // would be read as 1 in thousandths.
        const std::string packed = util::CurrToPacked(c.typed, {.ThreeDecimals = c.threeDecimals});
        EXPECT_EQ(IsValidWasteQuantity(packed, quantity, add, c.threeDecimals), c.accepted);
    }
    // Text that does not decode is refused like a wrong amount, without an exception.
    EXPECT_EQ(IsValidWasteQuantity("\x01", quantity, add, false), std::nullopt);
}

TEST(WasteRegister, PendingBookingsJoinTheRecordAsStoredAtTheSaveAndAClearedOneWritesNothing)
{
    store::TTextIniFile ledger{""};
    // Another installation booked a line of its own meanwhile.
    WasteMonthRecord other;
    other.Lines.push_back({.Goods = "Stół"_w, .Used = {}, .Price = Q(7)});
    other.Write(ledger, "202612");

    PendingWaste pending;
    pending.Add({.Goods = "Krzesło"_w,
                 .DeliveryId = "AA",
                 .Warehouse = 0,
                 .Quantity = Q(2),
                 .Price = Q(12.5),
                 .Date = kDecember});
    pending.Clear();
    // After Clear nothing is pending, so the line already stored must come through unchanged.
    pending.Write(ledger);
    EXPECT_EQ(WasteMonthRecord::Read(ledger, "202612"), other);

    pending.Add({.Goods = "Krzesło"_w,
                 .DeliveryId = "AA",
                 .Warehouse = 0,
                 .Quantity = Q(2),
                 .Price = Q(12.5),
                 .Date = kDecember});
    pending.Write(ledger);
    // Write empties the pending bookings, so saving again does not book them twice.
    EXPECT_TRUE(pending.Empty());
    // The month is read at the time of the save, so the line stored meanwhile stays first and the
    // new one follows it. "Stół" shows quantity 0 because it has no deliveries.
    EXPECT_EQ(LinesOf(WasteMonthRecord::Read(ledger, "202612")),
              (std::vector<std::string>{"Stół||0|70000"_w, "Krzesło|AA|20000|125000"_w}));
}

}  // namespace
}  // namespace orv::trade
