/*
 * Checks how a trade document turns a currency's record into a rate, then into prices, display
 * formats and the entries of the currency field. Money and rates are given as raw ten-thousandths,
 * so the tables state exact integers and rounding is tested to the last digit. Two parameterised
 * tables cover picking a rate and converting rows. The other tests cover format strings, code
 * normalisation and the item list, which a fixture feeds with one currency that has a rate and one
 * that has none.
 */
#include "trade/documents/document_currency.h"

#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// The raw value counts ten-thousandths: C(43000) is 4.3000 and C(10000) is exactly one.
Currency C(std::int64_t tenThousandths) { return Currency::FromRaw(tenThousandths); }

// The units go through the same scale as the rates, so one unit is 10000 and a quote per hundred
// is 1000000. Passing a plain 100 would mean a hundredth of a unit.
model::TKursWaluty Record(std::int64_t units, std::int64_t buy, std::int64_t mid, std::int64_t sell)
{
    model::TKursWaluty record;
    record.Date = util::EncodeDate(2024, 5, 10);
    record.Multiplier = C(units);
    record.BuyRate = C(buy);
    record.MidRate = C(mid);
    record.SellRate = C(sell);
    return record;
}

// The expected rate and the missing flag are checked apart, because a record without a usable rate
// still yields a number next to the flag.
struct RateCase {
    const char* name;
    SectionCode kind;
    std::int64_t units, buy, mid, sell;
    std::int64_t rate;
    bool missing;
};

class DocumentRateTable : public testing::TestWithParam<RateCase> {};

TEST_P(DocumentRateTable, IsTheKindsRatePerUnit)
{
    const RateCase& c = GetParam();
    const model::TKursWaluty record = Record(c.units, c.buy, c.mid, c.sell);
    const DocumentRate rate = GetCurrencyRate(&record, c.kind);
    EXPECT_EQ(rate.Rate, C(c.rate));
    EXPECT_EQ(rate.Missing, c.missing);
}

