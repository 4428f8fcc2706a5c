#pragma once

// The entry list's two commands that act by section: new ("btnNew",
// "miDodaj") and delete ("btnDel", "miUsun").  Each section's work is the
// main window's; these rules only say which work runs and when nothing
// happens.

#include "model/section_codes.h"

namespace orv::trade {

// What the new command starts.  The main window fills it.
class NewCommandHost {
public:
    virtual ~NewCommandHost() = default;
    // The save-changes gate: false when the caller must not go on.
    virtual bool FinishEditing() = 0;
    virtual bool EntryListEnabled() const = 0;
    // The number of documents the kind's header store holds.
    virtual int StoredDocumentCount(model::SectionCode kind) const = 0;

    virtual void NewDocument(model::SectionCode kind, bool skipNumberPrompt) = 0;
    virtual void NewTransfer(bool skipNumberPrompt) = 0;
    virtual void NewGoods() = 0;
    virtual void NewCompany() = 0;
    virtual void NewLedgerRow(model::SectionCode ledger) = 0;
};

// What the delete command runs.  The main window fills it.
class DeleteCommandHost {
public:
    virtual ~DeleteCommandHost() = default;
    // The calendar and attachments views go.
    virtual void SwitchOffSideViews() = 0;
    // An open embedded editor finishes; false when it refuses.
    virtual bool CloseEmbeddedEditors() = 0;

    virtual void DeleteOpenDocument() = 0;
    virtual void DeleteOpenGoods() = 0;
    virtual void DeleteOpenCompany() = 0;
    virtual void DeleteLedgerRow(model::SectionCode ledger) = 0;
};

// The tax book, the VAT registers and the lump-sum ledger: books whose
// new and delete commands make and delete rows.
bool IsLedgerWithRows(model::SectionCode section);

struct NewCommandOptions {
    // "inne"/"numerPytaj": every new document asks its number.
    bool AskNumber = false;
};

// Whether a new document of the kind skips the number question: receipts
// and transfers always do; other kinds once their store holds two
// documents, unless every number is to be asked.
bool SkipsNumberPrompt(model::SectionCode kind, int storedDocuments, const NewCommandOptions& options);

class SectionCommands {
public:
    SectionCommands(NewCommandHost& newHost, DeleteCommandHost& deleteHost, NewCommandOptions options = {})
        : newHost_(newHost), deleteHost_(deleteHost), options_(options)
    {}

    void SetOptions(const NewCommandOptions& options) { options_ = options; }

    // The new command in the section; a nested call does nothing.
    void New(model::SectionCode section);
    // The delete command in the section.
    void Delete(model::SectionCode section);

private:
    NewCommandHost& newHost_;
    DeleteCommandHost& deleteHost_;
    NewCommandOptions options_;
    bool inNew_ = false;
};

}  // namespace orv::trade
