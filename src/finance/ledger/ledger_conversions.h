#pragma once

// One-time conversions of the ledger's data in an older company database,
// run by the conversion chain of the start-up (shell/migration/
// conversion_chain.h).

#include "store/bigger_ini_file.h"
#include "store/ref_ini.h"

#include <filesystem>

namespace orv::app {
class Session;
}

namespace orv::finance {

// The factory ledger definitions beside the program: the lump-sum ledger's
// columns and events, and the JPK marks of the VAT registers' columns.
inline constexpr const char* kFactoryLedgerFileName = "skarb.imp";

// In every ledger section: the business events ("zdarz") read and written
// back in the present form, through the ledger's shared-value write; the
// remembered values of events ("zdarzost") and of event descriptions
// ("izdarzost") read, the items that remember nothing dropped, and the rest
// written back as plain values, the key removed when none is left.  A value
// that cannot be read stays as it is stored.  Running it again changes
// nothing.
void NormaliseStoredLedgerEvents(store::TRefIni& ledger);

// The JPK marks of the factory definitions (section "jpkvat" of the factory
// file, keys "201" and "202": column trees whose leaves carry the marks)
// given to the columns of the same ids in the ledger's trees of those keys:
// first "domyslne", then every other section.  A register whose tree in
// "domyslne" already has a mark on one of those columns is left as it is in
// every section.  A tree that cannot be read is left as it is.  Raises
// orv::Error when the factory file is missing.
void AddFactoryJpkVatMarks(store::TBiggerIniFile& ledger, const std::filesystem::path& factoryLedgerFile);

// The same over the session's ledger, with the factory file found beside the
// program.
void NormaliseLedgerEvents(app::Session& session);
void AddJpkVatMarks(app::Session& session);

}  // namespace orv::finance
