/*
 * Checks how the deliveries of goods drive a position: the stock warning, the figures shown, the
 * list to choose from, the quantities taken and the prices. BuildLotChoice lists the deliveries
 * and preselects one, AssignLotsToPosition records as text what is taken from them, and the price
 * functions find the delivery again from such text. The last tests store a delivery list under the
 * goods' "dost" key and read it through TDostawyUtils, for the stock view and for the prices an
 * editor host gives to a PositionEntry.
 */
#include "trade/positions/position_stock.h"

#include "platform/win1250.h"
#include "positions/fake_positions_host.h"
#include "stock/stock_test_support.h"
#include "store/text_ini_file.h"
#include "trade/editor/editor_positions_host.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/dates.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using model::SectionCode;
using test::Q;
using test::StockFixture;

// ---- The warning -------------------------------------------------------------

struct WarningCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* Name;
    SectionCode Kind;
    Currency Stock;
    // What reservations leave of the stock. It counts only when Reservations is set, and is kNd
    // where it plays no part.
    Currency Available;
    Currency Need;
    bool Reservations = false;
    bool GoodsCard = false;
    // Keeps the warning silent even with no stock at all, as in NeverWhileLoading.
    bool Busy = false;
    bool Warns = false;
};

class StockWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(StockWarning, FollowsTheNeedAgainstTheFigures)
{
    const WarningCase& c = GetParam();
    const PositionStock stock{.Stock = c.Stock, .Available = c.Available};
    EXPECT_EQ(
        StockWarns(stock, c.Need,
                   {.Kind = c.Kind, .GoodsCard = c.GoodsCard, .Busy = c.Busy, .ReservationsInUse = c.Reservations}),
        c.Warns);
}

