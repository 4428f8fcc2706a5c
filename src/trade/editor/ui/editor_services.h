#pragma once

// The services a document editor of one kind gets from the workspace.

#include "trade/editor/ui/document_editor.h"
#include "trade/workspace/document_workspace.h"

#include <functional>
#include <string>

namespace orv::trade::ui {

// saved: called with the key the document was saved under.
DocumentEditorServices MakeEditorServices(DocumentWorkspace& workspace, model::SectionCode kind,
                                          std::function<void(const std::string& key)> saved);

}  // namespace orv::trade::ui
