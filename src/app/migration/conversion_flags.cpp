/*
 * Joins the three flag lists, in the order their steps run, and can set every flag at once. A flag
 * added to one of those lists is picked up here without further change.
 */
#include "app/migration/conversion_flags.h"

#include <iterator>

namespace orv::app {

std::vector<std::string_view> CompanyConversionFlags()
{
    std::vector<std::string_view> flags(std::begin(kOldDataFlags), std::end(kOldDataFlags));
    flags.insert(flags.end(), std::begin(kChainFlags), std::end(kChainFlags));
    flags.insert(flags.end(), std::begin(kOwnFlags), std::end(kOwnFlags));
    return flags;
}

void MarkConversionsDone(store::TBiggerIniFile& settings)
{
    for (std::string_view flag : CompanyConversionFlags())
        settings.WriteBool("inne", flag, true);
}

}  // namespace orv::app
