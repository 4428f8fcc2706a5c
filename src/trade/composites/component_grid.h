#pragma once

// TGrid: one grid of positions with its per-row data, apart from any
// widget.  It is a level of the components editor's drill-down (the rows of
// the grid one level up), the priced view of a component list (a document's
// copies, the print, the stock walk, the sections of a cost estimate), and
// it merges the rows of another grid (positions imported from another
// document).
//
// Rows have 10 texts in the column order of the positions grid: 0 name,
// 1 PKWiU, 2 unit, 3 discount %, 4 quantity, 5 unit price, 6 net, 7 VAT
// label, 8 VAT, 9 gross.

#include "trade/composites/component_records.h"
#include "util/amounts/currency.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

class TDostawyListaLista;
class TGrid;
class TSkladnikiUtils;
class TUzyteDostawyLista;
class VatRateList;

enum GridColumn : int {
    kColName = 0,
    kColPkwiu = 1,
    kColUnit = 2,
    kColDiscount = 3,
    kColQuantity = 4,
    kColPrice = 5,
    kColNet = 6,
    kColVatLabel = 7,
    kColVat = 8,
    kColGross = 9,
};
using GridRow = std::array<std::string, 10>;

// How TGrid::Fill prices a component list.
struct GridFill {
    // The components are a document's copy (prices and rates stored).
    bool FromDocument = false;
    // BasePrice and Level already filled are kept.
    bool KeepLevels = false;
    // The deliveries each row used (its first entry gives the price); null:
    // none.
    const TUzyteDostawyLista* UsedLots = nullptr;
    // The stored prices are net.
    bool StoredNet = true;
    // The stored prices are multiplied by this (1 / the currency rate for
    // the print).
    Currency Factor = Currency::FromUnits(1);
    // The row summed from the previous cost-estimate section: CarryName, or
    // with no name the first row.
    bool CarryFlag = false;
    std::string CarryName{};
};

// What a fill found.
struct GridFillResult {
    // A stored price or rate differs from the goods' current one.
    bool PricesChanged = false;
};

// How TGrid::MergeRows adds another grid's rows.
struct GridMerge {
    bool CarryFlag = false;
    std::string CarryName{};
    // The source's stored prices are net.
    bool StoredNet = true;
    Currency Factor = Currency::FromUnits(1);
    // The deliveries of the source rows and of the target rows (a record is
    // appended for each row added).
    const TUzyteDostawyLista* SourceUsedLots = nullptr;
    TUzyteDostawyLista* TargetUsedLots = nullptr;
    // Assigns the deliveries of a target row; null: none assigned.
    std::function<void(TGrid& grid, int row)> AssignLots{};
};

class TGrid {
public:
    std::vector<GridRow> Rows{};
    int Selected = 0;
    Currency CardQuantity{};
    std::vector<bool> PriceCurrent{};
    std::vector<bool> VatCurrent{};
    std::vector<int> Warehouse{};
    std::vector<int> PriceVariant{};
    std::vector<int> Level{};
    std::vector<Currency> BasePrice{};
    std::vector<std::string> LotKeys{};
    bool NewGoods = false;
    std::string Name{};
    std::string StartName{};
    bool CardRoot = false;
    bool CardWasService = false;

    // Prices the components into the rows.
    GridFillResult Fill(TSkladnikiUtils& utils, const TSkladnikiLista& components, const GridFill& options);
    // The components of the name (the document's copy or the goods
    // record's); with deliveries, their deliveries chosen first (and written
    // back to a goods record's list); then Fill.
    GridFillResult LoadComponents(TSkladnikiUtils& utils, std::string_view name, TDostawyListaLista* deliveries,
                                  bool takeFlag);
    // The rows with a name as components: name, discount, quantity; in the
    // document form also price and rate; with lots the delivery keys.
    std::unique_ptr<TSkladnikiLista> ToComponents(const VatRateList& rates, ComponentForm form, bool withLots) const;
    // The components (goods form, with deliveries) written to the goods.
    void SaveToGoods(TSkladnikiUtils& utils, std::string_view name) const;
    // The one rate of all named rows with a known label; "Składniki" (the
    // number of rates) when they differ; -1 when there is none.
    int GetCommonVatRate(const VatRateList& rates) const;
    // An empty row at the end of the rows and every per-row array.
    int AddRow();
    // Adds the named rows of source: a row equal in goods (or both carry
    // rows), price, discount, warehouse and delivery sums the quantity,
    // another is appended.
    void MergeRows(TSkladnikiUtils& utils, const TGrid& source, const GridMerge& options);

    int RowCount() const { return static_cast<int>(Rows.size()); }
};

}  // namespace orv::trade
