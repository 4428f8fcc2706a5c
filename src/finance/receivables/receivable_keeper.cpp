#include "finance/receivables/receivable_keeper.h"

#include "finance/receivables/company_documents.h"
#include "finance/receivables/receivable.h"
#include "model/kind_traits.h"

namespace orv::finance {

using model::SectionCode;

namespace {

// The kinds whose amount to pay is the gross total of their own positions
// (a correction pays the difference to the corrected document; a cost
// estimate, a transfer and a purchase have no positions to sum).
bool HasOwnGross(SectionCode kind)
{
    switch (kind) {
    case SectionCode::kCorrection:
    case SectionCode::kCostEstimate:
    case SectionCode::kTransfer:
    case SectionCode::kPurchase: return false;
    default: return true;
    }
}

}  // namespace

void ReceivableKeeper::DocumentSaved(const trade::SavedDocument& document)
{
    const SectionCode kind = document.Kind;
    if (!model::IsTradeDocument(kind) || !document.Record)
        return;
    // The document leaves the index of the counterparty its stored record
    // named, under the key it had.
    if (!document.OldKey.empty() && !document.PreviousCounterparty.empty())
        LinkDocument(context_,
                     {.Add = false, .Kind = kind, .Key = document.OldKey, .Company = document.PreviousCounterparty});

    // The receivable: what the editor leaves to pay, in its currency, due
    // on the due date (the issue date where the kind has no due date); the
    // repayments made stay.
    const DateTime issue = document.Record->IssueDate;
    store::TBiggerIniFile* header = context_.HeaderStore(kind);
    const bool stored = header && header->KeyExists(document.Key, "Dlug");
    TDlug dlug;
    dlug.LoadFromDocument(kind, document.Key, true, context_);
    const bool payable = context_.IsPayableDocument(kind, document.Key);
    // A new document of a kind that keeps new documents paid ("Nowe jako
    // zapłacone") gets its instalment of 0 on the issue date.  A save that
    // does not come from the editor is batch work (a series of invoices):
    // its documents start without one.
    const bool fromEditor = document.AmountDue.has_value();
    if (!stored && payable && fromEditor && context_.UsesPaymentSchedule(kind)) {
        TSplata instalment;
        instalment.Date = issue;
        dlug.Splaty.Add(instalment);
    }
    const bool wasPaid = dlug.IsPaid();
    if (document.AmountDue) {
        dlug.Amount = *document.AmountDue;
    } else if (HasOwnGross(kind)) {
        // Without the editor's amount the document's positions give it, as
        // written by this save.
        if (const std::optional<Currency> gross = context_.DocumentGross(kind, document.Key))
            dlug.Amount = *gross;
    }
    // A paid receivable stays paid when the amount changes: its last
    // repayment takes the amount less the others.
    if (wasPaid && payable && !dlug.IsPaid() && !dlug.Splaty.Empty()) {
        TSplata& last = dlug.Splaty.GetItem(dlug.Splaty.Count() - 1);
        last.Amount = dlug.Amount - (dlug.Splaty.Sum() - last.Amount);
    }
    dlug.DueDate = document.DueDate ? *document.DueDate : issue;
    const std::string previousCode = dlug.Waluta ? dlug.Waluta->Code : std::string();
    if (document.CurrencyCode.empty()) {
        dlug.Waluta = nullptr;
    } else if (document.CurrencyRate) {
        // The editor's own rate record: the document keeps it as it is.
        dlug.Waluta = context_.Currencies().FindOrAdd(document.CurrencyCode, true);
        dlug.Rate = *document.CurrencyRate;
    } else if (document.CurrencyCode != previousCode) {
        dlug.Waluta = context_.Currencies().FindOrAdd(document.CurrencyCode, true);
        if (dlug.Waluta)
            dlug.SetRateForDate(issue);
    }
    dlug.SaveToDocument(kind, document.Key, false, context_);

    LinkDocument(context_, {.Add = true, .Kind = kind, .Key = document.Key});
}

void ReceivableKeeper::DocumentDeleted(const trade::DeletedDocument& document)
{
    // A company made only as the counterparty of documents (it is in no
    // folder of the companies tree) goes with its last document; a document
    // replaced by a save under its key keeps it.
    if (model::IsTradeDocument(document.Kind))
        LinkDocument(context_, {.Add = false,
                                .Kind = document.Kind,
                                .Key = document.Key,
                                .RemoveEmptyCompany = !document.Overwritten});
}

void ReceivableKeeper::RemovingDocument(SectionCode kind, const std::string& key, bool /*deleted*/)
{
    if (model::IsTradeDocument(kind))
        LinkDocument(context_, {.Add = false, .Kind = kind, .Key = key});
}

void ReceivableKeeper::DocumentApplied(const app::ChangeRecord& record, bool /*wasStored*/)
{
    if (model::IsTradeDocument(record.Kind) && !record.Name.empty())
        LinkDocument(context_, {.Add = true, .Kind = record.Kind, .Key = record.Name});
}

}  // namespace orv::finance
