/*
 * Checks the arithmetic behind a document position, from rounding and range errors through net,
 * VAT and gross to composite goods and the VAT rate list. Amounts are written as raw integers,
 * turned into Currency and compared exactly, so a difference of one raw step fails a test. The
 * position tests build a default rate list and refer to its rates by index, which ties their
 * expected values to the order of the defaults. Composite positions get their amounts from a stub
 * that also records the request it was given.
 */
#include "trade/amounts/money_rounding.h"
#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_rates.h"

#include "platform/error.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace orv::trade {
namespace {

using namespace orv::literals;

// One unit is 10000 raw, so 12350 is 1.235, and a result rounded to two decimals is a multiple of
// 100.
Currency C(std::int64_t raw) { return Currency::FromRaw(raw); }

TEST(MoneyRounding, RoundsTheExactValueHalfAwayFromZero)
{
    struct Case {
        std::int64_t raw;
        std::int64_t rounded;
    };
    const Case cases[] = {
        {12349, 12300},    // 1.2349 -> 1.23
        {12350, 12400},    // 1.235 -> 1.24
        {-12350, -12400},  // -1.235 -> -1.24
        {10050, 10100},    // 1.0050 -> 1.01 (a double would give 1.00)
        {10049, 10000},   {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundMoney(C(c.raw)).Raw(), c.rounded) << c.raw;
    // Products and quotients are rounded from their exact value.
    EXPECT_EQ(MultiplyRounded(C(89910), C(30000)), C(269700));                // 8.991 x 3
    // The discount is given in percent (10 units are 10 %), while the rates below are fractions
    // (2300 raw is 0.23). 9.99 x 0.9 = 8.991, which rounds to 8.99.
    EXPECT_EQ(DiscountRounded(C(99900), Currency::FromUnits(10)), C(89900));  // 9.99 less 10 %
    EXPECT_EQ(DivideOnePlusRounded(C(300000), C(2300)), C(243900));           // 30 / 1.23
    EXPECT_EQ(MultiplyOnePlusRounded(C(100000), C(2300)), C(123000));         // 10 x 1.23
    // An exact half: 1.005 goes up to 1.01.
    EXPECT_EQ(MultiplyRounded(C(20100), C(5000)), C(10100));                  // 2.01 x 0.5 = 1.005
    // A divisor of zero gives a zero amount instead of an error, unlike a result that is too
    // large.
    EXPECT_EQ(DivideOnePlusRounded(C(10000), C(-10000)), Currency{});         // 1 + rate = 0
}

TEST(MoneyRounding, AResultBeyondAnAmountsRangeIsAnErrorNotZero)
{
    // Squared this is 10^16 units or 10^20 raw, while a 64-bit integer ends near 9.2 x 10^18.
    const Currency big = Currency::FromUnits(100'000'000);  // 100 million
    EXPECT_THROW(MultiplyRounded(big, big), AmountOutOfRange);
    // The factor is 1 + 2, so half the maximum grows to one and a half times the maximum.
    EXPECT_THROW(MultiplyOnePlusRounded(Currency::FromRaw(INT64_MAX / 2), Currency::FromUnits(2)), AmountOutOfRange);
    // The divisor is 1 - 0.9999 = 0.0001, which multiplies the maximum by 10000.
    EXPECT_THROW(DivideOnePlusRounded(Currency::FromRaw(INT64_MAX), C(-9999)), AmountOutOfRange);
    EXPECT_THROW(AddAmounts(Currency::FromRaw(INT64_MAX), C(1)), AmountOutOfRange);
    // The largest raw value is itself still a valid sum; only going past it throws.
    EXPECT_EQ(AddAmounts(Currency::FromRaw(INT64_MAX - 1), C(1)), Currency::FromRaw(INT64_MAX));
    // The net fits, the VAT added to it does not.
    const VatRateList rates;
    // The net is about 0.9 of the maximum, and 0.9 x 1.23 = 1.107 exceeds it. Dividing before
    // multiplying keeps the constant itself from overflowing.
    EXPECT_THROW(CalcPositionAmounts(rates,
                                     {.Price = Currency::FromRaw(INT64_MAX / 10'000 * 9'000),
                                      .Quantity = Currency::FromUnits(1),
                                      .VatIndex = rates.IndexOf("23 %")},
                                     {.PriceIsNet = true, .NetCalculation = true}),
                 AmountOutOfRange);
    try {
        MultiplyRounded(big, big);
    } catch (const AmountOutOfRange& error) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(std::string(error.what()).rfind("Kwota jest zbyt duża"_w, 0), 0u) << error.what();
    }
}

// One row of the table below. Amounts are raw, and the discount is a raw percentage: 100000 is 10
// % and 1000000 is 100 %.
struct AmountCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest allows there.
    const char* name;
    bool priceIsNet;
    bool netCalculation;
    std::int64_t price, quantity, discount;
    int vatIndex;  // into the default rates: zw., 0 %, 5 %, 8 %, 23 %
    std::int64_t net, vat, gross;
};

