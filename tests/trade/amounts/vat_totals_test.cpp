/*
 * Checks how a document's rows are added up per VAT rate and what is derived from the sums: the
 * amount to pay, the turnover and the printed rate labels. Rows are matched to a rate by label,
 * and the columns of the totals are indexed like the default rate list, so index 3 is 8 % and
 * index 4 is 23 %. Sums either start afresh or continue from the previous call, depending on the
 * reset argument. Amounts added one at a time need CompleteTotals before the overall totals are
 * read.
 */
#include "trade/amounts/vat_totals.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

Currency C(std::int64_t raw) { return Currency::FromRaw(raw); }

// Leaves quantity, base price and the counted flag at their defaults; a row made this way counts
// in the sums.
TotalsRow Row(std::string label, std::int64_t net, std::int64_t vat, std::int64_t gross)
{
    return {.RateLabel = std::move(label), .Net = C(net), .Vat = C(vat), .Gross = C(gross)};
}

TEST(VatTotals, RateVatIsTheSumOfRoundedPositionVats)
{
    const VatRateList rates;
    // Three positions of 0.06 net at 23 %: 0.0138 -> 0.01 VAT each.
    std::vector<TotalsRow> rows;
    for (int i = 0; i < 3; ++i) {
        const PositionAmounts a =
            CalcPositionAmountsByRate(rates, {.Price = C(600), .Quantity = Currency::FromUnits(1)}, "23 %", {});
        rows.push_back(Row("23 %", a.Net.Raw(), a.Vat.Raw(), a.Gross.Raw()));
    }
    VatTotals totals;
    // The last argument clears earlier sums first.
    SumByVatRate(totals, rows, rates, {}, true);
    // VAT on the summed net would be 0.18 x 0.23 = 0.0414, so adding the rounded 0.01 three times
    // gives a different result.
    EXPECT_EQ(totals.Vat[4], C(300));  // not 0.04
    EXPECT_EQ(totals.Net[4], C(1800));
    EXPECT_EQ(totals.Gross[4], C(2100));
    EXPECT_EQ(totals.TotalGross(), C(2100));
    EXPECT_TRUE(totals.Used[4]);
    EXPECT_FALSE(totals.Used[0]);
}

TEST(VatTotals, SumsPerRateFromNetAndFromGross)
{
    const VatRateList rates;
    std::vector<TotalsRow> rows = {Row("8 %", 10000, 800, 10800), Row("23 %", 20000, 4600, 24600),
                                   Row("8 %", 5000, 400, 5400), Row("7 %", 1000, 0, 1000),
                                   Row("23 %", 99999, 99999, 99999)};
    rows.back().Counted = false;  // its goods card does not count
    VatTotals totals;
    SumByVatRate(totals, rows, rates, {.NetCalculation = true}, true);
    EXPECT_EQ(totals.Net[3], C(15000));
    EXPECT_EQ(totals.Vat[3], C(1200));
    EXPECT_EQ(totals.Gross[3], C(16200));
    // A label not in the list is summed under the first rate.
    EXPECT_EQ(totals.Net[0], C(1000));
    // 1.50 + 2.00 + 0.10: the row with the unknown label is included, the uncounted one is not.
    EXPECT_EQ(totals.TotalNet, C(36000));
    EXPECT_EQ(totals.TotalVat, C(5800));

    // From gross: the columns 10 and 7, VAT is the difference.
    SumByVatRate(totals, {Row("23 %", 8130, 1870, 10000), Row("23 %", 8130, 1870, 10000)}, rates,
                 {.NetCalculation = false}, true);
    EXPECT_EQ(totals.Gross[4], C(20000));
    // The net is the sum of the rows' nets, 1.626, and is not worked out again from the gross:
    // 2.00 - 1.626 = 0.374.
    EXPECT_EQ(totals.Vat[4], C(3740));
    // The reset also clears the marks, so 8 % from the previous rows is no longer in use.
    EXPECT_FALSE(totals.Used[3]);
    // Without reset the next rows add to the sums (the other sections of a
    // cost estimate).
    SumByVatRate(totals, {Row("23 %", 8130, 1870, 10000)}, rates, {.NetCalculation = false}, false);
    EXPECT_EQ(totals.Gross[4], C(30000));

    // An empty document.
    SumByVatRate(totals, {}, rates, {}, true);
    EXPECT_EQ(totals.TotalNet + totals.TotalVat, Currency{});
    EXPECT_EQ(std::count(totals.Used.begin(), totals.Used.end(), true), 0);
}

