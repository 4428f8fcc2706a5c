#pragma once

// The ledger definitions a company starts with, given to a company made
// before the factory data carried them: its ledger section "domyslne" held
// the business events' key alone, empty, and no column tree.

#include "store/ref_ini.h"

#include <filesystem>

namespace orv::shell {

// The keys of section "domyslne" of the factory ledger file (the column
// trees "200", "201", "202", "205" and the business events "zdarz") written
// into the ledger's section "domyslne" where it has no value under the key
// or an empty one.  A stored tree or event list is never replaced.  Raises
// orv::Error when the factory file is missing or has no such section.
void AddFactoryLedgerDefaults(store::TRefIni& ledger, const std::filesystem::path& factoryLedgerFile);

}  // namespace orv::shell
