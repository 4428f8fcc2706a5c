#pragma once

// The stock side of the shared network folder's change records: a written
// document carries the delivery lists of its goods; a received one merges
// those lists, a received stock difference is applied, and a document a
// record removes or writes gives back or applies its stock.  Deliveries a
// record brought in are skipped by that record's document (the peer that
// made them counted their quantities already).
//
// The positions must still be stored when a document is removed: the part
// goes before every part that erases them.

#include "app/network/change_records.h"
#include "trade/documents/document_stock.h"

namespace orv::trade {

class StockRecordEffects : public app::CardRecordEffects {
public:
    explicit StockRecordEffects(DocumentStock& stock) : stock_(stock) {}

    void RecordStarting() override;
    void AddDocumentData(app::ChangeRecord& record) override;
    void RemovingDocument(model::SectionCode kind, const std::string& key, bool deleted) override;
    void DocumentApplied(const app::ChangeRecord& record, bool wasStored) override;
    void MergeDeliveries(const std::string& goodsName, const std::string& packedList) override;
    void ApplyStockDifference(const std::string& goodsName, const std::string& packed) override;

private:
    // Gives back (remove) or applies the stored document's stock, also in
    // the open document's working set when it holds lists.
    void Follow(model::SectionCode kind, const std::string& key, bool remove);

    DocumentStock& stock_;
};

}  // namespace orv::trade
