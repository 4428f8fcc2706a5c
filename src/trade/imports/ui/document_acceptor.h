#pragma once

// The acceptance of a stored document through the acceptance window: the
// window asks for the kind and number of the new document, the new
// document is made through the new-document road, takes over the
// counterparty and the positions of the accepted documents and is saved.

#include "trade/documents/document_acceptance.h"
#include "trade/documents/document_links.h"
#include "trade/goods/goods_save.h"
#include "trade/imports/import_choice.h"
#include "trade/workspace/document_workspace.h"

#include <string>

class QWidget;

namespace orv::trade::ui {

struct WindowDocumentAcceptorSetup {
    // The running go-to list, whose order the target kinds follow; null:
    // they follow their codes.
    const GoToListView* GoTo = nullptr;
    // Where the new document is recorded as made from the accepted ones;
    // null: nowhere.
    DerivedDocumentLinks* Links = nullptr;
    // The register's answer whether something other than an order or a
    // correction was made from a document; null: nothing was.
    const DerivedDocuments* Derived = nullptr;
    // The buyers' indexes of documents, from which the documents accepted
    // together come; null: a document is accepted alone.
    const CompanyDocumentIndex* Companies = nullptr;
    // The new document's receivable; null: none is written.
    SourceReceivables* Receivables = nullptr;
    // The goods queries whose ordered-only list loses the goods an accepted
    // cost estimate hands over; null (or without queries): none.
    const GoodsSaveLinks* Goods = nullptr;
};

class WindowDocumentAcceptor : public DocumentAcceptor {
public:
    WindowDocumentAcceptor(DocumentWorkspace& workspace, WindowDocumentAcceptorSetup setup = {},
                           QWidget* parent = nullptr);
    void SetParent(QWidget* parent) { parent_ = parent; }

    [[nodiscard]] std::optional<AcceptedDocument> TryAccept(const AcceptanceRequest& request) override;

    // Told when the accepted document wants no invoice ("Bez").
    static const std::string kNoInvoiceWanted;

private:
    // The new document built from the accepted ones and saved, in one
    // transaction; false (nothing written) when its save was turned down.
    bool BuildAndSave(const AcceptanceRequest& request, const std::vector<std::string>& sources,
                      const AcceptedDocument& made, bool separate);

    DocumentWorkspace& workspace_;
    WindowDocumentAcceptorSetup setup_;
    QWidget* parent_ = nullptr;
};

}  // namespace orv::trade::ui