class PositionAmountsTable : public testing::TestWithParam<AmountCase> {};

TEST_P(PositionAmountsTable, GivesNetVatAndGross)
{
    const AmountCase& c = GetParam();
    const VatRateList rates;
    const PositionAmounts a = CalcPositionAmounts(
        rates, {.Price = C(c.price), .Quantity = C(c.quantity), .Discount = C(c.discount), .VatIndex = c.vatIndex},
        {.PriceIsNet = c.priceIsNet, .NetCalculation = c.netCalculation});
    EXPECT_EQ(a, (PositionAmounts{C(c.net), C(c.vat), C(c.gross)}));
}

// In a gross calculation VAT is what the rounded net leaves of the gross: 8.77 / 1.23 gives 7.13,
// so VAT is 1.64. In a net calculation VAT is rounded from the net and the gross is their sum:
// 0.58 + 0.13 = 0.71.
INSTANTIATE_TEST_SUITE_P(
    Positions, PositionAmountsTable,
    testing::Values(
        // From gross: gross 30.00, net r2(30 / 1.23) = 24.39, VAT 5.61.
        AmountCase{"GrossCalculation", false, false, 100000, 30000, 0, 4, 243900, 56100, 300000},
        // A net price in a gross calculation is taken as gross all the same.
        AmountCase{"GrossCalculationIgnoresNetPrice", true, false, 100000, 30000, 0, 4, 243900, 56100, 300000},
        // From net with a discount: price r2(8.991) = 8.99, net 26.97, VAT
        // r2(2.1576) = 2.16 at 8 %, gross 29.13.
        AmountCase{"NetCalculationWithDiscount", true, true, 99900, 30000, 100000, 3, 269700, 21600, 291300},
        // A gross price 123.00 at 23 % becomes 100.00 net first.
        AmountCase{"GrossPriceInNetCalculation", false, true, 1230000, 20000, 0, 4, 2000000, 460000, 2460000},
        // Halves round away from zero: 1.15 x 0.5 = 0.575 -> 0.58, VAT
        // 0.1334 -> 0.13.
        AmountCase{"HalfOfNet", true, true, 11500, 5000, 0, 4, 5800, 1300, 7100},
        // 0.25 at 5 %: VAT 0.0125 -> 0.01.
        AmountCase{"SmallVat", true, true, 2500, 10000, 0, 2, 2500, 100, 2600},
        // Negative quantity (a correction): -1.235 rounds to -1.24.
        AmountCase{"NegativeHalf", true, true, 12350, -10000, 0, 1, -12400, 0, -12400},
        // Exempt and zero rates give no VAT.
        AmountCase{"Exempt", true, true, 100000, 20000, 0, 0, 200000, 0, 200000},
        AmountCase{"ZeroPercentGross", false, false, 100000, 20000, 0, 1, 200000, 0, 200000},
        // A 100 % discount leaves nothing; no rate (-1) counts as 0 %.
        AmountCase{"FullDiscount", true, true, 100000, 10000, 1000000, 4, 0, 0, 0},
        AmountCase{"NoRate", true, true, 100000, 10000, 0, -1, 100000, 0, 100000},
        // 12.345 % off 10.00 in a gross calculation: 8.7655 -> 8.77.
        AmountCase{"OddDiscountGross", false, false, 100000, 10000, 123450, 4, 71300, 16400, 87700}),
    [](const testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

class FixedComposite : public CompositePricing {
public:
    // Mutable because CalcComposite is const but has to keep the request for the test to inspect.
    mutable CompositeRequest last;
    PerRateAmounts CalcComposite(const CompositeRequest& request) const override
    {
        // The arrays follow the order of the default rates. The last gross, 24.61, is 0.01 more
        // than its net plus VAT, which lets the test tell a sum of gross values from net plus VAT.
        last = request;
        // Components at 8 % and 23 %.
        return {.Net = {C(0), C(0), C(0), C(100000), C(200000)},
                .Vat = {C(0), C(0), C(0), C(8000), C(46000)},
                .Gross = {C(0), C(0), C(0), C(108000), C(246100)}};
    }
};

TEST(PositionAmounts, CompositePositionSumsItsComponents)
{
    const VatRateList rates;
    const FixedComposite composite;
    // An index equal to the rate count, one past the last rate, marks the position as composite.
    // Its own price of 0.0999 does not show up in the expected sums.
    const PositionInput position{.Price = C(999),
                                 .Quantity = C(20000),
                                 .Discount = C(50000),
                                 .VatIndex = rates.Count(),
                                 .GoodsName = "Zestaw",
                                 .Level = 2};
    PositionAmounts a =
        CalcPositionAmounts(rates, position, {.PriceIsNet = false, .NetCalculation = true}, &composite, C(40000));
    // Net 10 + 20 = 30, VAT 0.80 + 4.60 = 5.40, and gross is their sum, 35.40.
    EXPECT_EQ(a, (PositionAmounts{C(300000), C(54000), C(354000)}));
    EXPECT_EQ(composite.last.GoodsName, "Zestaw");
    EXPECT_FALSE(composite.last.NetWanted);
    EXPECT_EQ(composite.last.Quantity, C(20000));
    EXPECT_EQ(composite.last.Level, 2);
    EXPECT_EQ(composite.last.Rate, C(40000));
    // From gross the components' gross sum counts (not net + VAT).
    a = CalcPositionAmountsByRate(rates, position, "Składniki"_w, {.PriceIsNet = true, .NetCalculation = false},
                                  &composite);
    // 10.80 + 24.61 = 35.41, where net plus VAT would give 35.40.
    EXPECT_EQ(a.Gross, C(354100));
    // The price of composite goods is the sum for a quantity of one, as the last check of this
    // test confirms. A net calculation again gives 35.40 as the gross.
    EXPECT_EQ(GetGoodsPrice(composite, "Zestaw", {.NetWanted = false, .NetCalculation = true}), C(354000));
    EXPECT_EQ(GetGoodsPrice(composite, "Zestaw", {.NetWanted = true}), C(300000));
    EXPECT_TRUE(composite.last.PurchasePrices == false && composite.last.Quantity == Currency::FromUnits(1));
}

TEST(PositionAmounts, ConvertsBetweenNetAndGross)
{
    // An amount already on the wanted side comes back without even being rounded, as 10.0001 does
    // below.
    EXPECT_EQ(ConvertNetGross(C(100000), {.ToGross = true}, C(2300)), C(123000));
    EXPECT_EQ(ConvertNetGross(C(100000), {.ToGross = false, .AmountIsGross = true}, C(2300)), C(81300));
    // Nothing to convert.
    EXPECT_EQ(ConvertNetGross(C(100001), {.ToGross = true, .AmountIsGross = true}, C(2300)), C(100001));
    // The rate of the goods record's label.
    store::TTextIniFile goods("");
    goods.WriteString("Kawa", "vat", "8 %");
    const VatRateList rates;
    EXPECT_EQ(ConvertNetGrossForGoods(goods, rates, "Kawa", C(100000), {.ToGross = true}), C(108000));
    // These goods have no record and so no rate, which leaves the amount as it was.
    EXPECT_EQ(ConvertNetGrossForGoods(goods, rates, "Brak", C(100000), {.ToGross = true}), C(100000));
}

TEST(VatRates, DefaultsLoadAndSave)
{
    store::TTextIniFile settings("");
    VatRateList rates;
    // Load replaces the whole list, so this rate must be gone afterwards. Add takes a percentage,
    // whereas Value returns a fraction.
    rates.Add("7 %", Currency::FromUnits(7));
    rates.Load(settings);  // an empty section gives the defaults
    EXPECT_EQ(rates.Labels(), (std::vector<std::string>{"zw.", "0 %", "5 %", "8 %", "23 %"}));

    // Each key is a rate's label and its value is the percentage, with a decimal comma: "5,5" is
    // read as 0.055, raw 550, and saved as "5,5" again.
    settings.WriteString("stawki", "23 %", "23");
    settings.WriteString("stawki", "5,5 %", "5,5");
    rates.Load(settings);
    ASSERT_EQ(rates.Count(), 2);
    EXPECT_EQ(rates.Value(1), C(550));
    rates.Add("zw.", Currency{});
    rates.Save(settings);
    EXPECT_EQ(settings.ReadString("stawki", "5,5 %", ""), "5,5");
    EXPECT_EQ(settings.ReadString("stawki", "zw.", ""), "0");
}

TEST(VatRates, IndexesNamesAndValues)
{
    VatRateList rates;
    EXPECT_EQ(rates.IndexOf("23 %"), 4);
    // Labels are found regardless of case.
    EXPECT_EQ(rates.IndexOf("ZW."), 0);
    EXPECT_EQ(rates.IndexOf("Składniki"_w), 5);
    EXPECT_EQ(rates.IndexOf("7 %"), -1);
    EXPECT_EQ(rates.Name(5), "Składniki"_w);
    // An index beyond the list still gives the components label, while -1 gives an empty name and
    // a zero rate.
    EXPECT_EQ(rates.Name(9), "Składniki"_w);
    EXPECT_EQ(rates.Name(-1), "");
    EXPECT_EQ(rates.Value(-1), Currency{});
    EXPECT_EQ(rates.ValueByName("8 %"), C(800));
    EXPECT_TRUE(rates.IsZero("zw.") && rates.IsZero("0 %") && !rates.IsZero("5 %"));
    // The answer is "0 %" at index 1, although the exempt rate at index 0 is zero too.
    EXPECT_EQ(rates.ZeroRateIndex(model::SectionCode::kExportInvoice), 1);
    EXPECT_EQ(rates.ZeroRateIndex(model::SectionCode::kSalesInvoice), -1);
    EXPECT_TRUE(rates.RateDescending("23 %", "8 %"));
    // The extended list answers beyond the rates.
    std::vector<std::string> extended = rates.LabelsWithComponents();
    // The list already holds five rates and the components label, so the new labels get indexes 6
    // and 7.
    extended.push_back("7 %");
    extended.push_back("x");
    rates.SetExtendedLabels(extended);
    EXPECT_EQ(rates.IndexOf("7 %"), 6);
    EXPECT_EQ(rates.Name(6), "7 %");
    // The value comes from the number in the label. The components label counts as zero, but "x"
    // has no number to read and throws.
    EXPECT_EQ(rates.Value(6), C(700));
    EXPECT_EQ(rates.Value(5), Currency{});
    EXPECT_THROW(rates.Value(7), Error);
}

}  // namespace
}  // namespace orv::trade
