#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"

namespace orv::shell {

namespace {

// View settings: the company block's panels and the editor's positions view.
class ViewSettingsPart : public ProgramPart {
public:
    void Build(Composition& c) override
    {
        app::Session& session = *c.session;
        // The company block's panels as the user left them in this company.
        c.viewSettings = std::make_unique<CompanyViewSettings>(session, c.companyHosts, c.positionsView);
        c.companyListeners.push_back(std::make_unique<app::CompanySubscription>(session, *c.viewSettings));
    }
    void WindowReady(Composition& c) override
    {
        // View settings: each editor takes the positions view and leaves it.
        c.documents->SetPositionsView(&c.positionsView);
    }
};

}  // namespace

std::unique_ptr<ProgramPart> MakeViewSettingsPart() { return std::make_unique<ViewSettingsPart>(); }

}  // namespace orv::shell
