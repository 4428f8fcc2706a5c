/*
 * Checks the price arithmetic of a document position as plain functions, without any user
 * interface. Tables of named cases run a sale price from a purchase price and a margin, the way
 * back, the margin itself with its warning, and the conversion between złoty and the document's
 * currency. A PriceSide carries what these calculations share: the kind of document, whether
 * prices are net or gross, and the exchange rate. Price endings are tested alone and then as the
 * last step of deriving a sale price.
 */
#include "trade/prices/price_rules.h"

#include "model/section_codes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orv::trade {
namespace {

using model::SectionCode;

Currency Amount(double value) { return Currency::FromDouble(value); }

model::TZaokraglajItem Rule(double threshold, const char* ending, std::uint8_t mode)
{
    model::TZaokraglajItem rule;
    rule.Amount = Amount(threshold);
    rule.Text = ending;
    rule.Value = mode;
    return rule;
}

// The rate defaults to 1, so cases about net and gross prices need not mention a currency.
PriceSide Side(SectionCode kind, bool saleNet, bool purchaseNet, double rate = 1)
{
    return {.Kind = kind, .SalePricesNet = saleNet, .PurchasePricesNet = purchaseNet, .ExchangeRate = Amount(rate)};
}

// ---- The sale price from the purchase price and the margin --------------------

struct SaleCase {
    const char* Name;
    PriceSide Side;
    double Purchase;
    double Margin;
    double VatRate;
    // Chooses the currency of the result for an invoice: at the rate 4, a purchase price of 100
    // with a margin of 20 % gives 120 in złoty when true and 120 / 4 = 30 when false.
    bool FromPurchase;
    double Expected;
};

class SaleFromPurchaseTest : public testing::TestWithParam<SaleCase> {};

TEST_P(SaleFromPurchaseTest, DerivesTheSalePrice)
{
    const SaleCase& c = GetParam();
    // Fields left out keep their defaults, and the empty rule list keeps price endings out of the
    // result.
    const Currency sale = SalePriceFromPurchase({.Side = c.Side,
                                                 .Purchase = Amount(c.Purchase),
                                                 .Margin = Amount(c.Margin),
                                                 .VatRate = Amount(c.VatRate),
                                                 .FromPurchase = c.FromPurchase},
                                                {});
    EXPECT_EQ(sale, Amount(c.Expected));
}

// VAT is taken off a gross purchase price before the margin and put on a gross sale price after
// it: 123 / 1.23 = 100, then 100 × 1.10 = 110; and 100 × 1.10 × 1.23 = 135.30. The order
// multiplies by its rate before the margin, 10 × 4 × 1.5 = 60, and does not divide afterwards,
// although FromPurchase is false.
INSTANTIATE_TEST_SUITE_P(
    PriceRules, SaleFromPurchaseTest,
    testing::Values(
        SaleCase{"BothNet", Side(SectionCode::kSalesInvoice, true, true), 100, 25, 0.23, false, 125},
        SaleCase{"GrossPurchaseNetSale", Side(SectionCode::kSalesInvoice, true, false), 123, 10, 0.23, false, 110},
        SaleCase{"NetPurchaseGrossSale", Side(SectionCode::kSalesInvoice, false, true), 100, 10, 0.23, false, 135.30},
        // The base in złoty, and the price in the document's currency.
        SaleCase{"EuroBase", Side(SectionCode::kSalesInvoice, true, true, 4), 100, 20, 0.23, true, 120},
        SaleCase{"EuroDocument", Side(SectionCode::kSalesInvoice, true, true, 4), 100, 20, 0.23, false, 30},
        // An order's purchase price is in its currency; the sale price in
        // złoty.
        SaleCase{"OrderInEuro", Side(SectionCode::kOrder, true, true, 4), 10, 50, 0.23, false, 60},
        // Money halves go away from zero: 10.01 × 1.5 = 15.015.
        SaleCase{"MoneyHalfUp", Side(SectionCode::kSalesInvoice, true, true), 10.01, 50, 0.23, false, 15.02},
        // A negative margin of the whole price gives nothing to leave.
        SaleCase{"MinusHundred", Side(SectionCode::kSalesInvoice, true, true), 80, -100, 0.23, false, 0},
        SaleCase{"NoPurchase", Side(SectionCode::kSalesInvoice, true, true), 0, 25, 0.23, false, 0}),
    [](const testing::TestParamInfo<SaleCase>& info) { return std::string(info.param.Name); });

TEST(PriceRules, TheSalePriceStaysWhenTheMarginHasNoValueOrIsZeroOnLeavingThePurchase)
{
    // Leaving the purchase price with a margin of 0 while a sale price of 100 stands gives zero,
    // not 100. Zero here means that there is no new price to set, so it must not be written over
    // the old one.
    const SaleFromPurchaseInput base{.Side = Side(SectionCode::kSalesInvoice, true, true),
                                     .Purchase = Amount(80),
                                     .Margin = Amount(0),
                                     .VatRate = Amount(0.23),
                                     .SenderIsPurchase = true,
                                     .SaleField = Amount(100)};
    EXPECT_EQ(SalePriceFromPurchase(base, {}), Currency());
    // With no sale price yet the purchase price becomes the sale price.
    SaleFromPurchaseInput empty = base;
    empty.SaleField = Currency();
    EXPECT_EQ(SalePriceFromPurchase(empty, {}), Amount(80));
    SaleFromPurchaseInput noMargin = base;
    // The flag outweighs the number: a margin of 10 would give 88, but without a value it is
    // ignored and the result is zero.
    noMargin.MarginHasValue = false;
    noMargin.Margin = Amount(10);
    EXPECT_EQ(SalePriceFromPurchase(noMargin, {}), Currency());
}

// ---- Price endings ----------------------------------------------------------------

struct EndingCase {
    const char* Name;
    double Price;
    double Expected;
};

class PriceEndingsTest : public testing::TestWithParam<EndingCase> {};

// A rule is a candidate while the price does not exceed its threshold, and the last candidate in
// the list wins. The list therefore has to run from the greatest threshold to the smallest; with
// the 1000 rule at the end it would decide for the lower prices too.
TEST_P(PriceEndingsTest, TheLastRuleWhoseThresholdReachesThePriceDecides)
{
    // Stored in this order: thresholds 1000, 100 and 10.
    const PriceEndingRules rules{Rule(1000, "9,00", 2), Rule(100, "9,99", 2), Rule(10, ",49", 2)};
    EXPECT_EQ(ApplyPriceEndings(rules, Amount(GetParam().Price)), Amount(GetParam().Expected));
}

// For 50 the thresholds 1000 and 100 both reach the price, and the later one, 100, replaces the
// end of the price with 9,99: 59.99. A threshold includes its own value, so 100 becomes 109.99,
// while 1500 is beyond them all and stays.
INSTANTIATE_TEST_SUITE_P(PriceRules, PriceEndingsTest,
                         testing::Values(EndingCase{"DecidedByHundred", 50, 59.99},
                                         EndingCase{"DecidedByTen", 7.20, 7.49},
                                         EndingCase{"DecidedByThousand", 512.40, 519},
                                         EndingCase{"AtTheThreshold", 100, 109.99},
                                         EndingCase{"AboveEveryThreshold", 1500, 1500}),
                         [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.Name); });

