#pragma once

// What the search's entries ask of the receivables (model::TFinanceServices):
// a document's receivable with the factor that turns it into złoty, and a
// company's document index with its unpaid and total sums.

#include "finance/receivables/receivable_context.h"
#include "model/services/item_services.h"

#include <memory>
#include <string_view>

namespace orv::finance {

class SearchFinance : public model::TFinanceServices {
public:
    explicit SearchFinance(ReceivableContext& context) : context_(context) {}

    // Of a document without a readable receivable: amount 0, no rate.
    model::TDocumentReceivable LoadReceivable(model::SectionCode kind, std::string_view key) const override;
    std::unique_ptr<model::TCompanyDocuments> OpenCompanyDocuments(std::string_view company) const override;

private:
    ReceivableContext& context_;
};

}  // namespace orv::finance
