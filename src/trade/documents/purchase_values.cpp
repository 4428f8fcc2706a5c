/*
 * Moves the three amount lines and the remarks of a purchase between its header section and
 * memory, and turns the lines into VAT totals. A line with amount 0 loses both its keys on
 * writing, its rate label included. For the totals, PurchaseRateList first extends the company's
 * rates with the labels of the lines; PurchaseTotals needs that extended list, because it skips a
 * line whose label it cannot find. The rates last chosen are kept apart from the documents, in the
 * settings, as item indexes and not as labels.
 */
#include "trade/documents/purchase_values.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::trade {

using namespace orv::literals;

namespace {

constexpr std::string_view kSettingsSection = "ostatnie";

std::string LineKey(const char* prefix, int line) { return prefix + std::to_string(line + 1); }

bool IsListedRate(const VatRateList& rates, std::string_view label)
{
    const int index = rates.IndexOf(label);
    return index >= 0 && index < rates.Count();
}

}  // namespace

ReadPurchaseValuesResult ReadPurchaseValues(store::TBiggerIniFile& header, std::string_view key, bool remarksShown)
{
    ReadPurchaseValuesResult result;
    for (int n = 0; n < kPurchaseLineCount; ++n) {
        PurchaseLine& line = result.Values.Lines[static_cast<size_t>(n)];
        const std::string rateKey = LineKey("Vat", n);
        // A missing key leaves the label unset, which is not the same as a stored empty label.
        if (header.ValueExists(key, rateKey))
            line.RateLabel = header.ReadString(key, rateKey, "");
        const std::string amountKey = LineKey("Net", n);
        try {
            line.Amount = util::PackedToCurr(header.ReadString(key, amountKey, ""));
        } catch (const util::ConvertError& error) {
            // Handed to the caller, who tells the user.
            platform::LogLine("Zakup " + std::string(key) + ", " + amountKey + ": " + error.what());
            // The assignment did not take place, so the amount keeps its default and the loop goes
            // on with the next line. Writing these values back deletes both keys of the line.
            result.DamagedKeys.push_back(amountKey);
        }
    }
    if (remarksShown)
        result.Values.Remarks = header.ReadString(key, "Uwagi", "");
    return result;
}

void WritePurchaseValues(store::TBiggerIniFile& header, std::string_view key, const PurchaseValues& values,
                         bool remarksShown)
{
    for (int n = 0; n < kPurchaseLineCount; ++n) {
        const PurchaseLine& line = values.Lines[static_cast<size_t>(n)];
        const std::string rateKey = LineKey("Vat", n);
        const std::string amountKey = LineKey("Net", n);
        if (line.Amount.Raw() != 0) {
            // An unset label is stored as an empty text, so it reads back as set.
            header.WriteString(key, rateKey, line.RateLabel.value_or(std::string()));
            header.WriteString(key, amountKey, util::CurrToPacked(line.Amount));
        } else {
            header.DeleteKey(key, rateKey);
            header.DeleteKey(key, amountKey);
        }
    }
    if (remarksShown)
        header.WriteString(key, "Uwagi", util::ReplaceReservedChars(values.Remarks));
}

std::string DamagedPurchaseValuesMessage(const std::vector<std::string>& keys, std::string_view document)
{
    std::string names;
    for (const std::string& key : keys)
        names += (names.empty() ? "" : ", ") + key;
    return "Nie udało się odczytać kwot ("_w + names + ") dokumentu "_w + std::string(document) +
           ". Przyjęto dla nich 0 zł; zapisanie dokumentu je usunie."_w;
}

std::array<int, kPurchaseLineCount> ReadPurchaseRateChoices(store::TBiggerIniFile& settings, int labelCount)
{
    std::array<int, kPurchaseLineCount> choices{};
    for (int n = 0; n < kPurchaseLineCount; ++n) {
        const int stored = settings.ReadInteger(kSettingsSection, "koszt-vat" + std::to_string(n + 1), n + 1);
        // With two labels the defaults 1, 2, 3 become 1, 1, 1. The count is tested first because
        // std::clamp requires a lower bound no greater than the upper one.
        choices[static_cast<size_t>(n)] = labelCount > 0 ? std::clamp(stored, 0, labelCount - 1) : -1;
    }
    return choices;
}

void WritePurchaseRateChoices(store::TBiggerIniFile& settings, const std::array<int, kPurchaseLineCount>& choices)
{
    for (int n = 0; n < kPurchaseLineCount; ++n)
        settings.WriteInteger(kSettingsSection, "koszt-vat" + std::to_string(n + 1), choices[static_cast<size_t>(n)]);
}

VatRateList PurchaseRateList(const VatRateList& rates, const std::array<std::string, kPurchaseLineCount>& labels)
{
    VatRateList list = rates;
    for (const std::string& label : labels) {
        // The search runs on the growing list, so a label shared by two lines is added once.
        if (util::Trim(label).empty() || IsListedRate(list, label))
            continue;
        const Currency fraction = util::ParseVatRatePercent(label, false);
        // The parsed value is scaled from a fraction to a percentage: 0.22 becomes 22.
        list.Add(label, Currency::FromRaw(fraction.Raw() * 100));
    }
    return list;
}

VatTotals PurchaseTotals(const VatRateList& rates, const std::array<std::string, kPurchaseLineCount>& labels,
                         const std::array<Currency, kPurchaseLineCount>& amounts, TotalsCalculation calculation)
{
    VatTotals totals(rates.Count());
    for (size_t n = 0; n < static_cast<size_t>(kPurchaseLineCount); ++n) {
        if (amounts[n].Raw() == 0 || !IsListedRate(rates, labels[n]))
            continue;
        AddRateAmount(totals, rates, rates.IndexOf(labels[n]), amounts[n], std::nullopt, calculation);
    }
    // Runs once, after the last line, since lines with the same label add to the same rate.
    CompleteTotals(totals, calculation.NetCalculation);
    return totals;
}

}  // namespace orv::trade
