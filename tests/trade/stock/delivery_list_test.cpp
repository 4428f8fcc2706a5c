/*
 * Checks how a goods item's list of deliveries is thinned, sorted, loaded, saved, merged, valued
 * and searched. The tests either build a list by hand with NewList and Add, or put a packed value
 * into the fixture's goods store under the goods name and load it from there. Saving goes the
 * other way, and the tests compare the stored text with the returned result. A list that could not
 * be read carries that state along until the save, which is what keeps its stored value from being
 * replaced.
 */
#include "trade/stock/delivery_list.h"

#include "app/migration/old_store_import.h"
#include "platform/win1250.h"
#include "trade/stock/delivery_cache.h"
#include "util/records/packed_record.h"

#include "recording_prompts.h"
#include "stock_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using test::Q;
using test::StockFixture;

class DeliveryListTest : public testing::Test, protected StockFixture {};

struct PruneCase {
    std::string Name;
    // Per delivery: its stock and whether it is flagged for removal.
    std::vector<std::pair<double, bool>> Deliveries;
    // One-based positions in the starting order, not places in the pruned list.
    std::vector<int> Kept;
};

class DeliveryPruning : public testing::TestWithParam<PruneCase>, protected StockFixture {};

TEST_P(DeliveryPruning, RemovesFlaggedEmptyThenEmptyBeyondFive)
{
    auto list = NewList();
    const PruneCase& c = GetParam();
    for (size_t i = 0; i < c.Deliveries.size(); ++i) {
        // The first letter of the id records the starting position, so the loop below can turn 'C'
        // back into 3 after Prune has shifted the indexes.
        TDostawa* delivery = Add(*list, std::string(1, static_cast<char>('A' + i)) + "x", c.Deliveries[i].first);
        delivery->DoUsuniecia = c.Deliveries[i].second;
    }
    list->Prune();
    std::vector<int> kept;
    for (int i = 0; i < list->Count(); ++i)
        kept.push_back(list->GetDelivery(i)->Id[0] - 'A' + 1);
    EXPECT_EQ(kept, c.Kept);
}

// Seven deliveries with the first, third and sixth empty lose the first and third; that brings the
// count to five, so the empty sixth stays. Of two empty flagged deliveries the second stays, so
// the list does not run empty. A flag does not remove a delivery that still has stock.
INSTANTIATE_TEST_SUITE_P(
    Table, DeliveryPruning,
    testing::Values(PruneCase{"SevenFirstThirdSixthEmpty",
                              {{0, false}, {1, false}, {0, false}, {1, false}, {1, false}, {0, false}, {1, false}},
                              {2, 4, 5, 6, 7}},
                    PruneCase{"TwoEmptyBothFlagged", {{0, true}, {0, true}}, {2}},
                    PruneCase{"FlaggedButNotEmptyStays", {{1, true}, {0, true}, {1, false}}, {1, 3}},
                    PruneCase{"FiveEmptyUnflaggedStay",
                              {{0, false}, {0, false}, {0, false}, {0, false}, {0, false}},
                              {1, 2, 3, 4, 5}}),
    [](const auto& info) { return info.param.Name; });

TEST_F(DeliveryListTest, SaveSortByDateThenUntouchedFirstThenSupplierBytes)
{
    auto list = NewList();
    // The date decides first, so d1 ends last. Touched d2 follows the untouched ones, and
    // suppliers order the rest by byte value: "A", "B", "b". The date of d5 is a tenth of a
    // millisecond later than that of d4, yet d5 comes first, so such a difference must count as
    // the same date.
    const std::vector<std::tuple<std::string, double, bool, std::string>> rows = {{"d1", 2, false, "b"},
                                                                                  {"d2", 1, true, "a"},
                                                                                  {"d3", 1, false, "b"},
                                                                                  {"d4", 1, false, "B"},
                                                                                  {"d5", 1 + 0.1 / 86400000.0, false,
                                                                                   "A"}};
    for (const auto& [id, date, touched, supplier] : rows) {
        TDostawa* delivery = Add(*list, id, 1, 0, supplier);
        delivery->Data = date;
        delivery->Dotknieta = touched;
    }
    list->SortForSave();
    std::string order;
    for (int i = 0; i < list->Count(); ++i)
        order += list->GetDelivery(i)->Id + " ";
    EXPECT_EQ(order, "d5 d4 d3 d2 d1 ");
}