TEST(PriceRules, ARuleOfModeZeroThatDecidesLeavesThePriceAndTheEndingIsApplied)
{
    // The rule of mode 0 still wins for 50, and there is no falling back to the 1000 rule before
    // it. At 150 it no longer reaches the price, so the 1000 rule gives 159.99.
    const PriceEndingRules rules{Rule(1000, "9,99", 2), Rule(100, "9,99", 0)};
    EXPECT_EQ(ApplyPriceEndings(rules, Amount(50)), Amount(50));
    EXPECT_EQ(ApplyPriceEndings(rules, Amount(150)), Amount(159.99));
    // The derived sale price goes through the endings.
    const Currency sale = SalePriceFromPurchase({.Side = Side(SectionCode::kSalesInvoice, true, true),
                                                 .Purchase = Amount(100),
                                                 .Margin = Amount(25),
                                                 .VatRate = Amount(0.23)},
                                                {Rule(1000, "9,99", 2)});
    EXPECT_EQ(sale, Amount(129.99));
}

// ---- The purchase price from the sale price --------------------------------------

struct PurchaseCase {
    const char* Name;
    PriceSide Side;
    double Sale;
    double Margin;
    // No value means that no purchase price is derived, which differs from a derived price of 0.
    std::optional<double> Expected;
};

