/*
 * Tests the grid that shows the components of a composite goods. A component list is filled into
 * rows of text, priced from deliveries or from a document's stored values, and turned back into a
 * list or saved to the goods. Beside the rows the grid keeps parallel vectors for base prices,
 * delivery keys, levels and flags, which must stay in step when rows are added or merged. The
 * fixture supplies one composite of two goods whose amounts can be checked by hand.
 */
#include "trade/composites/component_grid.h"

#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/stock/delivery_cache.h"
#include "trade/stock/used_deliveries.h"

#include "composites_test_support.h"
#include "stock/stock_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using test::C;
using test::CompositeFixture;

// "Zestaw biurowy": 2 × "Długopis" (23 %, 1.23 net) and 1 × "Kalendarz"
// (8 %, 20.00 net, 10 % off), with their deliveries in a working set.
class Office : public CompositeFixture {
public:
    // The hooks capture this, so an Office has to stay where it was built. The stock reads its
    // goods from the same store that holds the composite, which lets a delivery and a component
    // meet under one name.
    Office()
    {
        Goods("Długopis"_w, "23 %");
        Goods("Kalendarz", "8 %");
        Composite("Zestaw biurowy", {{"Długopis"_w, 2}, {"Kalendarz", 1, 10}});
        stock.sources.Goods = [this]() -> store::TBiggerIniFile& { return store; };
        working = std::make_unique<TDostawyListaLista>(stock.SetupWith());
        // The prices 1.23 and 20 are given here, with the deliveries, and not with the goods
        // above.
        test::StockFixture::Add(*working->Get("Długopis"_w, true), "ab", 100, 1.23);
        test::StockFixture::Add(*working->Get("Kalendarz", true), "cd", 10, 20);
        utils.Services().Deliveries = [this] { return working.get(); };
    }

    // Members are destroyed in reverse order, so the working set goes before the stock fixture
    // whose setup it was built from. Keep the two in this order.
    test::StockFixture stock;
    std::unique_ptr<TDostawyListaLista> working;
};

// Picks one column out of the rows, so that a test can compare it from top to bottom in a single
// check.
std::vector<std::string> Column(const TGrid& grid, int column)
{
    std::vector<std::string> texts;
    for (const GridRow& row : grid.Rows)
        texts.push_back(row[static_cast<size_t>(column)]);
    return texts;
}

TEST(ComponentGrid, AnEmptyListFillsOneEmptyRow)
{
    CompositeFixture f;
    TGrid grid;
    // An empty list still leaves one blank row to type in. The flag, warehouse and price variant
    // vectors hold one entry more than there are rows, while base prices, delivery keys and levels
    // hold exactly one per row.
    const GridFillResult result = grid.Fill(f.utils, TSkladnikiLista(), {});
    EXPECT_FALSE(result.PricesChanged);
    ASSERT_EQ(grid.Rows.size(), 1u);
    EXPECT_EQ(grid.Rows[0], GridRow{});
    EXPECT_EQ(grid.PriceCurrent, (std::vector<bool>{true, true}));
    EXPECT_EQ(grid.VatCurrent, (std::vector<bool>{true, true}));
    EXPECT_EQ(grid.BasePrice, std::vector<Currency>{Currency()});
    EXPECT_EQ(grid.LotKeys, std::vector<std::string>{""});
    EXPECT_EQ(grid.Warehouse, (std::vector<int>{0, 0}));
    EXPECT_EQ(grid.PriceVariant, (std::vector<int>{0, 0}));
    // No level hook: no level.
    EXPECT_EQ(grid.Level, std::vector<int>{-1});
    // No row has a name, so there is no common rate, which is reported as -1.
    EXPECT_EQ(grid.GetCommonVatRate(f.utils.Rates()), -1);
}

