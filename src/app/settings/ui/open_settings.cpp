/*
 * Opens the settings window for a session and waits until it closes. OpenSettings checks the open
 * databases and the user's right, then gathers the session's two option stores, the numbering
 * schemes, the secrets, the prompts and the section list into one SettingsEnvironment that the
 * window works on. The helpers above it supply the date of new documents and the list of sections.
 */
#include "app/settings/ui/open_settings.h"

#include "app/sections/section_rules.h"
#include "app/session/session.h"
#include "app/settings/settings_environment.h"
#include "app/settings/ui/settings_window.h"
#include "app/ui/dialog_prompts.h"
#include "util/dates/date_time.h"
#include "util/dates/dates.h"

namespace orv::app {

using model::SectionCode;

namespace {

// New documents are dated today while the editor is not wired in.
class TodayServices : public model::TDocumentServices {
public:
    DateTime GetNewDocumentDate(SectionCode) override { return util::DateOf(util::Now()); }
};

// The sections in their default order; those the go-to list does not show
// at first stay off until the user switches them on.
GoToSections SessionSections()
{
    GoToSections sections;
    const SectionList shown = NavigationSections(SectionCode::kTaxBook);
    // If the shown list were kCompanies, kBill, kTaxBook, Reference would become kBill,
    // kCostEstimate, kTaxBook, kLumpSumLedger. The two added codes are not in the shown list, so
    // they also land in OffUntilSwitchedOn.
    for (SectionCode code : shown) {
        if (code == SectionCode::kCompanies)
            continue;
        if (code == SectionCode::kTaxBook) {
            sections.Reference.push_back(code);
            sections.Reference.push_back(SectionCode::kLumpSumLedger);
            continue;
        }
        sections.Reference.push_back(code);
        if (code == SectionCode::kBill)
            sections.Reference.push_back(SectionCode::kCostEstimate);
        if (code == SectionCode::kVatPurchaseRegister) {
            sections.Reference.push_back(SectionCode::kFixedAssets);
            sections.Reference.push_back(SectionCode::kWaste);
        }
    }
    sections.Available = sections.Reference;
    for (SectionCode code : sections.Reference)
        if (!Contains(shown, code))
            sections.OffUntilSwitchedOn.push_back(code);
    return sections;
}

}  // namespace

// Returns false only when the window was not opened; true says nothing about what the user did in
// it. An empty UserMay skips the rights check.
bool OpenSettings(Session& session, OpenSettingsOptions options)
{
    if (!session.DatabasesOpen())
        return false;
    if (options.UserMay && !options.UserMay(model::UserRight::kSettings))
        return false;
    DialogPrompts dialogs;
    UserPrompts& prompts = options.Prompts ? *options.Prompts : dialogs;
    // This and the other locals handed to env must stay declared before the window, so that they
    // are destroyed after it.
    TodayServices services;
    model::TNumberingOptions numbering = model::ReadNumberingOptions(session.Ovconfig());
    model::TNumeracjaKartotek schemes({session.Ovconfig(), numbering, services});
    SecretStore secrets;
    SettingsEnvironment env{.Settings = session.Ovconfig(),
                            .Common = session.Parametry(),
                            .Schemes = schemes,
                            .Numbering = numbering,
                            .Secrets = secrets,
                            .Prompts = prompts,
                            .TemplatesFolder = session.Folders().Templates,
                            .CompanyFolder = session.Folders().Data,
                            .Sections = SessionSections(),
                            .ModuleInstalled = [&session](int id) { return session.Modules().IsModuleOn(id); }};
    // Without a callback the environment keeps its own default for UserMay.
    if (options.UserMay)
        env.UserMay = options.UserMay;
    ui::TKonfiguracjaForm window(env, options.Parent);
    window.exec();
    // The main window reads the changed options when it reloads the
    // company (the company switch's reload).
    return true;
}

}  // namespace orv::app
