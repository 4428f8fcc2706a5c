// The drill-down of the components editor without its windows: the rate
// a composite position takes when its components come back, the one
// delivery a composite keeps, the names hidden while a level is open and
// the rows carried between the positions and a level.

#include "trade/editor/component_drill.h"

#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/stock/delivery.h"
#include "trade/stock/delivery_list.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orv::trade {
namespace {

using namespace orv::literals;

// Cells hold text with a decimal comma, so "10,00" has to be parsed before it is an amount;
// PositionsOfGrid turns it into 10 units further down.
GridRow Row(const std::string& name, const std::string& label)
{
    GridRow row;
    row[kColName] = name;
    row[kColQuantity] = "1";
    row[kColPrice] = "10,00";
    row[kColVatLabel] = label;
    return row;
}

TEST(ComponentDrill, GoingUpGivesTheCompositeTheRateItsComponentsShare)
{
    struct Case {
        const char* what;
        std::vector<GridRow> rows;
        // Without a value when there is no named component, which is not the same as a label that
        // is an empty string.
        std::optional<std::string> label;
    };
    const Case cases[] = {
        {"components of one rate give that rate", {Row("Długopis"_w, "23 %"), Row("Zeszyt", "23 %")}, "23 %"},
        {"mixed rates give Składniki", {Row("Długopis"_w, "23 %"), Row("Kalendarz", "8 %")}, "Składniki"_w},
        {"a row without a name counts for nothing", {Row("Kalendarz", "8 %"), Row("", "23 %")}, "8 %"},
        {"no components give no rate", {}, std::nullopt},
    };
    const VatRateList rates;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGrid grid;
        grid.Rows = c.rows;
        EXPECT_EQ(FindCommonVatLabel(grid, rates), c.label);
    }
}

TEST(ComponentDrill, ACompositeKeepsOneDeliveryWithTheStockOfAll)
{
    const DateTime now = util::EncodeDate(2026, 12, 15);
    {
        SCOPED_TRACE("three deliveries keep the first, holding the quantities of all");
        TDostawyLista list;
        const double quantities[] = {2, 3, 5};
        // The first two deliveries put 2 and 3 into warehouse 0, the third puts 5 into warehouse
        // 1. The merge adds up per warehouse, so both end at 5; throwing the warehouses together
        // would give 10 in one of them.
        for (int i = 0; i < 3; ++i)
            list.AddDelivery("", util::EncodeDate(2026, 12, 1 + i))
                ->SetQuantity(i == 2 ? 1 : 0, false, Currency::FromDouble(quantities[i]));
        // Copied before the call, because the list is cut down to one delivery there.
        const std::string firstId = list.GetDelivery(0)->Id;
        TDostawa& kept = KeepOneCompositeDelivery(list, false, now);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(kept.Id, firstId);
        EXPECT_EQ(kept.GetLotStock(0), Currency::FromUnits(5));
        EXPECT_EQ(kept.GetLotStock(1), Currency::FromUnits(5));
    }
    {
        SCOPED_TRACE("on the goods card the warehouses collapse into one entry");
        TDostawyLista list;
        TDostawa* first = list.AddDelivery("", now);
        first->SetQuantity(0, false, Currency::FromUnits(2));
        first->SetQuantity(2, false, Currency::FromUnits(4));
        first->SetQuantity(2, true, Currency::FromUnits(1));
        list.AddDelivery("", now)->SetQuantity(1, false, Currency::FromUnits(3));
        // With true, the stock of warehouses 0, 2 and 1 all goes to warehouse 0: 2 + 4 + 3 = 9.
        // The reservation of 1 moves there from warehouse 2 but stays apart from the stock, which
        // leaves two quantity keys.
        TDostawa& kept = KeepOneCompositeDelivery(list, true, now);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(kept.GetLotStock(0), Currency::FromUnits(9));
        EXPECT_EQ(kept.GetLotReserved(0), Currency::FromUnits(1));
        EXPECT_EQ(kept.GetLotStock(2), Currency{});
        EXPECT_EQ(kept.QuantityKeys.size(), 2U);
    }
    {
        SCOPED_TRACE("none: a new delivery dated now");
        TDostawyLista list;
        TDostawa& kept = KeepOneCompositeDelivery(list, false, now);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_DOUBLE_EQ(kept.Data, now);
    }
}

