#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"

namespace orv::shell {

namespace {

// Run stores: the open company's text store and deleted-items register.
class RunStoresPart : public ProgramPart {
public:
    void Build(Composition& c) override
    {
        app::Session& session = *c.session;
        // Run stores: the text store behind the records' long texts and the
        // deleted-items register, for every company the run opens.
        c.runStores = std::make_unique<app::CompanyRunStores>(session, c.prompts);
        c.companyListeners.push_back(std::make_unique<app::CompanySubscription>(session, *c.runStores));
    }
    // Nothing of this area meets the main window.
    void WindowReady(Composition& /*c*/) override {}
};

}  // namespace

std::unique_ptr<ProgramPart> MakeRunStoresPart() { return std::make_unique<RunStoresPart>(); }

}  // namespace orv::shell
