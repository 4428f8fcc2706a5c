#pragma once

// The positions column "uz": for each position the stock deliveries its
// quantity was taken from, one record per position joined by byte 0x96.
// A record holds the deliveries' two-character identifiers run together,
// byte 0x9A and the quantities in thousandths (packed integers joined by
// byte 0x9D), and, only when some warehouse is not 0, byte 0x9A and the
// warehouse indexes joined the same way.
//
// A position that takes no delivery has one entry with an empty
// identifier in warehouse 0: its record carries just its quantity.

#include "util/amounts/currency.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// The records of positions without deliveries, one per quantity (rounded
// to thousandths).
std::string PackPositionQuantities(const std::vector<Currency>& quantities);

// The quantity of each record (the sum of its entries); a damaged number
// reads as 0.
std::vector<Currency> ReadPositionQuantities(std::string_view text);

}  // namespace orv::trade
