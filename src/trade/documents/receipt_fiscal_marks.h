#pragma once

// The receipts' part in the monthly fiscal report: a saved receipt and a
// receipt received from another workstation through the shared folder hand
// their issue date to the fiscal report check, which marks the month as
// waiting for its report or books it when it is over already.

#include "app/network/change_records.h"
#include "trade/documents/document_events.h"
#include "util/dates/date_time.h"

#include <functional>

namespace orv::trade {

class ReceiptFiscalMarks : public DocumentEventListener, public app::CardRecordEffects {
public:
    // The check of the month of a receipt's issue date (not forced).
    using Check = std::function<void(DateTime issueDate)>;
    // Listens to the saves of the events and to the records applied from
    // the shared folder for as long as it lives.
    ReceiptFiscalMarks(DocumentEvents& events, app::CardRecordEffectsList& records, Check check);
    ~ReceiptFiscalMarks() override;
    ReceiptFiscalMarks(const ReceiptFiscalMarks&) = delete;
    ReceiptFiscalMarks& operator=(const ReceiptFiscalMarks&) = delete;

    // A receipt saved here: once the save is committed.
    void DocumentSaved(const SavedDocument& /*document*/) override {}
    void DocumentDeleted(const DeletedDocument& /*document*/) override {}
    void SaveCommitted(const SavedDocument& document) override;
    // A receipt written from another workstation's record: its "DWyst".
    void DocumentApplied(const app::ChangeRecord& record, bool wasStored) override;

private:
    void Mark(DateTime issueDate) const;

    DocumentEvents& events_;
    app::CardRecordEffectsList& records_;
    Check check_;
};

}  // namespace orv::trade
