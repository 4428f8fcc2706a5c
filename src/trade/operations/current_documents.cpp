/*
 * Runs a chosen set of operations over the documents marked as current. The command first checks
 * the user's right and finishes any open edit, then collects the documents from the header stores,
 * offers their drivers and passes the choice to RunOperations. That loop opens, changes and
 * confirms each matching document in the editor. It works on the list collected beforehand, so
 * marks removed on the way do not change which documents it visits.
 */
#include "trade/operations/current_documents.h"

#include "model/document_kinds.h"
#include "model/people/employees.h"
#include "platform/win1250.h"
#include "util/lists/string_list.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;

const std::string& OperationsCaption()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::string caption = "Operacje na bieżących dokumentach"_w;
    return caption;
}

std::vector<CurrentDocument> CollectCurrentDocuments(const HeaderStoreOf& stores)
{
    std::vector<CurrentDocument> documents;
    if (!stores)
        return documents;
    for (int code = 1; code <= 13; ++code) {
        if (code == 9 || code == 11)
            continue;
        const auto kind = static_cast<SectionCode>(code);
        store::TBiggerIniFile* header = stores(kind);
        if (!header)
            continue;
        util::TStringList sections;
        header->ReadSections(sections);
        // The presence of the key decides, not its value.
        for (int i = 0; i < sections.Count(); ++i)
            if (header->ValueExists(sections[i], "Biez"))
                documents.push_back({.Kind = kind,
                                     .Key = sections[i],
                                     .Driver = util::Trim(header->ReadString(sections[i], "Kier", ""))});
    }
    return documents;
}

std::vector<std::string> DriverChoices(const std::vector<CurrentDocument>& documents)
{
    std::vector<std::string> drivers;
    // The first spelling met is kept: "Nowak" followed by "NOWAK" gives one entry, "Nowak".
    for (const CurrentDocument& document : documents)
        if (std::none_of(drivers.begin(), drivers.end(),
                         [&](const std::string& known) { return util::AnsiSameText(known, document.Driver); }))
            drivers.push_back(document.Driver);
    std::stable_sort(drivers.begin(), drivers.end(), [](const std::string& a, const std::string& b) {
        return model::TPracownik::CompareNames(a, b) < 0;
    });
    // Inserted after the sort, which would otherwise move it among the names.
    drivers.insert(drivers.begin(), kAnyDriver);
    return drivers;
}

// An empty choice matches only documents without a driver. Only the driver is trimmed here; the
// names from DriverChoices come from documents trimmed when collected.
bool DriverMatches(std::string_view chosen, std::string_view driver)
{
    return chosen == kAnyDriver || util::AnsiSameText(util::Trim(driver), chosen);
}

bool QualifiesForCollectiveInvoice(std::string_view acceptCaption, bool invoiceNeededUsed, int invoiceNeeded)
{
    // Button captions mark their shortcut letter with an ampersand, so "&Akceptuj" has to compare
    // equal to "Akceptuj".
    const std::string caption = util::ReplaceAll(acceptCaption, "&", "");
    if (caption != "Akceptuj" && caption != "Końcowa"_w)
        return false;
    return !invoiceNeededUsed || invoiceNeeded == 1;
}

namespace {

// Batch mode is on for the documents loop, whatever ends it.
class BatchGuard {
public:
    BatchGuard(OperationsEditor& editor, OperationsProgress* progress, int count) : editor_(editor), progress_(progress)
    {
        editor_.SetBatchMode(true);
        if (progress_)
            progress_->Start(OperationsCaption(), count);
    }
    // Being a destructor, it also runs when the loop breaks on a stop or an exception leaves it.
    ~BatchGuard()
    {
        editor_.SetBatchMode(false);
        if (progress_)
            progress_->Finish();
    }
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;

private:
    OperationsEditor& editor_;
    OperationsProgress* progress_;
};

}  // namespace

// The editor must not be null here; the command checks it before calling. Progress may be null.
OperationsRun RunOperations(const OperationsServices& services, const std::vector<CurrentDocument>& documents,
                            const OperationsChoice& choice)
{
    OperationsRun run{.Result = OperationsRun::Outcome::kDone};
    OperationsEditor& editor = *services.Editor;
    // The count covers all documents, including those skipped for their driver, because the
    // position passed to Show is the index in the same list.
    const BatchGuard batch(editor, services.Progress, static_cast<int>(documents.size()));
    for (size_t i = 0; i < documents.size(); ++i) {
        const CurrentDocument& document = documents[i];
        if (!DriverMatches(choice.Driver, document.Driver))
            continue;
        if (services.Progress)
            services.Progress->Show(model::DocumentKindWithNumber(document.Kind, document.Key, model::kNominative),
                                    static_cast<int>(i));
        if (!editor.TryOpen(document))
            continue;
        // Asked after opening but before any change: this document is closed unconfirmed and left
        // out of Processed, while earlier ones keep their changes.
        if (services.Progress && services.Progress->StopRequested()) {
            editor.CloseEditor();
            run.Result = OperationsRun::Outcome::kStopped;
            break;
        }
        run.Processed.push_back(document);
        if (choice.TakeGoodsPrices)
            editor.TakeGoodsPrices();
        // Runs even when no prices were taken, and after them when they were, so the amounts are
        // recalculated before Confirm saves.
        editor.RefreshAmounts();
        // Must precede Confirm, which saves the document with the mark removed.
        if (choice.RemoveCurrentMark)
            editor.ClearCurrentMark();
        (void)editor.Confirm(!choice.Print);
        // Confirm has ended the edit, so acceptance needs the document opened again. One that does
        // not qualify is confirmed without a print offer, as the first Confirm already dealt with
        // printing.
        if (choice.AcceptIntoCollective && editor.TryOpen(document)) {
            if (editor.MayAcceptIntoCollective())
                editor.AcceptIntoNewDocument();
            else
                (void)editor.Confirm(true);
        }
    }
    return run;
}

OperationsRun RunOperationsOnCurrentDocuments(const OperationsServices& services)
{
    // A callback that is not set counts as consent. The empty result carries the default outcome,
    // kRefused.
    if (services.MayRunOther && !services.MayRunOther())
        return {};
    if (services.FinishEditing && !services.FinishEditing())
        return {};
    if (services.Editor)
        services.Editor->CloseEditor();
    const std::vector<CurrentDocument> documents = CollectCurrentDocuments(services.Stores);
    if (documents.empty()) {
        if (services.Prompts)
            services.Prompts->Show("Nie ma bieżących dokumentów."_w, util::PromptKind::kInformation,
                                   util::PromptButtons::kOk);
        return {.Result = OperationsRun::Outcome::kNoDocuments};
    }
    // A missing chooser or editor is reported as a cancelled run, but only after the check for an
    // empty list.
    if (!services.Chooser || !services.Editor)
        return {.Result = OperationsRun::Outcome::kCancelled};
    const std::optional<OperationsChoice> choice =
        services.Chooser->TryChoose(DriverChoices(documents), services.DriverFieldOn);
    if (!choice)
        return {.Result = OperationsRun::Outcome::kCancelled};
    OperationsChoice chosen = *choice;
    // Without the driver row every current document takes part.
    if (!services.DriverFieldOn)
        chosen.Driver = kAnyDriver;
    return RunOperations(services, documents, chosen);
}

}  // namespace orv::trade
