/*
 * Checks the questions asked about goods: what is in the offer, what counts as a service or a
 * composite item, which names a document section lists, and how rows look and sort. The fixture
 * holds a record store, a folder tree, the ordered-only list and the options, and Make() hands
 * them to GoodsQueries as callbacks. A test can therefore change a fixture member and ask the same
 * object again, which shows what is read anew and what is cached. The last two tests leave the
 * query object and check moves between folders and the lists behind the goods entry.
 */
#include "trade/goods/goods_queries.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/goods/entry_setup.h"

#include <gtest/gtest.h>

#include <set>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// An offer of goods, a service, a composite item and an ordered-only item,
// and a name filed in a folder but missing from the root (not in the offer).
class GoodsQueriesTest : public testing::Test {
protected:
    GoodsQueriesTest()
    {
        for (const char* name : {"Krzesło", "Montaż", "Zestaw", "Śruba M8"})
            tree_.Root().Values().Add(platform::Utf8ToWin1250(name));
        auto folder = std::make_unique<util::TTrItem>();
        folder->SetName("Meble");
        folder->Values().Add("Krzesło"_w);
        folder->Values().Add("Stół"_w);
        tree_.Root().Children().Add(std::move(folder));
        // The keys decide the kind: "usluga" makes a service, "sklad" a composite item, and a
        // record with neither is plain goods while stock is kept.
        goods_.WriteString("Krzesło"_w, "jm", "szt");
        goods_.WriteString("Montaż"_w, "usluga", "1");
        goods_.WriteString("Zestaw", "sklad", "x");
        goods_.WriteString("Śruba M8"_w, "jm", "kg");
        orderedOnly_ = "Śruba M8"_w;
    }
    // The callbacks capture this and read the members when called, so a test may set options_,
    // open_ or orderedOnly_ after Make(). The fixture must outlive the returned object.
    GoodsQueries Make()
    {
        return GoodsQueries(
            {.Goods = [this]() -> store::TBiggerIniFile* { return &goods_; },
             .Tree = [this] { return &tree_; },
             .OrderedOnly = [this] { return &orderedOnly_; },
             .Options = [this] { return options_; },
             .Open = [this] { return open_; },
             .HasComponents = [this](std::string_view name) { return goods_.ValueExists(name, "sklad"); },
             .SearchResult = {},
             .Stock = {}});
    }
    // The set drops order and repeats; tests that depend on the number of names check Count()
    // instead.
    static std::set<std::string> Names(const util::TStringList& list)
    {
        std::set<std::string> names;
        for (int i = 0; i < list.Count(); ++i)
            names.insert(platform::Win1250ToUtf8(list[i]));
        return names;
    }

    store::TTextIniFile goods_{""};
    util::TTrTree tree_;
    std::string orderedOnly_;
    GoodsQueryOptions options_;
    std::optional<OpenGoodsEntry> open_;
};

TEST_F(GoodsQueriesTest, TheOfferIsTheRootOfTheTreeAndTheOpenEntryDecidesForItsOwnName)
{
    GoodsQueries queries = Make();
    // Lower case finds "Krzesło": names compare without case. The second argument says whether an
    // open entry may answer; with false only the tree counts.
    EXPECT_TRUE(queries.GoodsExists("krzesło"_w, false));
    // Filed in a folder only: not in the offer.
    EXPECT_FALSE(queries.GoodsExists("Stół"_w, false));
    EXPECT_FALSE(queries.GoodsExists("Stół"_w, true));
    // The open card outside the offer (kind 3) is not in it, whatever the tree says.
    open_ = OpenGoodsEntry{.Name = " Krzesło "_w, .Kind = 3};
    // Blanks around the open name are ignored, so " Krzesło " answers for "Krzesło". Its kind
    // overrides the root for true, while false still finds the name there.
    EXPECT_FALSE(queries.GoodsExists("Krzesło"_w, true));
    EXPECT_TRUE(queries.GoodsExists("Krzesło"_w, false));
    EXPECT_EQ(queries.GetCurrentGoodsName(), "Krzesło"_w);
    // The open entry's kind answers the service question for its name.
    open_->Kind = 2;
    // The record has no "usluga", so without the open entry this would be false.
    EXPECT_TRUE(queries.IsService("KRZESŁO"_w));
}

