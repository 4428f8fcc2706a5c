#pragma once

// The stock of composite goods.  A composite keeps deliveries of its own
// (assembled units) like any goods item, but it is mostly sold from its
// components: a composite position first takes its own stock and the rest
// goes through its components, quantity times component quantity, down the
// tree, delivery by delivery.
//
// CompositeStock answers how many units the components' stock allows
// (GetCompositeStock), takes and gives back the stock of composite
// positions (TakeComposite, FollowRecord), applies the goods card's change
// of a composite's stock to its components (ApplyCardChange) and walks a
// whole document, a stored document's positions or the editor's drill-down
// levels through their components (UpdateComponentStock).
//
// The used-deliveries record of a composite position keeps what its own
// stock covered: its entries on the composite's deliveries; the rest, taken
// from the components, is one last entry without a delivery.  Giving the
// position back follows the record, so a load, a deletion or a stored
// document's update undo exactly what the save did.
//
// Needs and stocks are amounts (ten-thousandths in 64 bits); every walk
// guards against a composite that contains itself (CompositeCycle).

#include "trade/stock/delivery_cache.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {
class UserPrompts;
}

namespace orv::trade {

class CompositePath;
class TDostawyUtils;
class TSkladnikiUtils;

// One component as the stock walks read it.
struct StockComponent {
    std::string Name{};
    // Per one unit of the composite.
    Currency Quantity{};
    // The key of the delivery it is taken from; empty: none.
    std::string Delivery{};
};

// What the stock walks ask of the component trees.
class ComponentTree {
public:
    virtual ~ComponentTree() = default;
    virtual bool IsComposite(std::string_view name) = 0;
    // Services neither limit nor take stock.
    virtual bool IsService(std::string_view name) = 0;
    // The components of a composite (none for other goods).
    virtual std::vector<StockComponent> Components(std::string_view name) = 0;
};

// The trees of the components object: the open document's copies first,
// else the goods records.
class SkladnikiTree : public ComponentTree {
public:
    explicit SkladnikiTree(TSkladnikiUtils& utils) : utils_(utils) {}
    bool IsComposite(std::string_view name) override;
    bool IsService(std::string_view name) override;
    std::vector<StockComponent> Components(std::string_view name) override;

private:
    TSkladnikiUtils& utils_;
};

// a × b and a / b rounded to ten-thousandths, ties to even; a / 0 is 0.
Currency MultiplyQuantity(Currency a, Currency b);
Currency DivideQuantity(Currency a, Currency b);

// One row of a grid the stock walks go through: the goods name, the
// quantity and the delivery key of the row.
struct StockRow {
    std::string Name{};
    Currency Quantity{};
    std::string LotKey{};
};

struct StockGrid {
    std::vector<StockRow> Rows{};
    // A drill-down level: the row whose components the level above shows.
    int Selected = -1;
};

// One cost-estimate section: its rows and its own used deliveries.
struct StockSection {
    StockGrid Grid{};
    TUzyteDostawyLista* Used = nullptr;
    // The section delivery assignment applied it already.
    bool Applied = false;
    // The section the editor shows.
    bool Shown = false;
};

// The flags of UpdateComponentStock.
struct ComponentStockFlags {
    // The stock of a whole document (else the editor's view while a
    // position is edited).
    bool Document = true;
    // Walk the sections (with Document: not the positions); inverts
    // AddBack, uses no own stock, distributes always and changes the
    // reserved quantities.
    bool Sections = false;
    // Called after each leaf's record is applied.
    std::function<void(TDostawyLista& lots, const TUzyteDostawy& record)> OnLotsUsed{};
    // The goods card's mode: plain goods rows are left alone; composite
    // rows give their own stock up and their components come back.
    bool CardMode = false;
    // This grid alone, against the scene's used deliveries, multiplier 1.
    const StockGrid* OnlyGrid = nullptr;
    // Quantities go back into stock.
    bool AddBack = false;
    // Composite rows with a used-deliveries record follow it (stored
    // documents): its delivery entries are the own stock it covered.
    bool Recorded = false;
    // Entries of deliveries received from the shared folder are skipped.
    const ReceivedDeliveries* Received = nullptr;
    // Quantity differences are applied: no delivery becomes touched.
    bool KeepUntouched = false;
};

// What UpdateComponentStock walks.
struct ComponentStockScene {
    // The working set (document mode), the view set (editor mode).
    TDostawyUtils* Deliveries = nullptr;
    // The positions grid: the document's rows, or while drilling down the
    // components of the top level's selected row.
    StockGrid Positions{};
    // The document's used deliveries, one record per position row.
    TUzyteDostawyLista* Used = nullptr;
    // Editor mode: the row being edited takes nothing.
    int EditedRow = -1;
    // The drill-down levels, the bottom (the document) first.
    std::vector<StockGrid> Levels{};
    // The goods card.
    bool GoodsPage = false;
    std::vector<StockSection> Sections{};
    // The goods card's change of a composite's stock (ApplyCardChange).
    std::function<Currency(const StockRow& row)> CardChange{};
};

class CompositeStock {
public:
    // now: the date of the changed deliveries; null: the clock's.
    explicit CompositeStock(ComponentTree& tree, std::function<DateTime()> now = {});

