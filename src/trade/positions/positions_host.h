#pragma once

// What the position entry asks of the rest of the editor: the open entry's
// change mark, the correction reason of the header, the corrected invoice
// and the goods store.  The main window fills it; tests use a fake.

#include "trade/positions/goods_facts.h"
#include "trade/positions/position_handlers.h"
#include "util/amounts/currency.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

class PositionsHost : public PkwiuVatLookup {
public:
    // The open entry changed.
    virtual void MarkChanged() = 0;

    // "Korekta z powodu:" of a correction's header and its list.
    virtual std::string CorrectionReason() const = 0;
    virtual void SetCorrectionReason(const std::string& reason) = 0;
    virtual std::vector<std::string> CorrectionReasons() const = 0;
    // The quantity a row had in the corrected invoice; none without the
    // source document or its row.
    [[nodiscard]] virtual std::optional<Currency> FindSourceQuantity(int row) const = 0;

    virtual GoodsFacts GoodsOf(std::string_view name) const = 0;

    // The key of the counterparty's price list the deliveries' sale prices
    // are asked under; empty (the default): the general prices.
    virtual std::string PriceKind() const { return {}; }
};

}  // namespace orv::trade