class PurchaseFromSaleTest : public testing::TestWithParam<PurchaseCase> {};

TEST_P(PurchaseFromSaleTest, DerivesThePurchasePrice)
{
    const PurchaseCase& c = GetParam();
    const std::optional<Currency> purchase = PurchaseFromSale({.Side = c.Side,
                                                               .BaseSale = Amount(c.Sale),
                                                               .SaleField = Amount(c.Sale),
                                                               .Margin = Amount(c.Margin),
                                                               .VatRate = Amount(0.23)});
    if (c.Expected)
        EXPECT_EQ(purchase, std::optional<Currency>(Amount(*c.Expected)));
    else
        EXPECT_EQ(purchase, std::nullopt);
}

// The margin is undone by division: 125 / 1.25 = 100. A margin of -100 would make the divisor
// zero, so the result is 0 instead, and a margin of 0 derives nothing. The gross case removes VAT
// first, 123 / 1.23 / 1.25 = 80; the order divides by its rate last, 30 / 1.2 / 4 = 6.25.
INSTANTIATE_TEST_SUITE_P(
    PriceRules, PurchaseFromSaleTest,
    testing::Values(PurchaseCase{"Quarter", Side(SectionCode::kSalesInvoice, true, true), 125, 25, 100},
                    PurchaseCase{"MinusHundred", Side(SectionCode::kSalesInvoice, true, true), 125, -100, 0},
                    PurchaseCase{"ZeroStays", Side(SectionCode::kSalesInvoice, true, true), 125, 0, std::nullopt},
                    // Gross sale, net purchase: 123.00 is 100.00 net.
                    PurchaseCase{"GrossSale", Side(SectionCode::kSalesInvoice, false, true), 123, 25, 80},
                    // An order's sale field is in its currency.
                    PurchaseCase{"OrderInEuro", Side(SectionCode::kOrder, true, true, 4), 30, 20, 6.25}),
    [](const testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.Name); });

// ---- The margin and its warning -----------------------------------------------

struct MarginCase {
    const char* Name;
    double Sale;
    double Purchase;
    bool AsSold;
    double Discount;
    // Held as Currency rather than double so that a case can expect the special value kNoMargin.
    Currency Expected;
};

class MarginTest : public testing::TestWithParam<MarginCase> {};

TEST_P(MarginTest, MeasuresTheMargin)
{
    const MarginCase& c = GetParam();
    const VatRateList rates;
    const Currency margin = ComputeMargin({.Side = Side(SectionCode::kSalesInvoice, true, true),
                                           .BaseSale = Amount(c.Sale),
                                           .Purchase = Amount(c.Purchase),
                                           .VatRate = Amount(0.23),
                                           .VatIndex = rates.IndexOf("23 %"),
                                           .AsSold = c.AsSold,
                                           .Discount = Amount(c.Discount)},
                                          rates);
    EXPECT_EQ(margin, c.Expected);
}

// The margin is measured against the purchase price: (100 - 80) / 80 is 25 %. With no purchase
// price there is nothing to divide by, and AsSold decides between zero and kNoMargin. The ties
// tell the rounding apart: halves away from zero would give 0.0003 and 0.0013, unlike money
// amounts, where 15.015 does become 15.02.
INSTANTIATE_TEST_SUITE_P(PriceRules, MarginTest,
                         testing::Values(MarginCase{"Quarter", 100, 80, false, 0, Amount(25)},
                                         MarginCase{"NoPurchaseField", 100, 0, false, 0, Currency()},
                                         MarginCase{"NoPurchaseAsSold", 100, 0, true, 0, kNoMargin},
                                         // The discount counts in the price as sold: 90 against 80.
                                         MarginCase{"DiscountAsSold", 100, 80, true, 10, Amount(12.5)},
                                         // Kept to four decimals: 1/3 of a percent.
                                         MarginCase{"Thirds", 100.5, 100.17, false, 0, Amount(0.3294)},
                                         // Four decimals, ties to even: 0.00025 % and 0.00125 %.
                                         MarginCase{"TieDown", 80.0002, 80, false, 0, Amount(0.0002)},
                                         MarginCase{"TieToEven", 80.001, 80, false, 0, Amount(0.0012)}),
                         [](const testing::TestParamInfo<MarginCase>& info) { return std::string(info.param.Name); });

