/*
 * Answers debt and document questions about one company by opening its document index as a
 * short-lived TDokiFirmy over the shared context, so no index is kept here between calls. Reading
 * the debt, stamping company data and moving documents each start from that index. The move has to
 * follow the renaming of the company's record, because it opens the index under the new
 * identifier.
 */
#include "finance/receivables/company_finance.h"

#include "finance/receivables/company_documents.h"
#include "platform/win1250.h"
#include "util/prompts/user_prompts.h"

namespace orv::finance {

using namespace orv::literals;

CompanyFinance::CompanyFinance(ReceivableContext& context, std::function<bool()> moduleInstalled,
                               util::UserPrompts* prompts)
    : context_(context), moduleInstalled_(std::move(moduleInstalled)), prompts_(prompts)
{}

// Asked anew on each call; an empty function counts as not installed.
bool CompanyFinance::Available() const { return moduleInstalled_ && moduleInstalled_(); }

Currency CompanyFinance::Outstanding(const std::string& company, model::SectionCode openKind,
                                     const std::string& openKey)
{
    // Without an index there is nothing to add up, so the debt is zero.
    if (company.empty() || !context_.Companies().ValueExists(company, "Dok"))
        return {};
    TDokiFirmy documents(company, context_);
    // The open document's debt is the one being edited, not the company's
    // past.
    if (!openKey.empty())
        (void)documents.RemoveDocument(openKind, openKey);
    return documents.GetBalance();
}

void CompanyFinance::ShowUnpaid(const std::string& company, model::SectionCode, const std::string&)
{
    if (prompts_)
        prompts_->Show("Rozliczenie dokumentów firmy „"_w + company +
                           "” będzie możliwe w oknie wpłat, którego program jeszcze nie ma."_w,
                       util::PromptKind::kInformation, util::PromptButtons::kOk);
}

void CompanyFinance::UpdateCompanyDocuments(const std::string& company)
{
    if (company.empty() || !context_.Companies().ValueExists(company, "Dok"))
        return;
    TDokiFirmy documents(company, context_);
    documents.StampCompanyData();
}

void CompanyFinance::MoveCompanyDocuments(const std::string& oldIdentifier, const std::string& newIdentifier,
                                          bool replacing)
{
    if (oldIdentifier.empty() || newIdentifier.empty())
        return;
    // Keeps the renamed company's list in memory: the rebuild below makes the stored index anew,
    // and the loop at the end compares against this earlier list.
    TDokiFirmy renamed(newIdentifier, context_);
    renamed.SetCompanyOfDocuments();
    if (!replacing)
        return;
    // The replaced company's documents name the identifier already: the
    // index is made anew from the documents, and what only the renamed
    // company's index listed (its receipts) is kept.
    RebuildCompanyDocuments(context_, {newIdentifier});
    // Opened only after the rebuild, so that it holds the new index.
    TDokiFirmy joined(newIdentifier, context_);
    bool added = false;
    for (int i = 0; i < renamed.Count(); ++i)
        if (joined.IndexOfDocument(renamed.GetKind(i), renamed.Key(i)) < 0) {
            joined.AddDocument(renamed.GetKind(i), renamed.Key(i));
            added = true;
        }
    if (added)
        joined.Save();
}

}  // namespace orv::finance