TEST(VatTotals, CompositeRowsAddTheirComponentsAtTheirOwnRates)
{
    struct Components : CompositePricing {
        PerRateAmounts CalcComposite(const CompositeRequest&) const override
        {
            // One entry per rate, in the order of the default list: 8 % and 23 % have amounts.
            return {.Net = {C(0), C(0), C(0), C(1000), C(2000)},
                    .Vat = {C(0), C(0), C(0), C(80), C(460)},
                    .Gross = {C(0), C(0), C(0), C(1080), C(2460)}};
        }
    } composite;
    const VatRateList rates;
    VatTotals totals;
    // The composite row's own amounts are zero, so what it contributes comes from its components.
    // The plain row then adds to the same 23 % column: 460 + 23 = 483 raw.
    SumByVatRate(totals, {Row("Składniki"_w, 0, 0, 0), Row("23 %", 100, 23, 123)}, rates, {}, true, &composite);
    EXPECT_EQ(totals.Net[3], C(1000));
    EXPECT_EQ(totals.Vat[4], C(483));
    EXPECT_TRUE(totals.Used[3] && totals.Used[4]);
    // Zero component amounts do not mark a rate as used, and the composite label is not treated as
    // an unknown one, which would land here.
    EXPECT_FALSE(totals.Used[0]);
}

TEST(VatTotals, AmountToPayPurchasesTransfersAndTurnover)
{
    const VatRateList rates;
    // Sized by the rate count up front, since no SumByVatRate call prepares these columns.
    VatTotals totals(rates.Count());
    // A purchase line without its VAT gets it computed at its rate.
    AddRateAmount(totals, rates, 4, C(100000), std::nullopt, {});
    AddRateAmount(totals, rates, 3, C(50000), C(4000), {});
    // Must follow the last added amount, because it forms the totals that the checks below read.
    CompleteTotals(totals, true);
    EXPECT_EQ(totals.Vat[4], C(23000));
    EXPECT_EQ(totals.TotalVat, C(27000));
    // 15.00 net + 2.70 VAT. The second pair of amounts is ignored, as this is neither a correction
    // nor an invoice that settles advances.
    EXPECT_EQ(AmountToPay(totals, SectionCode::kSalesInvoice, {.Net = C(1), .Vat = C(1)}), C(177000));
    // A correction equal to its corrected invoice pays nothing.
    EXPECT_EQ(AmountToPay(totals, SectionCode::kCorrection, {.Net = C(150000), .Vat = C(27000)}), Currency{});
    // Settled advances are subtracted: 17.70 - 12.30 = 5.40.
    EXPECT_EQ(AmountToPay(totals, SectionCode::kSalesInvoice,
                          {.Net = C(100000), .Vat = C(23000), .SettlesAdvanceInvoices = true}),
              C(54000));

    // A transfer goes to the first zero rate.
    VatTotals transfer(rates.Count());
    AddTransferAmount(transfer, rates, C(12345));
    CompleteTotals(transfer, true);
    // Index 0 is the exempt rate, which comes before "0 %".
    EXPECT_EQ(transfer.Net[0], C(12345));
    EXPECT_EQ(transfer.Gross[0], C(12345));

    // The turnover: gross values at the base prices of counted rows.
    std::vector<TotalsRow> rows = {
        {.RateLabel = "23 %", .Quantity = Currency::FromUnits(2), .BasePrice = Currency::FromUnits(10)},
        {.RateLabel = "8 %", .Quantity = Currency::FromUnits(1), .BasePrice = Currency::FromUnits(10)}};
    // 2 x 10 at 23 % is 24.60 and 1 x 10 at 8 % is 10.80, together 35.40.
    EXPECT_EQ(SumTurnover(rows, rates, {}), C(354000));
    rows[1].Counted = false;
    EXPECT_EQ(SumTurnover(rows, rates, {}), C(246000));
}

TEST(VatTotals, CountsForTotalsWithTheOptionDolicz)
{
    // With the option off, or with the entry field disabled, a row counts whatever its goods say.
    // For the row of the goods being entered the field decides, and for other rows the goods card
    // does.
    EXPECT_TRUE(CountsForTotals({.OptionOn = false, .GoodsCounts = false}));
    EXPECT_TRUE(CountsForTotals({.OptionOn = true, .EntryFieldDisabled = true, .GoodsCounts = false}));
    EXPECT_TRUE(CountsForTotals({.OptionOn = true, .RowIsEntryGoods = true, .GoodsCounts = false}));
    EXPECT_FALSE(CountsForTotals({.OptionOn = true, .RowIsEntryGoods = true, .EntryFieldSaysNo = true}));
    EXPECT_FALSE(CountsForTotals({.OptionOn = true, .GoodsCounts = false}));
}

TEST(VatTotals, PrintedRateLabels)
{
    VatRateList rates;
    rates.Add("22 %", Currency::FromUnits(22));
    rates.Add("5,5 %", C(55000));
    const struct {
        const char* label;
        bool keepExempt;
        std::string printed;
    } cases[] = {{"zw.", false, "ZW"},  {"zw.", true, "zw."},  {"22 %", false, "22"},
                 {"0 %", false, "0"},   {"23 %", false, "23"}, {"8 %", false, "8"},
                 {"5,5 %", false, "6"}, {"np.", false, "np."}, {"3 %", false, "3"}};
    // 5.5 is printed as a whole number, 6. "3 %" is not in the list and still loses its percent
    // sign, while "np." is printed unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(GetPrintedVatRate(c.label, c.keepExempt, rates), c.printed) << c.label;
    // A composite row has no single rate to print.
    EXPECT_EQ(GetPrintedVatRate("Składniki"_w, false, rates), "");
}

}  // namespace
}  // namespace orv::trade
