/*
 * Runs one conversion stage, and only for a session with open databases that is not closing;
 * otherwise the result is empty.
 */
#include "app/startup/data_conversions_hook.h"

#include "app/session/session.h"

namespace orv::app {

std::vector<std::string> RunDataConversions(Session& session, const DataConversionWindow& window, ConversionStage stage)
{
    if (!session.DatabasesOpen() || session.Closing())
        return {};
    ConversionServices services{.BuiltInVatRates = window.BuiltInVatRates, .Upper = window.Upper};
    // Without prompts Ask is not assigned; with them, any answer but Yes counts as no.
    if (UserPrompts* prompts = window.Prompts)
        services.Ask = [prompts](const std::string& question) {
            return prompts->Show(question, PromptKind::kQuestion, PromptButtons::kYesNo) == kPromptYes;
        };
    return RunConversionStage(session, services, stage);
}

}  // namespace orv::app
