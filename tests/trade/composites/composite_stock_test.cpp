/*
 * Checks how the stock of composite goods is worked out and moved: how many units the components
 * allow, what a sale takes from the composite's own deliveries and what from its components, and
 * how a stored record undoes or repeats that sale. The fixture joins a component tree in memory
 * with a set of delivery lists; a test fills both, calls CompositeStock and reads the lists again.
 * Where one test loops over cases that change stock, the loop builds a new set, so one case's
 * takings do not reach the next. The last two tests go through TDostawyUtils, whose working set is
 * copied from the fixture's.
 */
#include "trade/composites/composite_stock.h"

#include "../../common/recording_prompts.h"
#include "../stock/stock_test_support.h"
#include "platform/win1250.h"
#include "trade/stock/delivery_utils.h"
#include "util/text/locale_compare.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orv::trade::test {
namespace {

using namespace orv::literals;

// Composite trees in memory.
class FakeTree : public ComponentTree {
public:
    // Names are lower-cased here and in Set, so "Zestaw" and "zestaw" are one goods item.
    bool IsComposite(std::string_view name) override { return components.contains(util::AnsiLowerCase(name)); }
    bool IsService(std::string_view name) override { return services.contains(util::AnsiLowerCase(name)); }
    std::vector<StockComponent> Components(std::string_view name) override
    {
        // A plain find, not operator[], so asking about an unknown name adds no entry that would
        // turn it into a composite for IsComposite.
        const auto found = components.find(util::AnsiLowerCase(name));
        return found == components.end() ? std::vector<StockComponent>{} : found->second;
    }
    void Set(const std::string& name, std::vector<StockComponent> list)
    {
        components[util::AnsiLowerCase(name)] = std::move(list);
    }

    std::map<std::string, std::vector<StockComponent>> components;
    // Tests insert here directly, without the lower-casing done in Set, so an entry must already
    // be in lower case or IsService will not find it.
    std::set<std::string> services;
};

// Members are built in declaration order: set takes its setup from fixture, and stock is given
// tree, so neither pair may be swapped.
class CompositeStockTest : public ::testing::Test {
protected:
    CompositeStockTest() : set(fixture.SetupWith()) {}

    // The goods item with deliveries of the given stocks (ids "d0", "d1"...).
    TDostawyLista& Goods(const std::string& name, std::vector<double> stocks)
    {
        // With true the list is made when the set has none, so a name can be used at once. The ids
        // restart at "d0" on each call; call this once per name to keep them distinct.
        TDostawyLista& list = *set.Get(name, true);
        for (size_t i = 0; i < stocks.size(); ++i)
            StockFixture::Add(list, "d" + std::to_string(i), stocks[i]);
        return list;
    }
    Currency StockOf(const std::string& name) { return set.Get(name, true)->GetStock(-1); }