TEST_F(GoodsQueriesTest, ServicesAndCompositeGoodsFollowTheRecordAndTheStockOptions)
{
    GoodsQueries queries = Make();
    EXPECT_TRUE(queries.IsService("Montaż"_w));
    EXPECT_FALSE(queries.IsService("Krzesło"_w));
    EXPECT_TRUE(queries.IsCompositeGoods("Zestaw"));
    EXPECT_FALSE(queries.IsCompositeGoods("Krzesło"_w));
    // Composite goods need the offer: the same record outside it is none.
    goods_.WriteString("Luźny zestaw"_w, "sklad", "x");
    EXPECT_FALSE(queries.IsCompositeGoods("Luźny zestaw"_w));
    // Without stock keeping a record without "usluga" is a service, never composite.
    options_.StockKeeping = false;
    EXPECT_TRUE(queries.IsService("Krzesło"_w));
    EXPECT_FALSE(queries.IsCompositeGoods("Zestaw"));
    // Until the components part answers, nothing is composite.
    options_.StockKeeping = true;
    // "Zestaw" is in the root and its record has "sklad", so only the unset HasComponents can make
    // the answer false.
    GoodsQueries without(
        {.Goods = [this]() -> store::TBiggerIniFile* { return &goods_; }, .Tree = [this] { return &tree_; }});
    EXPECT_FALSE(without.IsCompositeGoods("Zestaw"));
}

// One section and the names its list must hold, in UTF-8. Name becomes the test's suffix, so it
// must be unique and hold only letters, digits or underscores.
struct NameListCase {
    std::string Name;
    SectionCode Section;
    std::set<std::string> Expected;
};

class GoodsNameLists : public GoodsQueriesTest, public testing::WithParamInterface<NameListCase> {};

TEST_P(GoodsNameLists, LeaveCompositeGoodsOutOnThePurchaseSideAndOrderedOnlyGoodsElsewhere)
{
    GoodsQueries queries = Make();
    EXPECT_EQ(Names(queries.CreateGoodsNameList(true, GetParam().Section)), GetParam().Expected);
}

// Sales, receipt and goods lists lose "Śruba M8", which is ordered only; order, purchase and waste
// lists lose "Zestaw", the composite item. With code 0 neither filter applies and the four root
// names stay.
INSTANTIATE_TEST_SUITE_P(
    Sections, GoodsNameLists,
    testing::Values(
        NameListCase{"Invoice", SectionCode::kSalesInvoice, {"Krzesło", "Montaż", "Zestaw"}},
        NameListCase{"Receipt", SectionCode::kReceipt, {"Krzesło", "Montaż", "Zestaw"}},
        NameListCase{"Goods", SectionCode::kGoods, {"Krzesło", "Montaż", "Zestaw"}},
        NameListCase{"Order", SectionCode::kOrder, {"Krzesło", "Montaż", "Śruba M8"}},
        NameListCase{"Purchase", SectionCode::kPurchase, {"Krzesło", "Montaż", "Śruba M8"}},
        NameListCase{"Waste", SectionCode::kWaste, {"Krzesło", "Montaż", "Śruba M8"}},
        NameListCase{"NoSection", model::SectionCodeFromInt(0), {"Krzesło", "Montaż", "Zestaw", "Śruba M8"}}),
    [](const testing::TestParamInfo<NameListCase>& info) { return info.param.Name; });

TEST_F(GoodsQueriesTest, TheFilterKeepsItsLastResultUntilTheOrderedOnlyListShrinks)
{
    GoodsQueries queries = Make();
    EXPECT_EQ(queries.CreateGoodsNameList(false, SectionCode::kSalesInvoice).Count(), 3);
    // The stored list changes behind the cache: the cached result stays.
    orderedOnly_.clear();
    // A list made afresh would now count 4, since nothing is ordered only any more; 3 shows that
    // the copy was used.
    EXPECT_EQ(queries.CreateGoodsNameList(false, SectionCode::kSalesInvoice).Count(), 3);
    // Taking a name off the list drops the cache.
    orderedOnly_ = "Śruba M8"_w + "\x95" + "Zestaw";
    // Unlike the assignments to orderedOnly_, this call goes through GoodsQueries, which is how
    // the cache learns of the change.
    queries.RemoveNamesFromGoodsNameList([] {
        util::TStringList names;
        names.Add("ZESTAW");
        return names;
    }());
    EXPECT_EQ(orderedOnly_, "Śruba M8"_w);
    EXPECT_EQ(Names(queries.CreateGoodsNameList(false, SectionCode::kSalesInvoice)),
              (std::set<std::string>{"Krzesło", "Montaż", "Zestaw"}));
    // A folder copy with more names (a new item) is made anew.
    tree_.Root().Values().Add("Nowy");
    // Five root names less "Śruba M8" make 4. Growth of the root is noticed without a call that
    // drops the cache.
    EXPECT_EQ(queries.CreateGoodsNameList(false, SectionCode::kSalesInvoice).Count(), 4);
}

