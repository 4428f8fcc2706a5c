/*
 * Reads a printed heading from the company settings store open at the call; with none open it is
 * empty.
 */
#include "output/xml/company_print_kinds.h"

#include "app/settings/printed_titles.h"

namespace orv::output {

std::string CompanyPrintKinds::OwnHeading(std::string_view key) const
{
    store::TBiggerIniFile* settings = settings_ ? settings_() : nullptr;
    return settings ? settings->ReadString(app::kTitlesSection, key, "") : std::string();
}

}  // namespace orv::output
