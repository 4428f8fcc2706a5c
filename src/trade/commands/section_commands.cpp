/*
 * Routes the general new and delete commands to the host call that fits the section. Both first
 * let the host finish or close what is being edited and stop if it refuses; a section without a
 * matching branch does nothing. New also decides whether the number prompt is skipped and ignores
 * nested calls.
 */
#include "trade/commands/section_commands.h"

namespace orv::trade {

using model::SectionCode;

namespace {

bool IsTradeDocument(SectionCode section)
{
    const int code = model::ToInt(section);
    return code >= 1 && code <= 13;
}

}  // namespace

bool IsLedgerWithRows(SectionCode section)
{
    return section == SectionCode::kTaxBook || section == SectionCode::kVatSalesRegister ||
           section == SectionCode::kVatPurchaseRegister || section == SectionCode::kLumpSumLedger;
}

bool SkipsNumberPrompt(SectionCode kind, int storedDocuments, const NewCommandOptions& options)
{
    if (kind == SectionCode::kReceipt || kind == SectionCode::kTransfer)
        return true;
    // With AskNumber off, the prompt still appears while 0 or 1 documents are stored and is
    // skipped from the second on.
    return !options.AskNumber && storedDocuments >= 2;
}

void SectionCommands::New(SectionCode section)
{
    // Drops a New that arrives while a host call of an earlier one is still running.
    if (inNew_)
        return;
    inNew_ = true;
    // The destructor clears the flag on each return and on an exception; otherwise New would stay
    // blocked.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inNew_};

    if (section == SectionCode::kWaste || !newHost_.FinishEditing() || !newHost_.EntryListEnabled())
        return;
    if (section == SectionCode::kTransfer) {
        // The count 0 has no effect, as transfers skip the prompt before it is looked at.
        newHost_.NewTransfer(SkipsNumberPrompt(section, 0, options_));
    } else if (IsTradeDocument(section)) {
        newHost_.NewDocument(section, SkipsNumberPrompt(section, newHost_.StoredDocumentCount(section), options_));
    } else if (section == SectionCode::kGoods) {
        newHost_.NewGoods();
    } else if (section == SectionCode::kCompanies) {
        newHost_.NewCompany();
    } else if (IsLedgerWithRows(section)) {
        newHost_.NewLedgerRow(section);
    }
}

void SectionCommands::Delete(SectionCode section)
{
    // Runs before the checks, so the side views go off even when nothing is deleted.
    deleteHost_.SwitchOffSideViews();
    if (section == SectionCode::kWaste || !deleteHost_.CloseEmbeddedEditors())
        return;
    if (IsTradeDocument(section))
        deleteHost_.DeleteOpenDocument();
    else if (section == SectionCode::kGoods)
        deleteHost_.DeleteOpenGoods();
    else if (section == SectionCode::kCompanies)
        deleteHost_.DeleteOpenCompany();
    else if (IsLedgerWithRows(section))
        deleteHost_.DeleteLedgerRow(section);
}

}  // namespace orv::trade
