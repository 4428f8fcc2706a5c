#pragma once

// The price-ending rules of the company, kept in the settings section
// "zaokr": one key per rule (its name is not used), the value the three
// fields joined by byte 0x95: the threshold as an amount text with the
// program's decimal comma ("1.000,00"), the ending ("9,99") and the mode as
// a decimal integer.  The rules keep the order of the section's keys.

#include "store/bigger_ini_file.h"
#include "trade/prices/price_rules.h"

#include <string>
#include <vector>

namespace orv::trade {

inline constexpr const char* kPriceEndingSection = "zaokr";

struct PriceEndingRead {
    PriceEndingRules Rules{};
    // One Polish line per rule that was skipped: its mode is not an
    // integer (or its threshold not an amount).
    std::vector<std::string> Skipped{};
};

// Reads the rules in key order.  A rule that cannot be read is skipped and
// named in Skipped; the rules after it are still read.
PriceEndingRead LoadPriceRoundingRules(store::TBiggerIniFile& settings);

// The message that tells the user which rules were skipped.
std::string SkippedRulesMessage(const std::vector<std::string>& skipped);

// Replaces the section with the rules, keys "1", "2", ... in order.
void SavePriceRoundingRules(store::TBiggerIniFile& settings, const PriceEndingRules& rules);

// The stored value of one rule.
std::string FormatPriceEndingRule(const model::TZaokraglajItem& rule);

}  // namespace orv::trade
