/*
 * Gives the search a document's receivable as plain values, and a company's document index behind
 * a small adapter. LoadReceivable reads one receivable anew per call; OpenCompanyDocuments wraps a
 * TDokiFirmy, whose sums are asked for only when SumAmounts is called.
 */
#include "finance/receivables/search_finance.h"

#include "finance/receivables/company_documents.h"
#include "finance/receivables/receivable.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/win1250.h"

#include <string>

namespace orv::finance {

using namespace orv::literals;

namespace {

// A company's document index as the search reads it.
class IndexDocuments : public model::TCompanyDocuments {
public:
    IndexDocuments(std::string company, ReceivableContext& context) : index_(std::move(company), context) {}
    int Count() const override { return index_.Count(); }
    model::SectionCode Kind(int index) const override { return index_.GetKind(index); }
    std::string Key(int index) const override { return index_.Key(index); }
    Currency SumAmounts(bool unpaid, DateTime from, DateTime to) const override
    {
        return index_.SumAmounts({.UnpaidOnly = unpaid, .From = from, .To = to});
    }

private:
    // Summing loads the receivables it reads.
    mutable TDokiFirmy index_;
};

}  // namespace

model::TDocumentReceivable SearchFinance::LoadReceivable(model::SectionCode kind, std::string_view key) const
{
    // Stays at its defaults until the load succeeds, so a failed read returns nothing half filled.
    model::TDocumentReceivable result;
    TDlug dlug;
    try {
        dlug.LoadFromDocument(kind, key, false, context_);
    } catch (const orv::Error& error) {
        // The document stays searchable by its other facts; the damage is
        // noted.
        platform::LogLine("Nieczytelna należność dokumentu "_w + std::string(key) + ": " + error.what());
        return result;
    }
    result.Amount = dlug.Amount;
    result.HasRate = dlug.Waluta != nullptr;
    // The factor is asked for only where a currency is set; elsewhere RateFactor keeps its
    // default, so callers must check HasRate first.
    if (result.HasRate)
        result.RateFactor = dlug.GetRateFactor(kind, context_);
    return result;
}

// Each call builds a new index object, which the caller owns.
std::unique_ptr<model::TCompanyDocuments> SearchFinance::OpenCompanyDocuments(std::string_view company) const
{
    return std::make_unique<IndexDocuments>(std::string(company), context_);
}

}  // namespace orv::finance
