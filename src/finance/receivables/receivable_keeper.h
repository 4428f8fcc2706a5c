#pragma once

// The receivable and the counterparty's document index of every saved
// document, kept with the save.  As a listener of the document events it
// runs inside the save's store transaction: the document leaves the index
// of the counterparty it had, its receivable takes the amount, currency and
// due date the editor gives ("Dlug", "NieZapl", "OstSpl"; the repayments
// stay), and it joins the index of the counterparty it names now ("Dok",
// "Dlu").  A save without the editor's amount (a series of invoices) takes
// the gross of the document's positions.  A deleted document leaves its
// counterparty's index (its receivable goes with its section), and a
// company made only as its counterparty goes with its last document.  As a
// part of the change records it does the same for a document received
// through the shared folder.

#include "app/network/change_records.h"
#include "finance/receivables/receivable_context.h"
#include "trade/documents/document_events.h"

namespace orv::finance {

class ReceivableKeeper : public trade::DocumentEventListener, public app::CardRecordEffects {
public:
    explicit ReceivableKeeper(ReceivableContext& context) : context_(context) {}

    // trade::DocumentEventListener
    void DocumentSaved(const trade::SavedDocument& document) override;
    void DocumentDeleted(const trade::DeletedDocument& document) override;

    // app::CardRecordEffects: a received document is linked to the
    // counterparty it names; one erased by a record leaves its index.
    void RemovingDocument(model::SectionCode kind, const std::string& key, bool deleted) override;
    void DocumentApplied(const app::ChangeRecord& record, bool wasStored) override;

private:
    ReceivableContext& context_;
};

}  // namespace orv::finance
