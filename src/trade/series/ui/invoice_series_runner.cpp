/*
 * Runs a series of invoices in two stages that meet only in state_. StartInvoiceSeries checks the
 * template, puts its questions and records the recipients with Pending set; RunAfterSave, called
 * once the template is saved, lets RunInvoiceSeries read it again, issue the copies and hand the
 * keys to the printout. Recipients and Keys both start with the template's own entry, and the
 * copies follow it. While Pending is set no second series can be started, and Abandon drops a
 * waiting one.
 */
#include "trade/series/ui/invoice_series_runner.h"

#include "platform/win1250.h"
#include "trade/documents/document_loader.h"
#include "trade/log_category.h"
#include "trade/series/ui/series_command.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"

#include <QApplication>

#include <exception>

namespace orv::trade::ui {

using namespace orv::literals;

bool InvoiceSeries::IsOffered(model::SectionCode kind, std::string_view key) const
{
    // IsOpenInEditor is tested before it is called, since calling an empty std::function throws;
    // without it no series is offered.
    return !state_.Pending && IsSeriesKind(kind) && !key.empty() && services_.Workspace && services_.IsOpenInEditor &&
           services_.IsOpenInEditor(kind, key);
}

bool InvoiceSeries::StartInvoiceSeries(model::SectionCode kind, const std::string& key)
{
    // Pending is tested here as well as in IsOffered, so a start from elsewhere cannot overwrite a
    // series that still waits for its save.
    if (state_.Pending || !IsSeriesKind(kind) || !services_.Workspace)
        return false;
    DocumentWorkspace& workspace = *services_.Workspace;
    const DocumentStores stores = workspace.Stores(kind);
    if (!stores.Header || !stores.Header->SectionExists(key))
        return false;
    const DocumentRecord model = DocumentRecord::Read(workspace.Context(kind), *stores.Header, stores.Positions, key);
    // A template dated otherwise than a new document would be is asked
    // about first.
    const DateTime issued = util::DateOf(model.IssueDate);
    // The question is put only when the two dates differ. Any answer other than Yes ends the start
    // with state_ untouched.
    if (issued != util::DateOf(workspace.GetNewDocumentDate(kind)) &&
        workspace.Prompts().Show(TemplateDateQuestion(issued), util::PromptKind::kWarning,
                                 util::PromptButtons::kYesNo) != util::kPromptYes)
        return false;
    // The transfers printed with the series come with the transfer
    // printout; until then the window does not offer them.
    const std::optional<SeriesChoice> choice =
        AskSeriesRecipients({.Workspace = services_.Workspace,
                             .Prompts = services_.Prompts,
                             .Parent = services_.Parent ? services_.Parent() : nullptr,
                             .Show = services_.ShowWindow},
                            model.Counterparty, false);
    if (!choice)
        return false;
    // Nothing in state_ changes before this point, so a refused question or a cancelled window
    // leaves it as it was.
    state_.Clear();
    state_.Pending = true;
    state_.Kind = kind;
    state_.PrintIndex = -1;
    state_.PrintTransfers = choice->PrintTransfers;
    // The template's buyer takes index 0. With buyer A and chosen recipients B and C the list is
    // A, B, C, and RunInvoiceSeries skips the first when it makes copies.
    state_.Recipients.push_back(model.Counterparty);
    state_.Recipients.insert(state_.Recipients.end(), choice->Recipients.begin(), choice->Recipients.end());
    state_.Keys.push_back(key);
    return true;
}

bool InvoiceSeries::IsPendingFor(model::SectionCode kind, std::string_view key) const
{
    return state_.IsPendingFor(kind, key);
}

void InvoiceSeries::Abandon(model::SectionCode kind, std::string_view key)
{
    if (state_.IsPendingFor(kind, key))
        state_.Clear();
}

void InvoiceSeries::RunAfterSave(model::SectionCode kind, const std::string& key)
{
    // Only the kind is compared: the key may have changed with the save, so it cannot be matched
    // against the one recorded at the start.
    if (!state_.Pending || kind != state_.Kind)
        return;
    // Cleared however the run ends, an error included.
    struct ClearState {
        // The guard stands outside the try block, so the state is cleared only after the catch
        // handler is done. Pending therefore stays set while the error message is open.
        InvoiceSeriesState& state;
        ~ClearState() { state.Clear(); }
    } const clear{state_};
    try {
        RunInvoiceSeries(key);
    } catch (const std::exception& error) {
        // An exception skips the CloseProgress at the end of RunInvoiceSeries, so the progress
        // window is closed here, before the message is shown.
        if (services_.Dialogs)
            services_.Dialogs->CloseProgress();
        qCWarning(trade::Log) << "the series of invoices:" << platform::Win1250ToUtf8(error.what()).c_str();
        if (services_.Workspace)
            services_.Workspace->Prompts().Show("Seria faktur nie została dokończona.\n\n"_w + error.what(),
                                                util::PromptKind::kError, util::PromptButtons::kOk);
    }
}

void InvoiceSeries::RunInvoiceSeries(const std::string& templateKey)
{
    if (!services_.Workspace)
        return;
    DocumentWorkspace& workspace = *services_.Workspace;
    const model::SectionCode kind = state_.Kind;
    // The template as it was just saved (its key may have moved with its
    // issue date).
    state_.Keys.front() = templateKey;
    // The saved template is looked up under its new key; when it is not there the run ends with no
    // copy made.
    const DocumentStores stores = workspace.Stores(kind);
    if (!stores.Header || !stores.Header->SectionExists(templateKey))
        return;
    const DocumentRecordContext context = workspace.Context(kind);
    // The template is loaded again, so the copies carry what was just saved and not the record
    // StartInvoiceSeries read before the last edits.
    const LoadedDocument loaded =
        LoadDocument(context, *stores.Header, stores.Positions, templateKey, workspace.LoadOptions());
    // Skipping the first entry is valid because StartInvoiceSeries puts the template's buyer there
    // before any chosen recipient.
    const std::vector<std::string> recipients(state_.Recipients.begin() + 1, state_.Recipients.end());

    controls::TMyDialogs* dialogs = services_.Dialogs;
    if (dialogs)
        dialogs->ShowProgress("Wystawianie Faktur", static_cast<int>(recipients.size()));
    bool stopped = false;
    const SeriesIssueResult result =
        IssueInvoiceSeries({.Maker = &workspace.Maker(),
                            .Stores = stores,
                            .Save = workspace.SaveServices(),
                            .Context = context,
                            .DueDate = loaded.DueDate,
                            .BeforeCopy =
                                [this, dialogs, &stopped](int index, const std::string& recipient) {
                                    // "Stop" ends the series after the copy in progress.
                                    if (dialogs) {
                                        // The loop of copies blocks the event queue; without this
                                        // call a click on "Stop" would not be delivered.
                                        QApplication::processEvents();
                                        stopped = stopped || dialogs->Stopped;
                                    }
                                    if (stopped)
                                        return false;
                                    state_.CurrentRecipient = recipient;
                                    if (dialogs)
                                        dialogs->UpdateProgress(RecipientProgressText(recipient), index + 1);
                                    return true;
                                }},
                           loaded.Record, recipients);
    // The keys of the copies go behind the template's: template T with copies K1 and K2 gives T,
    // K1, K2, which is the list handed to the printout.
    for (const IssuedInvoice& issued : result.Issued)
        state_.Keys.push_back(issued.Key);
    if (dialogs) {
        QApplication::processEvents();
        // BeforeCopy is asked ahead of a copy, so a "Stop" pressed during the last one is seen
        // only here. Without this second look the series would still be printed.
        stopped = stopped || dialogs->Stopped;
        dialogs->CloseProgress();
    }
    state_.CurrentRecipient.clear();
    state_.PrintIndex = 0;
    // Stopped: the copies made stay issued, and nothing is printed.  A copy
    // that could not be saved was told by its save and ends the series the
    // same way.
    if (!stopped && result.Complete && services_.Printout)
        services_.Printout->PrintSeries(kind, state_.Keys);
}

}  // namespace orv::trade::ui
