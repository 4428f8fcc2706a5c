/*
 * Builds the quick view's picture of a receivable from a TDlug loaded afresh on each call. Errors
 * from reading pass to the caller, and payability is left to the context.
 */
#include "finance/receivables/quick_view_receivables.h"

#include "finance/receivables/receivable.h"

namespace orv::finance {

output::PrintReceivable QuickViewReceivableReader::LoadReceivable(model::SectionCode kind, std::string_view key) const
{
    TDlug dlug;
    // The repayments must be loaded: the remainder and the paid state are worked out from them,
    // and without them the whole amount would appear as remaining.
    dlug.LoadFromDocument(kind, key, true, context_);
    output::PrintReceivable receivable{.CurrencyCode = dlug.Waluta ? dlug.Waluta->Code : std::string(),
                                       .Amount = dlug.Amount,
                                       .Remaining = dlug.GetRemaining(),
                                       .Paid = dlug.IsPaid(),
                                       .Repayments = {}};
    for (int i = 0; i < dlug.Splaty.Count(); ++i) {
        const TSplata& splata = dlug.Splaty.GetItem(i);
        receivable.Repayments.push_back(
            {.Amount = splata.Amount, .Date = splata.Date, .Title = splata.Tytul(), .Number = splata.Nr()});
    }
    return receivable;
}

bool QuickViewReceivableReader::IsPayable(model::SectionCode kind, std::string_view key) const
{
    return context_.IsPayableDocument(kind, key);
}

}  // namespace orv::finance
