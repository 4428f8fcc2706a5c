#pragma once

// Accepting a stored document into a new one of another kind: an order or
// a receipt becomes an invoice, an advance invoice its final invoice.  The
// new document takes over the positions of the accepted document(s).

#include "model/section_codes.h"

#include <optional>
#include <string>
#include <vector>

namespace orv::trade {

struct AcceptanceRequest {
    // The stored document accepted.
    model::SectionCode Kind = model::SectionCode::kOrder;
    std::string Key{};
    // Documents of the same kind accepted together with it; empty: the
    // document alone.
    std::vector<std::string> Sources{};
    // The batch operations accept without asking: the invoice is chosen and
    // no window is shown while the number is free.
    bool DirectAcceptance = false;
    // The save of the new document offers its printouts (the batch
    // operations); otherwise the new document opens in the editor, whose OK
    // offers them.
    bool OfferPrintout = false;
};

struct AcceptedDocument {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    std::string Key{};
};

class DocumentAcceptor {
public:
    virtual ~DocumentAcceptor() = default;
    // Makes and saves the new document; none when the user cancelled or no
    // document could be made.
    [[nodiscard]] virtual std::optional<AcceptedDocument> TryAccept(const AcceptanceRequest& request) = 0;
};

}  // namespace orv::trade
