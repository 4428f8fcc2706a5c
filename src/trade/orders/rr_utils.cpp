/*
 * Keeps the numbering, refund rate and farmer's identity for RR invoices. The constructor reads
 * the rate and last number from the settings, and SaveSettings writes them back; the farmer's data
 * moves between Farmer and the company's record through LoadCompanyData and SaveCompanyData. A
 * missing store turns the matching reads and writes into no-ops, leaving the defaults in place.
 */
#include "trade/orders/rr_utils.h"

#include "util/amounts/amounts.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

namespace orv::trade {

namespace {

// A plain range test accepts any char value, including the negative ones that Windows-1250 letters
// can have, for which std::isdigit is undefined.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Currency RateFromFloat(double value) { return util::RoundToDecimals(4, value); }

}  // namespace

std::string IncrementFirstNumber(std::string_view text)
{
    std::string result(text);
    std::size_t first = 0;
    while (first < result.size() && !IsDigit(result[first]))
        ++first;
    if (first == result.size())
        return result;
    std::size_t end = first;
    while (end < result.size() && IsDigit(result[end]))
        ++end;
    // Carry from the last digit of the run; a carry out of its first digit
    // widens the run.
    std::size_t i = end;
    // For "199/2026" the run is "199": both nines become 0, then the 1 becomes 2 and the loop
    // returns "200/2026".
    while (i > first) {
        --i;
        if (result[i] != '9') {
            ++result[i];
            return result;
        }
        result[i] = '0';
    }
    // Reached only when the whole run was nines: "99" is "00" by now, and the inserted 1 makes it
    // "100".
    result.insert(first, 1, '1');
    return result;
}

Currency RrRefundAmount(Currency net, Currency ratePercent) { return util::PercentOfToHundredths(net, ratePercent); }

Currency ReadDocumentRefundRate(store::TBiggerIniFile& header, std::string_view key, Currency fallback)
{
    // Presence is tested separately, so a stored rate of zero is kept and not mistaken for a
    // missing one.
    if (!header.ValueExists(key, kRrRefundRateKey))
        return fallback;
    return RateFromFloat(header.ReadFloat(key, kRrRefundRateKey, fallback.ToDouble()));
}

TRRUtils::TRRUtils(RrStores stores, util::DatedNumberOptions numbering, DateTime now)
    : stores_(stores), lastNumber_(util::MakeDatedNumber(0, numbering, now))
{
    Farmer.Date = now;
    if (!stores_.Settings)
        return;
    refundRate_ = RateFromFloat(stores_.Settings->ReadFloat(kRrSettingsSection, kRrRateSetting, 5.0));
    // The number built in the initialiser list serves as the default here, so it must be set
    // before this read.
    lastNumber_ = stores_.Settings->ReadString(kRrSettingsSection, kRrNumberSetting, lastNumber_);
}

void TRRUtils::SaveSettings() const
{
    if (!stores_.Settings)
        return;
    stores_.Settings->WriteFloat(kRrSettingsSection, kRrRateSetting, refundRate_.ToDouble());
    stores_.Settings->WriteString(kRrSettingsSection, kRrNumberSetting, lastNumber_);
}

void TRRUtils::LoadCompanyData(const std::string& company, DateTime now)
{
    if (util::AnsiSameText(company, lastCompany_))
        return;
    if (stores_.Companies && !company.empty() && stores_.Companies->SectionExists(company)) {
        store::TBiggerIniFile& companies = *stores_.Companies;
        Farmer.Series = companies.ReadString(company, "rr-seria", "");
        Farmer.Number = companies.ReadString(company, "rr-nr", "");
        // Zero stands for a missing date here and is replaced by now on the next line.
        const DateTime date = util::PackedToDate(companies.ReadString(company, "rr-data", ""), 0);
        Farmer.Date = date == 0 ? now : date;
        Farmer.IssuedBy = companies.ReadString(company, "rr-przez", "");
    }
    // The name is remembered even when no record was found, so repeating the call for that company
    // changes nothing.
    lastCompany_ = company;
}

void TRRUtils::SaveCompanyData(const std::string& company) const
{
    if (!stores_.Companies || company.empty() || !stores_.Companies->SectionExists(company))
        return;
    WriteFarmerIdentity(*stores_.Companies, company, Farmer);
}

}  // namespace orv::trade