TEST(ComponentGrid, ComponentsArePricedFromTheirDeliveries)
{
    Office o;
    int levelAsked = 0;
    // Counts its calls, to prove that the levels of 2 below come from this hook and not from a
    // default.
    o.utils.Services().Levels.BaseLevel = [&] {
        ++levelAsked;
        return 2;
    };
    TGrid grid;
    grid.LoadComponents(o.utils, "Zestaw biurowy", nullptr, false);
    EXPECT_GT(levelAsked, 0);
    EXPECT_EQ(grid.Level, (std::vector<int>{2, 2}));
    EXPECT_EQ(Column(grid, kColName), (std::vector<std::string>{"Długopis"_w, "Kalendarz"}));
    EXPECT_EQ(Column(grid, kColUnit), (std::vector<std::string>{"szt.", "szt."}));
    EXPECT_EQ(Column(grid, kColDiscount), (std::vector<std::string>{"", "10"}));
    EXPECT_EQ(Column(grid, kColQuantity), (std::vector<std::string>{"2", "1"}));
    // The price column shows the price before the discount, and the net column takes it off: 2 ×
    // 1.23 = 2.46, and 20.00 less 10 % = 18.00. VAT follows from the net amount: 23 % of 2.46 is
    // 0.5658, shown as 0,57, and 8 % of 18.00 is 1.44. Gross is the sum, 3.03 and 19.44.
    EXPECT_EQ(Column(grid, kColPrice), (std::vector<std::string>{"1,23", "20,00"}));
    EXPECT_EQ(Column(grid, kColNet), (std::vector<std::string>{"2,46", "18,00"}));
    EXPECT_EQ(Column(grid, kColVatLabel), (std::vector<std::string>{"23 %", "8 %"}));
    EXPECT_EQ(Column(grid, kColVat), (std::vector<std::string>{"0,57", "1,44"}));
    EXPECT_EQ(Column(grid, kColGross), (std::vector<std::string>{"3,03", "19,44"}));
    EXPECT_EQ(grid.BasePrice, (std::vector<Currency>{C(1.23), C(20)}));
    // Rows with different rates give the number of rates, one past the last valid index, as the
    // sign for "mixed".
    EXPECT_EQ(grid.GetCommonVatRate(o.utils.Rates()), o.utils.Rates().Count());

    // Back to components: the document form keeps prices and rates.
    const std::unique_ptr<TSkladnikiLista> copy = grid.ToComponents(o.utils.Rates(), ComponentForm::kDocument, true);
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_EQ(copy->Get(0)->Quantity, C(2));
    EXPECT_EQ(copy->Get(1)->Discount, C(10));
    // The list gets the price before the discount, 20 and not 18; the discount travels in its own
    // field, so it is not taken off twice.
    EXPECT_EQ(copy->Get(1)->Price, C(20));
    EXPECT_EQ(copy->Get(1)->VatRate, o.utils.Rates().IndexOf("8 %"));
}

TEST(ComponentGrid, ChoosingDeliveriesWritesTheirKeysBackToTheGoods)
{
    Office o;
    TGrid grid;
    // Passing the working set makes the load choose deliveries and also write their keys into the
    // stored record of the goods, so this load changes the store.
    grid.LoadComponents(o.utils, "Zestaw biurowy", o.working.get(), false);
    EXPECT_EQ(grid.LotKeys, (std::vector<std::string>{"ab", "cd"}));
    TSkladnikiLista stored;
    stored.LoadFromString(o.store.ReadString("Zestaw biurowy", "sklad", ""), ComponentForm::kGoods);
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.Get(0)->Delivery, "ab");
    EXPECT_EQ(stored.Get(1)->Delivery, "cd");

    // Saving the grid writes the same components.
    grid.SaveToGoods(o.utils, "Zestaw biurowy");
    // The grid and the stored record must agree byte for byte, otherwise opening and saving a
    // composite would change it.
    EXPECT_EQ(o.store.ReadString("Zestaw biurowy", "sklad", ""), stored.SaveToString(ComponentForm::kGoods));
}

