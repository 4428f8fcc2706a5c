/*
 * Drives one document at a time through an editor held in editor_, while open_ names the document
 * it holds. TryOpen replaces both and CloseEditor clears both; the steps in between act on that
 * editor and do nothing, or answer false, when none is open. Saving goes through the editor's own
 * Confirm, whereas the current mark is deleted straight from the header store.
 */
#include "trade/operations/ui/editor_operations.h"

#include "trade/editor/ui/editor_services.h"

namespace orv::trade::ui {

EditorOperations::EditorOperations(DocumentWorkspace& workspace, EditorOperationsHooks hooks, QWidget* parent)
    : workspace_(workspace), hooks_(std::move(hooks)), parent_(parent)
{}

EditorOperations::~EditorOperations() = default;

void EditorOperations::SetBatchMode(bool on)
{
    batch_ = on;
    // The run's editor is never shown: it goes with the run.
    if (!on)
        CloseEditor();
    if (hooks_.BatchModeChanged)
        hooks_.BatchModeChanged(on);
}

bool EditorOperations::TryOpen(const CurrentDocument& document)
{
    CloseEditor();
    if (!DocumentWorkspace::IsEditedKind(document.Kind))
        return false;
    const DocumentStores stores = workspace_.Stores(document.Kind);
    // A document deleted meanwhile is passed over.
    if (!stores.Header || !stores.Header->SectionExists(document.Key))
        return false;
    const model::SectionCode kind = document.Kind;
    // The save reports the key it used, and open_ follows it, so that a later ClearCurrentMark
    // addresses the document under its saved key.
    DocumentEditorServices services = MakeEditorServices(workspace_, kind, [this, kind](const std::string& key) {
        open_.Key = key;
        if (hooks_.Saved)
            hooks_.Saved(kind, key);
    });
    editor_ = std::make_unique<TDocumentEditor>(std::move(services), document.Key, parent_);
    // Set only once the editor exists, so a refused document leaves no editor and an empty open_.
    open_ = document;
    return true;
}

void EditorOperations::CloseEditor()
{
    editor_.reset();
    open_ = {};
}

void EditorOperations::TakeGoodsPrices()
{
    if (editor_)
        editor_->TakeGoodsPrices();
}

void EditorOperations::RefreshAmounts()
{
    if (editor_)
        editor_->RefreshAmounts();
}

void EditorOperations::ClearCurrentMark()
{
    // "Bieżący" is written at once, not by the save.
    if (!editor_)
        return;
    if (store::TBiggerIniFile* header = workspace_.Stores(open_.Kind).Header)
        header->DeleteKey(open_.Key, "Biez");
}

bool EditorOperations::Confirm(bool withoutPrintOffer)
{
    if (!editor_)
        return false;
    editor_->SetWithoutPrintOffer(withoutPrintOffer);
    return editor_->Confirm();
}

bool EditorOperations::MayAcceptIntoCollective()
{
    // Both hooks are needed: the caption helps decide whether the document qualifies, the other
    // does the accepting.
    if (!editor_ || !hooks_.AcceptCaption || !hooks_.AcceptIntoNewDocument)
        return false;
    const bool invoiceNeededUsed = workspace_.Fields().IsHeaderFieldUsed(open_.Kind, HeaderField::kInvoiceNeeded);
    return QualifiesForCollectiveInvoice(hooks_.AcceptCaption(*editor_), invoiceNeededUsed,
                                         editor_->Record().InvoiceNeeded);
}

void EditorOperations::AcceptIntoNewDocument()
{
    if (!editor_ || !hooks_.AcceptIntoNewDocument)
        return;
    // Undoes the flag an earlier Confirm(true) may have left on this editor.
    editor_->SetWithoutPrintOffer(false);
    hooks_.AcceptIntoNewDocument(*editor_);
}

}  // namespace orv::trade::ui
