#pragma once

// The two entries start-up takes for an old company database, run under
// their flags by the conversion chain: the stores of the oldest versions
// are converted (app/migration/old_store_import.h), and with them the
// derived-documents register and the receivables.

#include "util/progress.h"

namespace orv::app {
class Session;
}

namespace orv::shell {

// Each leaves the flag "imp.ilosc3" set: the quantities it writes are
// thousandths already.  Their record walks report to progress (null:
// nothing is shown), the stop of which raises util::SilentAbort before the
// next record.
void ImportOldData(app::Session& session, double now, util::ProgressReporter* progress = nullptr);
void ImportOldDeliveriesAndDebts(app::Session& session, double now, util::ProgressReporter* progress = nullptr);

}  // namespace orv::shell
