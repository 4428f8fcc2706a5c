#pragma once

// The receivable of a stored document as the document editor shows it:
// amount, currency code and due date, read from its "Dlug".

#include "finance/receivables/receivable_context.h"
#include "trade/documents/document_links.h"

#include <optional>
#include <string_view>

namespace orv::finance {

class StoredDocumentReceivables : public trade::DocumentReceivables {
public:
    explicit StoredDocumentReceivables(ReceivableContext& context) : context_(context) {}

    // None for a document without "Dlug", or whose "Dlug" does not read.
    std::optional<trade::DocumentReceivable> LoadFromDocument(model::SectionCode kind,
                                                              std::string_view key) const override;

private:
    ReceivableContext& context_;
};

}  // namespace orv::finance
