#pragma once

// Amounts in Polish words, as printed on invoices and cash vouchers:
// "jeden tysiąc dwieście trzydzieści cztery złote pięćdziesiąt sześć groszy".

#include <string>

namespace orv::model {

// The currencies with their own words; any other currency is written by
// name with its hundredths as a fraction ("piętnaście CHF 5/100").
enum AmountCurrency : int {
    kNamedCurrency = -1,
    kZloty = 0,
    kEuro = 1,
    kDollar = 2,
};

// Value (not negative, below a trillion) with two decimals, rounded half away
// from zero, in words with the currency's unit and subunit words.
// Currency kNamedCurrency writes no name: use AmountInWordsNamed.
void AmountInWords(int currency, std::string& text, double value);
// The same for a currency given by its name (at most 20 characters are used).
void AmountInWordsNamed(const std::string& name, std::string& text, double value);

}  // namespace orv::model
