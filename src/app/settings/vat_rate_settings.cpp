/*
 * Keeps the VAT rates in one settings section, where a rate's name is the key and its percent the
 * value. Because the name is the key, HasUniqueName lets a caller check a list before
 * WriteVatRates stores it; the write itself checks nothing.
 */
#include "app/settings/vat_rate_settings.h"

#include "util/amounts/amounts.h"
#include "util/lists/string_list.h"
#include "util/text/text_helpers.h"

#include <cmath>

namespace orv::app {

namespace {

constexpr std::string_view kSection = "stawki";

}  // namespace

std::vector<VatRateSetting> ReadVatRates(store::TBiggerIniFile& settings, const std::vector<VatRateSetting>& builtIn)
{
    util::TStringList keys;
    settings.ReadSection(kSection, keys);
    // An empty section means that no rates are stored, so writing an empty list brings the
    // built-in rates back on the next read.
    if (keys.Empty())
        return builtIn;
    std::vector<VatRateSetting> rates;
    for (int i = 0; i < keys.Count(); ++i) {
        const double percent = settings.ReadFloat(kSection, keys[i], 0);
        // An infinite or undefined value is read as 0, so the rate keeps its place in the list.
        rates.push_back({keys[i], std::isfinite(percent) ? percent : 0});
    }
    return rates;
}

void WriteVatRates(store::TBiggerIniFile& settings, const std::vector<VatRateSetting>& rates)
{
    settings.EraseSection(kSection);
    for (const VatRateSetting& rate : rates)
        settings.WriteFloat(kSection, rate.Name, rate.Percent);
}

// "23 %" gives 23, while "%" alone and "zw" give no value.
std::optional<double> TryPercentOfName(std::string_view name)
{
    if (name.empty() || name.back() != '%')
        return std::nullopt;
    const std::string number = util::Trim(name.substr(0, name.size() - 1));
    double value = 0;
    if (number.empty() || !util::TryParseNumber(number, value))
        return std::nullopt;
    return value;
}

bool HasUniqueName(const std::vector<VatRateSetting>& rates, int index)
{
    // There is no such row, so nothing can clash.
    if (index < 0 || index >= static_cast<int>(rates.size()))
        return true;
    const std::string& name = rates[static_cast<size_t>(index)].Name;
    if (name.empty())
        return false;
    for (size_t i = 0; i < rates.size(); ++i)
        if (static_cast<int>(i) != index && rates[i].Name == name)
            return false;
    return true;
}

}  // namespace orv::app
