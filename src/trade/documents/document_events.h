#pragma once

// What happens around a saved or deleted document beyond its own record:
// the stock of its positions, the counterparty's document index and
// receivable, the ledger posting, the derived-documents register, the entry
// list's row and the change record of the shared folder.  Each of those
// subscribes to the document events; the save raises them inside its store
// transaction, so a subscriber that fails undoes the whole save.

#include "model/exchange_rates.h"
#include "model/section_codes.h"
#include "trade/records/document_record.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <optional>
#include <string>
#include <vector>

namespace orv::trade {

struct SavedDocument {
    model::SectionCode Kind{};
    // The key the document is written under, and the key it was opened
    // under (empty for a document never saved).  They differ when the
    // document was renumbered: its register entries and list row move.
    std::string Key{};
    std::string OldKey{};
    // The counterparty of the record as it stood before this save (its
    // document index loses the document), empty when none.
    std::string PreviousCounterparty{};
    // The document changed in this edit (its kept print output is stale).
    bool Changed = false;
    const DocumentRecord* Record = nullptr;
    // The receivable as the editor gives it: the amount due (the document's
    // total to pay, with its sign; none: a save without the editor, whose
    // receivable takes the gross of its positions), its currency (empty: złoty) and the due date (none when the
    // due-date field does not apply: the issue date is due).
    std::optional<Currency> AmountDue{};
    std::string CurrencyCode{};
    std::optional<DateTime> DueDate{};
    // The rate record of the currency the document converts with; none:
    // the receivable takes the currency's record of the issue date.
    std::optional<model::TKursWaluty> CurrencyRate{};
};

struct DeletedDocument {
    model::SectionCode Kind{};
    std::string Key{};
    // The record as it stood, read before its sections are erased: its
    // stock, receivable and ledger effects are taken back from it.
    const DocumentRecord* Record = nullptr;
    // A save under the same key replaces it: its stock leaves the open
    // document's working set, which the save writes afterwards.
    bool Overwritten = false;
};

class DocumentEventListener {
public:
    virtual ~DocumentEventListener() = default;
    virtual void DocumentSaved(const SavedDocument& document) = 0;
    virtual void DocumentDeleted(const DeletedDocument& document) = 0;
    // The save's transaction was committed: what lies outside the stores (a
    // file for the shared folder) is done now, so that a failed save leaves
    // none behind.
    virtual void SaveCommitted(const SavedDocument& /*document*/) {}
};

// The subscribers, told in the order they subscribed.  A listener stays
// owned by its subscriber, which unsubscribes before it goes.
class DocumentEvents {
public:
    void Subscribe(DocumentEventListener& listener);
    void Unsubscribe(DocumentEventListener& listener);

    void RaiseSaved(const SavedDocument& document) const;
    void RaiseDeleted(const DeletedDocument& document) const;
    void RaiseSaveCommitted(const SavedDocument& document) const;

private:
    std::vector<DocumentEventListener*> listeners_;
};

}  // namespace orv::trade
