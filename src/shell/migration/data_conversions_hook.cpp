/*
 * Runs one conversion stage for the main window and turns a user's stop into a closing session
 * with Stopped set. Other exceptions pass on to the caller.
 */
#include "shell/migration/data_conversions_hook.h"

#include "app/session/session.h"

namespace orv::shell {

DataConversionsRun RunDataConversions(app::Session& session, const DataConversionWindow& window, ConversionStage stage)
{
    if (!session.DatabasesOpen() || session.Closing())
        return {};
    ConversionServices services{.BuiltInVatRates = window.BuiltInVatRates, .Progress = window.Progress};
    // Without prompts Ask stays empty, which the chain takes as Yes. With them, an answer other
    // than Yes counts as No.
    if (util::UserPrompts* prompts = window.Prompts)
        services.Ask = [prompts](const std::string& question) {
            return prompts->Show(question, util::PromptKind::kQuestion, util::PromptButtons::kYesNo) ==
                   util::kPromptYes;
        };
    try {
        return {.Ran = RunConversionStage(session, services, stage)};
    } catch (const util::SilentAbort&) {
        // The stopped step was rolled back; the next start runs it again.
        session.SetClosing();
        return {.Stopped = true};
    }
}

}  // namespace orv::shell
