/*
 * Passes entry changes on to the editor and looks up a named goods, adding delivery prices by the
 * counterparty's price list when deliveries are given.
 */
#include "trade/editor/editor_positions_host.h"

namespace orv::trade {

void EditorPositionsHost::MarkChanged()
{
    if (changed_)
        changed_();
}

GoodsFacts EditorPositionsHost::GoodsOf(std::string_view name) const
{
    if (!goods_ || name.empty())
        return {};
    GoodsFacts facts = ReadGoodsFacts(*goods_, name, options_);
    if (deliveries_)
        ReadDeliveryPrices(facts, *deliveries_, name, PriceKind());
    return facts;
}

}  // namespace orv::trade
