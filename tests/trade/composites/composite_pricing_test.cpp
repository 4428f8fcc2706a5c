/*
 * Checks the amounts of composite goods: leaf prices are discounted, multiplied by the quantities
 * along the path and summed by VAT rate. Most tests build a CompositeRequest, run it through the
 * fixture and compare the slots of the returned per-rate sums. Others pass the same pricing object
 * to the position, VAT total and purchase-share calculations, or collect the lines for printing.
 * The fixture holds the goods, the document and its copies, so a test sets the document kind or a
 * copy before it asks for sums. Parameterized suites cover the rounding direction, combined
 * discounts and share scaling.
 */
#include "pricing_fixture.h"

#include "trade/amounts/money_rounding.h"
#include "trade/amounts/vat_totals.h"
#include "trade/composites/composite_print.h"

#include <gtest/gtest.h>

namespace orv::trade::pricing_test {
namespace {

using model::SectionCode;

// The defaults change no price: a level of -1 applies no price level, a rate of 1 leaves the
// currency alone and a discount of 0 takes nothing off. Each test then alters just the field it is
// about.
CompositeRequest Request(std::string name, double quantity = 1, double discount = 0)
{
    return {.GoodsName = std::move(name),
            .NetWanted = true,
            .NetCalculation = true,
            .OnlyPurchasePriced = false,
            .PurchasePrices = false,
            .Quantity = Amount(quantity),
            .Discount = Amount(discount),
            .Level = -1,
            .Rate = Currency::FromUnits(1)};
}

// "Zestaw biurowy": 2 × "Długopis" (10.00 net, 23 %) and 1 × "Kalendarz"
// (30.00 net, 8 %).
class CompositePricingTest : public ::testing::Test {
protected:
    // The last two numbers of a goods are its net sale price and its purchase price. "Kalendarz"
    // has no purchase price, which the purchase and share tests depend on.
    CompositePricingTest()
    {
        f.Goods("Długopis"_w, "23 %", 10.00, 6.00);
        f.Goods("Kalendarz", "8 %", 30.00);
        f.Composite(kSet, {{.Name = "Długopis"_w, .Quantity = 2, .Delivery = "AA"},
                           {.Name = "Kalendarz", .Quantity = 1, .Delivery = "AA"}});
    }
    const std::string kSet = "Zestaw biurowy";
    PricingFixture f;
};

TEST_F(CompositePricingTest, ComponentsOfTwoRatesFillTwoSums)
{
    const PerRateAmounts sums = f.Calc(Request(kSet));
    // There is one slot for each rate of the table, used or not, and Used tells which slots
    // received a component. The ASSERT stops the test before the indexing below if the size is
    // wrong.
    ASSERT_EQ(sums.Net.size(), 5u);
    EXPECT_EQ(sums.Net[kTwentyThree], Amount(20.00));
    EXPECT_EQ(sums.Vat[kTwentyThree], Amount(4.60));
    EXPECT_EQ(sums.Net[kEight], Amount(30.00));
    EXPECT_EQ(sums.Vat[kEight], Amount(2.40));
    EXPECT_EQ(sums.Used, (std::vector<bool>{false, false, false, true, true}));

    // The position at "Składniki" takes the sums; the totals split it by rate.
    const PositionAmounts position =
        CalcPositionAmountsByRate(f.rates, {.Quantity = Amount(1), .GoodsName = kSet}, ComponentsRateLabel(),
                                  {.PriceIsNet = true, .NetCalculation = true}, f.pricing.get());
    // The sums of both rates together: 20.00 + 30.00 net, 4.60 + 2.40 VAT.
    EXPECT_EQ(position, (PositionAmounts{Amount(50.00), Amount(7.00), Amount(57.00)}));
    VatTotals totals(f.rates.Count());
    SumByVatRate(totals,
                 {{.RateLabel = ComponentsRateLabel(), .GoodsName = kSet, .Quantity = Amount(1)},
                  {.RateLabel = "23 %", .Net = Amount(1.00), .Vat = Amount(0.23)}},
                 f.rates, {}, true, f.pricing.get());
    EXPECT_EQ(totals.Used, (std::vector<bool>{false, false, false, true, true}));
    // The composite's 20.00 and the ordinary line's 1.00 meet in the same slot; the total gross is
    // likewise 57.00 + 1.23 = 58.23.
    EXPECT_EQ(totals.Net[kTwentyThree], Amount(21.00));
    EXPECT_EQ(totals.Gross[kEight], Amount(32.40));
    EXPECT_EQ(totals.TotalGross(), Amount(58.23));
}

TEST_F(CompositePricingTest, PositionDiscountPricesEveryComponent)
{
    const PerRateAmounts sums = f.Calc(Request(kSet, 1, 10));
    // The discount applies to each component's price: 2 × 9.00 here and 1 × 27.00 below.
    EXPECT_EQ(sums.Net[kTwentyThree], Amount(18.00));
    EXPECT_EQ(sums.Net[kEight], Amount(27.00));
    EXPECT_EQ(CompositeTotal(sums, true), Amount(45.00));
    // Gross by rate is 18.00 + 4.14 = 22.14 and 27.00 + 2.16 = 29.16, together 51.30.
    EXPECT_EQ(CompositeTotal(sums, false), Amount(51.30));
}

TEST_F(CompositePricingTest, QuantityAndLevelReachEveryLeaf)
{
    // Takes 10 % off whatever the level number is; the result shows that the hook was reached for
    // both leaves.
    f.levelApply = [](int, Currency price) { return MulDivRounded(price, Amount(0.9), Currency::FromUnits(1)); };
    CompositeRequest request = Request(kSet, 3);
    // Replaces the -1 of the default request, so that the level hook comes into play.
    request.Level = 1;
    const PerRateAmounts sums = f.Calc(request);
    EXPECT_EQ(sums.Net[kTwentyThree], Amount(54.00));  // 6 × 9.00
    EXPECT_EQ(sums.Net[kEight], Amount(81.00));        // 3 × 27.00
}

TEST_F(CompositePricingTest, KeptPriceOfTheDocumentCopyWinsOverTheCurrentOne)
{
    // The copy was taken at 12.00 for "Długopis" at 8 %; its goods now cost
    // 10.00 at 23 %.
    f.DocumentCopy(kSet, true,
                   {{.Name = "Długopis"_w, .Quantity = 2, .Price = 12.00, .Rate = "8 %", .Delivery = "AA"},
                    {.Name = "Kalendarz", .Quantity = 1, .Delivery = "AA"}});
    // "Długopis" gives 2 × 12.00 at its kept rate of 8 %. "Kalendarz" has no price in the copy, so
    // its current 30.00 is used, and both land in the 8 % slot.
    const PerRateAmounts kept = f.Calc(Request(kSet));
    EXPECT_EQ(kept.Net[kEight], Amount(24.00 + 30.00));
    EXPECT_FALSE(kept.Used[kTwentyThree]);

    // Purchase prices ignore the kept one.
    CompositeRequest purchase = Request(kSet);
    // The kept rate is passed over along with the kept price, so "Długopis" returns to the 23 % of
    // its goods.
    purchase.PurchasePrices = true;
    const PerRateAmounts bought = f.Calc(purchase);
    EXPECT_EQ(bought.Net[kTwentyThree], Amount(12.00));  // 2 × 6.00
    EXPECT_EQ(bought.Net[kEight], Amount(0));            // no purchase price
}

TEST_F(CompositePricingTest, ExportInvoiceTaxesUnpricedComponentsAtZero)
{
    f.document.Kind = SectionCode::kExportInvoice;
    // No copy exists yet, so neither component has a kept price and both move to the zero slot:
    // 20.00 + 30.00 net without VAT.
    const PerRateAmounts sums = f.Calc(Request(kSet));
    EXPECT_EQ(sums.Used, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(sums.Net[kZero], Amount(50.00));
    EXPECT_EQ(sums.Vat[kZero], Amount(0));

    // A kept price keeps its rate.
    f.DocumentCopy(kSet, true, {{.Name = "Długopis"_w, .Quantity = 2, .Price = 10.00, .Rate = "23 %"}});
    // The copy lists only "Długopis", and it stands in for the whole stored composition:
    // "Kalendarz" no longer adds anything to the zero slot.
    const PerRateAmounts kept = f.Calc(Request(kSet));
    EXPECT_EQ(kept.Used, (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(CompositePricingTest, ForeignCurrencyDividesEveryLeafPrice)
{
    CompositeRequest request = Request(kSet);
    // One unit of the foreign currency costs 4.00, so 10.00 becomes 2.50 a piece and 30.00 becomes
    // 7.50; two pens then make 5.00.
    request.Rate = Amount(4.00);
    const PerRateAmounts sums = f.Calc(request);
    EXPECT_EQ(sums.Net[kTwentyThree], Amount(5.00));
    EXPECT_EQ(sums.Net[kEight], Amount(7.50));
}

TEST_F(CompositePricingTest, NestedCompositeCombinesQuantitiesAndDiscounts)
{
    // Two sets at 10 % in a box at 5 %: each leaf at 14.5 %.
    f.Composite("Pudło"_w, {{.Name = kSet, .Quantity = 2, .Discount = 10}, {.Name = "Pudło"_w, .Quantity = 7}});
    // Each leaf keeps 0.90 × 0.95 = 0.855 of its price, so 10.00 gives 8.55 and 30.00 gives 25.65.
    // Two sets hold four pens and two calendars. The box's own name among its components is
    // ignored, so its 7 neither counts nor raises a cycle.
    const PerRateAmounts sums = f.Calc(Request("Pudło"_w, 1, 5));
    EXPECT_EQ(sums.Net[kTwentyThree], Amount(4 * 8.55));
    EXPECT_EQ(sums.Net[kEight], Amount(2 * 25.65));
}

TEST_F(CompositePricingTest, CycleIsReportedWithItsGoods)
{
    f.Composite("A", {{.Name = "B"}});
    f.Composite("B", {{.Name = "A"}});
    try {
        (void)f.Calc(Request("A"));
        FAIL() << "no cycle reported";
    } catch (const CompositeCycle& cycle) {
        // The path names the starting goods at both ends, which shows where the loop closes.
        EXPECT_EQ(cycle.Path(), (std::vector<std::string>{"A", "B", "A"}));
    }
}

// Net calculation: gross = net + VAT; gross calculation: the components'
// gross summed (3 × 0.99 net at 23 % is 3.65 from net, 3.66 from gross).
struct CalculationCase {
    // Becomes part of the test's name through the generator below, so it may hold only letters and
    // digits.
    std::string Name;
    bool NetCalculation;
    PositionAmounts Expected;
};

class CompositeCalculationTest : public ::testing::TestWithParam<CalculationCase> {};

TEST_P(CompositeCalculationTest, GrossFollowsTheCalculation)
{
    PricingFixture f;
    f.Goods("Gumka", "23 %", 0.99);
    f.Composite("Zestaw", {{.Name = "Gumka", .Quantity = 3}});
    const CalculationCase& c = GetParam();
    // The price kind follows the calculation, so the gross case works on gross piece prices
    // throughout.
    const PriceCalculation calculation{.PriceIsNet = c.NetCalculation, .NetCalculation = c.NetCalculation};
    const PositionAmounts amounts = CalcPositionAmountsByRate(f.rates, {.Quantity = Amount(1), .GoodsName = "Zestaw"},
                                                              ComponentsRateLabel(), calculation, f.pricing.get());
    EXPECT_EQ(amounts, c.Expected);
}

// From net: 3 × 0.99 = 2.97, VAT 0.6831 rounds to 0.68, gross 3.65. From gross: a piece is 1.2177,
// rounded to 1.22, and three make 3.66; the VAT inside is 3.66 × 23 / 123 = 0.68, which leaves
// 2.98 net.
INSTANTIATE_TEST_SUITE_P(
    Calculations, CompositeCalculationTest,
    ::testing::Values(CalculationCase{"FromNet", true, {Amount(2.97), Amount(0.68), Amount(3.65)}},
                      CalculationCase{"FromGross", false, {Amount(2.98), Amount(0.68), Amount(3.66)}}),
    [](const auto& info) { return info.param.Name; });

struct DiscountCase {
    double Own, Enclosing, Expected;
};

class CombineDiscountsTest : public ::testing::TestWithParam<DiscountCase> {};

TEST_P(CombineDiscountsTest, SuccessiveDiscounts)
{
    const DiscountCase& c = GetParam();
    // The enclosing discount works on what the own one leaves: own + enclosing - own × enclosing /
    // 100. For 50 and 50 that is 100 - 25 = 75. A negative discount is a surcharge: -10 with 10
    // gives 1.1 × 0.9 = 0.99, a discount of 1. At 100 nothing is left to discount further.
    EXPECT_EQ(CombineDiscounts(Amount(c.Own), Amount(c.Enclosing)), Amount(c.Expected));
}

// 10 % inside 5 % is 14.5 % (multiplying the percentages gave 50 %); the
// cases with a 0 keep the other discount.
INSTANTIATE_TEST_SUITE_P(Discounts, CombineDiscountsTest,
                         ::testing::Values(DiscountCase{0, 0, 0}, DiscountCase{0, 5, 5}, DiscountCase{7, 0, 7},
                                           DiscountCase{0.5, 0, 0.5}, DiscountCase{10, 5, 14.5},
                                           DiscountCase{50, 50, 75}, DiscountCase{-10, 10, 1},
                                           DiscountCase{100, 30, 100}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct ShareCase {
    std::string Name;
    bool WholeToPart;
    // The member shares its name with the Amount() helper; the test body can still call the helper
    // because it reaches the member only through c.
    double Amount, Whole, Part, Expected;
};

class ScaleShareTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ScaleShareTest, ScalesBetweenWholeAndPart)
{
    const ShareCase& c = GetParam();
    // Towards the part the amount is multiplied by part / whole, 25 × 20 / 50 = 10; towards the
    // whole the fraction is inverted, 10 × 50 / 20 = 25. When the divisor is zero, the whole in
    // one direction and the part in the other, the result is 0.
    EXPECT_EQ(ScaleShare(c.WholeToPart, Amount(c.Amount), Amount(c.Whole), Amount(c.Part)), Amount(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Shares, ScaleShareTest,
                         ::testing::Values(ShareCase{"WholeZero", true, 10, 0, 5, 0},
                                           ShareCase{"PartZero", false, 10, 5, 0, 0},
                                           ShareCase{"ToPart", true, 25, 50, 20, 10},
                                           ShareCase{"ToWhole", false, 10, 50, 20, 25}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(CompositePricingTest, PricedShareCountsOnlyComponentsWithAPurchasePrice)
{
    // Whole 50.00, purchase-priced part ("Długopis" only) 20.00.
    const PricedShareRequest toPart{.GoodsName = kSet, .WholeToPart = true, .Amount = Amount(25.00)};
    EXPECT_EQ(ScalePricedShare(*f.pricing, toPart), Amount(10.00));
    PricedShareRequest toWhole = toPart;
    // The same proportion read backwards: 10.00 × 50 / 20 returns the 25.00 that the first request
    // started from.
    toWhole.WholeToPart = false;
    toWhole.Amount = Amount(10.00);
    EXPECT_EQ(ScalePricedShare(*f.pricing, toWhole), Amount(25.00));
    // Gross sale prices are made net with the chosen rate first.
    PricedShareRequest gross = toPart;
    gross.SalePricesNet = false;
    // A fraction, unlike the discounts, which are given in percent. It is applied to the whole
    // set, including the calendar sold at 8 %: 24.60 + 32.40 = 57.00 gross is divided by 1.23.
    gross.ChosenRate = Amount(0.23);
    // Whole set 57.00 / 1.23 = 46.34, its priced share 24.60 / 1.23 = 20.00:
    // 25 / 46.34 = 0.5395, × 20 = 10.79.
    EXPECT_EQ(ScalePricedShare(*f.pricing, gross), Amount(10.79));
}

TEST_F(CompositePricingTest, PrintListsHigherRatesFirstInTheirOrder)
{
    f.Goods("Zeszyt", "23 %", 4.00);
    // A service with no purchase price; ServiceMark below puts "U/" before its name on the print.
    f.Goods("Serwis", "8 %", 5.00, 0, true);
    f.Composite("Komplet", {{.Name = "Kalendarz", .Quantity = 1},
                            {.Name = "Długopis"_w, .Quantity = 2},
                            {.Name = "Serwis", .Quantity = 1},
                            {.Name = "Zeszyt", .Quantity = 3}});
    const PrintedComposite printed =
        CollectPrintedComponents(*f.utils, {.Name = "Komplet", .Quantity = Amount(2), .ServiceMark = true});
    std::vector<std::string> names;
    for (const PrintedComponent& line : printed.Components)
        names.push_back(line.Name);
    // The composition starts with an 8 % component, so the order shows the grouping: both 23 %
    // lines come first, and inside each rate the lines stay as the composite lists them.
    EXPECT_EQ(names, (std::vector<std::string>{"Długopis"_w, "Zeszyt", "Kalendarz", "U/Serwis"}));
    EXPECT_EQ(printed.Unit, "kpl.");
    const PrintedComponent& pen = printed.Components.front();
    // Two pens in a set times the two sets printed. The price stays that of one piece, while the
    // amounts cover all four: 40.00 net and 9.20 VAT.
    EXPECT_EQ(pen.Quantity, Amount(4));
    EXPECT_EQ(pen.Price, Amount(10.00));
    EXPECT_EQ(pen.Amounts, (PositionAmounts{Amount(40.00), Amount(9.20), Amount(49.20)}));
}

}  // namespace
}  // namespace orv::trade::pricing_test
