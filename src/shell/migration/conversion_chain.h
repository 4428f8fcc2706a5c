#pragma once

// The order in which an older company database is brought up to date: the
// imports of the oldest data, then the chain of one-time conversions, then
// the conversions that run on their own flags (app/migration/
// conversion_flags.h), the program's own and those of the documents, the
// receivables and the ledger.  Every step runs in one transaction of its
// database together with the writing of its flag, so an interrupted step
// leaves the data as they were and runs again at the next start; a step
// whose flag is set never runs again.

#include "app/migration/conversion_flags.h"
#include "app/settings/vat_rate_settings.h"
#include "util/progress.h"

#include <functional>
#include <string>
#include <vector>

namespace orv::app {
class Session;
}

namespace orv::shell {

struct ConversionServices {
    // The two questions of the 2013 invoice rules; true for Yes.  Null: the
    // present defaults are kept (as after Yes).
    std::function<bool(const std::string& question)> Ask = {};
    // The program's built-in VAT rates, used while the company stores none.
    std::vector<app::VatRateSetting> BuiltInVatRates = {};
    // The moment of the conversion; 0: the clock.
    double Now = 0;
    // The window of the old-data imports (see OldDataProgressCaption); null:
    // nothing is shown.  Its stop raises util::SilentAbort out of the
    // running import, whose step is rolled back with its flag left off.
    util::ProgressReporter* Progress = nullptr;
};

// The moments of a company's start at which the conversions run.
enum class ConversionStage {
    // Before the company's options and lists are read: the imports of old
    // data with the chain, the common store's first-run hints ("imp.li"),
    // the old names of the print files ("imp.textdat").
    kOldDataAndChain,
    // Then, at every start: a new goods folder tree when the company has
    // none, and the 2013 invoice rules ("imp.newinv").
    kGoodsTreeAndInvoiceRules,
    // Once the options and lists are read: the companies' balances
    // ("imp.dlu"), then the marks of derived documents ("imp.wyn").
    kBalancesAndDerivedMarks,
};

// Runs the steps of the stage that are due for the session's open company
// and returns the flags of the steps that ran, in order.
std::vector<std::string> RunConversionStage(app::Session& session, const ConversionServices& services,
                                            ConversionStage stage);
// Every stage in turn.
std::vector<std::string> RunConversionChain(app::Session& session, const ConversionServices& services);

}  // namespace orv::shell
