#pragma once

// The editor's import button adds the positions of a stored document (or
// the components of a composite goods item) through this; the import
// window gives them (trade/imports/).

#include "model/section_codes.h"
#include "trade/levels/price_levels.h"
#include "trade/positions/goods_facts.h"
#include "trade/positions/position_entry.h"
#include "util/amounts/currency.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

class TSpecyfikacja;

// One section of a cost estimate as another estimate merges into it.
struct ImportSection {
    std::string Name{};
    std::vector<PositionRow> Rows{};
    // The row that carries the sum of the section above; -1: none.
    int SumLine = -1;
};

// The open document's side of the import.
struct ImportTarget {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    bool NetPrices = true;
    // The document's exchange rate per currency unit (1 for złoty).
    Currency CurrencyRate = Currency::FromUnits(1);
    // "towary"/"wlpoz": the rows keep price levels.
    bool PriceLevels = false;
    // The rows keep remarks (orders and delivery notes with their
    // options on).
    bool Remarks = false;
    // The rows (in) and the rows with the import (out).
    std::vector<PositionRow> Rows{};
    // The document's level table (in/out).
    PriceLevelTable Levels{};
    // The goods card of a name as the open document reads it; null: the
    // importer reads the goods store.
    std::function<GoodsFacts(std::string_view name)> GoodsOf{};
    // The company's price list the deliveries' prices are asked of (the
    // company block's key); empty: the general prices.
    std::string PriceKey{};
    // The rows' itemised list (item i the table of row i), while the
    // editor's "Specyfikacja" button is visible and the grid shows no
    // components: a row the import appends gets its table, the source
    // position's.  Null: the rows take no tables.
    TSpecyfikacja* ItemisedList = nullptr;
    // The grid shows the components of a composite position: the rows
    // name their delivery (LotId) and keep no used deliveries, as an
    // order's rows do.
    bool ComponentsShown = false;
    // A cost estimate's sections (in/out), the shown one's rows included;
    // another estimate merges into the sections of the same names, and
    // Rows then take the shown section's rows.  Empty: the import goes
    // into Rows.
    std::vector<ImportSection> Sections{};
    int ShownSection = -1;
    // Joins a goods name and unit price to the document's computed goods
    // (the sum lines of a cost estimate source); null: none are kept.
    std::function<void(const std::string& name, Currency price)> AddComputedGood{};
};

// Asks for a source and adds its positions to the open document's rows.
class PositionImporter {
public:
    virtual ~PositionImporter() = default;
    // The target's rows and level table take the chosen source's
    // positions; false when the user cancelled or chose nothing.
    [[nodiscard]] virtual bool ImportPositions(ImportTarget& target) = 0;
};

}  // namespace orv::trade
