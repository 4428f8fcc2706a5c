#pragma once

// Polish company data: the tax number (NIP) with its country prefix and
// check digit, input masks for such numbers and postal codes, recognition of
// the parts of a block of company data pasted by the user, street prefixes,
// legal-form words of company names and a compact address block for
// printouts.

#include "util/lists/string_list.h"

#include <array>
#include <string>
#include <string_view>

namespace orv::util {

// The street prefixes, searched as whole words ignoring case in this order.
// "ul" has no full stop, so it matches "ul." and "ul " alike.
inline constexpr std::array<std::string_view, 4> kStreetPrefixes = {"al.", "pl.", "ul", "os."};

// The input mask of postal-code fields.
inline constexpr std::string_view kPostalCodeMask = "nn-nnn";

// Tax numbers.
struct NipCheckOptions {
    bool AcceptOtherLength = false;
    bool Strict = false;
};
// A NIP reduced to its ASCII letters and digits, with an optional country
// prefix of two letters ("PL" when there is none).  Polish numbers must
// have ten digits whose weighted sum (6 5 7 2 3 4 5 6 7) modulo 11 is the
// tenth digit (a remainder of 10 never is) and whose first three digits lie
// in 111..999.  Other countries' numbers of digits pass.  Without Strict, an
// empty number or one with letters passes, and with AcceptOtherLength a
// Polish number of another length.
bool IsValidNip(std::string_view nip, NipCheckOptions options = {});
// The sum of digit(digits[p]) * digit(weights[p]) over the positions of
// weights; positions beyond digits count 0.
int WeightedDigitSum(std::string_view digits, std::string_view weights);
// The form in which two companies' NIPs are compared: the ASCII letters and
// digits in capitals, without a leading "PL" ("pl 676-246-85-42" and
// "6762468542" are the same number).
std::string ComparableNip(std::string_view nip);
// nip reduced to ASCII letters and digits; its first two characters, when
// both are letters, become prefix (case kept) and the rest rest.
void SplitCountryPrefix(std::string_view nip, std::string& prefix, std::string& rest);

// Input masks: "a" takes a letter or digit, "l" a letter, "n" a digit (either
// case; an upper-case mask letter upper-cases the character); any other mask
// character is a literal, inserted up to extra positions beyond the typed
// text.  Characters that do not fit are dropped.
std::string ApplyInputMask(std::string_view text, std::string_view mask, int extra);

// Pasted company data.
// Recognises a tax number, postal code, street, city and name in text; what
// is not recognised stays in name (everything, when nothing is).
// knownCities, when given, are city names entered before.
void ParseCompanyDataBlock(std::string_view text, std::string& name, std::string& street, std::string& postalCode,
                           std::string& city, std::string& nip, const TStringList* knownCities = nullptr);
// The first group of digits and digit punctuation holding exactly count
// digits, trimmed; a group that grows beyond count digits is dropped with
// the digit that overflowed it.  '' when none.
std::string ExtractDigitGroup(std::string_view s, int count);
// The position of the first "," after position after; when none, of the
// first ";", then of CR LF, CR and LF; 0 when none.
int NextBreakPos(std::string_view s, int after);
// The first letter put in locale upper case; with streetPrefix, a text
// starting with a street prefix gets "pfx. " written in full and the letter
// after it is the one.
std::string CapitalizeFirstLetter(std::string_view s, bool streetPrefix);
// A street as the user types it, with its prefix in the form "ul. Długa".
std::string NormalizeStreetPrefix(std::string_view s);
// s trimmed without the prefix characters it starts with (no word test), then
// trimmed.
std::string RemoveStreetPrefix(std::string_view s);
// The core of a company name without legal forms and trade abbreviations,
// for comparisons.
std::string StripCompanyForms(std::string_view name);
// Name, street, postal code and city as a block of lines (1 or 2) of width
// characters for printouts; forms, when given, are words removed from the end
// of the name.
std::string CompanyAddressBlock(std::string_view name, std::string_view street, std::string_view postalCode,
                                std::string_view city, int width, int lines, const TStringList* forms = nullptr);
// Single spaces, no quote characters, one of , . " ' „ ” - less at each end,
// trimmed.
std::string CleanNamePart(std::string_view s);
// A short label and its colon ("Tel:") removed, then cleaned.
std::string StripShortLabel(std::string_view s);
// Every run of at least minLen digits deleted.
std::string RemoveDigitRuns(std::string_view s, int minLen);

}  // namespace orv::util
