#pragma once

// Bank account numbers and bank codes as the account fields check and format
// them while the user types: the Polish account number (NRB, 26 digits) with
// or without its country prefix, the IBAN check digits, and the bank
// identifier code (BIC, also called the SWIFT code).

#include <string>
#include <string_view>

namespace orv::util {

// The input mask of currency codes: three letters, upper-cased.
inline constexpr std::string_view kCurrencyMask = "LLL";
// The input mask of bank identifier codes: four letters of the bank, two of
// the country, two letters or digits of the location and three letters or
// digits of the branch, upper-cased.
inline constexpr std::string_view kBicMask = "LLLLLLAAAAA";

// The number of ASCII digits in text.
int CountAsciiDigits(std::string_view text);

// Whether text, reduced to its ASCII letters and digits, is an IBAN whose
// check digits hold: two letters of the country, two check digits and at
// least one more letter or digit; moved round by four characters, with the
// letters read as 10 (A) to 35 (Z), it leaves 1 modulo 97.  Letters count in
// either case.
bool IsValidIban(std::string_view text);

// The input mask for an account number as typed so far: "AA nnnn nnnn nnnn
// nnnn nnnn nnnn" (two letters or digits, then 24 digits in groups of four).
// When the text's ASCII letters and digits begin with two letters, " nn" is
// inserted after the first two mask characters (a country prefix, its check
// digits, then the number); otherwise, when they begin with one letter and
// the text holds 26 digits, one more "n" is appended, so that a prefix being
// typed in front of a whole number does not cut the number's last digit.
std::string AccountNumberMask(std::string_view text);

struct AccountFormatOptions {
    // The last key was Backspace: the literal after a full group is not put
    // back at once.
    bool AfterBackspace = false;
};
// text formatted with its AccountNumberMask: the groups separated by single
// spaces, the space after a full group added unless after Backspace.
std::string FormatAccountNumber(std::string_view text, AccountFormatOptions options = {});

// Whether text is a bank identifier code in its ISO 9362 form: 8 or 11
// characters, four letters, two letters, two letters or digits, and
// optionally three letters or digits (letters upper case).
bool IsValidBic(std::string_view text);

}  // namespace orv::util
