/*
 * Passes the document's company and a way to query its turnover to the shared threshold list;
 * without that list nothing is chosen.
 */
#include "trade/editor/ui/features/turnover_levels_feature.h"

#include "trade/levels/company_turnover.h"

namespace orv::trade::ui {

void TurnoverLevelsFeature::ForgetCompany(const TurnoverScope& scope) const
{
    if (links_.Thresholds)
        links_.Thresholds->SetCompany("", scope, {});
}

bool TurnoverLevelsFeature::TakeCompany(const std::string& identifier, const TurnoverScope& scope) const
{
    if (!links_.Thresholds)
        return false;
    CompanyTurnover* source = links_.Turnover;
    // Without a turnover source a default amount is returned. The lambda uses host_, so Attach
    // must come first.
    const auto turnover = [this, source](const std::string& company) {
        return source ? source->Turnover(company, host_->Context().Kind, host_->Key()) : Currency{};
    };
    return links_.Thresholds->SetCompany(identifier, scope, turnover);
}

void TurnoverLevelsFeature::ThresholdsChanged() const
{
    if (links_.Changed)
        links_.Changed();
}

}  // namespace orv::trade::ui
