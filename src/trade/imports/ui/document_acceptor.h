#pragma once

// The acceptance of a stored document through the acceptance window: the
// window asks for the kind and number of the new document, the new
// document is made through the new-document road, takes over the
// counterparty and the positions of the accepted documents and is saved.

#include "trade/documents/document_acceptance.h"
#include "trade/documents/document_links.h"
#include "trade/editor/document_workspace.h"
#include "trade/imports/import_choice.h"

class QWidget;

namespace orv::trade::ui {

struct WindowDocumentAcceptorSetup {
    // The running go-to list, whose order the target kinds follow; null:
    // they follow their codes.
    const GoToListView* GoTo = nullptr;
    // Where the new document is recorded as made from the accepted ones;
    // null: nowhere.
    DerivedDocumentLinks* Links = nullptr;
};

class WindowDocumentAcceptor : public DocumentAcceptor {
public:
    WindowDocumentAcceptor(DocumentWorkspace& workspace, WindowDocumentAcceptorSetup setup = {},
                           QWidget* parent = nullptr);
    void SetParent(QWidget* parent) { parent_ = parent; }

    [[nodiscard]] std::optional<AcceptedDocument> TryAccept(const AcceptanceRequest& request) override;

private:
    // The accepted documents' positions, saved into the new document.
    bool SavePositions(const AcceptanceRequest& request, const std::vector<std::string>& sources,
                       const AcceptedDocument& made);

    DocumentWorkspace& workspace_;
    WindowDocumentAcceptorSetup setup_;
    QWidget* parent_ = nullptr;
};

}  // namespace orv::trade::ui
