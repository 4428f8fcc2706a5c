#pragma once

// The drill-down of the components editor apart from its windows: the
// stack of open levels, each the rows of the grid one level up (a TGrid
// with the positions it was captured from), the names each level hides
// from the name completion, and the steps of going up that need no window
// (the composite's one delivery, the rate its position takes).
//
// A level is opened on a composite position (or on the goods card): the
// rows of the grid are kept in the level, the grid shows the composite's
// components, and the composite together with every goods item that
// contains it leaves the name completion, so that no component makes the
// composite part of itself.  Going up shows the kept rows again.

#include "model/section_codes.h"
#include "trade/composites/component_grid.h"
#include "trade/composites/composite_stock.h"
#include "trade/levels/price_levels.h"
#include "trade/positions/position_entry.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

class TDostawa;
class TDostawyLista;
class VatRateList;

// One open level: the grid one level up as the components routines see it,
// and its positions as the entry had them (restored exactly when the level
// closes).
struct DrillLevel {
    TGrid Grid{};
    std::vector<PositionRow> Positions{};
    // The names taken out of the name completion while the level is open.
    std::vector<std::string> Hidden{};
};

// The rows' texts and per-row data into the grid (rows as the positions
// grid shows them: cellText gives a row's column text), the selected row
// and the positions themselves.
void CaptureRows(DrillLevel& level, const std::vector<PositionRow>& rows, int selected,
                 const std::function<std::string(int row, PositionColumn column)>& cellText);

// The positions of a components grid (its texts read as amounts, its
// per-row data), the rows without a name left out; isService tells the
// services among them (null: all are goods).
std::vector<PositionRow> PositionsOfGrid(const TGrid& grid,
                                         const std::function<bool(std::string_view name)>& isService = {});

// The label the composite's position takes when its components come back
// from the grid: their one rate, "Składniki" when they differ, none when
// no named row has a known rate.
[[nodiscard]] std::optional<std::string> FindCommonVatLabel(const TGrid& grid, const VatRateList& rates);

// A composite keeps exactly one delivery: a new one dated now when it has
// none, else the first, the others' quantities merged into it.  With
// oneWarehouse (the goods card) its quantities of every warehouse collapse
// into one entry of warehouse 0.  Returns the delivery kept.
TDostawa& KeepOneCompositeDelivery(TDostawyLista& list, bool oneWarehouse, DateTime now);

// The stack of open levels.
class ComponentDrill {
public:
    bool IsOpen() const { return !levels_.empty(); }
    int Depth() const { return static_cast<int>(levels_.size()); }
    DrillLevel& Top() { return levels_.back(); }
    const DrillLevel& Top() const { return levels_.back(); }
    void Push(DrillLevel level) { levels_.push_back(std::move(level)); }
    // The top level, taken off the stack.
    DrillLevel Pop();
    void Clear() { levels_.clear(); }
    // The open levels' rows for the stock walk, the bottom first, each
    // with the row its level above was opened on.
    std::vector<StockGrid> StockLevels() const;

    // The names a level of the composite hides: the composite and every
    // goods item that contains it (whereUsed), each once.
    static std::vector<std::string> NamesToHide(std::string_view composite, const util::TStringList& whereUsed);
    // Whether a component name is one the open levels refuse: a name hidden
    // by any level (the composite itself or a goods item containing it).
    bool IsRefusedComponent(std::string_view name) const;
    // The names a level gives back as it closes: those no lower level
    // still hides, of goods that still exist.
    std::vector<std::string> NamesToGiveBack(const DrillLevel& closed,
                                             const std::function<bool(std::string_view name)>& exists) const;
    // The caption of the positions: the composite on top, or "Pozycje".
    std::string Caption() const;
    // The level table before was replaced by after (the same levels in
    // another order, maybe more): the rows every open level keeps follow
    // their levels.
    void CarryLevels(const PriceLevelTable& before, const PriceLevelTable& after);

private:
    std::vector<DrillLevel> levels_;
};

// The names of the completion list less the hidden ones (letter case
// ignored); and the list with names given back, sorted when it was.
void RemoveNames(util::TStringList& list, const std::vector<std::string>& names);
void GiveBackNames(util::TStringList& list, const std::vector<std::string>& names);

}  // namespace orv::trade