TEST_F(DeliveryListTest, ASevenFieldValueLoadsAndIsWrittenBackInTenFields)
{
    goods.WriteString("Polka", "vat", "23 %");
    // The seven fields are id, producer, an empty date, quantity key and value, price key and
    // value. Prices are packed in hundredths, so 10000 is 100.00 net, which the 23 % of the goods
    // record turns into 123 gross.
    goods.WriteString("Polka", "dost", "AB\x95P\x95\x95 \x95)\x95n\x95" + util::IntToPacked(10000));
    auto list = NewList();
    list->Load(sources, "Polka");
    ASSERT_EQ(list->Count(), 1);
    EXPECT_FALSE(list->ReadProblem());
    EXPECT_EQ(list->GetDelivery(0)->GetPrice({.Net = false}), Q(123));
    EXPECT_EQ(list->Template().Id, "AB");
    EXPECT_EQ(list->Zapisz(sources, true), DeliverySave::kWritten);
    // The empty date comes back as a packed zero, followed after the price by an empty supplier,
    // empty remarks and a packed zero change time.
    EXPECT_EQ(goods.ReadString("Polka", "dost", ""), "AB\x95P\x95" + util::DateTimeToPacked(0) + "\x95 \x95)\x95n\x95" +
                                                         util::IntToPacked(10000) + "\x95\x95\x95" +
                                                         util::DateTimeToPacked(0));
    EXPECT_EQ(log.lines.back(), "Polka|TDostawyLista.Zapisz");
}

TEST_F(DeliveryListTest, AnUnreadableValueIsReportedOnceAndNeverWrittenBack)
{
    const std::string damaged = "AB\x95\x95\x95 \x95)\x95n";  // six fields
    goods.WriteString("Polka", "dost", damaged);
    orv::test::RecordingPrompts prompts;
    DeliveryReadReports reports(&prompts);
    TDostawyListaLista set(SetupWith(&reports));
    TDostawyLista* list = set.Get("Polka", true);
    ASSERT_TRUE(list->ReadProblem());
    EXPECT_EQ(list->Count(), 0);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_NE(prompts.Texts()[0].find("„Polka”"_w), std::string::npos);

    // A document takes from it, the set is saved: the stored value stays.
    Add(*list, "CD", 3);
    // SaveAll returns the names of the goods it did not write. Writing the list now would replace
    // the damaged text with a record that holds CD alone.
    EXPECT_EQ(set.SaveAll(false), std::vector<std::string>{"Polka"});
    EXPECT_EQ(goods.ReadString("Polka", "dost", ""), damaged);

    // Loaded again in another set of the same company: not asked again.
    TDostawyListaLista other(SetupWith(&reports));
    // Both sets share the reports object, which remembers the goods already reported, whatever the
    // case of the name. The new list still has its own ReadProblem, so skipping the prompt does
    // not hide the damage.
    ASSERT_TRUE(other.Get("polka", true)->ReadProblem());
    EXPECT_EQ(prompts.Texts().size(), 1u);
}