TEST(ComponentDrill, HiddenNamesComeBackWhenNoLevelStillHidesThem)
{
    util::TStringList whereUsed;
    for (const char* name : {"Zestaw biurowy", "Komplet", "zestaw BIUROWY"})
        whereUsed.Add(name);
    // The name of the goods itself comes first, then those of whereUsed. Names are compared
    // without regard to case, so the third entry counts as a repeat of the first and is dropped.
    const std::vector<std::string> hidden = ComponentDrill::NamesToHide("Teczka", whereUsed);
    EXPECT_EQ(hidden, (std::vector<std::string>{"Teczka", "Zestaw biurowy", "Komplet"}));

    ComponentDrill drill;
    // The lower level hides just one of the three names, so closing the top level can free the
    // other two.
    drill.Push({.Grid = {}, .Positions = {}, .Hidden = {"Zestaw biurowy"}});
    drill.Push({.Grid = {}, .Positions = {}, .Hidden = hidden});
    EXPECT_TRUE(drill.IsRefusedComponent("KOMPLET"));
    EXPECT_FALSE(drill.IsRefusedComponent("Długopis"_w));

    util::TStringList names;
    for (const char* name : {"Długopis", "Kalendarz", "Zeszyt"})
        names.Add(platform::Utf8ToWin1250(name));
    names.Add("Teczka");
    names.Add("Komplet");
    names.Add("Zestaw biurowy");
    RemoveNames(names, hidden);
    EXPECT_EQ(names.Count(), 3);

    // The top level goes: the goods a lower level hides stays hidden, a
    // goods deleted meanwhile stays out.
    const DrillLevel closed = drill.Pop();
    // The level is popped first, so only the levels still open can hold a name back. Of the three
    // hidden names, "Zestaw biurowy" is held by the lower level and "Komplet" fails the existence
    // check, which leaves "Teczka".
    const std::vector<std::string> back =
        drill.NamesToGiveBack(closed, [](std::string_view name) { return name != "Komplet"; });
    EXPECT_EQ(back, (std::vector<std::string>{"Teczka"}));
    GiveBackNames(names, back);
    ASSERT_EQ(names.Count(), 4);
    // "Teczka" lands between "Kalendarz" and "Zeszyt" and not at the end, so the list keeps its
    // alphabetical order.
    EXPECT_EQ(names[3], "Zeszyt");
    EXPECT_EQ(names[2], "Teczka");
    // The level still open has a grid without a name, so the caption is empty; "Pozycje" stands
    // for no open level at all.
    EXPECT_EQ(drill.Caption(), "");
    drill.Pop();
    EXPECT_EQ(drill.Caption(), "Pozycje");
}