// With 1000000 units the raw rate is divided by 100: 11250 gives 112.5, a tie that goes to the
// even 112, where rounding half up would give 113. 11350 gives 113.5, which goes to 114 under
// either rule, so the first of the two rows is the one that pins the rounding mode.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DocumentRateTable,
    testing::Values(
        // An order buys at the buying rate, an export invoice converts at the
        // average rate, a sales invoice at the selling rate.
        RateCase{"OrderBuys", SectionCode::kOrder, 10000, 42000, 43000, 44000, 42000, false},
        RateCase{"WasteBuys", SectionCode::kWaste, 10000, 42000, 43000, 44000, 42000, false},
        RateCase{"ExportAverage", SectionCode::kExportInvoice, 10000, 42000, 43000, 44000, 43000, false},
        RateCase{"EuAverage", SectionCode::kEuInvoice, 10000, 42000, 43000, 44000, 43000, false},
        RateCase{"PurchaseAverage", SectionCode::kPurchase, 10000, 42000, 43000, 44000, 43000, false},
        RateCase{"SalesSells", SectionCode::kSalesInvoice, 10000, 42000, 43000, 44000, 44000, false},
        // 100 HUF at 1.1235: 0.011235 per unit, four decimals ties to even.
        RateCase{"PerHundredTiesToEven", SectionCode::kSalesInvoice, 1000000, 0, 0, 11250, 112, false},
        RateCase{"PerHundredRoundsUp", SectionCode::kSalesInvoice, 1000000, 0, 0, 11350, 114, false},
        // A rate of 0 leaves 1.0000, marked missing (not a rate).
        RateCase{"ZeroRate", SectionCode::kSalesInvoice, 10000, 42000, 43000, 0, 10000, true},
        // Units of 0 leave the rate undivided, marked missing as well.
        RateCase{"ZeroUnits", SectionCode::kSalesInvoice, 0, 42000, 43000, 44000, 44000, true}),
    [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// A null record stands for the home currency, so the rate of one is a real rate here, unlike the
// fallback of 1.0000 for a stored rate of zero, which sets the flag.
TEST(DocumentRate, ZlotyIsOneAndNotMissing)
{
    const DocumentRate rate = GetCurrencyRate(nullptr, SectionCode::kSalesInvoice);
    EXPECT_EQ(rate.Rate, Currency::FromUnits(1));
    EXPECT_FALSE(rate.Missing);
}

// An absent basePrice becomes NoData(), which the conversion tells apart from a number and answers
// by working back from the shown price.
PositionRow Row(std::int64_t price, std::optional<std::int64_t> basePrice)
{
    PositionRow row;
    row.Name = "Towar";
    row.Price = C(price);
    row.BasePrice = basePrice ? C(*basePrice) : Currency::NoData();
    return row;
}

// An empty prices means the call must return no list at all, as opposed to a list of unchanged
// prices.
struct ConversionCase {
    const char* name;
    SectionCode kind;
    std::int64_t previous, rate;
    std::vector<PositionRow> rows;
    std::optional<std::vector<std::int64_t>> prices;
};

class CurrencyConversionTable : public testing::TestWithParam<ConversionCase> {};

TEST_P(CurrencyConversionTable, DividesTheZlotyPriceByTheRate)
{
    const ConversionCase& c = GetParam();
    const auto prices = ApplyCurrencyRate(c.rows, {.Kind = c.kind, .PreviousRate = C(c.previous), .Rate = C(c.rate)});
    ASSERT_EQ(prices.has_value(), c.prices.has_value());
    if (!prices)
        return;
    std::vector<Currency> expected;
    for (const std::int64_t price : *c.prices)
        expected.push_back(C(price));
    EXPECT_EQ(*prices, expected);
}

// In the first row 430.00 / 4.30 = 100.00. On the way back the base price is divided by 1.0000, so
// the old price returns exactly, whereas 23.26 × 4.30 would give 100.02 for the second position.
INSTANTIATE_TEST_SUITE_P(
    Rows, CurrencyConversionTable,
    testing::Values(
        // Złoty to euro at 4.3000: every base price divided, to hundredths
        // (100.00 / 4.30 = 23.2558 -> 23.26).
        ConversionCase{"ZlotyToEuro",
                       SectionCode::kSalesInvoice,
                       10000,
                       43000,
                       {Row(4300000, 4300000), Row(1000000, 1000000)},
                       std::vector<std::int64_t>{1000000, 232600}},
        // Back to złoty the base prices are divided by 1.0000.
        ConversionCase{"EuroBackToZloty",
                       SectionCode::kSalesInvoice,
                       43000,
                       10000,
                       {Row(1000000, 4300000), Row(232600, 1000000)},
                       std::vector<std::int64_t>{4300000, 1000000}},
        // Halves go away from zero: 0.05 / 2 = 0.025 -> 0.03, -0.03 for a
        // negative price.
        ConversionCase{"HalvesAwayFromZero",
                       SectionCode::kSalesInvoice,
                       10000,
                       20000,
                       {Row(500, 500), Row(-500, -500)},
                       std::vector<std::int64_t>{300, -300}},
        // A row without a base price is taken at its price times the rate
        // it shows: 100.00 EUR at 4.3 is 430.00 zł, at 4.0 107.50 EUR.
        ConversionCase{"NoBasePriceUsesThePreviousRate",
                       SectionCode::kSalesInvoice,
                       43000,
                       40000,
                       {Row(1000000, std::nullopt)},
                       std::vector<std::int64_t>{1075000}},
        // Purchases and transfers keep their typed prices.
        ConversionCase{
            "PurchaseKeepsTypedPrices", SectionCode::kPurchase, 10000, 43000, {Row(4300000, 4300000)}, std::nullopt},
        ConversionCase{
            "TransferKeepsTypedPrices", SectionCode::kTransfer, 10000, 43000, {Row(4300000, 4300000)}, std::nullopt},
        // The same rate converts nothing.
        ConversionCase{"SameRate", SectionCode::kSalesInvoice, 43000, 43000, {Row(1000000, 4300000)}, std::nullopt}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST(CurrencyFormats, FollowTheKindsSides)
{
    EXPECT_EQ(GetCurrencyDisplayFormat(""), ",0.00 zł;-,0.00 zł"_w);
    EXPECT_EQ(GetCurrencyDisplayFormat("EUR"), ",0.00 EUR;-,0.00 EUR");
    EXPECT_EQ(RateDisplayFormat(), ",0.0000 zł;-,0.0000 zł"_w);
    // Orders, purchases and waste records buy in the currency.
    for (const SectionCode kind : {SectionCode::kOrder, SectionCode::kPurchase, SectionCode::kWaste}) {
        // The document's currency goes on one side only: the buying kinds put it on the purchase
        // price and leave the sale price in złoty, and the sales invoice below swaps the two.
        const PriceFieldFormats formats = GetPriceFieldFormats(kind, "EUR");
        EXPECT_EQ(formats.Sale, ",0.00 zł;-,0.00 zł"_w) << static_cast<int>(kind);
        EXPECT_EQ(formats.Purchase, ",0.00 EUR;-,0.00 EUR") << static_cast<int>(kind);
    }
    const PriceFieldFormats invoice = GetPriceFieldFormats(SectionCode::kSalesInvoice, "EUR");
    EXPECT_EQ(invoice.Sale, ",0.00 EUR;-,0.00 EUR");
    EXPECT_EQ(invoice.Purchase, ",0.00 zł;-,0.00 zł"_w);
}

TEST(CurrencyCode, IsUpperCaseOfThreeCharactersAtMost)
{
    EXPECT_EQ(NormalizeCurrencyCode("eur"), "EUR");
    // Trimming has to come before cutting to three characters: cutting " usdx " first would leave
    // " us", and so "US".
    EXPECT_EQ(NormalizeCurrencyCode(" usdx "), "USD");
    EXPECT_EQ(NormalizeCurrencyCode(""), "");
}

// EUR with a published rate for the day, USD with none at all.
class CurrencyFieldItemsTest : public testing::Test {
protected:
    // FindOrAdd with true creates the currency and returns a pointer to it, through which the rate
    // is added by move. USD stays without a rate to give the missing case.
    CurrencyFieldItemsTest()
    {
        model::TWaluta* euro = currencies_.FindOrAdd("EUR", true);
        auto record = std::make_unique<model::TKursWaluty>(Record(10000, 42000, 43000, 44000));
        record->Date = day_;
        euro->Rates.Add(std::move(record));
        (void)currencies_.FindOrAdd("USD", true);
    }
    std::vector<std::string> Texts(const DocumentCurrencyState& document = {})
    {
        std::vector<std::string> texts;
        for (const CurrencyFieldItem& item :
             CurrencyFieldItems(currencies_, SectionCode::kSalesInvoice, day_, document))
            texts.push_back(item.Text);
        return texts;
    }
    const DateTime day_ = util::EncodeDate(2024, 5, 10);
    model::TWalutyLista currencies_;
};

TEST_F(CurrencyFieldItemsTest, ShowZlotyEachRateAndTheEditLine)
{
    // Six bytes 0xA0, the non-breaking space of Windows-1250, stand between code and rate. They
    // are single bytes in that code page, hence the escapes.
    const std::string pad = "\xA0\xA0\xA0\xA0\xA0\xA0";
    // USD has no rate: a derived record of zeros, missing and to be fetched.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"zł"_w, "EUR" + pad + "4,4000 zł"_w, "USD" + pad + "brak kursu*"_w,
                                                 "<Edytuj waluty>"}));
    const auto items = CurrencyFieldItems(currencies_, SectionCode::kSalesInvoice, day_, {});
    EXPECT_FALSE(items[1].ToFetch);
    EXPECT_TRUE(items[2].ToFetch);
    EXPECT_TRUE(items[2].RateMissing);
    EXPECT_EQ(FindCurrencyItem(items, ""), 0);
    EXPECT_EQ(FindCurrencyItem(items, "USD"), 2);
    EXPECT_EQ(FindCurrencyItem(items, "GBP"), -1);
}