    StockFixture fixture;
    TDostawyListaLista set;
    FakeTree tree;
    // The clock is fixed, so results do not depend on the day of the run.
    CompositeStock stock{tree, [] { return DateTime(45000); }};
};

TEST_F(CompositeStockTest, UnitsTheComponentsAllow)
{
    struct Case {
        const char* what;
        double a, b;
        std::string expected;
    };
    // The smallest quotient wins. With A 10 and B 9 it is min(10 / 2, 9 / 3) = 3; with 10 and 10
    // it is 10 / 3, kept to four decimals as 3.3333 and not cut to whole sets; with no A it is 0.
    for (const Case& c :
         {Case{"B limits", 10, 9, "3"}, Case{"not rounded", 10, 10, "3.3333"}, Case{"none of A", 0, 30, "0"}}) {
        SCOPED_TRACE(c.what);
        TDostawyListaLista lots(fixture.SetupWith());
        StockFixture::Add(*lots.Get("A", true), "a1", c.a);
        StockFixture::Add(*lots.Get("B", true), "b1", c.b);
        tree.Set("Zestaw", {{.Name = "A", .Quantity = Q(2)}, {.Name = "B", .Quantity = Q(3)}});
        EXPECT_EQ(stock.GetCompositeStock("Zestaw", lots, false), Currency::FromDouble(std::stod(c.expected)));
    }
}

TEST_F(CompositeStockTest, ServicesLimitNothingAndWithoutStockKeepingLeavesThereIsNoData)
{
    // 10 A at 2 per set allow 5 sets. Montaz has no deliveries, so counting it as goods would give
    // 0.
    Goods("A", {10});
    tree.services.insert("montaz");
    tree.Set("Zestaw", {{.Name = "A", .Quantity = Q(2)}, {.Name = "Montaz", .Quantity = Q(1)}});
    EXPECT_EQ(stock.GetCompositeStock("Zestaw", set, false), Q(5));
    tree.Set("Uslugi", {{.Name = "Montaz", .Quantity = Q(1)}});
    // With nothing but a service there is no quotient to take. The answer is "no data" and not 0,
    // which would mean that the composite is out of stock.
    EXPECT_TRUE(stock.GetCompositeStock("Uslugi", set, false).IsNoData());
}

TEST_F(CompositeStockTest, NeedsSumOverPathsAndSubCompositesAddTheirOwnStock)
{
    // Zestaw = 1 × A + 2 × C, C = 1 × A: A is needed 3 times per set; C's
    // own unit adds 1 A.
    Goods("A", {8});
    // The one C stands for one A: (8 + 1) / (1 + 2 × 1) = 3 sets.
    Goods("C", {1});
    tree.Set("C", {{.Name = "A", .Quantity = Q(1)}});
    tree.Set("Zestaw", {{.Name = "A", .Quantity = Q(1)}, {.Name = "C", .Quantity = Q(2)}});
    EXPECT_EQ(stock.GetCompositeStock("Zestaw", set, false), Q(3));
    // Reserved quantities count only when asked.
    set.Get("A", true)->GetDelivery(0)->SetQuantity(0, true, Q(3));
    // With 3 of A reserved, 8 − 3 + 1 = 6 units remain for a need of 3 per set, so 2 sets.
    EXPECT_EQ(stock.GetCompositeStock("Zestaw", set, true), Q(2));
}

TEST_F(CompositeStockTest, NeedsBeyondThirtyTwoBitsStayExact)
{
    // 300 000 units per set were cut by a 32-bit need of ten-thousandths.
    Goods("Srubka", {600000});
    // 300 000 units are 3 000 000 000 ten-thousandths, above the 2 147 483 647 that a signed
    // 32-bit number holds. The exact need gives 600 000 / 300 000 = 2.
    tree.Set("Paleta", {{.Name = "Srubka", .Quantity = Q(300000)}});
    EXPECT_EQ(stock.GetCompositeStock("Paleta", set, false), Q(2));
}

TEST_F(CompositeStockTest, ACycleIsReportedNotWalkedForever)
{
    // A needs B and B needs A, so the walk never reaches a leaf. It has to end in an error, not in
    // endless recursion.
    tree.Set("A", {{.Name = "B", .Quantity = Q(1)}});
    tree.Set("B", {{.Name = "A", .Quantity = Q(1)}});
    EXPECT_THROW((void)stock.GetCompositeStock("A", set, false), orv::Error);
    // A component named like its composite is skipped.
    tree.Set("D", {{.Name = "d", .Quantity = Q(1)}, {.Name = "A2", .Quantity = Q(1)}});
    // "d" is D itself in another case. It is left out without an error, and A2 alone sets the
    // limit: 4 / 1 = 4.
    Goods("A2", {4});
    EXPECT_EQ(stock.GetCompositeStock("D", set, false), Q(4));
}

TEST_F(CompositeStockTest, SellingTakesOwnStockFirstThenTheComponents)
{
    Goods("Zestaw", {2});
    Goods("A", {20});
    Goods("B", {20});
    tree.Set("Zestaw", {{.Name = "A", .Quantity = Q(2)}, {.Name = "B", .Quantity = Q(1.5)}});
    // Of the 5 sold, 2 come from the composite's own delivery and 3 are assembled: 6 of A and 4.5
    // of B. The last argument makes the call change the lists as well as return the record.
    const TUzyteDostawy record = stock.TakeComposite(set, "Zestaw", Q(5), 0, true);
    EXPECT_EQ(StockOf("Zestaw"), Q(0));
    EXPECT_EQ(StockOf("A"), Q(14));    // 3 × 2 taken
    EXPECT_EQ(StockOf("B"), Q(15.5));  // 3 × 1.5 taken
    // The record: 2 of its own delivery, 3 without a delivery.
    ASSERT_EQ(record.Count(), 2);
    EXPECT_EQ(record.GetEntryId(0), "d0");
    EXPECT_EQ(record.GetEntryQuantity(0), Q(2));
    // An empty id marks the units that came from no delivery. These are the ones whose components
    // must move when the record is followed later.
    EXPECT_EQ(record.GetEntryId(1), "");
    EXPECT_EQ(record.GetQuantity(-1), Q(5));

    // Giving it back (a load, a deletion) undoes exactly that.
    TUzyteDostawy stored;
    // The record goes through its text form, so what follows relies only on what a stored document
    // would keep.
    stored.SetAsString(record.GetAsString());
    stock.FollowRecord(set, "Zestaw", stored, {.AddBack = true});
    // The 2 units return to the composite itself; the 3 without a delivery return 3 × 2 = 6 of A
    // and 3 × 1.5 = 4.5 of B.
    EXPECT_EQ(StockOf("Zestaw"), Q(2));
    EXPECT_EQ(StockOf("A"), Q(20));
    EXPECT_EQ(StockOf("B"), Q(20));
    // Applied again (a stored document's effect) it takes the same.
    stock.FollowRecord(set, "Zestaw", stored, {.AddBack = false});
    EXPECT_EQ(StockOf("Zestaw"), Q(0));
    EXPECT_EQ(StockOf("A"), Q(14));
}

TEST_F(CompositeStockTest, WorkedOutWithoutApplyingChangesNothing)
{
    Goods("Zestaw", {2});
    Goods("A", {20});
    tree.Set("Zestaw", {{.Name = "A", .Quantity = Q(2)}});
    // The record is the same size as for a real sale, 2 + 3 = 5, but with false as the last
    // argument the lists are only read.
    const TUzyteDostawy record = stock.TakeComposite(set, "Zestaw", Q(5), 0, false);
    EXPECT_EQ(record.GetQuantity(-1), Q(5));
    EXPECT_EQ(StockOf("Zestaw"), Q(2));
    EXPECT_EQ(StockOf("A"), Q(20));
}

// The cover used to set the first delivery to "stock − take", which with
// several deliveries left the others whole (3 own units covered, 2 still
// shown).
TEST_F(CompositeStockTest, TheCoverTakesFromTheDeliveriesInOrder)
{
    TDostawyLista& own = Goods("Zestaw", {1, 2, 4});
    TUzyteDostawy taken;
    // The 5 units are taken as 1 + 2 + 2, so the first two deliveries are emptied and the third
    // keeps 4 − 2 = 2.
    EXPECT_EQ(stock.CoverFromOwnStock(own, Q(5), &taken), Q(5));
    EXPECT_EQ(own.GetDelivery(0)->GetLotStock(-1), Q(0));
    EXPECT_EQ(own.GetDelivery(1)->GetLotStock(-1), Q(0));
    EXPECT_EQ(own.GetDelivery(2)->GetLotStock(-1), Q(2));
    EXPECT_EQ(own.GetStock(-1), Q(2));
    ASSERT_EQ(taken.Count(), 3);
    EXPECT_EQ(taken.GetEntryQuantity(2), Q(2));
    // More than the stock: the stock is the cover; none: nothing.
    EXPECT_EQ(stock.CoverFromOwnStock(own, Q(9), nullptr), Q(2));
    // The call before took the last 2 units although 9 were asked for, so nothing is left to cover
    // here. The record pointer may be null when the caller does not need the split.
    EXPECT_EQ(stock.CoverFromOwnStock(own, Q(9), nullptr), Q(0));
}

TEST_F(CompositeStockTest, SubCompositesCoverFromTheirOwnStockOnTheWayDown)
{
    Goods("C", {1});
    Goods("A", {10});
    tree.Set("C", {{.Name = "A", .Quantity = Q(1)}});
    tree.Set("Zestaw", {{.Name = "C", .Quantity = Q(2)}});
    // 2 sets need 2 × 2 = 4 of C. Its single unit is used first, and only the other 3 are broken
    // down into A. Without that cover 4 of A would go and 6 would be left.
    stock.WalkComponents(set, "Zestaw", Q(2), true);
    // 4 C needed: 1 of its own, 3 A.
    EXPECT_EQ(StockOf("C"), Q(0));
    EXPECT_EQ(StockOf("A"), Q(7));
}

// Lowering the composite's stock on its card may put components back into stock, but only if the
// user agrees. Raising it takes the components without a question.
TEST_F(CompositeStockTest, TheCardChangeOfAComposite)
{
    struct Case {
        const char* what;
        double change;
        std::vector<int> answers;
        double a, b;
        // The number of questions expected; 0 means that the change must go through without
        // asking.
        size_t asked;
    };
    // Only the change is passed on; the 5 and 3 are just in the label. Lowering by 2 with consent
    // gives A 10 + 2 × 2 = 14 and B 10 + 2 × 1.5 = 13. Raising by 2 gives 10 − 4 = 6 and 10 − 3 =
    // 7.
    for (const Case& c : {Case{"lowered 5 → 3, Tak", -2, {util::kPromptYes}, 14, 13, 1},
                          Case{"lowered 5 → 3, Nie", -2, {util::kPromptNo}, 10, 10, 1},
                          Case{"raised by 2: assembled", 2, {}, 6, 7, 0}}) {
        SCOPED_TRACE(c.what);
        TDostawyListaLista lots(fixture.SetupWith());
        StockFixture::Add(*lots.Get("A", true), "a1", 10);
        StockFixture::Add(*lots.Get("B", true), "b1", 10);
        tree.Set("Zestaw", {{.Name = "A", .Quantity = Q(2)}, {.Name = "B", .Quantity = Q(1.5)}});
        orv::test::RecordingPrompts prompts;
        prompts.answers = c.answers;
        (void)ApplyCardChange(stock, lots, "Zestaw", Q(c.change), prompts);
        EXPECT_EQ(lots.Get("A", false)->GetStock(-1), Q(c.a));
        EXPECT_EQ(lots.Get("B", false)->GetStock(-1), Q(c.b));
        // An ASSERT, because the check below reads shown[0], which does not exist if nothing was
        // asked.
        ASSERT_EQ(prompts.shown.size(), c.asked);
        if (c.asked > 0) {
            EXPECT_EQ(prompts.shown[0].Text, std::string("Czy zwiększyć ilość w magazynie składników?"_w));
        }
    }
}

TEST_F(CompositeStockTest, TheDriverWalksAStoredDocumentsGrid)
{
    Goods("Zestaw", {1});
    Goods("A", {10});
    Goods("Kabel", {10});
    tree.Set("Zestaw", {{.Name = "A", .Quantity = Q(2)}});
    TUzyteDostawyLista used;
    // The records stand in the order of the grid rows: the 3 belong to Kabel, the 4 to Zestaw.
    used.AddNew()->AddQuantity("d0", 0, Q(3));
    used.AddNew()->AddQuantity("d0", 0, Q(4));
    StockGrid grid{.Rows = {{.Name = "Kabel", .Quantity = Q(3)}, {.Name = "Zestaw", .Quantity = Q(4)}}};
    TDostawyUtils utils(fixture.sources, fixture.rules, nullptr, &fixture.random);
    // The driver works on the working set inside utils, so the lists are copied there and the
    // fixture's own set stays as it was.
    for (const char* goods : {"Zestaw", "A", "Kabel"})
        utils.Working().Get(goods, true)->Assign(*set.Get(goods, true));
    ComponentStockScene scene{.Deliveries = &utils, .Used = &used};
    // Card mode: plain goods stay, the composite gives up 4 of its own stock
    // (all it has) and its components come back.
    stock.UpdateComponentStock(scene, {.Document = true, .CardMode = true, .OnlyGrid = &grid});
    EXPECT_EQ(utils.Working().Get("Kabel", false)->GetStock(-1), Q(10));
    // The stock is 1 and 4 are given up; it stops at 0 and does not go to −3.
    EXPECT_EQ(utils.Working().Get("Zestaw", false)->GetStock(-1), Q(0));
    // The components of all 4 units come back: 10 + 4 × 2 = 18.
    EXPECT_EQ(utils.Working().Get("A", false)->GetStock(-1), Q(18));
    // Applying: the plain goods' record, the composite's own stock first.
    stock.UpdateComponentStock(scene, {.Document = true, .OnlyGrid = &grid});
    // 10 − 3 for the cable. The composite has no stock of its own left after the first pass, so
    // all 4 units are assembled and A goes from 18 to 18 − 8 = 10.
    EXPECT_EQ(utils.Working().Get("Kabel", false)->GetStock(-1), Q(7));
    EXPECT_EQ(utils.Working().Get("A", false)->GetStock(-1), Q(10));
}

TEST_F(CompositeStockTest, TheEditorViewWalksTheDrillDownLevels)
{
    // The document sells 3 Zestaw (no own stock); the user edits the
    // components of Zestaw: the grid shows 2 × A and 1 × B.
    Goods("A", {20});
    Goods("B", {20});
    // No deliveries, but the list itself must exist, since it is copied into the working set
    // below.
    Goods("Zestaw", {});
    tree.Set("Zestaw", {{.Name = "A", .Quantity = Q(2)}, {.Name = "B", .Quantity = Q(1)}});
    TDostawyUtils utils(fixture.sources, fixture.rules, nullptr, &fixture.random);
    for (const char* goods : {"Zestaw", "A", "B"})
        utils.Working().Get(goods, true)->Assign(*set.Get(goods, true));
    TUzyteDostawyLista used;
    // The empty id again: the 3 units sold have no delivery, so they are made from components.
    used.AddNew()->AddQuantity("", 0, Q(3));
    const std::vector<StockGrid> levels{{.Rows = {{.Name = "Zestaw", .Quantity = Q(3)}}, .Selected = 0}};
    // The selected row on the level above sells 3, so one unit in the components' grid counts
    // three times. With true the factor here is 1.
    EXPECT_EQ(CompositeStock::GetDrillDownMultiplier(levels, false), Q(3));
    EXPECT_EQ(CompositeStock::GetDrillDownMultiplier(levels, true), Q(1));
    // Rows count from 0, so EditedRow 1 is B. Its own need is left out of the view, which
    // therefore shows 20 and not 20 − 3 = 17.
    ComponentStockScene scene{.Deliveries = &utils,
                              .Positions = {.Rows = {{.Name = "A", .Quantity = Q(2)}, {.Name = "B", .Quantity = Q(1)}}},
                              .Used = &used,
                              .EditedRow = 1,
                              .Levels = levels};
    stock.UpdateComponentStock(scene, {.Document = false});
    // A: 3 × 2 taken in the view; B is being edited; the working set stays.
    EXPECT_EQ(utils.View().Get("A", false)->GetStock(-1), Q(14));
    EXPECT_TRUE(utils.View().Get("A", false)->Skladnikowa);
    EXPECT_EQ(utils.View().Get("B", false)->GetStock(-1), Q(20));
    EXPECT_EQ(utils.Working().Get("A", false)->GetStock(-1), Q(20));
}

}  // namespace
}  // namespace orv::trade::test
