/*
 * Tests the entry fields and the rows behind them, with a host made of plain containers and no
 * store. Setters fill the entry fields and, while a row is selected, also change that row and
 * recompute its amounts at once. AddRow turns the typed fields into a row and selects it;
 * SelectRow(-1) leaves the rows and starts a new position. Change marks and correction reasons
 * arrive in the host, where the tests read them.
 */
#include "trade/positions/position_entry.h"

#include "fake_positions_host.h"
#include "platform/win1250.h"
#include "trade/amounts/money_rounding.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

Currency Units(double value) { return Currency::FromDouble(value); }

class PositionEntryTest : public ::testing::Test {
protected:
    VatRateList rates;
    test::FakePositionsHost host;
    // Built from the two members above, so it must stay below them.
    PositionEntry entry{rates, host};

    // Sets the fields the way a user would type them. While a row is selected this overwrites that
    // row, so tests that add several call SelectRow(-1) first.
    void TypePosition(const char* name, double quantity, double price, const char* vat, double discount = 0)
    {
        entry.SetName(name);
        entry.SetQuantity(Units(quantity));
        entry.SetPrice(Units(price));
        entry.SetVatLabel(vat);
        entry.SetDiscount(Units(discount));
    }
};

TEST_F(PositionEntryTest, EveryFieldChangeRecomputesTheSelectedRow)
{
    TypePosition("Kabel", 1, 0, "23 %");
    ASSERT_EQ(entry.AddRow(), 0);
    entry.SetPrice(Units(10));
    // 10 net at 23 % gives 2.30 VAT and 12.30 gross. Each step below builds on the one before: 3 ×
    // 10 = 30 net is 36.90 gross, 10 % off leaves 27 net, and at 8 % that carries 2.16 VAT.
    EXPECT_EQ(entry.Rows()[0].Amounts, (PositionAmounts{Units(10), Units(2.3), Units(12.3)}));
    entry.SetQuantity(Units(3));
    EXPECT_EQ(entry.Rows()[0].Amounts.Gross, Units(36.9));
    entry.SetDiscount(Units(10));
    EXPECT_EQ(entry.Rows()[0].Amounts.Net, Units(27));
    entry.SetVatLabel("8 %");
    EXPECT_EQ(entry.Rows()[0].Amounts, (PositionAmounts{Units(27), Units(2.16), Units(29.16)}));
    EXPECT_EQ(entry.CellText(0, PositionColumn::kGross), "29,16");
    // The number column counts from 1, while rows are indexed from 0.
    EXPECT_EQ(entry.CellText(0, PositionColumn::kNumber), "1");
    EXPECT_EQ(entry.CellText(0, PositionColumn::kDiscount), "10");
}

TEST_F(PositionEntryTest, AQuantityWhoseAmountIsOutOfRangeIsRefusedAndTheRowKeepsItsValues)
{
    TypePosition("Kabel", 2, 10, "23 %");
    ASSERT_EQ(entry.AddRow(), 0);
    // A copy, so that it still holds the old values if the row should change.
    const PositionRow before = entry.Rows()[0];
    // Typing and adding the position has already marked changes; from here on any mark would come
    // from the refused calls.
    host.changes = 0;
    // The amounts refused are 1e14 × 10 = 1e15 and 2 × 9e14 = 1.8e15. The exception must come
    // before anything is stored: the entry fields, the row and the change count all have to stay
    // as they were.
    EXPECT_THROW(entry.SetQuantity(Units(1e14)), AmountOutOfRange);
    EXPECT_THROW(entry.SetPrice(Units(9e14)), AmountOutOfRange);
    EXPECT_EQ(entry.Entry().Quantity, Units(2));
    EXPECT_EQ(entry.Entry().Price, Units(10));
    EXPECT_EQ(entry.Rows()[0].Quantity, before.Quantity);
    EXPECT_EQ(entry.Rows()[0].Amounts, before.Amounts);
    EXPECT_EQ(host.changes, 0);
}

