/*
 * Answers what a list row asks about a document by passing each question on to the field rules,
 * the stock and derived registers, or the receivables context. No answer is kept here between
 * calls, so each one is worked out again when a row asks.
 */
#include "finance/receivables/receivable_document_facts.h"

#include "finance/receivables/company_documents.h"
#include "finance/receivables/receivable.h"
#include "platform/log.h"
#include "platform/win1250.h"

namespace orv::finance {

using namespace orv::literals;

using model::SectionCode;

bool ReceivableDocumentFacts::FaktApplies(SectionCode kind) const
{
    return fields_.IsHeaderFieldUsed(kind, trade::HeaderField::kInvoiceNumber);
}

bool ReceivableDocumentFacts::UpdatedStock(SectionCode kind, std::string_view key) const
{
    return stock_ && stock_->IsStockUpdatedByDocument(key, kind, false);
}

bool ReceivableDocumentFacts::HasDerived(SectionCode kind, std::string_view key) const
{
    return derived_ && derived_->HasDerived(kind, key);
}

bool ReceivableDocumentFacts::IsPayable(SectionCode kind, std::string_view key) const
{
    return context_.IsPayableDocument(kind, key);
}

// First comes what is left, then the full amount: 100 with 30 repaid gives {70, 100}.
std::pair<Currency, Currency> ReceivableDocumentFacts::Receivable(SectionCode kind, std::string_view key) const
{
    TDlug dlug;
    try {
        dlug.LoadFromDocument(kind, key, true, context_);
    } catch (const orv::Error& error) {
        platform::LogLine("Nie można odczytać należności dokumentu "_w + std::string(key) + ": " + error.what());
        return {};
    }
    return {dlug.GetRemaining(), dlug.Amount};
}

bool ReceivableDocumentFacts::CompanyHasDebts(store::TBiggerIniFile& /*companies*/, std::string_view company) const
{
    // The store passed in goes unused; the check works from the context.
    return CompanyHasOtherDebts(context_, std::string(company));
}

}  // namespace orv::finance
