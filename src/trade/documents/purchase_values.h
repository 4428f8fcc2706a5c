#pragma once

// The values of a purchase (a cost invoice received): up to three amounts,
// each under its own VAT rate, and the remarks.  They live in the header
// section of the document: "Vat1".."Vat3" the rate label of a line,
// "Net1".."Net3" its amount as a compact amount in hundredths, both written
// while the amount is not 0 and removed otherwise, and "Uwagi" the remarks.
// Whether the amounts are net or gross is the document's purchase-price
// mode ("Netto"), kept by the record.
//
// The rate chosen last in each line is remembered in the company settings
// ("ostatnie"/"koszt-vat1".."koszt-vat3", the item index).

#include "store/bigger_ini_file.h"
#include "trade/amounts/vat_rates.h"
#include "trade/amounts/vat_totals.h"
#include "util/amounts/currency.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

inline constexpr int kPurchaseLineCount = 3;

struct PurchaseLine {
    // The rate label; none when the stored document has no key for it (the
    // line keeps the rate it shows).
    std::optional<std::string> RateLabel{};
    Currency Amount{};
    friend bool operator==(const PurchaseLine&, const PurchaseLine&) = default;
};

struct PurchaseValues {
    std::array<PurchaseLine, kPurchaseLineCount> Lines{};
    std::string Remarks{};
    friend bool operator==(const PurchaseValues&, const PurchaseValues&) = default;
};

struct ReadPurchaseValuesResult {
    PurchaseValues Values{};
    // The amount keys whose text does not read as an amount ("Net2"); the
    // line reads as 0 and the user is told.
    std::vector<std::string> DamagedKeys{};
};

// The values of the document's section; the remarks only when the remarks
// field is shown.
ReadPurchaseValuesResult ReadPurchaseValues(store::TBiggerIniFile& header, std::string_view key, bool remarksShown);
// Writes the lines (each line with an amount other than 0 writes its two
// keys, every other line removes them) and, when the remarks field is
// shown, the remarks.
void WritePurchaseValues(store::TBiggerIniFile& header, std::string_view key, const PurchaseValues& values,
                         bool remarksShown);

// What the user is told of damaged amount keys of the document.
std::string DamagedPurchaseValuesMessage(const std::vector<std::string>& keys, std::string_view document);

// The rate items remembered for the three lines: the stored index (default
// the line's number, 1 to 3) but at most the last item of labelCount; -1
// when there are no labels.
std::array<int, kPurchaseLineCount> ReadPurchaseRateChoices(store::TBiggerIniFile& settings, int labelCount);
void WritePurchaseRateChoices(store::TBiggerIniFile& settings, const std::array<int, kPurchaseLineCount>& choices);

// The company's rates followed by every label of the lines that is not one
// of them (a rate since removed from the list), valued by its text ("22 %"
// is 22 %, another text 0), so that such a line still counts in the totals
// under its own label.
VatRateList PurchaseRateList(const VatRateList& rates, const std::array<std::string, kPurchaseLineCount>& labels);

// The document's totals per rate of `rates`: every line whose amount is
// not 0 counts at its label's rate, its amount net or gross as the
// calculation says.
VatTotals PurchaseTotals(const VatRateList& rates, const std::array<std::string, kPurchaseLineCount>& labels,
                         const std::array<Currency, kPurchaseLineCount>& amounts, TotalsCalculation calculation);

}  // namespace orv::trade