TEST_F(PositionEntryTest, GrossPricesComputeFromGross)
{
    entry.SetContext({.Kind = SectionCode::kReceipt, .Calculation = {.PriceIsNet = false, .NetCalculation = false}});
    TypePosition("Chleb", 2, 6.15, "23 %");
    entry.AddRow();
    // 2 × 6.15 = 12.30 is the gross amount; the VAT within it is 12.30 × 23 / 123 = 2.30, which
    // leaves 10 net.
    EXPECT_EQ(entry.Rows()[0].Amounts, (PositionAmounts{Units(10), Units(2.3), Units(12.3)}));
    // A switch of modes computes the rows again: the price is now net.
    entry.SetContext({.Kind = SectionCode::kReceipt});
    // The typed price of 6.15 is kept and only read differently, so the same 12.30 is now the net
    // amount.
    EXPECT_EQ(entry.Rows()[0].Amounts.Net, Units(12.3));
}

TEST_F(PositionEntryTest, TypedPositionStaysOutOfTheRowsUntilAdded)
{
    TypePosition("Kabel", 1, 5, "23 %");
    EXPECT_TRUE(entry.Rows().empty());
    entry.AddRow();
    // Without this the next typing would overwrite "Kabel", which AddRow left selected.
    entry.SelectRow(-1);
    TypePosition("Wtyczka", 2, 1, "8 %");
    entry.AddRow();
    ASSERT_EQ(entry.Rows().size(), 2u);
    EXPECT_EQ(entry.Rows()[0].Name, "Kabel");
    EXPECT_EQ(entry.Rows()[1].Name, "Wtyczka");
    EXPECT_EQ(entry.State().CurrentRow, 1);
}

// A new position starts with the kind last chosen; a stored row keeps its
// own.
TEST_F(PositionEntryTest, ANewPositionStartsWithTheKindLastChosen)
{
    entry.SelectRow(-1);
    EXPECT_EQ(entry.Entry().Kind, PositionKind::kGoods);
    TypePosition("Kabel", 1, 5, "23 %");
    entry.AddRow();

    // The choice applies to positions begun afterwards; "Kabel", still selected here, remains
    // goods, as the check after SelectRow(0) shows.
    entry.SetNewPositionKind(PositionKind::kService);
    entry.SelectRow(-1);
    EXPECT_EQ(entry.Entry().Kind, PositionKind::kService);
    TypePosition("Montaz", 1, 100, "23 %");
    entry.AddRow();
    entry.SelectRow(0);
    EXPECT_EQ(entry.Entry().Kind, PositionKind::kGoods);
    entry.SelectRow(1);
    EXPECT_EQ(entry.Entry().Kind, PositionKind::kService);
}

TEST_F(PositionEntryTest, RemovingSelectsTheNextOrTheLastRow)
{
    for (const char* name : {"A", "B", "C"}) {
        entry.SelectRow(-1);
        TypePosition(name, 1, 1, "23 %");
        entry.AddRow();
    }
    // Removing "B" moves "C" up to index 1, so the selection keeps its index. Removing "C" leaves
    // nothing there, and the selection falls back to "A" at 0. After the last row it is -1.
    entry.SelectRow(1);
    ASSERT_TRUE(entry.RemoveRow());
    EXPECT_EQ(entry.State().CurrentRow, 1);
    EXPECT_EQ(entry.Entry().Name, "C");
    ASSERT_TRUE(entry.RemoveRow());
    EXPECT_EQ(entry.State().CurrentRow, 0);
    EXPECT_EQ(entry.Entry().Name, "A");
    ASSERT_TRUE(entry.RemoveRow());
    EXPECT_EQ(entry.State().CurrentRow, -1);
    // With no row selected there is nothing to remove, and the call says so.
    EXPECT_FALSE(entry.RemoveRow());
    // A cell of a row that does not exist reads as empty text.
    EXPECT_EQ(entry.CellText(0, PositionColumn::kName), "");
}

