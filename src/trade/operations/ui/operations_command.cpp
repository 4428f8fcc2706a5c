/*
 * Wires up one run of the operations on current documents: it builds the editor, the window
 * chooser and the progress display on the stack, then hands them with a few callbacks to
 * RunOperationsOnCurrentDocuments. Without a workspace nothing happens; without a dialogs object
 * it throws before the run starts.
 */
#include "trade/operations/ui/operations_command.h"

#include "controls/forms/my_dialogs.h"
#include "store/company_settings.h"
#include "trade/documents/document_acceptance.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "trade/operations/ui/editor_operations.h"
#include "trade/operations/ui/operations_window.h"
#include "trade/workspace/document_workspace.h"
#include "util/errors.h"

namespace orv::trade::ui {

void RunOperationsCommand(const OperationsCommandServices& services)
{
    if (!services.Workspace)
        return;
    DocumentWorkspace& workspace = *services.Workspace;
    app::Session& session = workspace.Session();
    EditorOperationsHooks hooks;
    // With no acceptor both hooks stay empty, and MayAcceptIntoCollective then answers false for
    // every document.
    if (DocumentAcceptor* acceptor = services.Acceptor) {
        hooks.AcceptCaption = [](const TDocumentEditor& open) { return open.AcceptCaption(); };
        // The invoice is chosen without asking; its save offers the
        // printouts.
        hooks.AcceptIntoNewDocument = [acceptor](TDocumentEditor& open) {
            (void)acceptor->TryAccept(
                {.Kind = open.Kind(), .Key = open.Key(), .DirectAcceptance = true, .OfferPrintout = true});
        };
    }
    EditorOperations editor(workspace, std::move(hooks), services.Parent);
    OperationsWindowChooser chooser(services.Parent);
    if (!services.Dialogs)
        throw util::AssertionFailed();
    DialogOperationsProgress progress(*services.Dialogs);
    // The pointers and captured references lead to locals or to the caller's objects, so they must
    // not be kept beyond this call. A missing UserMay or Documents counts as consent: the right is
    // granted, the editing is finished.
    RunOperationsOnCurrentDocuments(
        {.Prompts = &workspace.Prompts(),
         .Chooser = &chooser,
         .Editor = &editor,
         .Progress = &progress,
         .Stores = [&session](model::SectionCode kind) { return session.GetKindStore(kind); },
         .MayRunOther = [&services] { return !services.UserMay || services.UserMay(model::UserRight::kOther); },
         .FinishEditing = [&services] { return !services.Documents || services.Documents->CloseOpenEditor(); },
         .DriverFieldOn = store::CompanySettings(session.Ovconfig()).Documents().DriverField()});
}

}  // namespace orv::trade::ui
