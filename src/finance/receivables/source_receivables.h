#pragma once

// The receivable of a document made from stored documents, and the
// companies' indexes of documents as the acceptance lists a buyer's
// documents from them.

#include "finance/receivables/receivable_context.h"
#include "trade/documents/document_links.h"

namespace orv::finance {

class MadeDocumentReceivables : public trade::SourceReceivables, public trade::CompanyDocumentIndex {
public:
    explicit MadeDocumentReceivables(ReceivableContext& context) : context_(context) {}

    // trade::SourceReceivables: the first source's currency and rate, the
    // amounts summed, the sources' repayments copied when the new document
    // is payable, a payment schedule's one repayment of the rest when the
    // last source is not payable; an advance invoice's final invoice starts
    // with nothing.  The new document joins its buyer's index.
    void WriteMadeReceivable(const trade::MadeReceivableRequest& request) override;

    // trade::CompanyDocumentIndex
    std::optional<std::vector<std::string>> DocumentsOfKind(const std::string& company,
                                                            model::SectionCode kind) const override;

private:
    ReceivableContext& context_;
};

}  // namespace orv::finance
