#include "trade/goods/position_goods.h"

#include "app/kinds/kind_maps.h"
#include "trade/goods/old_names.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::trade {

using model::SectionCode;

PositionGoodsTexts ReadPositionGoods(store::TBiggerIniFile& goods, std::string_view name, std::string_view positionRate,
                                     const PositionGoodsRules& rules)
{
    PositionGoodsTexts texts;
    const std::string section = util::Trim(name);
    if (section.empty() || !goods.SectionExists(section))
        return texts;
    texts.Unit = goods.ReadString(section, "jm", "");
    if (!rules.OwnSymbols && !rules.KindForcesRate)
        texts.Pkwiu = app::ClearEmptyPkwiuMask(goods.ReadString(section, "sww", ""));
    if (!rules.KindForcesRate) {
        const std::string rate = goods.ReadString(section, "vat", "");
        texts.RateFollowsGoods = rate.empty() || rate == positionRate;
    }
    return texts;
}

void StorePositionGoods(store::TBiggerIniFile& goods, const PositionGoods& position,
                        const StorePositionGoodsContext& context)
{
    const PositionGoodsRules& rules = context.Rules;
    if (rules.Kind == SectionCode::kTransfer || rules.Kind == SectionCode::kPurchase)
        return;
    const std::string name = util::Trim(position.Name);
    if (name.empty())
        return;
    // A forced rate leaves the stored code as it is.
    const std::string code =
        rules.KindForcesRate ? goods.ReadString(name, "sww", "") : app::ClearEmptyPkwiuMask(position.Pkwiu);
    KeepOldUnitsInDocuments({.Goods = goods,
                             .Name = name,
                             .NewUnit = position.Unit,
                             .NewCode = code,
                             .OwnSymbols = rules.OwnSymbols,
                             .PositionsOf = context.PositionsOf,
                             .IsOpenInEditor = [&context](SectionCode kind, std::string_view key) {
                                 return kind == context.Rules.Kind && util::AnsiSameText(key, context.OpenKey);
                             }});
    goods.WriteStringDefault(name, "sww", code, "");
    if (position.RateCurrent && !rules.KindForcesRate)
        goods.WriteString(name, "vat", position.VatLabel);
    goods.WriteString(name, "jm", position.Unit);
}

}  // namespace orv::trade
