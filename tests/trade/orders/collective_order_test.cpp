/*
 * Table-driven tests for building orders out of an estimate's shortages. Collect replays the
 * estimate's save on in-memory stock: for each position it builds a usage record, raises the
 * reserved quantity on a delivery and only then hands both to the collector, whose names and lots
 * it prints as one text to compare. The collector's callbacks decide which goods exist and which
 * are listed even without a shortage. The later tests take plain rows: they group them by
 * supplier, spread a supplier text over them and build the key of an auxiliary purchase.
 */
#include "trade/orders/collective_order.h"

#include "stock/stock_test_support.h"
#include "util/dates/month_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace orv::trade {
namespace {

using test::Q;
using test::StockFixture;

// ---- What the estimate leaves short --------------------------------------------

// One position of the estimate as the save reserves it: the goods, the
// quantity, and how many deliveries its record names.
struct Reserved {
    std::string Name;
    double Quantity;
    // Splits the record into halves on "AA" and "BB"; the reservation itself still goes to "AA" in
    // full.
    bool Spread = false;
    // Recorded without a delivery (no delivery mode).
    bool WithoutLot = false;
    // Recorded on a delivery "CC" the walk made for it (the goods had none
    // when the estimate was saved).
    bool MadeForIt = false;
};

// Positions are replayed in the order given, which matters: it decides both when goods first run
// short and the order in which they are listed.
struct CollectCase {
    const char* Title;
    // The stock of each goods item (one delivery "AA", warehouse 0).
    std::vector<std::pair<std::string, double>> Stock;
    std::vector<Reserved> Positions;
    // Goods listed here appear in the result even when nothing is missing, then with the quantity
    // 0.
    std::set<std::string> AlwaysOrdered;
    // "name:id/warehouse=quantity" for each collected entry, space joined.
    std::string Expected;
    // The stock of a second delivery "BB" of every goods item, which the
    // positions do not take from.
    double OtherDelivery = 0;
};

// Reserves each position in turn the way the estimate's save does, calling
// the collector after each record was applied.
std::string Collect(const CollectCase& c)
{
    StockFixture stock;
    // Goods that are absent here do not exist for the collector, because GoodsExists looks names
    // up in this map.
    std::map<std::string, std::unique_ptr<TDostawyLista>> lists;
    for (const auto& [name, quantity] : c.Stock) {
        lists[name] = stock.NewList(name);
        StockFixture::Add(*lists[name], "AA", quantity);
        // Zero means no "BB" at all rather than an empty one, while a negative value makes a "BB"
        // that is itself short.
        if (c.OtherDelivery != 0)
            StockFixture::Add(*lists[name], "BB", c.OtherDelivery);
    }
    // Both callbacks capture by reference, so lists and c must outlive the collector; as lists is
    // declared earlier, it is destroyed later.
    CollectiveOrderCollector collector(
        {.GoodsExists = [&](std::string_view name) { return lists.contains(std::string(name)); },
         .AlwaysOrder = [&](std::string_view name) { return c.AlwaysOrdered.contains(std::string(name)); }});
    // Lists for unknown goods come from a second fixture and stay out of the map. Such a position
    // is short by its full quantity, so only the answer of GoodsExists can keep it out of the
    // result.
    StockFixture unknown;
    for (const Reserved& position : c.Positions) {
        auto found = lists.find(position.Name);
        std::unique_ptr<TDostawyLista> missing;
        if (found == lists.end()) {
            missing = unknown.NewList(position.Name);
            StockFixture::Add(*missing, "AA", 0);
        }
        TDostawyLista& lots = found != lists.end() ? *found->second : *missing;
        const char* id = position.MadeForIt ? "CC" : "AA";
        // A second position of this kind would find the "CC" of the first and reuse it, so the
        // delivery is added once per goods item.
        if (position.MadeForIt && !lots.FindById(id))
            StockFixture::Add(lots, id, 0)->Utworzona = true;
        TUzyteDostawy record;
        if (position.Spread) {
            record.AddQuantity("AA", 0, Q(position.Quantity / 2));
            record.AddQuantity("BB", 0, Q(position.Quantity / 2));
        } else {
            record.AddQuantity(position.WithoutLot ? "" : id, 0, Q(position.Quantity));
        }
        // A record without a delivery has an empty id, yet its quantity is reserved on "AA" here,
        // so the goods' total still goes down.
        TDostawa* lot = lots.FindById(id);
        // The reservation adds to what earlier positions took and has to come before OnLotsUsed:
        // with 12 in stock, positions of 10 and 5 bring it to 15, and the collector must see 15 to
        // find the 3 missing.
        lot->SetQuantity(0, true, lot->GetQuantity(0, true) + Q(position.Quantity));
        collector.OnLotsUsed(lots, record);
    }
    std::string text;
    // Names() and Lots() run in parallel: the name at index i belongs to the record at index i.
    for (int i = 0; i < static_cast<int>(collector.Names().size()); ++i) {
        const TUzyteDostawy& record = *collector.Lots().GetItem(i);
        // Raw() counts ten-thousandths, so the division prints whole units and the cases keep to
        // whole quantities.
        for (int j = 0; j < record.Count(); ++j)
            text += (text.empty() ? "" : " ") + collector.Names()[static_cast<size_t>(i)] + ":" + record.GetEntryId(j) +
                    "/" + std::to_string(record.GetEntryWarehouse(j)) + "=" +
                    std::to_string(record.GetEntryQuantity(j).Raw() / 10000);
    }
    // Goods listed with nothing to order count as items too, since "Y:AA/0=0" is not an empty
    // text.
    EXPECT_EQ(collector.HasItems(), !text.empty()) << c.Title;
    return text;
}

TEST(CollectiveOrderCollector, OrdersWhatTheEstimateLeavesShort)
{
    // With 9 in stock, the first position of 10 lacks 1 and the next adds its whole 5, giving 6. A
    // position on its own delivery is measured against that delivery alone: 5 from an "AA" of 2
    // lacks 3 although "BB" holds 10, and 5 from an "AA" of 6 lacks nothing although "BB" is at
    // -4. Without a delivery, or on one made for it, the total counts: 5 against 4 lacks 1.
    const CollectCase cases[] = {
        {"the first position fits, the second makes the shortage", {{"X", 12}}, {{"X", 10}, {"X", 5}}, {}, "X:AA/0=3"},
        {"short after the first position: the second adds its whole quantity",
         {{"X", 9}},
         {{"X", 10}, {"X", 5}},
         {},
         "X:AA/0=6"},
        {"enough stock and not always ordered: nothing", {{"X", 20}}, {{"X", 10}, {"X", 5}}, {}, ""},
        {"always ordered with stock: listed with nothing to order", {{"Y", 100}}, {{"Y", 4}}, {"Y"}, "Y:AA/0=0"},
        {"goods in the order first found",
         {{"A", 1}, {"B", 0}},
         {{"B", 2}, {"A", 3}, {"B", 1}},
         {},
         "B:AA/0=3 A:AA/0=2"},
        {"a position spread over two deliveries is left out", {{"X", 0}}, {{"X", 10, true}}, {}, ""},
        {"goods without a record are left out", {}, {{"Z", 10}}, {}, ""},
        {"a position without a delivery counts the goods' whole stock",
         {{"X", 4}},
         {{"X", 3, false, true}, {"X", 2, false, true}},
         {},
         "X:/0=1"},
        {"short on its own delivery while another holds stock", {{"X", 2}}, {{"X", 5}}, {}, "X:AA/0=3", 10},
        {"a delivery made for it counts the goods' whole stock",
         {{"X", 4}},
         {{"X", 5, false, false, true}},
         {},
         "X:CC/0=1"},
        {"a delivery of its own in stock while another is short", {{"X", 6}}, {{"X", 5}}, {}, "", -4},
    };
    for (const CollectCase& c : cases)
        EXPECT_EQ(Collect(c), c.Expected) << c.Title;
}

// The estimate's tables of goods are copied once, by the first position
// collected, and only while the estimate keeps some; a later change of the
// estimate's tables does not reach the copy.
TEST(CollectiveOrderCollector, CopiesTheEstimatesTablesOfGoodsOnce)
{
    // Two different texts tell one read from two: a second copy would leave "T2" instead of "T1".
    // With 50 in stock the two positions of 3 are never short, so nothing is collected and no copy
    // is made.
    const struct {
        const char* title;
        // The estimate's tables as each read finds them.
        std::vector<std::string> tables;
        double stock;
        std::optional<std::string> copied;
    } cases[] = {
        {"tables in use", {"T1", "T2"}, 0, "T1"},
        {"no tables kept", {"", ""}, 0, std::nullopt},
        {"nothing collected", {"T1", "T2"}, 50, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        StockFixture stock;
        std::unique_ptr<TDostawyLista> lots = stock.NewList("X");
        StockFixture::Add(*lots, "AA", c.stock);
        size_t reads = 0;
        CollectiveOrderCollector collector({.GoodsExists = [](std::string_view) { return true; },
                                            .AlwaysOrder = [](std::string_view) { return false; },
                                            .GoodsItemised =
                                                [&] {
                                                    // Reads past the last text repeat it. The list must
                                                    // not be empty, as size() - 1 would wrap around.
                                                    const std::string& text =
                                                        c.tables[std::min(reads, c.tables.size() - 1)];
                                                    ++reads;
                                                    return text;
                                                }});
        // Two positions are needed, because the second is the one that could wrongly overwrite the
        // copy.
        for (int position = 0; position < 2; ++position) {
            TUzyteDostawy record;
            record.AddQuantity("AA", 0, Q(3));
            TDostawa* lot = lots->FindById("AA");
            lot->SetQuantity(0, true, lot->GetQuantity(0, true) + Q(3));
            collector.OnLotsUsed(*lots, record);
        }
        EXPECT_EQ(collector.GoodsItemised(), c.copied);
    }
}

// ---- One order per supplier ------------------------------------------------------

std::string Groups(const std::vector<CollectiveRow>& rows)
{
    std::string text;
    for (const SupplierOrder& order : GroupRowsBySupplier(rows)) {
        text += (text.empty() ? "" : " | ") + order.Supplier + ":";
        // The numbers are indexes into the rows passed in, so an order refers back to its rows
        // instead of holding copies.
        for (const int row : order.Rows)
            text += " " + std::to_string(row);
    }
    return text;
}

CollectiveRow Row(std::string name, std::string supplier)
{
    return {.Name = std::move(name), .Supplier = std::move(supplier)};
}

// The first row of a supplier fixes both the spelling shown and the place of its order, so "Gamma"
// stays ahead of "Alfa". A supplier of blanks only falls together with the empty one.
TEST(CollectiveOrderGrouping, OneOrderPerSupplier)
{
    const struct {
        const char* Title;
        std::vector<CollectiveRow> Rows;
        std::string Expected;
    } cases[] = {
        {"case and a trailing space make no new supplier",
         {Row("A", "Hurtownia Beta"), Row("B", "hurtownia beta "), Row("C", "HURTOWNIA BETA")},
         "Hurtownia Beta: 0 1 2"},
        {"three suppliers in row order",
         {Row("A", "Gamma"), Row("B", "Alfa"), Row("C", "Gamma"), Row("D", "Beta")},
         "Gamma: 0 2 | Alfa: 1 | Beta: 3"},
        {"an empty supplier is one of its own", {Row("A", ""), Row("B", "Alfa"), Row("C", " ")}, ": 0 2 | Alfa: 1"},
        {"rows without a goods name make no order",
         {Row("A", "Alfa"), Row("", "Beta"), Row("  ", "Beta"), Row("", "")},
         "Alfa: 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Groups(c.Rows), c.Expected) << c.Title;
}

// ---- The supplier field of a row ---------------------------------------------------

TEST(CollectiveOrderSuppliers, AChosenSupplierFillsTheRowsWithoutOne)
{
    // A trailing space marks a supplier that was filled in by choosing. Choosing " Gamma " on row
    // 0 stores the trimmed "Gamma" there and "Gamma " in the empty row and in the one holding
    // "Beta ", so a later choice can replace those again; "Alfa" has no mark and stays.
    const struct {
        const char* Title;
        std::vector<std::string> Before;
        int Current;
        std::string Text;
        bool Chosen;
        std::vector<std::string> After;
    } cases[] = {
        {"chosen: empty rows and rows filled by choosing follow",
         {"", "Alfa", "Beta ", ""},
         0,
         " Gamma ",
         true,
         {"Gamma", "Alfa", "Gamma ", "Gamma "}},
        {"typed: only its own row", {"", "Alfa", "Beta ", ""}, 1, "Delta", false, {"", "Delta", "Beta ", ""}},
        {"chosen on a row typed before: the typed rows stay",
         {"Alfa", "Beta", ""},
         1,
         "Gamma",
         true,
         {"Alfa", "Gamma", "Gamma "}},
    };
    for (const auto& c : cases) {
        // ApplySupplierText edits the list in place, so it works on a copy and the case table
        // stays as written.
        std::vector<std::string> suppliers = c.Before;
        ApplySupplierText(suppliers, c.Current, c.Text, c.Chosen);
        EXPECT_EQ(suppliers, c.After) << c.Title;
    }
}

TEST(CollectiveOrderSuppliers, AuxiliaryPurchaseKeyIsTheMonthAndTheTrimmedNumber)
{
    // The expected key takes its month part from the same utility, so the test fixes how the parts
    // are joined and trimmed, not how a month is written. The space inside "FV 7/12" stays.
    const DateTime date = util::EncodeDate(2026, 12, 3);
    EXPECT_EQ(AuxiliaryPurchaseKey(date, "  FV 7/12 "), util::DateToYearMonthKey(date) + "FV 7/12");
}

}  // namespace
}  // namespace orv::trade
