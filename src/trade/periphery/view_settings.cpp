#include "trade/periphery/view_settings.h"

#include "store/bigger_ini_file.h"

namespace orv::trade {

namespace {

constexpr const char* kSection = "firmy";
constexpr const char* kEditorKey = "firma-inne";
constexpr const char* kCompaniesKey = "firmy-inne";
constexpr const char* kTermsKey = "firma-inne-term";

}  // namespace

bool CompanyPanelsShownByDefault(bool module9, bool module10) { return module9 || module10; }

CompanyPanelViews LoadCompanyPanelViews(store::TBiggerIniFile& settings, bool shownByDefault)
{
    return {.EditorOptions = settings.ReadBool(kSection, kEditorKey, shownByDefault),
            .CompaniesOptions = settings.ReadBool(kSection, kCompaniesKey, shownByDefault),
            .Terms = settings.ReadBool(kSection, kTermsKey, shownByDefault)};
}

void SaveCompanyPanelViews(store::TBiggerIniFile& settings, const CompanyPanelViews& views, bool shownByDefault)
{
    settings.WriteBoolDefault(kSection, kEditorKey, views.EditorOptions, shownByDefault);
    settings.WriteBoolDefault(kSection, kCompaniesKey, views.CompaniesOptions, shownByDefault);
    settings.WriteBoolDefault(kSection, kTermsKey, views.Terms, shownByDefault);
}

}  // namespace orv::trade