TEST_F(DeliveryListTest, TheListOfGoodsWithoutARecordIsNeverWritten)
{
    auto list = NewList("Gone");
    Add(*list, "AB", 1);
    log.lines.clear();
    EXPECT_EQ(list->Zapisz(sources, true), DeliverySave::kNoRecord);
    EXPECT_FALSE(goods.SectionExists("Gone"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DeliveryListTest, TheOldDataImportsDeliveryReadsAsAnOrdinaryDelivery)
{
    goods.WriteString("Stara", "ilosc", "12,5");
    goods.WriteString("Stara", "netto", "10,00");
    goods.WriteString("Stara", "zakupn", "7,5");
    goods.WriteString("Stara", "vat", "23 %");
    // The old record holds texts with decimal commas. Its net price of 10,00 reads as 12.3 gross
    // at 23 %, and the given Now becomes the date of the delivery.
    app::ImportGoodsStock({.Goods = goods, .Now = util::EncodeDate(2020, 1, 2)});
    auto list = NewList();
    list->Load(sources, "Stara");
    ASSERT_FALSE(list->ReadProblem());
    ASSERT_EQ(list->Count(), 1);
    const TDostawa& delivery = *list->GetDelivery(0);
    EXPECT_EQ(delivery.Id, "im") << "the positions' used deliveries name it";
    EXPECT_EQ(delivery.GetLotStock(0), Q(12.5));
    EXPECT_EQ(delivery.GetPrice({.Net = false}), Q(12.3));
    EXPECT_EQ(delivery.GetPrice({.Net = true, .Purchase = true}), Q(7.5));
    EXPECT_EQ(delivery.Data, util::EncodeDate(2020, 1, 2));
}

struct FindPriceCase {
    std::string Name;
    // The given delivery's supplier and price; the others: (stock,
    // supplier, price of the kind "K", general price).
    std::string Supplier;
    std::vector<std::tuple<double, std::string, double, double>> Others;
    bool AskKind;
    double Expected;
};

class DeliveryFindPrice : public testing::TestWithParam<FindPriceCase>, protected StockFixture {};

TEST_P(DeliveryFindPrice, TakesTheFirstPriceInItsFiveSteps)
{
    const FindPriceCase& c = GetParam();
    auto list = NewList();
    TDostawa* given = Add(*list, "G0", 1, 0, c.Supplier);
    int n = 0;
    for (const auto& [stock, supplier, kindPrice, price] : c.Others) {
        TDostawa* other = Add(*list, "O" + std::to_string(n++), stock, 0, supplier);
        // A zero in the table means that the price is not set, so the search has to look further.
        if (kindPrice != 0)
            other->SetPrice({.Kind = "K"}, Q(kindPrice));
        if (price != 0)
            other->SetPrice({}, Q(price));
    }
    EXPECT_EQ(list->FindPrice(given, {.Kind = c.AskKind ? "K" : ""}, 0), Q(c.Expected));
}

// The same supplier wins over list order and its case is ignored: "HURT" gives 6 although 5 stands
// earlier. Deliveries without stock are passed over, but if that finds no price the search runs
// again without the condition and gives 4. A missing price of kind "K" likewise falls back to the
// general price.
INSTANTIATE_TEST_SUITE_P(
    Table, DeliveryFindPrice,
    testing::Values(
        FindPriceCase{"SameSupplierFirst", "Hurt", {{1, "x", 0, 5}, {1, "HURT", 0, 6}}, false, 6},
        FindPriceCase{"SameSupplierWithoutStockSkipped", "Hurt", {{1, "x", 0, 5}, {0, "Hurt", 0, 6}}, false, 5},
        FindPriceCase{"NoSupplierFirstWithStock", "", {{0, "", 0, 4}, {2, "", 0, 5}}, false, 5},
        FindPriceCase{"NoStockAnywhereRetriesWithout", "", {{0, "", 0, 4}, {0, "", 0, 5}}, false, 4},
        FindPriceCase{"KindMissingRetriesWithoutKind", "", {{1, "", 0, 4}}, true, 4},
        FindPriceCase{"KindFound", "", {{1, "", 9, 4}}, true, 9},
        FindPriceCase{"NoneGivesZero", "", {{1, "", 0, 0}}, false, 0}),
    [](const auto& info) { return info.param.Name; });

TEST_F(DeliveryListTest, NewIdsAreUniquePrintableAndRepeatableWithASeed)
{
    auto first = NewList();
    for (int i = 0; i < 200; ++i)
        first->AddDelivery("", 0);
    std::set<std::string> ids;
    for (int i = 0; i < first->Count(); ++i) {
        const std::string& id = first->GetDelivery(i)->Id;
        ASSERT_EQ(id.size(), 2u);
        // The loop variable is unsigned because bytes from 128 to 131 would be negative in a
        // signed char and fail the lower bound. The upper bound also keeps ids clear of 0x95 and
        // 0x97, which separate parts of the stored record.
        for (unsigned char c : id)
            ASSERT_TRUE(c >= 32 && c <= 131);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 200u);

    StockFixture again;
    auto second = again.NewList();
    EXPECT_EQ(second->AddDelivery("", 0)->Id, first->GetDelivery(0)->Id);
}

TEST_F(DeliveryListTest, MergeNewerTakesNewerFieldsAndRegistersAddedDeliveries)
{
    auto own = NewList();
    TDostawa* older = Add(*own, "AA", 5, 10);
    older->Zmiana = 100;
    TDostawa* newer = Add(*own, "BB", 5, 10);
    newer->Zmiana = 300;

    auto received = NewList();
    TDostawa* a = Add(*received, "AA", 1, 20);
    a->Producent = "Nowy";
    a->Zmiana = 200;
    TDostawa* b = Add(*received, "BB", 1, 20);
    b->Zmiana = 200;
    Add(*received, "CC", 2, 30)->Zmiana = 200;

    ReceivedDeliveries register_;
    // Change times are compared per delivery: 200 beats the 100 of AA, which takes the price and
    // producer, but not the 300 of BB. CC is not in the own list, so it is added and entered in
    // the register.
    EXPECT_TRUE(own->MergeNewer(*received, true, true, &register_));
    EXPECT_EQ(older->GetPrice({}), Q(20));
    EXPECT_EQ(older->Producent, "Nowy");
    EXPECT_EQ(older->GetLotStock(0), Q(5)) << "quantities stay";
    EXPECT_EQ(newer->GetPrice({}), Q(10)) << "the own copy is newer";
    ASSERT_NE(own->FindById("CC"), nullptr);
    EXPECT_TRUE(register_.Contains("polka", "CC"));
    EXPECT_FALSE(register_.Contains("Polka", "AA"));
    // The return value tells whether anything was taken, and a second merge of the same list finds
    // nothing newer.
    EXPECT_FALSE(own->MergeNewer(*received, true, true, &register_));
}

TEST_F(DeliveryListTest, RefreshPricesTakesTheStoredPriceTables)
{
    goods.WriteString("Polka", "vat", "23 %");
    auto stored = NewList();
    Add(*stored, "AA", 1, 10)->Zmiana = 5;
    goods.WriteString("Polka", "dost", stored->GetAsString());

    auto list = NewList();
    list->Load(sources, "Polka");
    list->GetDelivery(0)->SetPrice({.Net = false}, Q(99));
    list->GetDelivery(0)->SetQuantity(0, false, Q(7));
    list->RefreshPrices(sources);
    // The gross price set above had replaced the net key. Refreshing brings back the stored table
    // as a whole, so no "b" key remains beside "n", while the quantity of 7 is left alone.
    EXPECT_EQ(list->GetDelivery(0)->PriceKeys, std::vector<std::string>{"n"});
    EXPECT_EQ(list->GetDelivery(0)->GetPrice({}), Q(10));
    EXPECT_EQ(list->GetDelivery(0)->Zmiana, 5);
    EXPECT_EQ(list->GetDelivery(0)->GetLotStock(0), Q(7));
}

TEST_F(DeliveryListTest, StockValueIsExactToTenThousandthsAndFindsMissingPrices)
{
    auto list = NewList();
    Add(*list, "AA", 1.5, 3.33);
    Add(*list, "BB", 0.333, 0);  // takes 3.33 from AA (no stock condition)
    // Raw values are ten-thousandths: 1.5 × 3.33 is 4.995, or 49950, and 0.333 × 3.33 is 1.10889,
    // which rounds to 11089.
    EXPECT_EQ(list->StockValue(true, false, -1, -1), Currency::FromRaw(49950 + 11089));
    EXPECT_EQ(list->StockValue(true, false, 0, 1), Currency::FromRaw(11089));
    EXPECT_EQ(list->StockValue(true, true, -1, -1), Currency());
}

TEST_F(DeliveryListTest, QueriesOverTheDeliveries)
{
    auto list = NewList();
    TDostawa* a = Add(*list, "AA", 0, 10, "Hurt");
    TDostawa* b = Add(*list, "BB", 2, 10, "hurt");
    b->Data = 5;
    TDostawa* c = Add(*list, "CC", 3, 10, "Inny");
    c->Data = 4;
    EXPECT_EQ(list->FindFirstAvailable(0, false), b);
    // The first available delivery goes by list order and passes over AA, which has no stock. The
    // oldest goes by date, so CC with 4 comes before BB with 5.
    EXPECT_EQ(list->FindOldestAvailable(0), c);
    EXPECT_EQ(list->FindLastBySupplier("HURT"), b);
    EXPECT_EQ(list->GetStock(-1), Q(5));
    EXPECT_TRUE(list->HasAnyStock());
    EXPECT_TRUE(list->HasDistinctLots(false)) << "another supplier";
    c->SetSupplier("Hurt");
    // Suppliers "hurt" and "Hurt" count as the same, and the differing dates 5 and 4 do not make
    // the deliveries distinct here.
    EXPECT_FALSE(list->HasDistinctLots(false));
    a->SetPrice({}, Q(11));
    EXPECT_FALSE(list->HasDistinctLots(false)) << "an empty delivery does not count";
    list->KeepOnly(b, true);
    ASSERT_EQ(list->Count(), 1);
    // The stock of the removed CC moves to the kept delivery: 2 + 3 = 5.
    EXPECT_EQ(b->GetLotStock(0), Q(5));
    EXPECT_EQ(list->DebugText(), "BB\t \t5,00");
}

}  // namespace
}  // namespace orv::trade