TEST_F(PositionEntryTest, DiscountIsLimitedExceptWhenItAddsStock)
{
    // The limit holds on both sides: 150 becomes 100 and -250 becomes -100, without an error.
    entry.SetDiscount(Units(150));
    EXPECT_EQ(entry.Entry().Discount, Units(100));
    entry.SetDiscount(Units(-250));
    EXPECT_EQ(entry.Entry().Discount, Units(-100));
    // On a goods card the limit is lifted, so 150 passes unchanged.
    entry.SetContext({.Kind = SectionCode::kGoods, .GoodsCard = true});
    entry.SetDiscount(Units(150));
    EXPECT_EQ(entry.Entry().Discount, Units(150));
}

TEST_F(PositionEntryTest, ChangesMarkTheEntryUnlessSuppressedAndLockedPricesStay)
{
    entry.SetName("A");
    EXPECT_EQ(host.changes, 1);
    // Suppression silences the change mark and not the change itself; the counter must go back
    // down, or later edits would go unmarked.
    ++entry.State().SuppressCount;
    entry.SetName("B");
    --entry.State().SuppressCount;
    EXPECT_EQ(host.changes, 1);
    entry.SetPrice(Units(5));
    // A locked price is kept silently: the setter neither throws nor changes anything.
    entry.State().PriceLocked = true;
    entry.SetPrice(Units(7));
    EXPECT_EQ(entry.Entry().Price, Units(5));
}

TEST_F(PositionEntryTest, CorrectionReasonFromQuantityAndOtherFields)
{
    entry.SetContext({.Kind = SectionCode::kCorrection});
    // The quantity being corrected; the reason depends on whether the row's quantity ends up above
    // or below it.
    host.sourceQuantities[0] = Units(5);
    // Typed while no row is selected, which must not name a reason yet: it is still empty at the
    // first check below.
    TypePosition("Kabel", 5, 10, "23 %");
    entry.AddRow();

    // Raising the quantity leaves the reason empty; lowering it fills it.
    entry.SetQuantity(Units(6));
    entry.LeaveQuantity();
    EXPECT_EQ(host.reason, "");
    // 3 is below the source quantity of 5, so goods came back.
    entry.SetQuantity(Units(3));
    entry.LeaveQuantity();
    EXPECT_EQ(host.reason, "Zwrot towaru");

    // A reason already given would stay, so it is cleared before another field is tried.
    host.reason.clear();
    // Leaving the rate field with no new rate typed gives the general reason rather than the one
    // for a changed rate.
    entry.LeaveVat();
    EXPECT_EQ(host.reason, "Pomyłka"_w);

    // Not a correction: nothing.
    host.reason.clear();
    entry.SetContext({.Kind = SectionCode::kSalesInvoice});
    entry.LeaveUnit();
    entry.LeaveQuantity();
    EXPECT_EQ(host.reason, "");
}

TEST_F(PositionEntryTest, LeavingTheUnitDropsItsFullStop)
{
    entry.SetUnit("szt.");
    entry.LeaveUnit();
    EXPECT_EQ(entry.Entry().Unit, "szt");
}

TEST_F(PositionEntryTest, PkwiuProposesTheVatRateWithoutAChangeLoop)
{
    host.pkwiuRates["10.71.11-00.00"] = "5 %";
    entry.State().DocumentOpen = true;
    TypePosition("Chleb", 1, 10, "23 %");
    entry.AddRow();
    entry.SetPkwiu("10.71.11-00.00");
    // The rate found for the code is returned and is also already applied to the row, where 10 at
    // 5 % gives 0.50 VAT.
    const auto proposed = entry.LeavePkwiu({.EntryOpen = true, .ChosenVat = entry.Entry().VatLabel});
    EXPECT_EQ(proposed, "5 %");
    EXPECT_EQ(entry.Rows()[0].VatLabel, "5 %");
    EXPECT_EQ(entry.Rows()[0].Amounts.Vat, Units(0.5));
}

