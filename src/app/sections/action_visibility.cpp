/*
 * Turns module ids, feature flags and company settings into the list of action states, and
 * separately works out how many rows of the go-to list fit its panel.
 */
#include "app/sections/action_visibility.h"

#include "store/bigger_ini_file.h"
#include "store/company_settings.h"

#include <algorithm>
#include <cmath>

namespace orv::app {

namespace {

bool HasModule(const ActionVisibilityInputs& inputs, int id)
{
    return std::find(inputs.Modules.begin(), inputs.Modules.end(), id) != inputs.Modules.end();
}

}  // namespace

std::vector<ActionState> ComputeActionVisibility(store::TBiggerIniFile& ovconfig, const ActionVisibilityInputs& inputs)
{
    using Governs = ActionState::Governs;
    // Read once for two rows with different effects: without own companies aMojeFirmy is hidden,
    // while aPrzelaczFirme is merely disabled.
    const bool ownCompanies = store::CompanySettings(ovconfig).Frame().OwnCompanies();
    return {
        {"ATerminy", Governs::kVisible, HasModule(inputs, 2)},
        {"aKalendarz", Governs::kVisible, inputs.TaskCardsOn},
        {"aMojeFirmy", Governs::kVisible, ownCompanies},
        {"aPrzelaczFirme", Governs::kEnabled, ownCompanies},
        {"aUzytkownicy", Governs::kVisible, inputs.UsersOn},
        {"aImportExport", Governs::kVisible, store::CompanySettings(ovconfig).Frame().ImportExport()},
        {"aOperacje", Governs::kVisible, store::CompanySettings(ovconfig).Documents().CurrentDocuments()},
        {"aRapFisk", Governs::kVisible, inputs.FiscalReportTimerOn},
        {"aPozZalacznikiWspolne", Governs::kVisible,
         store::CompanySettings(ovconfig).Frame().SharedAttachments(HasModule(inputs, 9))},
        {"aMoje", Governs::kVisible,
         store::CompanySettings(ovconfig).Frame().MyFiles(HasModule(inputs, 9) || HasModule(inputs, 10))},
        {"aPozZalaczniki", Governs::kEnabled, store::CompanySettings(ovconfig).Goods().Attachments()},
        {"aSkladniki", Governs::kEnabled, inputs.CompositeGoodsOn},
        {"aWGore", Governs::kEnabled, inputs.CompositeGoodsOn},
    };
}

GoToRows FitGoToRows(int panelHeight, int rowHeight, int sectionCount)
{
    GoToRows result;
    // A row height of zero or less gives zero rows and no shrinking, and never reaches the
    // division below.
    if (rowHeight <= 0)
        return result;
    const double fitting = std::round(static_cast<double>(panelHeight - 2) / rowHeight * 100.0) / 100.0;
    const double limit = std::min(12.0, static_cast<double>(std::max(sectionCount, 0)));
    result.Rows = std::min(fitting, limit);
    // With height 200, rows of 18 and 5 sections, 198 / 18 = 11 rows fit, the limit is 5, and the
    // panel shrinks to 5 * 18 + 2 = 92.
    if (fitting > limit)
        result.ShrinkTo = static_cast<int>(std::lround(limit * rowHeight)) + 2;
    return result;
}

}  // namespace orv::app
