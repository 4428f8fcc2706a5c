#pragma once

// The turnover of a company for the levels reached by turnover: the signed
// złoty sum of the documents its index ("Dok") lists, the document open in
// the editor left out, never below 0.

#include "finance/receivables/receivable_context.h"
#include "trade/levels/company_turnover.h"

namespace orv::finance {

class ReceivableCompanyTurnover : public trade::CompanyTurnover {
public:
    explicit ReceivableCompanyTurnover(ReceivableContext& context) : context_(context) {}

    Currency Turnover(const std::string& company, model::SectionCode openKind, const std::string& openKey) override;

private:
    ReceivableContext& context_;
};

}  // namespace orv::finance
