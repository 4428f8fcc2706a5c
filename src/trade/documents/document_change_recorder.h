#pragma once

// A saved document travels to the other installations of the shared
// network folder: once its save is committed, its card (header, positions
// and what the parts of the change records add) is written as a change
// record, under its new key and, when it was renumbered, naming the key it
// had.  A deletion records itself (the card remover).

#include "app/network/change_records.h"
#include "trade/documents/document_events.h"

#include <functional>

namespace orv::trade {

class DocumentChangeRecorder : public DocumentEventListener {
public:
    // The network object of the company open at the time of the save; null
    // while none is open.
    explicit DocumentChangeRecorder(std::function<app::TSiec*()> network) : network_(std::move(network)) {}

    void DocumentSaved(const SavedDocument&) override {}
    void DocumentDeleted(const DeletedDocument&) override {}
    void SaveCommitted(const SavedDocument& document) override;

private:
    std::function<app::TSiec*()> network_;
};

}  // namespace orv::trade
