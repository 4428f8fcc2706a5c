#pragma once

// The one-time conversions of older data that concern the derived-documents
// register; the conversion chain of the start-up runs them
// (shell/migration/conversion_chain.h).

#include "util/dates/date_time.h"

namespace orv::app {
class Session;
}

namespace orv::trade {

// Every correction naming its invoice by the old key "Fakt" becomes a
// register entry (the invoice's key and the correction's as the month keys
// will make them: both stores are still named by bare numbers), and loses
// "Fakt".  The invoice's "Wyn" is written under its present name, so it
// moves with the month keys.  A correction whose invoice is not stored keeps
// its "Fakt".
void LinkCorrections(app::Session& session, DateTime now = util::Now());

// Rewrites "Wyn" of every document of the kinds 1 to 13 from the register.
void RebuildDerivedMarks(app::Session& session);

}  // namespace orv::trade
