#pragma once

// Rounding of a price to a price ending ("9,99", "99", "9"): the editor
// picks the rule by the price and applies it here.

#include "model/document_kinds.h"
#include "util/amounts/currency.h"

#include <cstdint>

namespace orv::app {

// The stored mode of a price-ending rule (TZaokraglajItem::Value).
enum class PriceEndingMode : std::uint8_t {
    kOff = 0,
    // To the nearest price with the ending.
    kNearest = 1,
    // Always up to the ending.
    kUp = 2,
};

// The price with its last digits replaced by the rule's pattern (Text),
// aligned to the right of the price written with two decimals.  Mode 1
// goes up when the first digit under the pattern, rounded by the next one,
// is above 4, else down; mode 2 always goes up; any other mode goes down.
// A negative price is rounded as its absolute value and negated.
orv::Currency ApplyPriceEnding(const model::TZaokraglajItem& rule, orv::Currency price);

}  // namespace orv::app