    ComponentTree& Tree() const { return tree_; }

    // Units of name the components' stock allows (not rounded); no data
    // when no leaf under it keeps stock.  Intermediate composites' own
    // stock counts for their direct leaves.
    Currency GetCompositeStock(std::string_view name, TDostawyListaLista& lots, bool subtractReserved) const;

    // The composite's own stock covers what it can of quantity: taken from
    // its deliveries in list order (warehouse by warehouse), each piece
    // recorded in taken when given.  A negative quantity goes into the
    // first delivery.  Returns the cover.
    Currency CoverFromOwnStock(TDostawyLista& own, Currency quantity, TUzyteDostawy* taken) const;

    // A composite position of a saved document: its own stock first, the
    // rest from the components (with apply; else only worked out).  The
    // record: the own stock's entries, then one entry of the rest without
    // a delivery.
    TUzyteDostawy TakeComposite(TDostawyListaLista& set, std::string_view name, Currency quantity, int warehouse,
                                bool apply) const;
    // The position's record followed: its delivery entries go back into
    // (or again out of) the composite's own deliveries, the rest through
    // the components.
    // flags: AddBack, Received and KeepUntouched count.
    void FollowRecord(TDostawyListaLista& set, std::string_view name, const TUzyteDostawy& record,
                      const ComponentStockFlags& flags) const;

    // quantity units of the composite through its components: taken
    // (positive) or given back (negative); sub-composites take their own
    // stock first.
    void WalkComponents(TDostawyListaLista& set, std::string_view name, Currency quantity, bool document) const;

    void UpdateComponentStock(ComponentStockScene& scene, const ComponentStockFlags& flags) const;

    // Units of the edited composite per unit of the document position:
    // the product of the levels' selected rows' quantities (the goods
    // card's bottom level counts as 1).
    static Currency GetDrillDownMultiplier(const std::vector<StockGrid>& levels, bool goodsPage);

private:
    class Walk;
    friend class Walk;

    DateTime Now() const;

    ComponentTree& tree_;
    std::function<DateTime()> now_;
};

// The goods card's change of a composite's stock: positive (assembled)
// takes the components, negative gives them back when the user agrees
// ("Czy zwiększyć ilość w magazynie składników?", Tak/Nie); Nie gives
// nothing back.  Returns the change applied to the components.
Currency ApplyCardChange(const CompositeStock& stock, TDostawyListaLista& set, std::string_view name, Currency change,
                         util::UserPrompts& prompts);

}  // namespace orv::trade
