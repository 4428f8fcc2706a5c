#pragma once

// The one-time conversions of an older company database, run by the main
// window once the stores of the company are open and its options read (at
// start and at every reload of the company).

#include "app/migration/upper_layer_conversions.h"
#include "app/settings/vat_rate_settings.h"
#include "app/startup/user_prompts.h"

#include <vector>

namespace orv::app {

class Session;

// Runs the imports of old data and the conversions that are due for the
// session's company, each once under its flag.
void RunDataConversions(Session& session);

// The same, with what the conversions may need of the main window: its
// prompts (for the two questions of the 2013 invoice rules; null: the
// present defaults are kept) and the program's built-in VAT rates.
struct DataConversionWindow {
    UserPrompts* Prompts = nullptr;
    std::vector<VatRateSetting> BuiltInVatRates = {};
    UpperLayerConversions Upper = {};
};
void RunDataConversions(Session& session, const DataConversionWindow& window);

}  // namespace orv::app