TEST(ComponentDrill, RowsGoIntoALevelAndComponentsComeOutAsPositions)
{
    std::vector<PositionRow> rows(2);
    rows[0].Name = "Zestaw biurowy";
    rows[0].Quantity = Currency::FromDouble(1.5);
    rows[0].Price = Currency::FromDouble(12.3);
    rows[0].VatLabel = "23 %";
    rows[0].LotId = "AB";
    rows[0].Warehouse = 2;
    rows[1].Name = "Teczka";
    DrillLevel level;
    level.Grid.Name = "Zestaw biurowy";
    // The callback supplies the cell text by row and column. It has no branch for the lot ids, so
    // those come from the rows themselves. The 1 is the selected row.
    CaptureRows(level, rows, 1, [&rows](int row, PositionColumn column) {
        const PositionRow& r = rows[static_cast<size_t>(row)];
        switch (column) {
        case PositionColumn::kName: return r.Name;
        case PositionColumn::kQuantity: return r.Quantity == Currency{} ? std::string() : std::string("1,5");
        case PositionColumn::kPrice: return std::string("12,30");
        case PositionColumn::kVatRate: return r.VatLabel;
        default: return std::string();
        }
    });
    ASSERT_EQ(level.Grid.RowCount(), 2);
    EXPECT_EQ(level.Grid.Rows[0][kColName], "Zestaw biurowy");
    EXPECT_EQ(level.Grid.Rows[0][kColVatLabel], "23 %");
    EXPECT_EQ(level.Grid.LotKeys, (std::vector<std::string>{"AB", ""}));
    EXPECT_EQ(level.Grid.Selected, 1);
    EXPECT_EQ(level.Positions.size(), 2U);

    // A components grid (an empty row at its end) read as positions.
    TGrid components;
    // LotKeys runs parallel to Rows, so both carry an entry for the empty last row. That row has
    // no name and gives no position.
    components.Rows = {Row("Długopis"_w, "23 %"), Row("", "")};
    components.Rows[0][kColQuantity] = "2";
    components.Rows[0][kColDiscount] = "10";
    components.LotKeys = {"CD", ""};
    // The callback answers false for "Długopis", which makes the position goods.
    const std::vector<PositionRow> positions =
        PositionsOfGrid(components, [](std::string_view name) { return name == "Usługa"_w; });
    ASSERT_EQ(positions.size(), 1U);
    EXPECT_EQ(positions[0].Name, "Długopis"_w);
    EXPECT_EQ(positions[0].Quantity, Currency::FromUnits(2));
    EXPECT_EQ(positions[0].Discount, Currency::FromUnits(10));
    EXPECT_EQ(positions[0].Price, Currency::FromUnits(10));
    EXPECT_EQ(positions[0].LotId, "CD");
    EXPECT_EQ(positions[0].Kind, PositionKind::kGoods);
}

// A level table sorted anew while two levels are open (an import among
// the components added a level): the rows each level keeps, and their
// grids, follow their levels.
TEST(ComponentDrill, TheRowsOfEveryOpenLevelFollowTheirLevelsIntoANewTable)
{
    PriceLevelTable before;
    before.Percents = {Currency{}, Currency::FromUnits(5)};
    before.Names = util::TStringList{"", "Stały"};
    PriceLevelTable after;
    after.Percents = {Currency::FromUnits(10), Currency::FromUnits(5), Currency{}};
    // Level numbers are indexes into the table, so the new order changes them: the level of 0 %
    // moves from 0 to 2, while 5 % stays at 1.
    after.Names = util::TStringList{"Hurt", "Stały", ""};
    ComponentDrill drill;
    for (int levels : {0, 1}) {
        DrillLevel level;
        level.Positions.resize(3);
        level.Positions[0].PriceLevel = 0;
        level.Positions[1].PriceLevel = 1;
        // Beyond the table: left as it is.
        level.Positions[2].PriceLevel = 7;
        // The third entry differs between the two open levels, so mixing up their grids would
        // show: 0 is carried to 2, and 1 stays 1.
        level.Grid.Level = {1, 0, levels};
        drill.Push(std::move(level));
    }
    drill.CarryLevels(before, after);
    const std::vector<int> expected{2, 1, 7};
    for (int depth = 0; depth < 2; ++depth) {
        const DrillLevel level = drill.Pop();
        std::vector<int> carried;
        for (const PositionRow& row : level.Positions)
            carried.push_back(row.PriceLevel);
        EXPECT_EQ(carried, expected);
        // The top level (pushed last) kept "Stały" last, the other the
        // level of 0 %.
        EXPECT_EQ(level.Grid.Level, (std::vector<int>{1, 2, depth == 0 ? 1 : 2}));
    }
}

}  // namespace
}  // namespace orv::trade
