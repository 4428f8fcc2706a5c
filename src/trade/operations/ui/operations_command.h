#pragma once

// The main window's command "Operacje na bieżących dokumentach" over the
// program's document editor, its dialogs and its progress window.

#include "model/people/user_rights.h"

#include <functional>

class QWidget;

namespace orv::controls {
class TMyDialogs;
}

namespace orv::trade {
class DocumentAcceptor;
class DocumentWorkspace;
}  // namespace orv::trade

namespace orv::trade::ui {

class EditorDocumentCommands;

struct OperationsCommandServices {
    DocumentWorkspace* Workspace = nullptr;
    // The main window's editor, finished and closed before the run.
    EditorDocumentCommands* Documents = nullptr;
    // Accepts a document into its collective invoice; null: no acceptance.
    DocumentAcceptor* Acceptor = nullptr;
    // The logged-in user's rights; null: every right.
    std::function<bool(model::UserRight)> UserMay{};
    QWidget* Parent = nullptr;
    // The program's dialogs object, for the run's progress window (required).
    controls::TMyDialogs* Dialogs = nullptr;
};

void RunOperationsCommand(const OperationsCommandServices& services);

}  // namespace orv::trade::ui
