#pragma once

// The positions of a stored document (or the components of a composite
// goods item) added to the rows of the open document: each position takes
// the open document's level, VAT label and price form, and either joins an
// equal row already there (its quantity added) or becomes a new row.
// Nothing here touches a store or a window; the import button's window
// glue reads the source (position_import.h) and hands the rows back to the
// editor.

#include "model/section_codes.h"
#include "trade/amounts/vat_rates.h"
#include "trade/levels/price_levels.h"
#include "trade/positions/goods_facts.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/position_importer.h"
#include "trade/positions/position_stock.h"
#include "util/amounts/currency.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::trade {

// One position of the source as the import reads it.
struct ImportedPosition {
    std::string Name{};
    // Percent.
    Currency Discount{};
    // The unit price as the source stores it (its own net or gross form,
    // home currency).
    Currency Price{};
    // The label the source stores; empty: none.
    std::string VatLabel{};
    // The source's price variant ("ceny").
    int PriceVariant = 0;
    // Index into the source's level table.
    int Level = 0;
    // The quantity: the sum of the position's used deliveries.
    Currency Quantity{};
    // The first delivery the position took and its warehouse; empty: none.
    std::string LotId{};
    int Warehouse = 0;
    // The stored base price ("pds"), when the source keeps one.
    std::optional<Currency> BasePrice{};
    std::string Remark{};
    std::string Gtu{};
    // The packaging an export or EU source keeps for the position ("opako");
    // none for other sources.
    std::optional<PositionPackaging> Packaging{};
    // The position's itemised-list table in its text form ("specyf");
    // empty: none.
    std::string Specification{};
    // A cost estimate source: the position's section (index into
    // SectionNames) and whether it carries the sum of the section above.
    int Section = -1;
    bool SumLine = false;
};

struct ImportSource {
    // The source's kind; kGoods for a composite goods item's components.
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // The source's prices are net.
    bool NetPrices = true;
    // The source's level table, through which its positions' levels are
    // read (the open document's own one for a composite item).
    PriceLevelTable Levels{};
    std::vector<ImportedPosition> Positions{};
    // Positions the source could not give whole (a column shorter than the
    // names): left out.
    int LeftOut = 0;
    // A cost estimate source: its sections' names, and the goods and unit
    // prices of its sum lines (each pair once).
    std::vector<std::string> SectionNames{};
    std::vector<std::pair<std::string, Currency>> ComputedGoods{};
};

// What the merge asks of the goods.
struct ImportGoods {
    // The goods card of the name (unit, PKWiU, rate, GTU, service).
    std::function<GoodsFacts(std::string_view name)> Facts{};
    // The name is a composite goods item.
    std::function<bool(std::string_view name)> IsComposite{};
    // The price of the position recomputed for the other side (purchase or
    // sale) from the goods' deliveries (a composite item: from its
    // components), in the open document's net or gross form, home
    // currency.
    std::function<Currency(const ImportedPosition& position, bool purchase)> SidePrice{};
    // The rates the goods' labels are read with.
    const VatRateList* Rates = nullptr;
    // The delivery list the row at index of rows takes its deliveries
    // from once it has its quantity (the open document's other rows taken
    // off the stock); null, or none given: the goods keep no deliveries
    // (a service, goods without a card) and the row keeps what the import
    // gave it.
    std::function<const TDostawyLista*(const std::vector<PositionRow>& rows, int index)> Lots{};
    // The delivery the goods were last sold from ("ostdost"); null: none.
    std::function<std::string(std::string_view name)> LastLot{};
};

struct ImportOutcome {
    // Levels were added (the table was then sorted and the rows carried
    // over).
    bool LevelsAdded = false;
    // The positions that reached the document.
    int Imported = 0;
    // The rows they reached (appended or added to), each once, in the
    // order first reached.
    std::vector<int> Rows{};
    // The text of the first quantity no delivery record could hold (those
    // rows keep no deliveries); empty: none.
    std::string StockRangeMessage{};
};

// How an imported row's deliveries are chosen again.
struct ImportedLotRules {
    int Warehouse = 0;
    Currency Quantity{};
    // The delivery the row names; empty: none.
    std::string LotId{};
    // The delivery the goods were last sold from ("ostdost").
    std::string LastLotId{};
    // A composite item takes its first delivery.
    bool Composite = false;
    // Orders and rows of components: only the delivery is named.
    bool OnlyId = false;
    // Cost estimates spread the quantity over the deliveries always.
    bool AlwaysDistribute = false;
    bool GrossPrices = false;
};

// The row's delivery: the one made by a document, a composite's first,
// else the named one, else the last sold one, else the first with stock,
// else the first; and the used deliveries recomputed from it (none with
// OnlyId).  Raises StockRangeError for a quantity no record can hold.
LotAssignment AssignImportedLots(const TDostawyLista& lots, const ImportedLotRules& rules);

// The kinds priced by purchase prices (orders, purchases, waste records):
// they take no levels, no services and no composite items.
bool ImportsOnPurchaseSide(model::SectionCode kind);

// The level of the target table a source level of the percent and name
// stands for: the first of an equal percent; else a new level appended
// (added set) while the table has fewer than 16; else the level of the
// nearest percent (the first of equal distance).
int TranslateImportLevel(PriceLevelTable& target, Currency percent, const std::string& name, bool& added);

// The table sorted as the level editor sorts it on accept, every row's
// level carried over to its level's new place.
void SortLevelsCarryingRows(PriceLevelTable& table, std::vector<PositionRow>& rows);

// Adds the source's positions to the target's rows.
ImportOutcome MergeImportedPositions(ImportTarget& target, const ImportSource& source, const ImportGoods& goods);

// A cost estimate into a cost estimate: each source section's positions
// are added to the target's sections of the same name (letter case
// ignored), a sum line's quantity to the section's own sum line; source
// sections without such a section are left out.  The levels added are
// carried over in every section; Rows take the shown section's rows.
ImportOutcome MergeEstimateSections(ImportTarget& target, const ImportSource& source, const ImportGoods& goods);

// What the user is told of positions left out; empty for none.
std::string LeftOutMessage(int leftOut);

}  // namespace orv::trade
