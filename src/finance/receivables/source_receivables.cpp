/*
 * Builds the receivable of a document made from others, and lists a company's documents of one
 * kind. The sources are loaded in turn: the first gives currency and rate, all add their amounts,
 * and their repayments are copied when the made document is payable. The result is saved and then
 * linked to the counterparty's index.
 */
#include "finance/receivables/source_receivables.h"

#include "finance/receivables/company_documents.h"
#include "finance/receivables/receivable.h"

namespace orv::finance {

using model::SectionCode;

void MadeDocumentReceivables::WriteMadeReceivable(const trade::MadeReceivableRequest& request)
{
    const trade::DocumentRef& made = request.Made;
    const bool payable = context_.IsPayableDocument(made.Kind, made.Key);
    TDlug receivable;
    bool lastPayable = false;
    for (size_t i = 0; i < request.Sources.size(); ++i) {
        const std::string& key = request.Sources[i];
        TDlug source;
        source.LoadFromDocument(request.SourceKind, key, true, context_);
        if (i == 0) {
            receivable.Waluta = source.Waluta;
            if (source.Waluta)
                receivable.Rate = source.Rate;
            receivable.DueDate = request.DueDate;
            receivable.Splaty.Clear();
        }
        // Amounts add up as they stand, without conversion: 100 and 50 make 150.
        receivable.Amount += source.Amount;
        if (payable)
            receivable.Splaty.AddCopies(source.Splaty);
        lastPayable = context_.IsPayableDocument(request.SourceKind, key);
    }
    if (payable && !lastPayable && request.UsesPaymentSchedule) {
        TSplata rest;
        rest.Date = request.IssueDate;
        // Read after the loop, when all sources are in: 150 with copied repayments of 30 leaves
        // 120 to settle on the issue date.
        rest.Amount = receivable.GetRemaining();
        rest.SetTytul(request.RepaymentTitle);
        receivable.Splaty.Add(std::move(rest));
    }
    // An advance invoice hands over neither amount nor repayments; the currency, rate and due date
    // set above stay.
    if (request.SourceKind == SectionCode::kAdvanceInvoice) {
        receivable.Splaty.Clear();
        receivable.Amount = Currency();
    }
    receivable.SaveToDocument(made.Kind, made.Key, false, context_);
    LinkDocument(context_, {.Add = true, .Kind = made.Kind, .Key = made.Key});
}

std::optional<std::vector<std::string>> MadeDocumentReceivables::DocumentsOfKind(const std::string& company,
                                                                                 SectionCode kind) const
{
    // No stored index gives nullopt; an index without documents of this kind gives an empty list.
    if (!context_.Companies().ValueExists(company, "Dok"))
        return std::nullopt;
    TDokiFirmy index(company, context_);
    std::vector<std::string> keys;
    for (int i = 0; i < index.Count(); ++i)
        if (index.GetKind(i) == kind)
            keys.push_back(index.Key(i));
    return keys;
}

}  // namespace orv::finance
