#pragma once

// The totals of a document per VAT rate: net, VAT and gross sums and a
// used mark for each rate of the list, the net and VAT totals, the amount to
// pay, and the turnover value (the document at its base prices) that the
// turnover price levels read.
//
// A rate's VAT is the sum of its positions' rounded VAT values, not its net
// sum times the rate: three positions of 0.06 net at 23 % have 0.01 VAT
// each, so the rate's VAT is 0.03 (0.18 × 23 % would be 0.04).  Nothing is
// rounded again per rate or in the totals.

#include "model/section_codes.h"
#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_rates.h"
#include "util/amounts/currency.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

struct VatTotals {
    std::vector<Currency> Net{};
    std::vector<Currency> Vat{};
    std::vector<Currency> Gross{};
    std::vector<bool> Used{};
    Currency TotalNet{};
    Currency TotalVat{};

    // Zero sums, no rate used, one entry per rate.
    explicit VatTotals(int rateCount = 0);
    void Reset(int rateCount);
    int RateCount() const { return static_cast<int>(Net.size()); }
    Currency TotalGross() const { return TotalNet + TotalVat; }
};

// One row of the positions grid as the totals read it (the values shown in
// its columns).
struct TotalsRow {
    std::string RateLabel{};  // column 8
    Currency Net{};           // column 7
    Currency Vat{};           // column 9
    Currency Gross{};         // column 10
    // The row counts (see CountsForTotals); a row that does not keeps its
    // own amounts but adds nothing.
    bool Counted = true;
    // For composite rows and the turnover: the goods, quantity (column 5),
    // discount (column 4) and price level of the position.
    std::string GoodsName{};
    Currency Quantity{};
    Currency Discount{};
    int Level = -1;
    // The remembered base price in the home currency (turnover mode).
    Currency BasePrice{};
};

// How the document is computed.
struct TotalsCalculation {
    // The document's net-pricing flag and calculation method.
    bool PriceIsNet = true;
    bool NetCalculation = true;
    // The document's exchange rate (composite rows).
    Currency CurrencyRate = Currency::FromUnits(1);
};

// Whether a row counts while the option "dolicz" ("towary", default off) is
// on.  Without the option every row counts.
struct CountsForTotalsInput {
    bool OptionOn = false;
    // The entry field "Dolicz:" of the position is disabled.
    bool EntryFieldDisabled = false;
    // The row holds the goods of the entry fields (letter case ignored).
    bool RowIsEntryGoods = false;
    // The entry field shows its second item "Nie".
    bool EntryFieldSaysNo = false;
    // The row's goods card key "dolicz" (default true).
    bool GoodsCounts = true;
};
bool CountsForTotals(const CountsForTotalsInput& input);

// Adds the grid's rows into the per-rate sums (with reset, the sums start at
// zero).  A composite row adds its components' amounts, each at its own
// rate; a label that is not in the list counts as the first rate.  The
// gross (from net) or VAT (from gross) of each rate and the two totals are
// then computed again.
void SumByVatRate(VatTotals& totals, const std::vector<TotalsRow>& rows, const VatRateList& rates,
                  TotalsCalculation calculation, bool reset, const CompositePricing* composite = nullptr);
// The document at its base prices: the sum of the gross values that the
// position arithmetic gives for each counted row at its base price.
Currency SumTurnover(const std::vector<TotalsRow>& rows, const VatRateList& rates, TotalsCalculation calculation,
                     const CompositePricing* composite = nullptr);

// One amount line of a purchase: a first amount at a rate, the second one
// computed for quantity 1 at that price when missing (from net: the line's
// net and its VAT; from gross: its gross and its net).
void AddRateAmount(VatTotals& totals, const VatRateList& rates, int rateIndex, Currency first,
                   std::optional<Currency> second, TotalsCalculation calculation);
// A transfer's amount: into the net and gross of the first rate whose value
// is 0 (the first rate when none).
void AddTransferAmount(VatTotals& totals, const VatRateList& rates, Currency amount);
// Gross (from net) or VAT (from gross) of every rate, then the totals.
void CompleteTotals(VatTotals& totals, bool netCalculation);

// What the document's amount to pay is measured against: the sums of its
// related documents (the corrected document of a correction, the advance
// invoices a document settles).
struct PaymentBase {
    Currency Net{};
    Currency Vat{};
    // The first related document is an advance invoice.
    bool SettlesAdvanceInvoices = false;
};
// Net + VAT; for a correction (8) and a document that settles advance
// invoices, less the base net and VAT.
Currency AmountToPay(const VatTotals& totals, model::SectionCode kind, const PaymentBase& base);

// The label of a rate as printed and exported: "zw." as "ZW" ("zw." with
// keepExempt); the old labels "22 %", "7 %", "12 %", "3 %", "0 %" as their
// number; another label with "%" as its rate in whole percent; "Składniki"
// empty; anything else unchanged.
std::string GetPrintedVatRate(std::string_view label, bool keepExempt, const VatRateList& rates);

}  // namespace orv::trade