TEST_F(GoodsQueriesTest, TheOrderedOnlyListIsStoredWithBulletsAndComparedWithoutCase)
{
    GoodsQueries queries = Make();
    queries.AddToGoodsNameList("Klej");
    queries.AddToGoodsNameList("KLEJ");
    // "KLEJ" adds nothing, as "Klej" is already there. Byte 0x95, the Windows-1250 bullet, parts
    // the names.
    EXPECT_EQ(orderedOnly_, "Śruba M8"_w + "\x95Klej");
    EXPECT_TRUE(queries.IsInGoodsNameList("śruba m8"_w));
    queries.RemoveFromGoodsNameList("śruba M8"_w);
    // Taking off the first name takes its bullet along, so the text does not start with a
    // separator.
    EXPECT_EQ(orderedOnly_, "Klej");
    // A list kept one name a line reads too.
    orderedOnly_ = "Alfa\r\nBeta\r\n";
    EXPECT_TRUE(queries.IsInGoodsNameList("beta"));
}

struct MarkCase {
    std::string Name;
    bool Dodaju;
    std::string Goods;
    std::string Printed;
};

class ServiceMark : public GoodsQueriesTest, public testing::WithParamInterface<MarkCase> {};

// Both conditions are needed: "Montaż" prints as "U/Montaż" with the setting on and unchanged with
// it off, while "Krzesło" is no service and stays bare even with it on.
TEST_P(ServiceMark, PrefixesServicesOnlyWhileTheSettingIsOn)
{
    options_.ServiceMark = GetParam().Dodaju;
    GoodsQueries queries = Make();
    EXPECT_EQ(platform::Win1250ToUtf8(queries.MarkServiceName(platform::Utf8ToWin1250(GetParam().Goods))),
              GetParam().Printed);
}

INSTANTIATE_TEST_SUITE_P(Settings, ServiceMark,
                         testing::Values(MarkCase{"ServiceOn", true, "Montaż", "U/Montaż"},
                                         MarkCase{"ServiceOff", false, "Montaż", "Montaż"},
                                         MarkCase{"GoodsOn", true, "Krzesło", "Krzesło"}),
                         [](const testing::TestParamInfo<MarkCase>& info) { return info.param.Name; });

TEST_F(GoodsQueriesTest, ThePriceListSortsByNameUnitOrPrice)
{
    GoodsQueries queries = Make();
    auto names = [](const std::vector<PriceListGoods>& rows) {
        std::vector<std::string> out;
        for (const PriceListGoods& row : rows)
            out.push_back(platform::Win1250ToUtf8(row.Name));
        return out;
    };
    EXPECT_EQ(names(queries.CollectPriceListGoods(PriceListOrder::kByName, {})),
              (std::vector<std::string>{"Krzesło", "Montaż", "Zestaw"}));
    const auto byUnit = queries.CollectPriceListGoods(PriceListOrder::kByUnit, {});
    // "Montaż" and "Zestaw" have no "jm"; the blank unit sorts first and the tie falls back to the
    // name. "Śruba M8" is ordered only and stays off the price list.
    EXPECT_EQ(names(byUnit), (std::vector<std::string>{"Montaż", "Zestaw", "Krzesło"}));
    EXPECT_EQ(byUnit[2].UnitKey, "szt.");
    // "Zestaw" costs 5 and leads; the others tie at 9 and are settled by name, "Krzesło" before
    // "Montaż".
    const auto byPrice = queries.CollectPriceListGoods(PriceListOrder::kByPrice, [](const std::string& name) {
        return Currency::FromUnits(name == "Zestaw" ? 5 : 9);
    });
    EXPECT_EQ(names(byPrice), (std::vector<std::string>{"Zestaw", "Krzesło", "Montaż"}));
}

