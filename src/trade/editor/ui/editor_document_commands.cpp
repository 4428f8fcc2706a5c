#include "trade/editor/ui/editor_document_commands.h"

#include "trade/editor/ui/document_editor.h"

namespace orv::trade::ui {

EditorDocumentCommands::EditorDocumentCommands(DocumentWorkspace& workspace, QWidget* parent)
    : workspace_(workspace), parent_(parent), confirmation_(parent)
{
    workspace_.SetConfirmation(&confirmation_);
}

EditorDocumentCommands::~EditorDocumentCommands()
{
    workspace_.SetConfirmation(nullptr);
    delete editor_.data();
}

void EditorDocumentCommands::SetParent(QWidget* parent)
{
    parent_ = parent;
    confirmation_.SetParent(parent);
}

bool EditorDocumentCommands::NewDocument(model::SectionCode kind, RowChanged rowChanged)
{
    if (!DocumentWorkspace::IsEditedKind(kind))
        return false;
    // The open document is finished first (saved, dropped or kept open).
    if (editor_) {
        if (!editor_->FinishEditing())
            return true;
        editor_->hide();
        editor_->deleteLater();
        editor_.clear();
    }
    const NewDocumentResult made = workspace_.NewDocument({.Kind = kind});
    if (!made.Created)
        return true;
    if (rowChanged)
        rowChanged(kind, made.Key);

    DocumentEditorServices services{.Stores = workspace_.Stores(kind),
                                    .Save = workspace_.SaveServices(),
                                    .Output = &workspace_.Output(),
                                    .Prompts = &workspace_.Prompts(),
                                    .Rates = &workspace_.Rates(),
                                    .Fields = &workspace_.Fields(),
                                    .Context = workspace_.Context(kind),
                                    .LedgerOn = false,
                                    .Saved = [kind, rowChanged](const std::string& key) {
                                        if (rowChanged)
                                            rowChanged(kind, key);
                                    }};
    editor_ = new TDocumentEditor(std::move(services), made.Key, parent_);
    // A finished editor goes; the next new document makes its own.
    QObject::connect(editor_, &QDialog::finished, editor_, &QObject::deleteLater);
    editor_->show();
    editor_->activateWindow();
    return true;
}

}  // namespace orv::trade::ui
