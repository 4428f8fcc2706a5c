#pragma once

// The one-time conversions of an older company database, run by the main
// window at their places in the company's start (at program start and at
// every reload of the company): the old-data imports and the chain before
// the options and lists are read, the goods folder tree and the 2013
// invoice rules right after them, the companies' balances and the derived
// documents' marks once the options and lists are read.

#include "app/settings/vat_rate_settings.h"
#include "shell/migration/conversion_chain.h"
#include "util/progress.h"
#include "util/prompts/user_prompts.h"

#include <string>
#include <vector>

namespace orv::app {
class Session;
}

namespace orv::shell {

// What the conversions may need of the main window: its prompts (for the
// two questions of the 2013 invoice rules; null: the present defaults are
// kept), the program's built-in VAT rates and the progress window of the
// old-data imports (opened by the main window while OldDataImportDue; null:
// nothing is shown).
struct DataConversionWindow {
    util::UserPrompts* Prompts = nullptr;
    std::vector<app::VatRateSetting> BuiltInVatRates = {};
    util::ProgressReporter* Progress = nullptr;
};

struct DataConversionsRun {
    // The flags of the steps that ran, in order.
    std::vector<std::string> Ran = {};
    // The user stopped an import: its step was rolled back and the program
    // stops (the session is closing), as at every stop of start-up.
    bool Stopped = false;
};

// Runs the steps of the stage that are due for the session's company, each
// once under its flag.  Nothing while the program is stopping.
DataConversionsRun RunDataConversions(app::Session& session, const DataConversionWindow& window, ConversionStage stage);

}  // namespace orv::shell