TEST(PriceRules, AGrossSalePriceIsMeasuredWithoutItsVat)
{
    const VatRateList rates;
    // 123 gross is 100 net, and (100 - 80) / 80 is 25 %. With the VAT left in, the margin would
    // come out as 53.75 %.
    const Currency margin = ComputeMargin({.Side = Side(SectionCode::kSalesInvoice, false, true),
                                           .BaseSale = Amount(123),
                                           .Purchase = Amount(80),
                                           .VatRate = Amount(0.23),
                                           .VatIndex = rates.IndexOf("23 %")},
                                          rates);
    EXPECT_EQ(margin, Amount(25));
}

struct WholeCase {
    double Margin;
    double Shown;
    bool Warns;
};

class WholePercentTest : public testing::TestWithParam<WholeCase> {};

TEST_P(WholePercentTest, ShowsTheMarginWholeHalvesToEvenAndWarnsAtZeroOrLess)
{
    EXPECT_EQ(WholePercent(Amount(GetParam().Margin)), Amount(GetParam().Shown));
    // The warning follows the rounded margin, not the exact one: 0.4 and 0.5 are positive but show
    // as 0 and warn, while 0.6 shows as 1 and does not.
    EXPECT_EQ(MarginWarns(Amount(GetParam().Margin)), GetParam().Warns);
}

INSTANTIATE_TEST_SUITE_P(PriceRules, WholePercentTest,
                         testing::Values(WholeCase{12.5, 12, false}, WholeCase{13.5, 14, false},
                                         WholeCase{0.4, 0, true}, WholeCase{0.6, 1, false}, WholeCase{0.5, 0, true},
                                         WholeCase{-3, -3, true}, WholeCase{-0.5, 0, true}),
                         [](const testing::TestParamInfo<WholeCase>& info) {
                             // The index serves as the name because GoogleTest accepts only
                             // letters, digits and underscores there, which rules out values such
                             // as 12.5 or -3.
                             return "Case" + std::to_string(info.index);
                         });

TEST(PriceRules, NoMarginNeverWarns)
{
    // kNoMargin is a marker, not an amount, so it has to pass through the rounding unchanged and
    // must not be treated like a margin of zero, which warns.
    EXPECT_FALSE(MarginWarns(kNoMargin));
    EXPECT_EQ(WholePercent(kNoMargin), kNoMargin);
}

// ---- The shown price and the base price -------------------------------------------

TEST(PriceRules, TheShownPriceIsTheBaseDividedByTheRateAndTypedPricesGoBackToZloty)
{
    const PriceSide euro = Side(SectionCode::kSalesInvoice, true, true, 4.3);
    EXPECT_EQ(DocumentSalePrice(euro, Amount(430)), Amount(100));
    EXPECT_EQ(BasePriceOfTyped(euro, Amount(100)), Amount(430));
    // Orders show the base as it is; their typed price is kept.
    const PriceSide order = Side(SectionCode::kOrder, true, true, 4.3);
    EXPECT_EQ(DocumentSalePrice(order, Amount(430)), Amount(430));
    // The typed price keeps its third decimal: for an order it is neither converted nor rounded to
    // money.
    EXPECT_EQ(BasePriceOfTyped(order, Amount(12.345)), Amount(12.345));
    // A rate of 0 counts as 1 rather than dividing by nothing.
    EXPECT_EQ(DocumentSalePrice(Side(SectionCode::kSalesInvoice, true, true, 0), Amount(12.5)), Amount(12.5));
}

}  // namespace
}  // namespace orv::trade
