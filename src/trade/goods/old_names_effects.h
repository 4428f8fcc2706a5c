#pragma once

// The goods side of a document a peer deleted through the shared network
// folder: its positions go, and with them the goods records that only it
// kept (see DeleteDocumentPositions).  A part of the session's record
// effects; it erases the document's positions, so the composition adds it
// after every part that reads them (the stock).

#include "app/network/change_records.h"
#include "app/session/session.h"
#include "trade/goods/old_names.h"

#include <functional>
#include <string>

namespace orv::trade {

class OldNamesRecordEffects : public app::CardRecordEffects {
public:
    // inOffer: whether a goods name is in the offer; none: the goods folder
    // tree as the company settings keep it ("towary"/"foldat").
    explicit OldNamesRecordEffects(app::Session& session, std::function<bool(const std::string&)> inOffer = {});

    void RemovingDocument(model::SectionCode kind, const std::string& key, bool deleted) override;

private:
    // The offer of the goods folder tree the company settings keep.
    std::function<bool(const std::string&)> StoredOffer();

    app::Session& session_;
    std::function<bool(const std::string&)> inOffer_;
};

}  // namespace orv::trade
