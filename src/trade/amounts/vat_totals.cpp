/*
 * Gathers a document's net, VAT and gross per VAT rate, and derives from them the amount to pay,
 * the turnover at base prices and the printed rate text. Grid rows, composite components, purchase
 * lines and transfers add into one VatTotals, whose vectors share the index of the rate list. Rows
 * and components fill only net and the side that the calculation method sums; CompleteTotals
 * derives the other side and the two totals. SumByVatRate ends with that step, while AddRateAmount
 * and AddTransferAmount leave it to the caller, so it must run before AmountToPay reads the
 * totals.
 */
#include "trade/amounts/vat_totals.h"

#include "util/text/locale_compare.h"

#include <array>

namespace orv::trade {

using model::SectionCode;

VatTotals::VatTotals(int rateCount) { Reset(rateCount); }

void VatTotals::Reset(int rateCount)
{
    // A count of zero or below gives empty vectors. All four get the same length, so an index
    // checked against RateCount(), which reads Net, is valid in each of them.
    const size_t n = rateCount > 0 ? static_cast<size_t>(rateCount) : 0;
    Net.assign(n, Currency{});
    Vat.assign(n, Currency{});
    Gross.assign(n, Currency{});
    Used.assign(n, false);
    TotalNet = Currency{};
    TotalVat = Currency{};
}

bool CountsForTotals(const CountsForTotalsInput& input)
{
    if (!input.OptionOn || input.EntryFieldDisabled)
        return true;
    // The row with the goods of the entry fields follows the field, whose choice may differ from
    // the goods card; the remaining rows follow their card.
    if (input.RowIsEntryGoods)
        return !input.EntryFieldSaysNo;
    return input.GoodsCounts;
}

namespace {

bool IsComponentsLabel(std::string_view label) { return util::AnsiSameText(label, ComponentsRateLabel()); }

// A composite's per-rate lists may be shorter than the totals; a missing entry reads as zero.
Currency At(const std::vector<Currency>& amounts, size_t i) { return i < amounts.size() ? amounts[i] : Currency{}; }

void AddComposite(VatTotals& totals, const TotalsRow& row, TotalsCalculation calculation,
                  const CompositePricing& composite)
{
    const PerRateAmounts sums = composite.CalcComposite({.GoodsName = row.GoodsName,
                                                         .NetWanted = calculation.PriceIsNet,
                                                         .NetCalculation = calculation.NetCalculation,
                                                         .Quantity = row.Quantity,
                                                         .Discount = row.Discount,
                                                         .Level = row.Level,
                                                         .Rate = calculation.CurrencyRate});
    for (size_t i = 0; i < totals.Net.size(); ++i) {
        const Currency net = At(sums.Net, i), vat = At(sums.Vat, i), gross = At(sums.Gross, i);
        // A rate some component has is used even at 0; without the marks,
        // a rate with amounts is.
        const bool used = i < sums.Used.size() ? sums.Used[i] : net.Raw() != 0 || vat.Raw() != 0 || gross.Raw() != 0;
        if (!used)
            continue;
        totals.Used[i] = true;
        totals.Net[i] += net;
        // Only the side the method sums is added, because CompleteTotals overwrites the other:
        // under net calculation 10.00 net and 2.30 VAT later become 12.30 gross.
        if (calculation.NetCalculation)
            totals.Vat[i] += vat;
        else
            totals.Gross[i] += gross;
    }
}

}  // namespace

void CompleteTotals(VatTotals& totals, bool netCalculation)
{
    // The totals are rebuilt from zero, so completing the same sums twice does not count a rate
    // twice.
    totals.TotalNet = Currency{};
    totals.TotalVat = Currency{};
    for (size_t i = 0; i < totals.Net.size(); ++i) {
        if (netCalculation)
            totals.Gross[i] = totals.Net[i] + totals.Vat[i];
        else
            totals.Vat[i] = totals.Gross[i] - totals.Net[i];
        totals.TotalNet += totals.Net[i];
        totals.TotalVat += totals.Vat[i];
    }
}

void SumByVatRate(VatTotals& totals, const std::vector<TotalsRow>& rows, const VatRateList& rates,
                  TotalsCalculation calculation, bool reset, const CompositePricing* composite)
{
    // Sums of another length do not fit this rate list, so a changed count discards them even when
    // reset is false.
    if (reset || totals.RateCount() != rates.Count())
        totals.Reset(rates.Count());
    for (const TotalsRow& row : rows) {
        // With an empty rate list there is no first rate to fall back on, and index 0 would be out
        // of range.
        if (!row.Counted || totals.RateCount() == 0)
            continue;
        // Checked before the lookup, since a composite label's index is not that of a rate and the
        // fallback below would book the row to the first rate. Without composite pricing the row
        // adds nothing.
        if (IsComponentsLabel(row.RateLabel)) {
            if (composite)
                AddComposite(totals, row, calculation, *composite);
            continue;
        }
        int index = rates.IndexOf(row.RateLabel);
        // Both -1 and an index that exists only in the extended label list end up at the first
        // rate.
        if (index < 0 || index >= totals.RateCount())
            index = 0;
        const auto i = static_cast<size_t>(index);
        totals.Used[i] = true;
        totals.Net[i] += row.Net;
        if (calculation.NetCalculation)
            totals.Vat[i] += row.Vat;
        else
            totals.Gross[i] += row.Gross;
    }
    CompleteTotals(totals, calculation.NetCalculation);
}

Currency SumTurnover(const std::vector<TotalsRow>& rows, const VatRateList& rates, TotalsCalculation calculation,
                     const CompositePricing* composite)
{
    Currency turnover;
    for (const TotalsRow& row : rows) {
        if (!row.Counted)
            continue;
        // The amounts are computed anew from the base price; the row's own Net, Vat and Gross are
        // not read.
        const PositionAmounts amounts = CalcPositionAmountsByRate(rates,
                                                                  {.Price = row.BasePrice,
                                                                   .Quantity = row.Quantity,
                                                                   .Discount = row.Discount,
                                                                   .GoodsName = row.GoodsName,
                                                                   .Level = row.Level},
                                                                  row.RateLabel,
                                                                  {.PriceIsNet = calculation.PriceIsNet,
                                                                   .NetCalculation = calculation.NetCalculation},
                                                                  composite, calculation.CurrencyRate);
        turnover += amounts.Gross;
    }
    return turnover;
}

void AddRateAmount(VatTotals& totals, const VatRateList& rates, int rateIndex, Currency first,
                   std::optional<Currency> second, TotalsCalculation calculation)
{
    // Unlike a row with an unknown label, an index outside the list is dropped and marks no rate
    // as used.
    if (rateIndex < 0 || rateIndex >= totals.RateCount())
        return;
    const auto i = static_cast<size_t>(rateIndex);
    totals.Used[i] = true;
    if (!second) {
        const PositionAmounts amounts =
            CalcPositionAmounts(rates,
                                {.Price = first,
                                 .Quantity = Currency::FromUnits(1),
                                 .Discount = Currency{},
                                 .VatIndex = rateIndex,
                                 .GoodsName = {}},
                                {.PriceIsNet = calculation.PriceIsNet, .NetCalculation = calculation.NetCalculation});
        // The missing amount is the VAT under net calculation and the net under gross: 123.00
        // gross at 23 %, priced gross, gives 100.00.
        second = calculation.NetCalculation ? amounts.Vat : amounts.Net;
    }
    if (calculation.NetCalculation) {
        totals.Net[i] += first;
        totals.Vat[i] += *second;
    } else {
        totals.Gross[i] += first;
        totals.Net[i] += *second;
    }
}

void AddTransferAmount(VatTotals& totals, const VatRateList& rates, Currency amount)
{
    const int index = rates.FindFirstZeroRate();
    if (index < 0 || index >= totals.RateCount())
        return;
    const auto i = static_cast<size_t>(index);
    // Net and gross grow by the same amount, so the transfer brings no VAT whichever method
    // CompleteTotals then uses.
    totals.Net[i] += amount;
    totals.Gross[i] += amount;
    totals.Used[i] = true;
}

Currency AmountToPay(const VatTotals& totals, SectionCode kind, const PaymentBase& base)
{
    Currency amount = totals.TotalNet + totals.TotalVat;
    // Here only the difference is due: a correction to 98.40 of a document of 123.00 gives -24.60.
    // For other documents the base is ignored.
    if (kind == SectionCode::kCorrection || base.SettlesAdvanceInvoices)
        amount -= base.Net + base.Vat;
    return amount;
}

std::string GetPrintedVatRate(std::string_view label, bool keepExempt, const VatRateList& rates)
{
    if (label == "zw.")
        return keepExempt ? std::string(label) : std::string("ZW");
    // These are cut at the space without a lookup, since a label absent from the rate list would
    // get the value 0 and print as "0".
    static constexpr std::array<std::string_view, 5> kOldLabels = {"22 %", "7 %", "12 %", "3 %", "0 %"};
    for (std::string_view old : kOldLabels)
        if (label == old)
            return std::string(label.substr(0, label.find(' ')));
    if (IsComponentsLabel(label))
        return {};
    if (label.find('%') == std::string_view::npos)
        return std::string(label);
    // The rate in whole percent, half away from zero: the value in
    // ten-thousandths is the percent in hundredths.
    const std::int64_t hundredths = rates.ValueByName(label).Raw();
    // 23 % has the raw value 2300, and 2350 / 100 gives 23; 5.5 % gives 600 / 100 = 6. A negative
    // value is negated first because integer division truncates toward zero, so -550 becomes -6.
    const std::int64_t whole = hundredths >= 0 ? (hundredths + 50) / 100 : -((-hundredths + 50) / 100);
    return std::to_string(whole);
}

}  // namespace orv::trade
