/*
 * Applies one price-menu choice: the modes change first, then the entry gets a context with the
 * new calculation, and only then are rows repriced, so that the renewed prices follow the new
 * modes.
 */
#include "trade/positions/price_mode_switch.h"

namespace orv::trade {

PriceCalculation CalculationFor(model::SectionCode kind, const PriceModes& modes)
{
    return {.PriceIsNet = IsNetPricing(kind, modes), .NetCalculation = modes.NetCalculation};
}

PriceModeSwitch SwitchPriceModes(PriceMenuItem item, bool checked, PriceModes& modes, PriceModeOptions& options,
                                 PositionEntry& entry)
{
    PriceModeSwitch result;
    PositionsContext context = entry.Context();
    result.Menu = ChoosePriceMenuItem(item, checked, context.Kind, modes, options);
    // Without a mode switch the entry keeps its context and Reprice keeps its defaults.
    if (!result.Menu.ModesSwitched)
        return result;
    context.Calculation = CalculationFor(context.Kind, modes);
    entry.SetContext(context);
    // The goods card reprices whatever its kind.
    const bool reprices = context.GoodsCard || RepricesOnModeChange(context.Kind);
    if (reprices && entry.State().DocumentOpen)
        result.Reprice = entry.Reprice(RepriceRows::kAll);
    return result;
}

}  // namespace orv::trade
