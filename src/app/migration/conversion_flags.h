#pragma once

// The flags of the one-time conversions of an older company database, kept
// in section "inne" of its settings: a step whose flag is set never runs
// again (the chain that runs them: shell/migration/conversion_chain.h).
//
// A new company database starts from the factory data, which carry every
// company flag already set (defaults/data/data_db.txt, copied by
// CopyFactorySettings at start-up): nothing runs for it.

#include "store/bigger_ini_file.h"

#include <string_view>
#include <vector>

namespace orv::app {

// The flags in the order in which their steps run: the old-data entries,
// the chain, then the conversions start-up runs by themselves.
inline constexpr std::string_view kOldDataFlags[] = {"importowano", "imp.dostdlug", "imp.firmy"};
inline constexpr std::string_view kChainFlags[] = {
    "imp.adrwystmem", "imp.kontadaty", "imp.kursy",  "imp.ilosc3", "imp.skarb",  "imp.goto",       "imp.numbering",
    "imp.lumpsum",    "imp.revvat",    "imp.jpkvat", "imp.jpkv7",  "imp.netrec", "imp.ledgerdefs",
};
inline constexpr std::string_view kOwnFlags[] = {"imp.textdat", "imp.newinv", "imp.dlu", "imp.wyn"};

// Every company flag, as the factory data set them.
std::vector<std::string_view> CompanyConversionFlags();
// Sets every company flag: for a company database written in the present
// layout from the start (a sample company, a factory database).
void MarkConversionsDone(store::TBiggerIniFile& settings);

}  // namespace orv::app
