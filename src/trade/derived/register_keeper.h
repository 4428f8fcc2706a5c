#pragma once

// The derived-documents register of the running program.  Its stored text
// lives in the company settings ("inne"/"wynikowe"), in the same database
// as the documents: every change is written there at once, inside whatever
// store transaction is open (a save, a deletion, an acceptance), so a link
// is never kept apart from the documents and "Wyn" marks it joins, and a
// rolled-back transaction takes the change back with it.  The keeper reads
// its entries from the stored text whenever that changed and mirrors it
// into the main window's register.  It answers the document loader, the
// main window's queries and records the links the acceptance makes; as a
// listener of the document events it follows renumbered documents and
// forgets deleted ones.

#include "app/options/long_lived_lists.h"
#include "model/kind_stores.h"
#include "model/organizer/organizer_services.h"
#include "store/bigger_ini_file.h"
#include "trade/derived/derived_register.h"
#include "trade/documents/document_events.h"
#include "trade/documents/document_links.h"

#include <functional>
#include <string>

namespace orv::trade {

class DerivedRegisterKeeper : public DerivedDocuments,
                              public DerivedDocumentLinks,
                              public DocumentEventListener,
                              public app::DerivedDocumentsEntries,
                              public model::TDocumentLinks {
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

    // The company settings the register is kept in ("inne"/"wynikowe"),
    // asked at each use (null while no company is open).  Without them the
    // keeper works on the main window's text alone.
    using SettingsStore = std::function<store::TBiggerIniFile*()>;
    void SetSettings(SettingsStore settings) { settings_ = std::move(settings); }

    // The stock effects the register asks for when links go or come back.
    void SetStockHooks(RegisterStockHooks hooks) { register_.SetStockHooks(std::move(hooks)); }

    // The register's entries as the stored text holds them now.
    const TWynikoweLista& Register() const;
    // Changes the register and writes it at once to the settings (and the
    // main window's text).  A change that throws writes nothing.
    void Change(const std::function<void(TWynikoweLista&)>& change);

    // The register's entries about a document (its own record and those
    // listing it), packed as the register is: what a change record carries.
    // A document just deleted answers the entries it had before.
    std::string PackedRelated(model::SectionCode kind, std::string_view key) const;
    // The links message of a document: the sentence naming what it was made
    // from, the one naming what it was accepted into, an empty line between;
    // empty when it has neither.
    std::string LinksText(model::SectionCode kind, std::string_view key) const;
    // The first document (not an order or a correction) made from the
    // document, named in the accusative ("fakturę nr 1/2024"); empty when
    // none.
    std::string DerivedDocumentName(model::SectionCode kind, std::string_view key) const;
    // A correction was made from the document.
    bool HasCorrection(model::SectionCode kind, std::string_view key) const;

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

    // model::TDocumentLinks: the sources of the document's own record.
    std::vector<model::TDocumentRef> SourcesOf(model::SectionCode kind, std::string_view key) const override;
    bool DocumentExists(model::SectionCode kind, std::string_view key) const override;

private:
    // The stored text: the settings' value, else the main window's.
    std::string StoredText() const;

    model::TKindStores& stores_;
    SettingsStore settings_;
    // The entries of the last deleted document, for the recycle bin's copy
    // written after the register forgot it.
    DocumentRef deleted_;
    std::string deletedEntries_;
    app::DerivedDocumentsRegister own_;
    app::DerivedDocumentsRegister* stored_ = &own_;
    mutable TWynikoweLista register_;
    mutable std::string parsed_;
    mutable bool read_ = false;
};

}  // namespace orv::trade
