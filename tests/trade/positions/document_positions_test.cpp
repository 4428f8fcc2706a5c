// The used deliveries the editor hands to the save: what the position
// editor chose stays with its position.

#include "trade/positions/document_positions.h"
#include "trade/stock/used_deliveries.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

Currency Q(double value) { return Currency::FromDouble(value); }

// Gives the text of a record with a single delivery. The expected values are built with the same
// class that reads them, so the cases do not depend on how that text is laid out.
std::string Record(const char* id, double quantity, int warehouse)
{
    TUzyteDostawy record;
    record.AddQuantity(id, warehouse, Q(quantity));
    return record.GetAsString();
}

TEST(StoredQuantities, ChosenDeliveriesStayWithTheirPositions)
{
    struct Case {
        const char* what;
        std::string usedLots;
        double quantity;
        int warehouse;
        std::string expected;
    };
    TUzyteDostawy twoLots;
    twoLots.AddQuantity("AB", 1, Q(2));
    twoLots.AddQuantity("CD", 1, Q(1));
    // The two lots hold 2 + 1 = 3. A row quantity of 3 matches, so both lots are kept as they are.
    // With 5 the lots no longer fit: one record remains, for the first delivery "AB" with all 5 in
    // its warehouse 1, although the row itself says 0. Without lots, the row's own warehouse 2 is
    // used with an empty delivery id.
    const Case cases[] = {
        {"chosen deliveries holding the quantity", twoLots.GetAsString(), 3, 0, twoLots.GetAsString()},
        {"a changed quantity keeps the first delivery and warehouse", twoLots.GetAsString(), 5, 0, Record("AB", 5, 1)},
        {"no deliveries chosen: the quantity in the row's warehouse", "", 4, 2, Record("", 4, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PositionRow row;
        row.UsedLots = c.usedLots;
        row.Quantity = Q(c.quantity);
        row.Warehouse = c.warehouse;
        TUzyteDostawyLista stored;
        stored.SetAsString(StoredQuantities({row}));
        // One row must give one item; checked first because GetItem(0) needs it.
        ASSERT_EQ(stored.Count(), 1);
        EXPECT_EQ(stored.GetItem(0)->GetAsString(), c.expected);
    }
}

// The goods' named price a row uses (header "ceny") goes to the save and
// comes back with the loaded rows.
TEST(StoredPositions, ThePriceNameOfEachRowIsKept)
{
    std::vector<PositionRow> rows(3);
    // Leaves PriceName at its default, so the loop below also covers a row for which no price name
    // was chosen.
    rows[0].Name = "Polka";
    rows[1].Name = "Stol";
    rows[1].PriceName = 2;
    rows[2].Name = "Lampa";
    rows[2].PriceName = 1;
    DocumentRecord record;
    record.Positions = StoredPositions(rows);
    ASSERT_EQ(record.Positions.size(), 3u);
    // The stored index equals the row's number, with no shift between the two.
    EXPECT_EQ(record.Positions[1].PriceIndex, 2);
    const std::vector<PositionRow> loaded = PositionRowsOf(record);
    ASSERT_EQ(loaded.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(loaded[i].PriceName, rows[i].PriceName) << i;
}

}  // namespace
}  // namespace orv::trade
