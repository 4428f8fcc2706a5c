/*
 * Decides from the focus, the active window and the section alone which buttons are the default;
 * another active window turns all of them off.
 */
#include "trade/positions/default_buttons.h"

namespace orv::trade {

using model::SectionCode;

DefaultButtons GetDefaultButtons(const DefaultButtonContext& context)
{
    const bool goods = context.Section == SectionCode::kGoods;
    const bool correction = context.Section == SectionCode::kCorrection;
    // In a goods card this holds only while components are edited. With AddWorks false, neither
    // Add nor Remove is set.
    const bool positions =
        context.InPositions && !context.OtherWindow && (!goods || context.InComponents) && context.AddWorks;
    return {.Add = positions && !correction,
            .Remove = positions && correction,
            .DocumentOk = !context.InPositions && !context.OtherWindow && !goods,
            .GoodsOk = !context.OtherWindow && goods && !context.InComponents,
            .CompanyOk = !context.OtherWindow && context.Section == SectionCode::kCompanies};
}

}  // namespace orv::trade
