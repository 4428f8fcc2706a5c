/*
 * Turns the stored "Dlug" of a document into the few values the editor shows, going through a
 * temporary TDlug. A read error is logged here and ends as no receivable.
 */
#include "finance/receivables/document_receivables.h"
#include "finance/log_category.h"
#include "platform/win1250.h"

#include "finance/receivables/receivable.h"

namespace orv::finance {

std::optional<trade::DocumentReceivable> StoredDocumentReceivables::LoadFromDocument(model::SectionCode kind,
                                                                                     std::string_view key) const
{
    store::TBiggerIniFile* header = context_.HeaderStore(kind);
    // Checked first because TDlug reads a missing "Dlug" as an empty text, which would show a zero
    // amount instead of none.
    if (!header || !header->ValueExists(key, "Dlug"))
        return std::nullopt;
    TDlug dlug;
    try {
        // The repayments are left unparsed: only amount, currency, rate and due date are used.
        dlug.LoadFromDocument(kind, key, false, context_);
    } catch (const orv::Error& error) {
        qCWarning(finance::Log) << "reading a document's receivable:" << platform::Win1250ToUtf8(error.what()).c_str();
        // A damaged receivable does not keep the document from opening.
        return std::nullopt;
    }
    return trade::DocumentReceivable{.Amount = dlug.Amount,
                                     .CurrencyCode = dlug.Waluta ? dlug.Waluta->Code : std::string(),
                                     .Rate = dlug.Waluta ? std::optional(dlug.Rate) : std::nullopt,
                                     .DueDate = dlug.DueDate};
}

}  // namespace orv::finance
