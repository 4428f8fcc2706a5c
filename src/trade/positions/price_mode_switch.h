#pragma once

// A choice in the price menu "Ceny" applied to the open document: the
// modes and the options change, the positions take the new calculation
// and, for the kinds that reprice on a switch, "Nowe ceny" renews every
// row from its goods.

#include "trade/amounts/price_modes.h"
#include "trade/positions/position_entry.h"

namespace orv::trade {

struct PriceModeSwitch {
    PriceMenuResult Menu{};
    RepriceResult Reprice{};
};

// The positions' calculation for the document's modes.
PriceCalculation CalculationFor(model::SectionCode kind, const PriceModes& modes);

PriceModeSwitch SwitchPriceModes(PriceMenuItem item, bool checked, PriceModes& modes, PriceModeOptions& options,
                                 PositionEntry& entry);

}  // namespace orv::trade
