#include "trade/editor/ui/editor_document_commands.h"

#include "app/network/change_records.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_services.h"

namespace orv::trade::ui {

namespace {

// Without the shared-folder records the card is erased from its stores.
class StoreCardRemover : public CardRemover {
public:
    explicit StoreCardRemover(const DocumentStores& stores) : stores_(stores) {}
    void RemoveCard(model::SectionCode, const std::string& key) override
    {
        stores_.Header->EraseSection(key);
        if (stores_.Positions)
            stores_.Positions->EraseSection(key);
    }

private:
    const DocumentStores& stores_;
};

}  // namespace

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

bool EditorDocumentCommands::CloseOpenEditor()
{
    if (!editor_)
        return true;
    if (!editor_->FinishEditing())
        return false;
    CloseEditor();
    return true;
}

void EditorDocumentCommands::CloseEditor()
{
    if (!editor_)
        return;
    editor_->hide();
    editor_->deleteLater();
    editor_.clear();
}

bool EditorDocumentCommands::NewDocument(model::SectionCode kind, RowChanged rowChanged)
{
    if (!DocumentWorkspace::IsEditedKind(kind))
        return false;
    // The open document is finished first (saved, dropped or kept open).
    if (!CloseOpenEditor())
        return true;
    const NewDocumentResult made = workspace_.NewDocument({.Kind = kind});
    if (!made.Created)
        return true;
    if (rowChanged)
        rowChanged(kind, made.Key);
    ShowEditor(kind, made.Key, std::move(rowChanged));
    return true;
}

bool EditorDocumentCommands::OpenDocument(model::SectionCode kind, const std::string& key, RowChanged rowChanged)
{
    if (!DocumentWorkspace::IsEditedKind(kind))
        return false;
    // A second opening of the open document shows it.
    if (editor_ && editor_->Key() == key) {
        editor_->activateWindow();
        return true;
    }
    if (!CloseOpenEditor())
        return true;
    ShowEditor(kind, key, std::move(rowChanged));
    return true;
}

void EditorDocumentCommands::ShowEditor(model::SectionCode kind, const std::string& key, RowChanged rowChanged)
{
    DocumentEditorServices services =
        MakeEditorServices(workspace_, kind, [kind, rowChanged](const std::string& saved) {
            if (rowChanged)
                rowChanged(kind, saved);
        });
    services.Importer = importer_;
    if (acceptor_)
        services.Accept = [this](TDocumentEditor& editor) { AcceptOpenDocument(editor.Kind(), editor.Key()); };
    editor_ = new TDocumentEditor(std::move(services), key, parent_);
    // A finished editor goes; the next document makes its own.
    QObject::connect(editor_, &QDialog::finished, editor_, &QObject::deleteLater);
    editor_->show();
    editor_->activateWindow();
}

void EditorDocumentCommands::AcceptOpenDocument(model::SectionCode kind, std::string key)
{
    // The stored document is accepted: the open one is finished first.
    if (!acceptor_ || !CloseOpenEditor())
        return;
    if (const std::optional<AcceptedDocument> made = acceptor_->TryAccept({.Kind = kind, .Key = std::move(key)}))
        ShowEditor(made->Kind, made->Key, {});
}

bool EditorDocumentCommands::DeleteDocument(model::SectionCode kind, const std::string& key)
{
    if (!DocumentWorkspace::IsEditedKind(kind) || key.empty())
        return false;
    deleting_ = {.Kind = kind, .Key = key, .RowSelected = true, .EditorShown = true};
    deletion_ = DeletionOutcome::kNothing;
    sections_.Delete(kind);
    deleting_ = {};
    return deletion_ == DeletionOutcome::kDeleted;
}

bool EditorDocumentCommands::SaveOpenEntry(model::SectionCode kind)
{
    if (!editor_ || editor_->Kind() != kind)
        return false;
    return editor_->Confirm();
}

bool EditorDocumentCommands::FinishEditing() { return CloseOpenEditor(); }

int EditorDocumentCommands::StoredDocumentCount(model::SectionCode kind) const
{
    store::TBiggerIniFile* headers = workspace_.Stores(kind).Header;
    return headers ? headers->SectionCount() : 0;
}

void EditorDocumentCommands::NewDocument(model::SectionCode kind, bool) { NewDocument(kind, RowChanged{}); }

bool EditorDocumentCommands::CloseEmbeddedEditors()
{
    // An editor of another document finishes before the deletion.
    if (editor_ && editor_->Key() != deleting_.Key)
        return CloseOpenEditor();
    return true;
}

void EditorDocumentCommands::DeleteOpenDocument()
{
    const DocumentStores stores = workspace_.Stores(deleting_.Kind);
    StoreCardRemover storeRemover(stores);
    std::optional<ChangeRecordCardRemover> recordRemover;
    if (app::TSiec* network = workspace_.Session().Network())
        recordRemover.emplace(*network);
    CardRemover& remover = recordRemover ? static_cast<CardRemover&>(*recordRemover) : storeRemover;
    deletion_ =
        trade::DeleteOpenDocument(deleting_, workspace_.Context(deleting_.Kind), stores,
                                  {.Host = this, .Remover = &remover, .Events = workspace_.SaveServices().Events});
}

bool EditorDocumentCommands::FinishEditing(bool force)
{
    if (!editor_ || editor_->Key() != deleting_.Key)
        return true;
    // The deleted document's changes are dropped.
    return force || editor_->FinishEditing();
}

void EditorDocumentCommands::ShowInformation(const std::string& text)
{
    (void)workspace_.Prompts().Show(text, app::PromptKind::kInformation, app::PromptButtons::kOk);
}

bool EditorDocumentCommands::ConfirmDelete(model::SectionCode kind, const std::string& key)
{
    if (batch_)
        return true;
    return workspace_.Prompts().Show(DeleteQuestion(kind, key), app::PromptKind::kQuestion,
                                     app::PromptButtons::kYesNo) == app::kPromptYes;
}

}  // namespace orv::trade::ui
