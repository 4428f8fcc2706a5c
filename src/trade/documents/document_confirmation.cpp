/*
 * Runs a confirmation as a chain of steps, each starting only when the one before it succeeded:
 * header check, goods data, save, print offer. The result starts as refused, so the exits before
 * the save set only the focus. The duplicate finder made here narrows the stored keys by their
 * ending and leaves the decision to the numbering scheme of the kind.
 */
#include "trade/documents/document_confirmation.h"

#include "util/lists/string_list.h"
#include "util/text/locale_compare.h"

namespace orv::trade {

ConfirmResult ConfirmDocument(const ConfirmServices& services, const ConfirmRequest& request,
                              const std::function<DocumentRecord()>& buildRecord, util::UserPrompts& prompts)
{
    ConfirmResult result;
    const CheckResult check = CheckDocumentHeader(request.Check, prompts);
    if (!check.Ok) {
        result.Focus = check.Focus;
        return result;
    }
    const model::SectionCode kind = request.Save.Context.Kind;
    if (request.StorePositionGoods && kind != model::SectionCode::kTransfer && kind != model::SectionCode::kPurchase &&
        !request.StorePositionGoods()) {
        result.Focus = CheckedField::kName;
        return result;
    }
    // The receivable takes the amount the editor leaves to pay.
    DocumentSaveRequest save = request.Save;
    // An amount already set in the request wins. AmountToPay is called only now, after the checks
    // and the goods step, and the value goes into a copy because the request is const.
    if (!save.Editor.AmountDue && request.Check.AmountToPay)
        save.Editor.AmountDue = request.Check.AmountToPay();
    const DocumentSaveResult saved = SaveDocument(services.Stores, services.Save, save, buildRecord());
    // The key is handed back before the success test, so a failed save also returns the key
    // SaveDocument reported.
    result.Key = saved.Key;
    if (!saved.Saved) {
        result.Outcome = ConfirmOutcome::kSaveFailed;
        return result;
    }
    const bool offer = !request.WithoutPrintOffer && kind != model::SectionCode::kPurchase && services.Output;
    const OutputOutcome output = offer ? services.Output->OutputDocument(kind, saved.Key) : OutputOutcome::kNotOffered;
    // Only an offer closed without output keeps the editor open; kNotOffered and kDone both close
    // it.
    result.Outcome =
        output == OutputOutcome::kClosedWithoutOutput ? ConfirmOutcome::kSavedAndOpen : ConfirmOutcome::kSavedAndClosed;
    return result;
}

DuplicateNumberFinder MakeDuplicateNumberFinder(model::TNumeracjaKartotek& schemes, model::TKindStores& stores)
{
    // Both objects are captured by reference, so they must outlive the returned finder.
    return [&schemes, &stores](model::SectionCode kind, std::string_view number, DateTime issueDate,
                               std::string_view oldKey) -> std::string {
        store::TBiggerIniFile* header = stores.GetKindStore(kind);
        if (!header)
            return {};
        // A duplicate's key ends in the number (letters of either case):
        // only such keys are handed over, in store order, not every key of
        // the kind.
        util::TStringList keys;
        for (const store::TSectionList::Entry& section : header->SectionList()) {
            const std::string& name = section.Name;
            // The length test must come first, or the subtraction would wrap around for keys
            // shorter than the number. The match is deliberately loose: for "12/2024" a key ending
            // in "112/2024" passes too, and FindDuplicateNumber then decides.
            if (name.size() >= number.size() &&
                util::AnsiSameText(std::string_view(name).substr(name.size() - number.size()), number))
                keys.AddIntObject(name, static_cast<std::intptr_t>(section.Id));
        }
        return schemes.ForKind(kind).FindDuplicateNumber(number, keys, issueDate, oldKey, false);
    };
}

}  // namespace orv::trade
