/*
 * Fills a position's unit and code from the goods record of its name, and passes a confirmed
 * position on to SaveGoods unless its document is a transfer or a purchase.
 */
#include "trade/goods/position_goods.h"

#include "app/kinds/kind_maps.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::trade {

using model::SectionCode;

PositionGoodsTexts ReadPositionGoods(store::TBiggerIniFile& goods, std::string_view name, std::string_view positionRate,
                                     const PositionGoodsRules& rules)
{
    PositionGoodsTexts texts;
    const std::string section = util::Trim(name);
    // A name without a record returns the defaults, so RateFollowsGoods stays true.
    if (section.empty() || !goods.SectionExists(section))
        return texts;
    texts.Unit = goods.ReadString(section, "jm", "");
    if (!rules.OwnSymbols && !rules.KindForcesRate)
        texts.Pkwiu = app::ClearEmptyPkwiuMask(goods.ReadString(section, "sww", ""));
    if (!rules.KindForcesRate) {
        const std::string rate = goods.ReadString(section, "vat", "");
        // The labels are compared as exact text: a stored "23 %" against a position's "23%" gives
        // false.
        texts.RateFollowsGoods = rate.empty() || rate == positionRate;
    }
    return texts;
}

GoodsSaveResult StorePositionGoods(const GoodsEntry& position, const GoodsEditorState& state,
                                   const GoodsSaveServices& services)
{
    if (state.Section == SectionCode::kTransfer || state.Section == SectionCode::kPurchase)
        return {};
    return SaveGoods(position, state, services);
}

}  // namespace orv::trade
