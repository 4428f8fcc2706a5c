#pragma once

// The multiple selection of the running program: the main window's entry
// list and the document editor carry out the batch runs of the window.

#include "app/sections/multiple_selection_command.h"
#include "trade/selection/multiple_selection.h"
#include "trade/selection/ui/multiple_selection_window.h"
#include "trade/workspace/document_workspace.h"
#include "util/prompts/user_prompts.h"

namespace orv::trade::ui {
class EditorDocumentCommands;
}  // namespace orv::trade::ui

namespace orv::shell {
class MainWindow;
}

namespace orv::shell {

class MainWindowMultipleSelection : public app::MultipleSelectionCommand, private trade::BatchHost {
public:
    MainWindowMultipleSelection(trade::DocumentWorkspace& workspace, trade::ui::EditorDocumentCommands& documents,
                                util::UserPrompts& prompts);
    // The window whose entry list is used; set once it exists.
    void SetWindow(shell::MainWindow* window) { window_ = window; }
    // Opens the progress window of a run (required before a run).
    void SetProgress(trade::ui::BatchProgressFactory progress) { progress_ = std::move(progress); }

    bool IsAvailable(model::SectionCode section) const override;
    std::string MenuCaption(model::SectionCode section) const override;
    void Show(bool selectAll) override;

private:
    // BatchHost
    void BeginBatch(trade::BatchMode mode) override;
    void EndBatch(trade::BatchMode mode) override;
    std::vector<std::string> EntryRows() const override;
    void OpenEntry(int row) override;
    bool EditorShown() const override;
    void CloseEditor() override;
    void DeleteOpen() override;
    void SaveOpen() override;
    void MarkOpenCurrent() override;
    void ProcessEvents() override;

    trade::DocumentWorkspace& workspace_;
    trade::ui::EditorDocumentCommands& documents_;
    util::UserPrompts& prompts_;
    shell::MainWindow* window_ = nullptr;
    trade::ui::BatchProgressFactory progress_{};
};

}  // namespace orv::shell