TEST_F(PositionEntryTest, PackagingFollowsTheQuantityOnExportInvoices)
{
    host.goods["Śruba"_w] = {.Exists = true, .UnitsPerPackage = Units(12)};
    entry.SetContext({.Kind = SectionCode::kExportInvoice});
    entry.SetName("Śruba"_w);
    entry.SetQuantity(Units(25));
    // Three packages of 12 are needed for 25 units, as two hold just 24.
    EXPECT_EQ(entry.Entry().Packaging.Count, Units(3));
    // The host has no facts for this name, so the count follows the quantity as it is, with the
    // fraction kept.
    entry.SetName("Nakrętka"_w);
    entry.SetQuantity(Units(25.5));
    EXPECT_EQ(entry.Entry().Packaging.Count, Units(25.5));

    // Other kinds keep no packaging.
    entry.SetContext({.Kind = SectionCode::kSalesInvoice});
    // The old count is left alone, neither recomputed for 7 nor cleared.
    entry.SetQuantity(Units(7));
    EXPECT_EQ(entry.Entry().Packaging.Count, Units(25.5));
}

// A stored document's rows with the texts it kept: entering a field takes
// over the row's own text, deleting a row moves the later rows' texts up.
TEST_F(PositionEntryTest, KeptTextsGoWhenTheirFieldIsEnteredAndMoveWithTheirRows)
{
    std::vector<PositionRow> rows(5);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].Name = "Towar " + std::to_string(i);
        rows[i].Unit = "szt";
        // Each row gets a different kept name, so a text that ended up on the wrong row would
        // show.
        rows[i].KeptName = "Dawny " + std::to_string(i);
    }
    rows[1].KeptUnit = "kg";
    rows[1].KeptPkwiu = "10.11";
    entry.SetRows(rows);
    entry.SelectRow(1);
    // Setting and selecting rows may have marked changes already, so the checks below count from
    // here.
    const int changes = host.changes;

    // A kept text takes the place of the row's own in the cell: "kg" hides "szt" until it is
    // dropped.
    EXPECT_EQ(entry.CellText(1, PositionColumn::kUnit), "kg");
    // Drops the texts of the fields named in the argument; the kept name and code of the same row
    // stay.
    EXPECT_TRUE(entry.ForgetOld({.Unit = true}));
    EXPECT_EQ(host.changes, changes + 1);
    EXPECT_EQ(entry.CellText(1, PositionColumn::kUnit), "szt");
    EXPECT_EQ(entry.CellText(1, PositionColumn::kName), "Dawny 1");
    EXPECT_EQ(entry.CellText(1, PositionColumn::kPkwiu), "10.11");
    // Nothing left to drop: the document stays unchanged.
    EXPECT_FALSE(entry.ForgetOld({.Unit = true}));
    EXPECT_EQ(host.changes, changes + 1);

    // Inside a composite's components the document's texts are not touched.
    entry.State().ComponentLevel = 1;
    // Both texts still exist on the row, so it is the component level alone that makes the call
    // refuse.
    EXPECT_FALSE(entry.ForgetOld({.Name = true, .Pkwiu = true}));
    entry.State().ComponentLevel = 0;

    entry.SelectRow(2);
    ASSERT_TRUE(entry.RemoveRow());
    ASSERT_EQ(entry.Rows().size(), 4u);
    EXPECT_EQ(entry.CellText(1, PositionColumn::kName), "Dawny 1");
    // The rows formerly at 3 and 4 moved to 2 and 3 with their own texts; "Dawny 2" went with its
    // row.
    EXPECT_EQ(entry.CellText(2, PositionColumn::kName), "Dawny 3");
    EXPECT_EQ(entry.CellText(3, PositionColumn::kName), "Dawny 4");
}

