/*
 * Carries out commands over many entries by driving the main window's entry list and the document
 * editor. Show opens the selection form with this object as its host, and through the host calls a
 * run can read the rows, open an entry, then save, delete or mark it. Those calls use the window
 * without a null check and act on whatever is selected or open at that moment, so a window must be
 * set and an entry opened first.
 */
#include "shell/main_window/main_window_selection.h"

#include "model/document_kinds.h"
#include "shell/main_window/main_window.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_document_commands.h"

#include <QCoreApplication>

using namespace orv::trade::ui;
using namespace orv::trade;

namespace orv::shell {

MainWindowMultipleSelection::MainWindowMultipleSelection(DocumentWorkspace& workspace,
                                                         EditorDocumentCommands& documents, util::UserPrompts& prompts)
    : workspace_(workspace), documents_(documents), prompts_(prompts)
{}

bool MainWindowMultipleSelection::IsAvailable(model::SectionCode section) const
{
    return IsMultipleSelectionAvailable(section);
}

std::string MainWindowMultipleSelection::MenuCaption(model::SectionCode section) const
{
    return FormatKindText("", section, model::kGenitivePlural);
}

void MainWindowMultipleSelection::Show(bool selectAll)
{
    const model::SectionCode section = workspace_.Session().CurrentSection();
    if (!window_ || !IsAvailable(section))
        return;
    // The open edit finishes first; a cancel keeps it.
    if (TDocumentEditor* editor = documents_.OpenEditor(); editor && !editor->FinishEditing())
        return;
    // Closed before the form opens, so a run starts with no editor left over from the user's own
    // work.
    documents_.CloseEditor();
    TZaznaczWieleForm form({.Section = section,
                            .SelectAll = selectAll,
                            .CurrentDocumentsOption = window_->Company().Options().CurrentDocuments,
                            .Prompts = &prompts_,
                            .Host = this,
                            .Progress = progress_},
                           window_);
    form.exec();
}

void MainWindowMultipleSelection::BeginBatch(BatchMode)
{
    window_->SetEntrySelectionHidden(true);
    documents_.SetBatchMode(true);
}

void MainWindowMultipleSelection::EndBatch(BatchMode)
{
    // The reverse order of BeginBatch: the documents leave batch mode while the entry selection is
    // still hidden.
    documents_.SetBatchMode(false);
    window_->SetEntrySelectionHidden(false);
}

std::vector<std::string> MainWindowMultipleSelection::EntryRows() const { return window_->EntryRowTexts(); }

void MainWindowMultipleSelection::OpenEntry(int row)
{
    // OpenSelectedEntry takes no row, so the selection has to be moved first.
    window_->SelectEntry(row);
    window_->OpenSelectedEntry();
}

bool MainWindowMultipleSelection::EditorShown() const { return documents_.OpenEditor() != nullptr; }

void MainWindowMultipleSelection::CloseEditor() { documents_.CloseEditor(); }

void MainWindowMultipleSelection::DeleteOpen() { window_->DeleteSelectedEntry(); }

void MainWindowMultipleSelection::SaveOpen()
{
    // Confirm's result is dropped: the caller gets no word from here on whether the save went
    // through.
    if (TDocumentEditor* editor = documents_.OpenEditor())
        (void)editor->Confirm();
}

void MainWindowMultipleSelection::MarkOpenCurrent()
{
    TDocumentEditor* editor = documents_.OpenEditor();
    if (!editor)
        return;
    const DocumentStores stores = workspace_.Stores(workspace_.Session().CurrentSection());
    // The mark is written only under a key the header store already holds; a section without a
    // header store, or a document not stored there, is left untouched.
    if (stores.Header && stores.Header->SectionExists(editor->Key()))
        stores.Header->WriteBool(editor->Key(), "Biez", true);
}

void MainWindowMultipleSelection::ProcessEvents() { QCoreApplication::processEvents(); }

}  // namespace orv::shell
