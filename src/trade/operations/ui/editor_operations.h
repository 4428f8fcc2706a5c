#pragma once

// The document editor as the operations on current documents drive it:
// each document is opened in an editor of its own (not shown), changed
// through the editor's handlers and saved with its OK.

#include "trade/editor/ui/document_editor.h"
#include "trade/operations/current_documents.h"
#include "trade/workspace/document_workspace.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace orv::trade::ui {

struct EditorOperationsHooks {
    // The caption of the open document's accept button; none: no
    // acceptance is offered.
    std::function<std::string(const TDocumentEditor&)> AcceptCaption{};
    // Accepts the open document into a new document (the collective
    // invoice) without asking for its kind.
    std::function<void(TDocumentEditor&)> AcceptIntoNewDocument{};
    // Batch mode went on or off (the main window hides its editor pages and
    // the entry list's selection).
    std::function<void(bool on)> BatchModeChanged{};
    // A document was saved under the key: its list row shows it.
    std::function<void(model::SectionCode kind, const std::string& key)> Saved{};
};

class EditorOperations : public OperationsEditor {
public:
    EditorOperations(DocumentWorkspace& workspace, EditorOperationsHooks hooks = {}, QWidget* parent = nullptr);
    ~EditorOperations() override;

    bool BatchMode() const { return batch_; }
    // The editor of the open document; null when none is open.
    TDocumentEditor* Editor() const { return editor_.get(); }

    void SetBatchMode(bool on) override;
    bool TryOpen(const CurrentDocument& document) override;
    void CloseEditor() override;
    void TakeGoodsPrices() override;
    void RefreshAmounts() override;
    void ClearCurrentMark() override;
    bool Confirm(bool withoutPrintOffer) override;
    bool MayAcceptIntoCollective() override;
    void AcceptIntoNewDocument() override;

private:
    DocumentWorkspace& workspace_;
    EditorOperationsHooks hooks_;
    QWidget* parent_;
    std::unique_ptr<TDocumentEditor> editor_;
    CurrentDocument open_{};
    bool batch_ = false;
};

}  // namespace orv::trade::ui