// No data is not the same as zero: an unknown stock does not warn for a need of 5, while a known
// stock of 0 warns even for a need of 0.
const Currency kNd = Currency::NoData();
// The need must exceed the stock: 5 against 3 warns, 3 against 3 does not. A stock of zero is an
// exception and warns for a zero need too. With reservations in use the available figure decides:
// 5 in stock with 1 available warns for a need of 2, and the same figures without reservations do
// not.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockWarning,
    ::testing::Values(
        WarningCase{"FiveAgainstThree", SectionCode::kSalesInvoice, Q(3), kNd, Q(5), false, false, false, true},
        WarningCase{"TwoAgainstThree", SectionCode::kSalesInvoice, Q(3), kNd, Q(2), false, false, false, false},
        WarningCase{"ThreeAgainstThree", SectionCode::kSalesInvoice, Q(3), kNd, Q(3), false, false, false, false},
        WarningCase{"ZeroStockSmallNeed", SectionCode::kSalesInvoice, Q(0), kNd, Q(0.001), false, false, false, true},
        WarningCase{"ZeroStockZeroNeed", SectionCode::kReceipt, Q(0), kNd, Q(0), false, false, false, true},
        WarningCase{"NegativeStock", SectionCode::kSalesInvoice, Q(-2), kNd, Q(1), false, false, false, true},
        WarningCase{"OrdersNever", SectionCode::kOrder, Q(0), kNd, Q(5), false, false, false, false},
        WarningCase{"GoodsCardNever", SectionCode::kSalesInvoice, Q(0), kNd, Q(5), false, true, false, false},
        WarningCase{"NeverWhileLoading", SectionCode::kSalesInvoice, Q(0), kNd, Q(5), false, false, true, false},
        WarningCase{"UnknownStock", SectionCode::kSalesInvoice, kNd, kNd, Q(5), false, false, false, false},
        WarningCase{"ReservedLeavesTooLittle", SectionCode::kSalesInvoice, Q(5), Q(1), Q(2), true, false, false, true},
        WarningCase{"ReservationsNotInUse", SectionCode::kSalesInvoice, Q(5), Q(1), Q(2), false, false, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(StockFigures, ReservationsShowWhileCostEstimatesAreOnAndHoldEntriesOrAreTheSection)
{
    store::TTextIniFile empty(""), held("");
    // One section with one key is enough for the file to count as holding entries.
    held.WriteString("1/12/2026", "data", "2026-12-14");
    EXPECT_TRUE(UsesCostEstimates(SectionCode::kSalesInvoice, true, &held));
    EXPECT_FALSE(UsesCostEstimates(SectionCode::kSalesInvoice, false, &held));
    EXPECT_FALSE(UsesCostEstimates(SectionCode::kSalesInvoice, true, &empty));
    // A null file is accepted and gives the same answer as an empty one.
    EXPECT_FALSE(UsesCostEstimates(SectionCode::kGoods, true, nullptr));
    // In the section itself no entry is needed: the same empty file gave false for a sales
    // invoice.
    EXPECT_TRUE(UsesCostEstimates(SectionCode::kCostEstimate, true, &empty));
}

TEST(StockFigures, ShowTwoOrThreeDecimalsAndNdForNoData)
{
    // The second argument asks for three decimals. The number of places is fixed, so 3 is padded
    // to "3,00" and 1.5 to "1,500".
    EXPECT_EQ(platform::Win1250ToUtf8(FormatStockFigure(Q(3), false)), "3,00");
    EXPECT_EQ(platform::Win1250ToUtf8(FormatStockFigure(Q(1.5), true)), "1,500");
    EXPECT_EQ(FormatStockFigure(Currency::NoData(), false), "n/d");
}

// ---- The delivery choice -----------------------------------------------------

class LotChoiceTest : public ::testing::Test {
protected:
    LotChoiceTest()
    {
        // A: sold out, the oldest; B: 3 from "DOST1" at 12,50; C: 10, newest.
        lots_->Template().Vat = Currency::FromRaw(2300);
        // The arguments are the id, the stock and the price; BB below also has a supplier. The
        // dates rise in the order of adding, so the oldest delivery is also the first in the list.
        StockFixture::Add(*lots_, "AA", 0, 10)->SetDate(util::EncodeDateClampDay(2024, 1, 5));
        StockFixture::Add(*lots_, "BB", 3, 12.5, "DOST1")->SetDate(util::EncodeDateClampDay(2024, 2, 6));
        StockFixture::Add(*lots_, "CC", 10, 14)->SetDate(util::EncodeDateClampDay(2024, 3, 7));
    }
    // The input holds a plain pointer into lots_, so it must not outlive the fixture. The need is
    // 1 unless a test changes it.
    LotChoiceInput Input(SectionCode kind) const
    {
        return {.Lots = lots_.get(), .Situation = {.Kind = kind}, .Quantity = Q(1)};
    }
    // The ids keep the order of the items, so comparing them checks the order as well as which
    // deliveries are listed.
    static std::vector<std::string> Ids(const LotChoice& choice)
    {
        std::vector<std::string> ids;
        for (const LotChoiceItem& item : choice.Items)
            ids.push_back(item.Id);
        return ids;
    }

    // Must stay above lots_: members are built in the order of their declaration, and the list is
    // made by the fixture. At the end the list is destroyed first, while the fixture still exists.
    StockFixture fixture_;
    std::unique_ptr<TDostawyLista> lots_ = fixture_.NewList();
};

TEST_F(LotChoiceTest, AnInvoiceHidesADeliveryWithoutStockAndAnOrderListsIt)
{
    EXPECT_EQ(Ids(BuildLotChoice(Input(SectionCode::kSalesInvoice))), (std::vector<std::string>{"BB", "CC"}));
    EXPECT_EQ(Ids(BuildLotChoice(Input(SectionCode::kOrder))), (std::vector<std::string>{"AA", "BB", "CC"}));
    // The position's own delivery stays listed.
    LotChoiceInput own = Input(SectionCode::kSalesInvoice);
    // AA has no stock and would be hidden. If it were, the position's own delivery could not be
    // the selected item.
    own.PositionLotId = "AA";
    const LotChoice choice = BuildLotChoice(own);
    EXPECT_EQ(Ids(choice), (std::vector<std::string>{"AA", "BB", "CC"}));
    // Selected counts within the listed items. AA is back in first place, so it is 0.
    EXPECT_EQ(choice.Selected, 0);
}

TEST_F(LotChoiceTest, ItemsShowDatesSupplierPriceAndQuantities)
{
    LotChoiceInput input = Input(SectionCode::kSalesInvoice);
    input.Quantity = Q(5);
    const LotChoice choice = BuildLotChoice(input);
    // This has to stop the test on a wrong size, because the lines below index both items and
    // would read past the end of a shorter list.
    ASSERT_EQ(choice.Items.size(), 2U);
    const LotChoiceItem& b = choice.Items[0];
    EXPECT_EQ(b.ShortDate, "06.02.24");
    // The columns are read by place: 0 is the date with a four-digit year, 1 the supplier, 3 the
    // price and 4 the quantity. ShortDate keeps two digits of the year.
    EXPECT_EQ(b.Columns[0], "06.02.2024");
    EXPECT_EQ(b.Columns[1], "DOST1");
    EXPECT_EQ(platform::Win1250ToUtf8(b.Columns[3]), "12,50 zł");
    EXPECT_EQ(platform::Win1250ToUtf8(b.Columns[4]), "3,00");
    // 3 in stock for a need of 5: grey; 10 is enough.
    EXPECT_TRUE(b.Grey);
    EXPECT_FALSE(choice.Items[1].Grey);
    EXPECT_FALSE(choice.NoData);
    EXPECT_FALSE(choice.ReservationColumn);
}

// The price column is in the document's currency, with its code: the
// delivery's złoty price divided by the rate; the goods card shows the
// delivery's own price in złoty.
struct LotPriceCase {
    const char* Name;
    bool GoodsCard;
    // Złoty for one unit of the document's currency, so the delivery's price is divided by it.
    double Rate;
    const char* Code;
    const char* Shown;
};

class LotChoicePrice : public ::testing::TestWithParam<LotPriceCase> {};

TEST_P(LotChoicePrice, IsShownInTheDocumentsCurrency)
{
    const LotPriceCase& c = GetParam();
    StockFixture fixture;
    auto lots = fixture.NewList();
    // 430 divided by 4.3 is exactly 100, so rounding plays no part in the expected text.
    StockFixture::Add(*lots, "AA", 5, 430);
    const LotChoice choice =
        BuildLotChoice({.Lots = lots.get(),
                        .Situation = {.Kind = SectionCode::kSalesInvoice, .GoodsCard = c.GoodsCard},
                        .Quantity = Q(1),
                        .Price = {.Net = true},
                        .Rate = Q(c.Rate),
                        .CurrencyCode = c.Code});
    ASSERT_EQ(choice.Items.size(), 1U);
    EXPECT_EQ(platform::Win1250ToUtf8(choice.Items[0].Columns[3]), c.Shown);
}

// The last two cases have the same rate and currency and differ in GoodsCard, so the card alone
// makes the difference between 100,00 EUR and 430,00 zł.
INSTANTIATE_TEST_SUITE_P(Cases, LotChoicePrice,
                         ::testing::Values(LotPriceCase{"Zloty", false, 1, "", "430,00 zł"},
                                           LotPriceCase{"Euro", false, 4.3, "EUR", "100,00 EUR"},
                                           LotPriceCase{"GoodsCardInZloty", true, 4.3, "EUR", "430,00 zł"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LotChoiceTest, TheStartingDeliveryFollowsItsOrder)
{
    // Without a delivery of its own: "ostdost", else the first with stock.
    LotChoiceInput input = Input(SectionCode::kSalesInvoice);
    // Selected is an index, so the id is looked up through the items. AA has no stock and is not
    // listed on an invoice, which leaves BB as the first.
    EXPECT_EQ(BuildLotChoice(input).Items[BuildLotChoice(input).Selected].Id, "BB");
    input.LastLotId = "CC";
    EXPECT_EQ(BuildLotChoice(input).Items[BuildLotChoice(input).Selected].Id, "CC");
    // "sell-oldest" comes before "ostdost".
    input.SellOldest = true;
    // LastLotId is still "CC" from the step above, so BB can win only because SellOldest ranks
    // higher. AA is older but sold out.
    EXPECT_EQ(BuildLotChoice(input).Items[BuildLotChoice(input).Selected].Id, "BB");
    // An order without a delivery takes the chosen company's last one.
    LotChoiceInput order = Input(SectionCode::kOrder);
    // The company is in lower case and the supplier is "DOST1", so the match must ignore the case.
    // An order lists AA first, so BB is chosen by the company and not by its place.
    order.OrderCompany = "dost1";
    EXPECT_EQ(BuildLotChoice(order).Items[BuildLotChoice(order).Selected].Id, "BB");
}

TEST_F(LotChoiceTest, NoDeliveriesOrDerivedDocumentsGiveNoData)
{
    LotChoiceInput none = Input(SectionCode::kSalesInvoice);
    // A null list is a valid input. It gives one item with Selected at 0, so Items[Selected] can
    // still be read.
    none.Lots = nullptr;
    const LotChoice empty = BuildLotChoice(none);
    EXPECT_TRUE(empty.NoData);
    ASSERT_EQ(empty.Items.size(), 1U);
    EXPECT_EQ(empty.Selected, 0);
    LotChoiceInput derived = Input(SectionCode::kSalesInvoice);
    // The list has deliveries with stock this time, so it is the derived documents alone that take
    // the choice away.
    derived.HasDerived = true;
    EXPECT_TRUE(BuildLotChoice(derived).NoData);
}

// ---- The position's deliveries and price ------------------------------------------

TEST_F(LotChoiceTest, AssignmentTakesFromTheChosenDeliveryFirst)
{
    // The chosen delivery is emptied first and the rest comes from another one with stock: 5 is 3
    // from BB and 2 from CC. AA has nothing to give.
    const LotAssignment taken =
        AssignLotsToPosition(*lots_,
                             {.Quantity = Q(5), .SelectedId = "BB", .ChoiceHasData = true, .DeliveryMode = true});
    // The used deliveries are stored as text. Reading them back through TUzyteDostawy keeps the
    // test free of the layout of that text.
    TUzyteDostawy used;
    used.SetAsString(taken.UsedLots);
    ASSERT_EQ(used.Count(), 2);
    EXPECT_EQ(used.GetEntryId(0), "BB");
    EXPECT_EQ(used.GetEntryQuantity(0), Q(3));
    EXPECT_EQ(used.GetEntryId(1), "CC");
    EXPECT_EQ(used.GetEntryQuantity(1), Q(2));
    // An order only names its delivery.
    const LotAssignment order =
        AssignLotsToPosition(*lots_, {.Quantity = Q(5), .SelectedId = "CC", .ChoiceHasData = true, .OnlyId = true});
    EXPECT_EQ(order.LotId, "CC");
    // A quantity of 5 was passed, but with OnlyId nothing is recorded as taken from the stock.
    EXPECT_TRUE(order.UsedLots.empty());
}

TEST_F(LotChoiceTest, PriceAndTextsComeFromThePositionsDelivery)
{
    PositionRow row;
    TUzyteDostawy used;
    // This entry is the row's only link to CC: the row has no price of its own, and the 14 below
    // is found through it.
    used.AddQuantity("CC", 0, Q(1));
    row.UsedLots = used.GetAsString();
    const PositionPriceInput input{.Price = {.Net = true}};
    EXPECT_EQ(GetPositionPrice(*lots_, row, input).Price, Q(14));
    // The value is written to the delivery in the list, not to the row, so another position using
    // CC would get the new price too.
    SetPositionLotValue(*lots_, row, input, {.Price = Q(15)});
    EXPECT_EQ(lots_->FindById("CC")->GetPrice({.Net = true}), Q(15));
    SetPositionLotValue(*lots_, row, input, {.Remarks = "uwaga"});
    EXPECT_EQ(lots_->FindById("CC")->MojeUwagi, "uwaga");
    // The second call gave remarks and no price. A part that is not given must be left alone, not
    // cleared, so 15 remains.
    EXPECT_EQ(lots_->FindById("CC")->GetPrice({.Net = true}), Q(15));
}

TEST(CardLot, TakesTheRememberedDeliveryOrAddsANewOne)
{
    StockFixture fixture;
    auto lots = fixture.NewList();
    StockFixture::Add(*lots, "AA", 0, 10);
    StockFixture::Add(*lots, "BB", 4, 12);
    // BB is remembered and has stock, so it is used again and nothing is added.
    EXPECT_EQ(PrepareCardLot(*lots, {.LastLotId = "BB"}).Id, "BB");
    // AA is sold out, which makes the next call add a delivery. For a service or composite goods
    // the remembered one is kept all the same.
    EXPECT_EQ(PrepareCardLot(*lots, {.LastLotId = "AA", .ServiceOrComposite = true}).Id, "AA");
    TDostawa& added = PrepareCardLot(*lots, {.LastLotId = "AA", .Now = util::EncodeDateClampDay(2024, 5, 1)});
    EXPECT_TRUE(added.NowaKarty);
    EXPECT_TRUE(added.DoUsuniecia);
    // The first two calls reused what was there, so 3 means that only the last one added a
    // delivery, and that it is in the list.
    EXPECT_EQ(lots->Count(), 3);
    // It copies the prices of the delivery before it.
    EXPECT_EQ(added.GetPrice({.Net = true}), Q(12));
}

// ---- The view set and the goods' prices --------------------------------------------

TEST(StockView, TheOtherPositionsAreTakenFromTheStock)
{
    StockFixture fixture;
    auto lots = fixture.NewList();
    StockFixture::Add(*lots, "AA", 10, 5);
    // The goods get a text copy of the list, so the list must be complete by now. A later change
    // to it would not reach the goods.
    fixture.goods.WriteString("Polka", "dost", lots->GetAsString());
    TDostawyUtils deliveries(fixture.sources, fixture.rules, nullptr, &fixture.random);
    std::vector<PositionRow> rows(2);
    // Both positions take 3 from the same delivery of 10, so the figures below show how many of
    // them were counted.
    for (PositionRow& row : rows) {
        row.Name = "Polka";
        TUzyteDostawy used;
        used.AddQuantity("AA", 0, Q(3));
        row.UsedLots = used.GetAsString();
    }
    // Index 1 is the position being edited and is left out, so only the other one counts: 10 - 3 =
    // 7. Counting it too would set its own quantity against itself.
    RebuildStockView(deliveries, rows, 1, SectionCode::kSalesInvoice);
    EXPECT_EQ(deliveries.View().Get("Polka", false)->GetStock(0), Q(7));
    // An order's positions add nothing to the view; a cost estimate reserves.
    RebuildStockView(deliveries, rows, -1, SectionCode::kOrder);
    // With -1 no position is left out, yet an order takes nothing. The full 10 also shows that the
    // view is built afresh, since the 3 taken by the call before are back.
    EXPECT_EQ(deliveries.View().Get("Polka", true)->GetStock(0), Q(10));
    RebuildStockView(deliveries, rows, -1, SectionCode::kCostEstimate);
    // Both positions count here, so 3 + 3 = 6 are reserved.
    EXPECT_EQ(deliveries.View().Get("Polka", true)->GetReserved(0), Q(6));
    // The working set itself is untouched.
    EXPECT_EQ(deliveries.Working().Count(), 0);
}

TEST(GoodsPrices, NewPricesComeFromTheDeliveries)
{
    StockFixture fixture;
    auto lots = fixture.NewList();
    StockFixture::Add(*lots, "AA", 2, 12.5);
    // The purchase price must be set before the list is written to the goods below, or the stored
    // text would lack it. The 12.5 given to Add is the sale price.
    lots->GetDelivery(0)->SetPrice({.Net = true, .Purchase = true}, Q(8));
    fixture.goods.WriteString("Polka", "vat", "23 %");
    fixture.goods.WriteString("Polka", "dost", lots->GetAsString());
    fixture.goods.WriteString("Stol", "vat", "23 %");
    TDostawyUtils deliveries(fixture.sources, fixture.rules, nullptr, &fixture.random);
    // The host gets pointers to the goods and the deliveries and uses them in later calls, so both
    // must stay alive as long as it does.
    EditorPositionsHost host(&fixture.goods, {}, {}, &deliveries);
    const GoodsFacts polka = host.GoodsOf("Polka");
    EXPECT_EQ(polka.SalePrice, Q(12.5));
    EXPECT_EQ(polka.PurchasePrice, Q(8));
    // Goods without deliveries have no price; without the deliveries no
    // price is known at all.
    EXPECT_FALSE(host.GoodsOf("Stol").SalePrice);
    // Polka has its delivery text in the same goods file, but a host without the deliveries does
    // not read a price from it.
    EXPECT_FALSE(EditorPositionsHost(&fixture.goods, {}, {}).GoodsOf("Polka").SalePrice);

    // "Nowe ceny" renews a row from them.
    VatRateList rates;
    PositionEntry entry(rates, host);
    // The row starts at 10 while the delivery says 12.5, so there is something to renew and
    // Changed must be true. With equal prices the test could not tell whether the row was touched.
    PositionRow row{.Name = "Polka", .VatLabel = "23 %", .Quantity = Q(1), .Price = Q(10)};
    entry.SetRows({row});
    EXPECT_TRUE(entry.Reprice(RepriceRows::kAll).Changed);
    EXPECT_EQ(entry.Rows()[0].Price, Q(12.5));
}

}  // namespace
}  // namespace orv::trade
