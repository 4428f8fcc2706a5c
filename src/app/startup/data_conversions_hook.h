#pragma once

// The old-data imports and one-time conversions of the company's data, run
// by start-up once the options and long-lived lists are read.

namespace orv::app {

class Session;

// The chain of imports and conversions guarded by the "imp." flags of the
// company settings ("importowano", "imp.dostdlug", ... "imp.netrec"), the
// new goods folder tree and "imp.newinv", and the conversions flagged
// "imp.dlu" and "imp.wyn".  Each runs only while its flag is false and sets
// it when done.
void RunDataConversions(Session& session);

}  // namespace orv::app