// The level table changed in the level editor: a name unique in both
// tables keeps its level, any other row goes to the nearest percent, the
// selected row to the level chosen; rows whose percent changed are priced
// again from their base price.
TEST_F(PositionEntryTest, ReappliedLevelsFollowTheirNamesOrTheNearestPercent)
{
    PriceLevelTable table;
    // Percents are taken off the base price: 10 turns 100 into 90, and -5 raises it to 105.
    table.Percents = {Units(10), Units(0), Units(-5)};
    table.Names = util::TStringList{"Hurt", "", "Detal"};
    // The entry is given the address, so the edits to this table below reach it without another
    // call.
    entry.SetPriceLevels(&table);
    const auto add = [&](const char* name, int level, double base) {
        entry.SelectRow(-1);
        TypePosition(name, 1, 0, "23 %");
        entry.SetPriceLevel(level);
        // The price is computed from the base by the level, and the base is stored beside it,
        // because new levels are later applied to the base.
        entry.SetPrice(ApplyPriceLevel(table, {}, {.Level = level}, Units(base)));
        entry.SetBasePrice(Units(base));
        entry.AddRow();
    };
    add("A", 0, 100);  // Hurt: 90
    add("B", 2, 100);  // Detal: 105
    add("C", 1, 100);  // 0 %: 100
    add("D", 0, 200);  // Hurt, selected below
    EXPECT_EQ(entry.Rows()[0].Price, Units(90));
    // Copied before the table is edited, because ReapplyLevels needs the old names and percents to
    // tell what each row had.
    const PriceLevelTable previous = table;
    // "Hurt" becomes 20 %, "Detal" is deleted; a new level of 3 %.
    table.Percents = {Units(20), Units(3), Units(0)};
    table.Names = util::TStringList{"Hurt", "Stali", ""};
    entry.SelectRow(3);
    // The 2 is the level chosen for the selected row, "D".
    EXPECT_TRUE(entry.ReapplyLevels(previous, 2, false));
    struct Expected {
        int level;
        double price;
    };
    // "A" keeps "Hurt" at level 0, now 20 % off: 80. "B" had -5 % under a name now gone; of 20, 3
    // and 0 the nearest is 0, so it goes to level 2 and costs 100. "C" finds its 0 % at level 2
    // and keeps 100. "D" is selected and takes the chosen level 2, so it costs its full 200
    // although "Hurt" still exists.
    const std::vector<Expected> expected{{0, 80}, {2, 100}, {2, 100}, {2, 200}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entry.Rows()[i].PriceLevel, expected[i].level) << i;
        EXPECT_EQ(entry.Rows()[i].Price, Units(expected[i].price)) << i;
    }
    // The entry fields must show the new level of the selected row as well.
    EXPECT_EQ(entry.Entry().PriceLevel, 2);
    EXPECT_EQ(entry.Rows()[0].Amounts.Net, Units(80));

    // A stored level outside the previous table counts as its base level;
    // a row without a base price takes its price with the old level off.
    const PriceLevelTable before = table;
    entry.SelectRow(-1);
    TypePosition("E", 1, 0, "23 %");
    // Outside the three levels of the table, so it is treated as the base level of 0 %.
    entry.SetPriceLevel(9);
    entry.SetPrice(Units(50));
    entry.AddRow();
    entry.SelectRow(-1);
    table.Percents = {Units(20), Units(3), Units(50)};
    // With no row selected there is no chosen level, hence -1. "E" has no base price; its 50 had 0
    // % off, so 50 serves as the base, and level 2 now takes 50 % off it, which gives 25.
    EXPECT_TRUE(entry.ReapplyLevels(before, -1, false));
    EXPECT_EQ(entry.Rows()[4].PriceLevel, 2);
    EXPECT_EQ(entry.Rows()[4].Price, Units(25));
}

}  // namespace
}  // namespace orv::trade