TEST(ComponentGrid, StoredPricesAndRatesThatDifferFromTheGoodsAreMarked)
{
    Office o;
    TSkladnikiLista copy(o.utils.RateLabels());
    TSkladnik* pen = copy.AddComponent();
    pen->Name = "Długopis"_w;
    pen->Quantity = C(2);
    // The pen differs from its goods in both price (1 against 1.23) and rate (8 % against 23 %),
    // while the calendar matches in both. Just the first row may therefore be marked as not
    // current.
    pen->Price = C(1);
    pen->VatRate = o.utils.Rates().IndexOf("8 %");
    pen->Delivery = "ab";
    TSkladnik* note = copy.AddComponent();
    note->Name = "Kalendarz";
    note->Quantity = C(1);
    note->Price = C(20);
    note->VatRate = o.utils.Rates().IndexOf("8 %");
    note->Delivery = "cd";
    TGrid grid;
    // With FromDocument the stored values are shown and the goods' values serve for comparison; a
    // difference is reported, not corrected.
    const GridFillResult result = grid.Fill(o.utils, copy, {.FromDocument = true});
    EXPECT_TRUE(result.PricesChanged);
    EXPECT_EQ(Column(grid, kColPrice), (std::vector<std::string>{"1,00", "20,00"}));
    EXPECT_EQ(Column(grid, kColVatLabel), (std::vector<std::string>{"8 %", "8 %"}));
    EXPECT_EQ(grid.PriceCurrent, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(grid.VatCurrent, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(grid.GetCommonVatRate(o.utils.Rates()), o.utils.Rates().IndexOf("8 %"));

    // An export invoice forces 0 %: no rate is marked, PKWiU stays empty.
    o.document.Kind = model::SectionCode::kExportInvoice;
    // The same list is filled again. The rate now comes from the kind of document, so the stored 8
    // % neither appears nor counts as a difference.
    grid.Fill(o.utils, copy, {.FromDocument = true});
    EXPECT_EQ(Column(grid, kColVatLabel), (std::vector<std::string>{"0 %", "0 %"}));
    EXPECT_EQ(grid.VatCurrent, (std::vector<bool>{true, true, true}));
}

TEST(ComponentGrid, ASumLineShowsTheSumAndKeepsItsGoodsPriceAsItsBase)
{
    // A cost estimate's section whose first row carries the sum of the
    // section above (50,00), stored without base prices.
    Office o;
    TSkladnikiLista copy(o.utils.RateLabels());
    TSkladnik* labour = copy.AddComponent();
    labour->Name = "Kalendarz";
    labour->Quantity = C(1);
    labour->Price = C(50);
    labour->VatRate = o.utils.Rates().IndexOf("8 %");
    labour->Delivery = "cd";
    TGrid grid;
    // CarryFlag tells the fill that the first row carries a sum. Its 50 is then not held against
    // the delivery price of 20, and no change of prices is reported.
    const GridFillResult result =
        grid.Fill(o.utils, copy, {.FromDocument = true, .KeepLevels = true, .CarryFlag = true});
    EXPECT_FALSE(result.PricesChanged);
    EXPECT_EQ(Column(grid, kColPrice), std::vector<std::string>{"50,00"});
    EXPECT_EQ(grid.PriceCurrent, (std::vector<bool>{true, true}));
    // The goods' own price, which the line takes back once it carries no
    // sum.
    EXPECT_EQ(grid.BasePrice, std::vector<Currency>{C(20)});
}

TEST(ComponentGrid, TheCommonRateIgnoresUnnamedRows)
{
    // A label missing from the rates, like "nieznana", is passed over just as an unnamed row is.
    // Two known rates that differ give Count(), and no usable row gives -1.
    const VatRateList rates;
    struct Case {
        std::vector<std::pair<std::string, std::string>> Rows;
        int Expected;
    } const cases[] = {
        {{{"A", "23 %"}, {"B", "23 %"}}, rates.IndexOf("23 %")},
        {{{"A", "23 %"}, {"", "8 %"}}, rates.IndexOf("23 %")},
        {{{"A", "23 %"}, {"B", "nieznana"}}, rates.IndexOf("23 %")},
        {{{"A", "23 %"}, {"B", "8 %"}}, rates.Count()},
        {{{"", "8 %"}}, -1},
        {{}, -1},
    };
    for (const Case& c : cases) {
        TGrid grid;
        for (const auto& [name, label] : c.Rows) {
            const int row = grid.AddRow();
            grid.Rows[static_cast<size_t>(row)][kColName] = name;
            grid.Rows[static_cast<size_t>(row)][kColVatLabel] = label;
        }
        EXPECT_EQ(grid.GetCommonVatRate(rates), c.Expected) << c.Rows.size();
    }
}

TEST(ComponentGrid, MergingAddsEqualRowsAndKeepsAnotherDiscountApart)
{
    Office o;
    TGrid target;
    target.LoadComponents(o.utils, "Zestaw biurowy", nullptr, false);
    TGrid source;
    source.LoadComponents(o.utils, "Zestaw biurowy", nullptr, false);
    // The first row still equals the target's in name, price and discount, so its quantity is
    // added: 2 + 3 = 5. The second now has a discount of 5 against 10 and must become a row of its
    // own.
    source.Rows[0][kColQuantity] = "3";
    source.Rows[1][kColDiscount] = "5";
    source.AddRow();  // an unnamed row is left out
    // The list of used deliveries runs parallel to the rows, so it starts with two entries for two
    // rows and must grow to three with the appended row.
    TUzyteDostawyLista targetLots;
    targetLots.AddNew();
    targetLots.AddNew();
    int assigned = 0;
    target.MergeRows(o.utils, source, {.TargetUsedLots = &targetLots, .AssignLots = [&](TGrid&, int) { ++assigned; }});
    EXPECT_EQ(Column(target, kColName), (std::vector<std::string>{"Długopis"_w, "Kalendarz", "Kalendarz"}));
    EXPECT_EQ(Column(target, kColQuantity), (std::vector<std::string>{"5", "1", "1"}));
    EXPECT_EQ(Column(target, kColDiscount), (std::vector<std::string>{"", "10", "5"}));
    // The amounts are worked out again after the merge: 5 × 1.23 = 6.15 for the joined row, and 20
    // less 5 % = 19.00 for the new one.
    EXPECT_EQ(Column(target, kColNet), (std::vector<std::string>{"6,15", "18,00", "19,00"}));
    EXPECT_EQ(targetLots.Count(), 3);
    // Deliveries are assigned once for the joined row and once for the appended one; the unnamed
    // row causes no call.
    EXPECT_EQ(assigned, 2);
    EXPECT_TRUE(target.PriceCurrent[0]);
    EXPECT_TRUE(target.VatCurrent[2]);
}

}  // namespace
}  // namespace orv::trade
