#pragma once

// The main window's document commands carried out by the document editor:
// Ctrl+N makes a new document of the section's kind and opens it.

#include "app/sections/document_commands.h"
#include "trade/editor/document_workspace.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/number_window.h"

#include <QPointer>

namespace orv::trade::ui {

class EditorDocumentCommands : public app::DocumentCommands {
public:
    // The editor windows are shown over `parent`.
    EditorDocumentCommands(DocumentWorkspace& workspace, QWidget* parent = nullptr);
    ~EditorDocumentCommands() override;

    bool NewDocument(model::SectionCode kind, RowChanged rowChanged) override;
    void SetParent(QWidget* parent);

    // The open editor; null when none is open.
    TDocumentEditor* OpenEditor() const { return editor_; }

private:
    DocumentWorkspace& workspace_;
    QWidget* parent_ = nullptr;
    NumberWindowConfirmation confirmation_;
    QPointer<TDocumentEditor> editor_;
};

}  // namespace orv::trade::ui
