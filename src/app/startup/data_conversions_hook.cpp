#include "app/startup/data_conversions_hook.h"

#include "app/migration/conversion_chain.h"
#include "app/session/session.h"

namespace orv::app {

void RunDataConversions(Session& session) { RunDataConversions(session, {}); }

void RunDataConversions(Session& session, const DataConversionWindow& window)
{
    if (!session.DatabasesOpen() || session.Closing())
        return;
    ConversionServices services{.BuiltInVatRates = window.BuiltInVatRates, .Upper = window.Upper};
    if (UserPrompts* prompts = window.Prompts)
        services.Ask = [prompts](const std::string& question) {
            return prompts->Show(question, PromptKind::kQuestion, PromptButtons::kYesNo) == kPromptYes;
        };
    (void)RunConversionChain(session, services);
}

}  // namespace orv::app
