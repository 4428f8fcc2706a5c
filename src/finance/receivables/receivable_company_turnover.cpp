/*
 * Builds the company's document index in a local object, drops the open document from it and
 * clamps the remaining sum; Save is not called here, and a company without "Dok" gives 0 before
 * the index is built.
 */
#include "finance/receivables/receivable_company_turnover.h"

#include "finance/receivables/company_documents.h"

#include <algorithm>

namespace orv::finance {

Currency ReceivableCompanyTurnover::Turnover(const std::string& company, model::SectionCode openKind,
                                             const std::string& openKey)
{
    if (company.empty() || !context_.Companies().ValueExists(company, "Dok"))
        return {};
    TDokiFirmy documents(company, context_);
    // The open document counts through its positions, not its stored
    // amount.
    if (!openKey.empty())
        (void)documents.RemoveDocument(openKind, openKey);
    return std::max(documents.SumAmounts({}), Currency());
}

}  // namespace orv::finance
