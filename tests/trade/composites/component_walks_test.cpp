/*
 * Checks the walks over the component graph: up from goods to the composites that hold them, and
 * down from a composite to its parts. A small tree in the fixture's store serves most tests, while
 * cycles, self-named components and a very wide composite get stores of their own. Where the open
 * document has its own copy of a composite, that copy is consulted before the stored goods, and
 * several tests add such a copy halfway to see the answer change. The rest covers comparing two
 * component lists, widening a document's goods names and building the document's copies from its
 * positions.
 */
#include "trade/composites/component_walks.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"

#include "composites_test_support.h"

#include <gtest/gtest.h>

#include <utility>

namespace orv::trade {
namespace {

using namespace orv::literals;
using test::C;
using test::CompositeFixture;

std::vector<std::string> Names(const util::TStringList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list[i]);
    return names;
}

// The quantity travels in the list's integer slot as thousandths, so 1.5 pieces read as 1500.
std::vector<std::pair<std::string, std::intptr_t>> WithQuantities(const util::TStringList& list)
{
    std::vector<std::pair<std::string, std::intptr_t>> items;
    for (int i = 0; i < list.Count(); ++i)
        items.emplace_back(list[i], list.IntObjects(i));
    return items;
}

// A in B, B in C; D holds C twice over (directly and through E).
class Tree : public CompositeFixture {
public:
    // B is reached from D by two paths, directly and through E, which makes results repeat.
    // "Serwis" is the only service and sits only in C, so C has both kinds of component and D has
    // goods alone.
    Tree()
    {
        Goods("A");
        Goods("L", "8 %");
        Goods("Serwis", "23 %", true);
        Composite("B", {{"A", 2}, {"L", 0.5}});
        Composite("C", {{"B", 3}, {"Serwis", 1}});
        Composite("E", {{"B", 1.5}});
        Composite("D", {{"B", 2}, {"E", 2}});
    }
};

TEST(ComponentWalks, WhereUsedClimbsThroughEveryComposite)
{
    Tree t;
    // D is listed once for each path that leads to it: from B directly and from B through E.
    EXPECT_EQ(Names(t.utils.WhereUsed("A")), (std::vector<std::string>{"B", "C", "E", "D", "D"}));
    EXPECT_EQ(Names(t.utils.WhereUsed("C")), std::vector<std::string>{});
    // The document's copy of B, without A, decides for B.
    t.utils.Document().AddEntry("B", true)->Components.AddComponent()->Name = "L";
    // With "A" gone from B the climb ends at its first step, so C, E and D disappear as well.
    EXPECT_EQ(Names(t.utils.WhereUsed("A")), std::vector<std::string>{});
    EXPECT_EQ(Names(t.utils.WhereUsed("L")), (std::vector<std::string>{"B", "C", "E", "D", "D"}));
}

TEST(ComponentWalks, FlattenListsEachPathWithItsQuantity)
{
    Tree t;
    // D: B × 2 and E × 2 with B × 1.5 inside, so B's leaves come twice.
    EXPECT_EQ(WithQuantities(t.utils.Flatten("D", false, true)),
              (std::vector<std::pair<std::string, std::intptr_t>>{{"A", 4000}, {"L", 1000}, {"A", 6000}, {"L", 1500}}));
    // The flags choose composites and leaves in that order. Quantities multiply down the path: the
    // second B is 2 × 1.5 = 3, and its "A" above is 3 × 2 = 6, given as 6000.
    EXPECT_EQ(WithQuantities(t.utils.Flatten("D", true, false)),
              (std::vector<std::pair<std::string, std::intptr_t>>{{"B", 2000}, {"E", 2000}, {"B", 3000}}));
    // Goods without components give an empty list; the starting goods are not part of their own
    // result.
    EXPECT_EQ(Names(t.utils.Flatten("A", true, true)), std::vector<std::string>{});

    const ComponentKinds c = t.utils.GetComponentKinds("C");
    EXPECT_TRUE(c.HasGoods);
    EXPECT_TRUE(c.HasServices);
    const ComponentKinds d = t.utils.GetComponentKinds("D");
    EXPECT_TRUE(d.HasGoods);
    EXPECT_FALSE(d.HasServices);
}

TEST(ComponentWalks, AComponentNamedLikeItsCompositeIsIgnored)
{
    CompositeFixture f;
    f.Goods("a");
    // "x" matches "X" because names compare without regard to case. If it were followed, the walk
    // would report X as a cycle; instead the line and its quantity of 5 drop out.
    f.Composite("X", {{"x", 5}, {"a", 2}});
    EXPECT_EQ(WithQuantities(f.utils.Flatten("X", true, true)),
              (std::vector<std::pair<std::string, std::intptr_t>>{{"a", 2000}}));
    EXPECT_EQ(Names(f.utils.WhereUsed("X")), std::vector<std::string>{});
    EXPECT_EQ(Names(f.utils.WhereUsed("a")), std::vector<std::string>{"X"});
}

TEST(ComponentWalks, ACycleIsReportedNamingTheGoodsAndALargeSoundTreeIsWalked)
{
    CompositeFixture f;
    f.Composite("A", {{"B", 1}});
    f.Composite("B", {{"C", 1}});
    // The leaf "x" is visited before "A" closes the loop, yet it must not show in the reported
    // path, which holds only the goods still being expanded.
    f.Composite("C", {{"x", 1}, {"A", 1}});
    try {
        (void)f.utils.Flatten("A", false, true);
        // ADD_FAILURE lets the test run on, so the upward walk and the large tree are still
        // checked if this one fails.
        ADD_FAILURE() << "no cycle found";
    } catch (const CompositeCycle& cycle) {
        EXPECT_EQ(cycle.Path(), (std::vector<std::string>{"A", "B", "C", "A"}));
        EXPECT_STREQ(cycle.what(), "Towar złożony „A” zawiera sam siebie (A > B > C > A)."_w.c_str());
    }
    try {
        (void)f.utils.WhereUsed("B");
        ADD_FAILURE() << "no cycle found";
    } catch (const CompositeCycle& cycle) {
        // Told from the containing goods down: B holds C holds A holds B.
        EXPECT_EQ(cycle.Path(), (std::vector<std::string>{"B", "C", "A", "B"}));
    }
    EXPECT_THROW((void)f.utils.GetComponentKinds("B"), CompositeCycle);

    // 300 expansions of one sound sub-composite in one walk.
    CompositeFixture big;
    big.Goods("leaf");
    big.Composite("Part", {{"leaf", 1}});
    // Repeating a composite side by side is no cycle; only meeting it again inside itself is. The
    // 300 lines also show that a large number of expansions is not mistaken for endless descent.
    std::vector<test::ComponentSpec> parts(300, {"Part", 1});
    big.Composite("Whole", parts);
    EXPECT_EQ(big.utils.Flatten("Whole", false, true).Count(), 300);
    // "Whole" comes once although it holds "Part" on 300 lines: the climb counts containing goods,
    // not component lines.
    EXPECT_EQ(Names(big.utils.WhereUsed("leaf")), (std::vector<std::string>{"Part", "Whole"}));
}

TEST(ComponentWalks, TheDocumentsComponentsWidenItsGoodsNames)
{
    Tree t;
    store::TTextIniFile headers{""};
    TZlozoneLista stored;
    TZlozony* copy = stored.AddEntry("B", true);
    copy->Components.AddComponent()->Name = "Stary";
    // The document's stored copies lie under its own header section, apart from the composites'
    // sections in the goods store.
    headers.WriteString("FV 1", "sklad", stored.GetAsString());
    // An entry of the document being edited, which must survive while another document's copies
    // are consulted.
    t.utils.Document().AddEntry("Edytowany", true);

    util::TStringList names;
    names.Add("C");
    names.Add("zwykły"_w);
    // Differs from "C" only in case and must not add a second name to the result.
    names.Add("c");
    t.utils.ExpandDocumentGoods(names, headers, "FV 1");
    // B as the document stored it (with "Stary"), C's own goods as stored.
    EXPECT_EQ(Names(names), (std::vector<std::string>{"B", "C", "Serwis", "Stary", "zwykły"_w}));
    ASSERT_EQ(t.utils.Document().Count(), 1);
    EXPECT_EQ(t.utils.Document().Get(0)->Name, "Edytowany");
}

TEST(ComponentWalks, ChangedNamesArePairedByPosition)
{
    auto list = [](std::initializer_list<const char*> names) {
        auto l = std::make_unique<TSkladnikiLista>();
        for (const char* name : names)
            l->AddComponent()->Name = name;
        return l;
    };
    util::TStringList oldNames, newNames;
    // Position 2 gives the pair "B" and "X"; "C" and "c" count as equal, and "D" has no partner in
    // the shorter list, so it is left out. The temporary lists live until the end of this
    // statement, long enough for the call.
    TSkladnikiUtils::DiffComponentNames(*list({"A", "B", "C", "D"}), *list({"A", "X", "c"}), oldNames, newNames);
    EXPECT_EQ(Names(oldNames), std::vector<std::string>{"B"});
    EXPECT_EQ(Names(newNames), std::vector<std::string>{"X"});
}

TEST(ComponentWalks, WhetherGoodsHasComponents)
{
    Tree t;
    EXPECT_TRUE(t.utils.IsCompositeGoods("B"));
    EXPECT_FALSE(t.utils.IsCompositeGoods("A"));
    EXPECT_FALSE(t.utils.IsCompositeGoods("Brak"));
    // The document's copy answers first, unless it is being built.
    t.utils.Document().AddEntry("B", true);
    // The copy just added has no components, and that answer wins over the stored goods, where B
    // has two.
    EXPECT_FALSE(t.utils.HasComponents("B"));
    EXPECT_TRUE(t.utils.HasComponents("C"));
    // A nonzero Building makes the lookup pass over the document's copies, which may be half
    // filled at that time, and ask the goods.
    t.utils.Document().Building = 1;
    EXPECT_TRUE(t.utils.HasComponents("B"));
    t.utils.Document().Building = 0;
    // A service is never composite; nor is anything with the function off.
    t.store.WriteBool("C", "usluga", true);
    EXPECT_FALSE(t.utils.IsCompositeGoods("C"));
    t.utils.Services().FunctionOn = [] { return false; };
    EXPECT_FALSE(t.utils.IsCompositeGoods("D"));
}

TEST(ComponentWalks, BuildingTheCopiesTakesEveryCompositeOfThePositions)
{
    Tree t;
    t.document.CurrencyRate = C(4);
    TZlozoneLista& list = t.utils.Document();
    // The plain goods "A" and the empty name add nothing; the repeated "C" is copied again, so
    // each position has its own entries.
    list.BuildFromPositions(t.utils, {"C", "A", "", "C"});
    // C twice, each with its composite component B after it.
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.Get(i)->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "C", "B"}));
    EXPECT_EQ(list.Building, 0);
    const TSkladnikiLista& b = list.Get(1)->Components;
    ASSERT_EQ(b.Count(), 2);
    EXPECT_EQ(b.Get(0)->Name, "A");
    // Quantities in a copy are for one piece of its composite: "A" stays at 2 although C takes
    // three of B.
    EXPECT_EQ(b.Get(0)->Quantity, C(2));
    EXPECT_EQ(b.Get(1)->Quantity, C(0.5));
    EXPECT_EQ(b.Get(1)->VatRate, t.utils.Rates().IndexOf("8 %"));
    // A component that is itself composite has no single rate; its index is one past the last real
    // rate.
    EXPECT_EQ(list.Get(0)->Components.Get(0)->VatRate, t.utils.Rates().Count());
}

}  // namespace
}  // namespace orv::trade
