#pragma once

// The turnover of a company, which the receivables keep: the signed sum of
// the documents its index lists, the document open in the editor left out.

#include "model/section_codes.h"
#include "util/amounts/currency.h"

#include <string>

namespace orv::trade {

class CompanyTurnover {
public:
    virtual ~CompanyTurnover() = default;
    virtual Currency Turnover(const std::string& company, model::SectionCode openKind, const std::string& openKey) = 0;
};

}  // namespace orv::trade
