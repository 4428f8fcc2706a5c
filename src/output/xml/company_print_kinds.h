#pragma once

// The kind texts a printout asks of the program, with the company's own
// printed titles: a document heading takes the title the user set in the
// settings (section "titles" of the company settings store, under the
// printout language, the kind's key and "short" for the short form) in
// place of the program's own heading.

#include "app/kinds/kind_maps.h"
#include "store/bigger_ini_file.h"

#include <functional>
#include <string>
#include <string_view>

namespace orv::output {

class CompanyPrintKinds : public app::KindContext {
public:
    // The company settings store open now; null while none is open.
    explicit CompanyPrintKinds(std::function<store::TBiggerIniFile*()> settings) : settings_(std::move(settings)) {}

    std::string OwnHeading(std::string_view key) const override;

private:
    std::function<store::TBiggerIniFile*()> settings_;
};

}  // namespace orv::output
