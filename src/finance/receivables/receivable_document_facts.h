#pragma once

// What the entry list's rows show of a stored document beyond its keys:
// whether its invoice field applies to its kind, whether it updated the
// stock (the stock effect of documents answers), whether documents
// were made from it (the derived-documents register), whether it takes part
// in payments and what is left of its receivable.

#include "app/queries/list_row_look.h"
#include "finance/receivables/receivable_context.h"
#include "trade/documents/document_links.h"
#include "trade/documents/document_stock.h"
#include "trade/records/document_record.h"

namespace orv::finance {

class ReceivableDocumentFacts : public app::DocumentFacts {
public:
    // derived null: no document was made from another; stock null: no
    // document changed the stock.
    ReceivableDocumentFacts(ReceivableContext& context, const trade::HeaderFieldRules& fields,
                            const trade::DerivedDocuments* derived, const trade::DocumentStock* stock = nullptr)
        : context_(context), fields_(fields), derived_(derived), stock_(stock)
    {}

    bool FaktApplies(model::SectionCode kind) const override;
    bool UpdatedStock(model::SectionCode kind, std::string_view key) const override;
    bool HasDerived(model::SectionCode kind, std::string_view key) const override;
    bool IsPayable(model::SectionCode kind, std::string_view key) const override;
    // A receivable that does not read counts as nothing left of nothing.
    std::pair<Currency, Currency> Receivable(model::SectionCode kind, std::string_view key) const override;
    // Unpaid documents apart from the one open in the editor.
    bool CompanyHasDebts(store::TBiggerIniFile& companies, std::string_view company) const override;

private:
    ReceivableContext& context_;
    const trade::HeaderFieldRules& fields_;
    const trade::DerivedDocuments* derived_;
    const trade::DocumentStock* stock_;
};

}  // namespace orv::finance