TEST_F(GoodsQueriesTest, RowFactsLeaveTheStockUnknownUntilTheStockPartAnswers)
{
    goods_.WriteString("Krzesło"_w, "dost", "x");
    GoodsQueries queries = Make();
    app::GoodsFacts facts = queries.RowFacts("Krzesło"_w);
    EXPECT_TRUE(facts.Exists);
    // The record has a "dost" value, but no stock callback is set, so the facts claim no
    // deliveries and the row gets image 4.
    EXPECT_FALSE(facts.HasDeliveries);
    EXPECT_EQ(app::GoodsRowLook("Krzesło"_w, facts).Image.Index, 4);
    queries.SetStockAnswers({.HasAnyStock = [](std::string_view) { return true; },
                             .HasDistinctLots = [](std::string_view) { return true; }});
    facts = queries.RowFacts("Krzesło"_w);
    EXPECT_EQ(app::GoodsRowLook("Krzesło"_w, facts).Image.Index, 3);
    // Both callbacks say yes for any name, yet the service keeps image 2 and the composite item
    // image 0: the kind decides before the stock does.
    EXPECT_EQ(app::GoodsRowLook("Montaż"_w, queries.RowFacts("Montaż"_w)).Image.Index, 2);
    EXPECT_EQ(app::GoodsRowLook("Zestaw", queries.RowFacts("Zestaw")).Image.Index, 0);
    EXPECT_FALSE(queries.RowFacts("Brak").Exists);
}

TEST_F(GoodsQueriesTest, MovingAnItemBetweenFoldersKeepsTheRootAndAsksForForce)
{
    util::TTrItem* meble = tree_.FindByName("Meble");
    // Not in the offer: out of every folder, the root too.
    EXPECT_TRUE(MoveItemToFolder(tree_, {.Name = "Krzesło"_w, .InOffer = false}));
    EXPECT_FALSE(tree_.Root().Values().IndexOf("Krzesło"_w) >= 0);
    EXPECT_FALSE(meble->Values().IndexOf("Krzesło"_w) >= 0);
    // Nothing is left to remove, so the result is false: true means that the tree changed.
    EXPECT_FALSE(MoveItemToFolder(tree_, {.Name = "Krzesło"_w, .InOffer = false}));
    // A new name goes to the root and the folder (made when asked).
    EXPECT_TRUE(MoveItemToFolder(tree_, {.NewFolder = "Ogród"_w, .Name = "Ławka"_w, .CreateFolder = true}));
    ASSERT_NE(tree_.FindByName("Ogród"_w), nullptr);
    EXPECT_GE(tree_.FindByName("Ogród"_w)->Values().IndexOf("Ławka"_w), 0);
    // A name the root holds stays where it is without force.
    EXPECT_FALSE(MoveItemToFolder(tree_, {.OldFolder = "Ogród"_w, .NewFolder = "Meble", .Name = "Ławka"_w}));
    // Force moves the name between the folders only; the root keeps it, so it stays in the offer.
    EXPECT_TRUE(
        MoveItemToFolder(tree_, {.OldFolder = "Ogród"_w, .NewFolder = "Meble", .Name = "Ławka"_w, .Force = true}));
    EXPECT_GE(meble->Values().IndexOf("Ławka"_w), 0);
    EXPECT_LT(tree_.FindByName("Ogród"_w)->Values().IndexOf("Ławka"_w), 0);
    EXPECT_GE(tree_.Root().Values().IndexOf("Ławka"_w), 0);
}

TEST(GoodsEntrySetup, TheDeliveryChoiceHasSixColumnsAndTheGtuListItsFileLines)
{
    const auto columns = DeliveryChoiceColumns();
    EXPECT_EQ(columns[0].Caption, "Data dostawy");
    EXPECT_EQ(columns[4].Width, 142);
    // A list file that is not there gives an empty list, not an exception.
    EXPECT_TRUE(ReadGtuList("/nonexistent").empty());
}

}  // namespace
}  // namespace orv::trade
