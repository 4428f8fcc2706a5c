#pragma once

// The positions of the document open in the editor with their amounts and
// the document's totals per VAT rate, kept apart from the widgets that
// show them.

#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_rates.h"
#include "trade/amounts/vat_totals.h"
#include "trade/records/document_record.h"

#include <string>
#include <vector>

namespace orv::trade {

struct DraftPosition {
    std::string Name{};
    std::string Pkwiu{};
    std::string Unit{};
    Currency Discount{};
    Currency Quantity{};
    // The unit price as typed: net or gross by the document's prices.
    Currency Price{};
    std::string VatLabel{};
};

class DocumentDraft {
public:
    DocumentDraft(const VatRateList& rates, PriceCalculation calculation) : rates_(rates), calculation_(calculation) {}

    std::vector<DraftPosition>& Positions() { return positions_; }
    const std::vector<DraftPosition>& Positions() const { return positions_; }
    PriceCalculation Calculation() const { return calculation_; }
    void SetCalculation(PriceCalculation calculation) { calculation_ = calculation; }

    // The calculation and positions of a stored record (a position without
    // a stored quantity counts 1).
    void LoadRecord(const DocumentRecord& record);

    PositionAmounts AmountsOf(const DraftPosition& position) const;
    // Every position counted.
    VatTotals Totals() const;

    // The positions as the record stores them, and their quantities as the
    // column "uz" keeps them.
    std::vector<DocumentPosition> StoredPositions() const;
    std::string StoredQuantities() const;

    // The grid texts of a position, columns 0 to 10 ("L.p." to "Wart.
    // brutto"); `row` counts from 0.
    std::vector<std::string> RowTexts(int row) const;

private:
    const VatRateList& rates_;
    PriceCalculation calculation_;
    std::vector<DraftPosition> positions_;
};

}  // namespace orv::trade