TEST_F(CurrencyFieldItemsTest, TheDocumentsOwnRateShowsForItsCurrency)
{
    const std::string pad = "\xA0\xA0\xA0\xA0\xA0\xA0";
    // Only the selling rate is filled because a sales invoice reads that one; 4.5000 must win over
    // the 4.4000 the list holds for the same day.
    model::TKursWaluty own = Record(10000, 0, 0, 45000);
    EXPECT_EQ(Texts({.Code = "EUR", .Record = &own})[1], "EUR" + pad + "4,5000 zł"_w);
    // A loaded document's currency the list lacks is offered all the same,
    // and the list gains nothing.
    model::TKursWaluty pound = Record(10000, 0, 0, 52000);
    const std::vector<std::string> texts = Texts({.Code = "GBP", .Record = &pound});
    // Złoty, EUR, USD, GBP and the edit line make five: the extra currency goes after the listed
    // ones and before the edit line.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[3], "GBP" + pad + "5,2000 zł"_w);
    EXPECT_EQ(texts[4], "<Edytuj waluty>");
    // With false the lookup adds nothing, so null proves that building the items did not put GBP
    // into the list.
    EXPECT_EQ(currencies_.FindOrAdd("GBP", false), nullptr);
}

}  // namespace
}  // namespace orv::trade
