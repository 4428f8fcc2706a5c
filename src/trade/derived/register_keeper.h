#pragma once

// The derived-documents register of the running program.  The main window
// keeps the register's stored text (read at start and at a company switch,
// written by the autosave and at the end); the keeper reads its entries
// from that text whenever it changed and writes every change back to it,
// marking it modified.  It answers the document loader, the main window's
// queries and records the links the acceptance makes; as a listener of the
// document events it follows renumbered documents and forgets deleted
// ones.

#include "app/options/long_lived_lists.h"
#include "model/kind_stores.h"
#include "trade/derived/derived_register.h"
#include "trade/documents/document_events.h"
#include "trade/documents/document_links.h"

#include <functional>
#include <string>

namespace orv::trade {

class DerivedRegisterKeeper : public DerivedDocuments,
                              public DerivedDocumentLinks,
                              public DocumentEventListener,
                              public app::DerivedDocumentsEntries {
public:
    // The header stores carry each source's "Wyn".  Until Attach the keeper
    // holds a text of its own.
    explicit DerivedRegisterKeeper(model::TKindStores& stores);
    DerivedRegisterKeeper(const DerivedRegisterKeeper&) = delete;
    DerivedRegisterKeeper& operator=(const DerivedRegisterKeeper&) = delete;

    // Works on the main window's register text from now on, and answers
    // that register's questions.  The stored register must outlive the
    // keeper's use of it.
    void Attach(app::DerivedDocumentsRegister& stored);

    // The stock effects the register asks for when links go or come back.
    void SetStockHooks(RegisterStockHooks hooks) { register_.SetStockHooks(std::move(hooks)); }

    // The register's entries as the stored text holds them now.
    const TWynikoweLista& Register() const;
    // Changes the register and writes it back to the stored text.
    void Change(const std::function<void(TWynikoweLista&)>& change);

    // DerivedDocuments: the sources of the document's own entry (orders
    // and corrections included); made-from with orders and corrections
    // left out.
    std::optional<std::vector<DocumentRef>> MadeFrom(model::SectionCode kind, std::string_view key) const override;
    bool HasDerived(model::SectionCode kind, std::string_view key) const override;

    // DerivedDocumentLinks
    void AddLink(const DocumentRef& source, const DocumentRef& made) override;

    // DocumentEventListener: a document saved under a new key takes its
    // entries along; a deleted (or overwritten) one is removed from the
    // register.
    void DocumentSaved(const SavedDocument& document) override;
    void DocumentDeleted(const DeletedDocument& document) override;

    // app::DerivedDocumentsEntries
    std::optional<model::SectionCode> CorrectedKind(std::string_view correctionKey) const override;
    std::optional<model::SectionCode> FirstSourceKind(model::SectionCode kind, std::string_view key) const override;

private:
    app::DerivedDocumentsRegister own_;
    app::DerivedDocumentsRegister* stored_ = &own_;
    mutable TWynikoweLista register_;
    mutable std::string parsed_;
    mutable bool read_ = false;
};

}  // namespace orv::trade
