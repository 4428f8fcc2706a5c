#pragma once

// The receivable of a stored document for the quick view: its amount,
// currency, what remains and its repayments, read from its "Dlug".

#include "finance/receivables/receivable_context.h"
#include "output/documents/document_quick_view.h"

#include <string_view>

namespace orv::finance {

class QuickViewReceivableReader : public output::QuickViewReceivables {
public:
    explicit QuickViewReceivableReader(ReceivableContext& context) : context_(context) {}

    // A "Dlug" that does not read raises its error.
    output::PrintReceivable LoadReceivable(model::SectionCode kind, std::string_view key) const override;
    bool IsPayable(model::SectionCode kind, std::string_view key) const override;

private:
    ReceivableContext& context_;
};

}  // namespace orv::finance
