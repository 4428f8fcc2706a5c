/*
 * Keeps the register as two parallel vectors, where equal indexes form one pair, and searches it
 * linearly.
 */
#include "trade/stock/received_deliveries.h"

#include "util/text/locale_compare.h"

namespace orv::trade {

bool ReceivedDeliveries::Contains(std::string_view goods, std::string_view id) const
{
    for (size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == id && util::AnsiSameText(goods_[i], goods))
            return true;
    return false;
}

bool ReceivedDeliveries::IsReceivedLot(std::string_view goods, std::string_view id, bool clear, bool add)
{
    // Clearing takes precedence: goods, id and add are then ignored.
    if (clear) {
        goods_.clear();
        ids_.clear();
        return false;
    }
    if (Contains(goods, id))
        return true;
    // The answer describes the state before the call, so the first call with add returns false and
    // a repeat returns true.
    if (add) {
        goods_.emplace_back(goods);
        ids_.emplace_back(id);
    }
    return false;
}

}  // namespace orv::trade
