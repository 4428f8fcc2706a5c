#pragma once

// The positions of a document as the stores keep them, for the editor and
// the printouts alike: the entry's rows made from a stored record, the
// record's positions and quantities made from the rows, and the document's
// totals per VAT rate.

#include "model/kind_traits.h"
#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_rates.h"
#include "trade/amounts/vat_totals.h"
#include "trade/goods/goods_save.h"
#include "trade/positions/position_entry.h"
#include "trade/records/document_record.h"

#include <string>
#include <vector>

namespace orv::trade {

// The rows of the stored positions: the units and codes their goods records
// gave the loading (or their own symbols), the texts the document keeps in
// place of those, the rates' following of their goods, and the packaging
// stored for each (none for a position past the stored list; a damaged
// list is logged and the positions from the damage on get none).  A position
// without a stored quantity counts one unit.
std::vector<PositionRow> PositionRowsOf(const DocumentRecord& record);

// The rows as the record stores them (their units and codes go to the
// goods records, not here), and their deliveries as the column "uz" keeps
// them (a position without chosen deliveries: its quantity alone).
std::vector<DocumentPosition> StoredPositions(const std::vector<PositionRow>& rows);

// The rows' packaging as the column "opako" keeps it: one record per row,
// in order.
std::string StoredPackaging(const std::vector<PositionRow>& rows);

// The rows into the record: its positions, and in the kinds whose positions
// carry packaging (export and EU invoices) their packaging; the other kinds
// keep the record's packaging text as it is.
void StorePositions(DocumentRecord& record, model::SectionCode kind, const std::vector<PositionRow>& rows);

// The entered position as its goods item is saved from it.
GoodsEntry GoodsEntryOf(const PositionRow& entry);
std::string StoredQuantities(const std::vector<PositionRow>& rows);

// Every row counted by its VAT rate; a composite row ("Składniki") by its
// components' rates (none: it adds nothing).
VatTotals PositionTotals(const VatRateList& rates, const std::vector<PositionRow>& rows,
                         const PriceCalculation& calculation, const CompositePricing* composite = nullptr,
                         Currency currencyRate = Currency::FromUnits(1));

}  // namespace orv::trade
