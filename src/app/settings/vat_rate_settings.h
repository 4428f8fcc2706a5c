#pragma once

// The VAT rates as the settings edit them: section "stawki" of the company
// settings, one key per rate (its name) with the value in percent, and the
// rules of the rate page (a name ending in "%" gives the value, names are
// unique).

#include "store/bigger_ini_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

struct VatRateSetting {
    // Windows-1250 text ("23 %").
    std::string Name;
    double Percent = 0;
};

// The stored rates in the store's key order; builtIn when none is stored.
std::vector<VatRateSetting> ReadVatRates(store::TBiggerIniFile& settings, const std::vector<VatRateSetting>& builtIn);
// Erases the section and writes every rate (nothing: the program's built-in
// rates are used).
void WriteVatRates(store::TBiggerIniFile& settings, const std::vector<VatRateSetting>& rates);

// "7 %" gives 7; nothing for a name without a final "%" or whose text
// before it is no number.
[[nodiscard]] std::optional<double> TryPercentOfName(std::string_view name);

// The rate at index has a name that no other rate has (an empty name is
// not unique).
bool HasUniqueName(const std::vector<VatRateSetting>& rates, int index);

}  // namespace orv::app
