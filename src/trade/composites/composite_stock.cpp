/*
 * Works out and changes the stock of composite goods through the tree of their components.
 * GetCompositeStock flattens the tree to its leaves and lets the scarcest one set the limit.
 * Changes to component stock run through Walk: Grid hands composite rows to CompositeRow,
 * Components goes back into Grid one level down, and Apply writes the deliveries. When a
 * composite's own stock is used, it is covered first, so the components see only the units left
 * over. Lots decides which set of deliveries a walk changes, and one path shared by the whole
 * recursion guards against composites that contain themselves.
 */
#include "trade/composites/composite_stock.h"

#include "platform/win1250.h"
#include "trade/composites/component_walks.h"
#include "trade/stock/delivery_utils.h"
#include "util/dates/dates.h"
#include "util/prompts/user_prompts.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace orv::trade {

using namespace orv::literals;

// ---- The trees of the components object -------------------------------------

bool SkladnikiTree::IsComposite(std::string_view name) { return utils_.IsCompositeGoods(name); }

// A services callback, when set, decides alone, even when it answers no. The goods file is read
// only without one, and goods are no service when the file or the key is missing.
bool SkladnikiTree::IsService(std::string_view name)
{
    const CompositeServices& services = utils_.Services();
    if (services.IsService)
        return services.IsService(name);
    store::TBiggerIniFile* goods = utils_.Goods();
    return goods && goods->ReadBool(name, "usluga", false);
}

// Empty both for plain goods and for a composite without a list. GetCompositeStock goes by this
// emptiness, not by IsComposite, so there a composite without components counts as a leaf with its
// own stock.
std::vector<StockComponent> SkladnikiTree::Components(std::string_view name)
{
    std::vector<StockComponent> components;
    if (!utils_.IsCompositeGoods(name))
        return components;
    const ComponentsRef list = utils_.Document().GetComponents(utils_, name, true);
    if (!list)
        return components;
    components.reserve(static_cast<size_t>(list->Count()));
    for (int i = 0; i < list->Count(); ++i) {
        const TSkladnik& component = *list->Get(i);
        components.push_back({.Name = component.Name, .Quantity = component.Quantity, .Delivery = component.Delivery});
    }
    return components;
}

// ---- Amounts ------------------------------------------------------------------

namespace {

// Products of two amounts need 128 bits before they are scaled back.
__extension__ typedef __int128 Wide;

// n / d rounded to the nearest integer, ties to even.
std::int64_t DivideEven(Wide n, Wide d)
{
    // A positive divisor is needed for the remainder test below. C++ division truncates towards
    // zero, so a negative remainder is then moved up into [0, d) and q down to the floor. For -5 /
    // 2 that gives q = -3, r = 1: a tie with odd q, so the result is -2.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    Wide q = n / d;
    Wide r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    // q is the floor; r in [0, d).
    if (2 * r > d || (2 * r == d && (q & 1) != 0))
        q += 1;
    return static_cast<std::int64_t>(q);
}

bool SameName(std::string_view a, std::string_view b) { return util::AnsiSameText(a, b); }

}  // namespace

// The product of two scaled amounts carries the scale twice, so one scale is divided out. With
// ten-thousandths, 1.5 × 2.25 is 15000 × 22500 / 10000 = 33750, which is 3.375.
Currency MultiplyQuantity(Currency a, Currency b)
{
    return Currency::FromRaw(DivideEven(static_cast<Wide>(a.Raw()) * b.Raw(), Currency::kScale));
}

// The dividend is scaled up before dividing, or the quotient would lose its decimals: 1 / 4 is
// 10000 × 10000 / 40000 = 2500, which is 0.25.
Currency DivideQuantity(Currency a, Currency b)
{
    if (b.Raw() == 0)
        return Currency{};
    return Currency::FromRaw(DivideEven(static_cast<Wide>(a.Raw()) * Currency::kScale, b.Raw()));
}

// ---- CompositeStock -------------------------------------------------------------

CompositeStock::CompositeStock(ComponentTree& tree, std::function<DateTime()> now) : tree_(tree), now_(std::move(now))
{}

DateTime CompositeStock::Now() const { return now_ ? now_() : util::Now(); }

// Each leaf allows (stock + Extra) / Need units, and the smallest answer wins. Say name holds one
// S, S holds four A, ten A are in stock and three S are assembled: Need is 4, Extra is 12, and the
// answer is 22 / 4 = 5.5. Goods without components become their own single leaf with a need of 1.
Currency CompositeStock::GetCompositeStock(std::string_view name, TDostawyListaLista& lots, bool subtractReserved) const
{
    struct Leaf {
        std::string Name;
        Currency Need{};
        Currency Extra{};
    };
    // Leaves keyed by their lower-cased name, in the order met.
    std::vector<Leaf> leaves;
    std::map<std::string, size_t> leafIndex;
    struct Composite {
        std::string Name;
        std::vector<StockComponent> Components;
    };
    std::vector<Composite> composites;
    std::map<std::string, size_t> compositeIndex;
    CompositePath path;

    // A std::function, because the lambda calls itself. quantity is the number of units of node
    // that go into one unit of name, multiplied up on the way down.
    const std::function<void(std::string_view, Currency)> collect = [&](std::string_view node, Currency quantity) {
        std::vector<StockComponent> components = tree_.Components(node);
        if (!components.empty()) {
            // Stays alive while the components are visited, so that node is on the path for every
            // level below it.
            const CompositePath::Step step(path, node);
            const std::string key = util::AnsiLowerCase(node);
            // A composite reached through several branches is entered once, otherwise its own
            // stock would be added to Extra once per branch.
            if (compositeIndex.emplace(key, composites.size()).second)
                composites.push_back({std::string(node), components});
            for (const StockComponent& component : components)
                if (!SameName(component.Name, node))
                    collect(component.Name, MultiplyQuantity(quantity, component.Quantity));
            return;
        }
        if (tree_.IsService(node))
            return;
        const std::string key = util::AnsiLowerCase(node);
        auto [at, added] = leafIndex.emplace(key, leaves.size());
        if (added)
            leaves.push_back({.Name = std::string(node)});
        // Needs of the same goods add up over all branches: two A directly and three S with four A
        // each make a need of 14. Separate leaves would each claim the full stock.
        leaves[at->second].Need += quantity;
    };
    collect(name, Currency::FromUnits(1));

    const auto available = [&](std::string_view goods) {
        const TDostawyLista* list = lots.Get(goods, true);
        if (!list)
            return Currency{};
        Currency stock = list->GetStock(-1);
        if (subtractReserved)
            stock -= list->GetReserved(-1);
        return stock;
    };
    // The own stock of the composites below name counts for their direct
    // leaves.
    for (size_t i = 1; i < composites.size(); ++i) {
        // The loop starts at 1 because entry 0 is name itself, whose assembled units are not part
        // of what its components allow.
        const Currency own = available(composites[i].Name);
        if (own <= Currency())
            continue;
        for (const StockComponent& component : composites[i].Components) {
            const auto leaf = leafIndex.find(util::AnsiLowerCase(component.Name));
            // Only leaves get Extra. A component that is itself a composite is not in leafIndex,
            // so own stock is not carried further down than one level.
            if (leaf != leafIndex.end())
                leaves[leaf->second].Extra += MultiplyQuantity(component.Quantity, own);
        }
    }
    Currency result = Currency::NoData();
    bool found = false;
    for (const Leaf& leaf : leaves) {
        // A zero need sets no limit. DivideQuantity would return 0 for it and pull the whole
        // result down to 0.
        if (leaf.Need == Currency())
            continue;
        const Currency units = DivideQuantity(available(leaf.Name) + leaf.Extra, leaf.Need);
        // The first leaf is taken without comparing, since result still holds the no-data mark and
        // not an amount.
        if (!found || units < result)
            result = units;
        found = true;
    }
    return result;
}

// With 3 in stock, a quantity of 5 takes 3, 2 takes 2, and -2 gives two units back. The lots in
// own are changed at once, so a caller that only wants the figure has to pass a copy.
Currency CompositeStock::CoverFromOwnStock(TDostawyLista& own, Currency quantity, TUzyteDostawy* taken) const
{
    const Currency stock = own.GetStock(-1);
    Currency take{};
    if (quantity <= stock)
        take = quantity;
    else if (stock > Currency())
        take = stock;
    if (take == Currency())
        return take;
    if (take < Currency()) {
        // Units given back go into the first delivery.
        if (own.Count() == 0)
            return Currency{};
        TDostawa* first = own.GetDelivery(0);
        // take is negative here, so subtracting it raises the delivery: 4 - (-2) = 6. The record
        // gets the same negative quantity.
        first->SetQuantity(0, false, first->GetQuantity(0, false) - take);
        if (taken)
            taken->AddQuantity(first->Id, 0, take);
        return take;
    }
    // Taken from the deliveries in order, each warehouse of each delivery
    // giving what it holds.
    Currency rest = take;
    for (int i = 0; i < own.Count() && rest > Currency(); ++i) {
        TDostawa* delivery = own.GetDelivery(i);
        // A copy, so the loop stays valid whatever SetQuantity does to the delivery's own keys.
        const std::vector<std::string> keys = delivery->QuantityKeys;
        for (const std::string& key : keys) {
            if (rest <= Currency())
                break;
            if (key.find('\x88') != std::string::npos)
                continue;
            const int warehouse = util::PackedToInt(key, 0);
            const Currency holds = delivery->GetQuantity(warehouse, false);
            if (holds <= Currency())
                continue;
            const Currency piece = std::min(holds, rest);
            delivery->SetQuantity(warehouse, false, holds - piece);
            if (taken)
                taken->AddQuantity(delivery->Id, warehouse, piece);
            rest -= piece;
        }
    }
    // What the deliveries really gave. It is less than take when the keys visited hold less than
    // GetStock reported, and the caller sends the difference through the components.
    return take - rest;
}

// One run of the stock walk over grids.
class CompositeStock::Walk {
public:
    // owner, flags and scene are kept by reference or pointer and must outlive the walk. Without a
    // set, utils must not be null, because Lots then goes through it. The date is read once, so
    // all deliveries changed in one walk get the same one.
    Walk(const CompositeStock& owner, TDostawyUtils* utils, TDostawyListaLista* set, const ComponentStockFlags& flags,
         const ComponentStockScene* scene)
        : owner_(owner), utils_(utils), set_(set), flags_(flags), scene_(scene),
          addBack_(flags.AddBack != flags.Sections), now_(owner.Now())
    {}

    enum class GridKind : std::uint8_t { kPositions, kLevel, kOther };

    // The delivery list of goods the walk changes: the working set in
    // document mode; in editor mode the view set, copied from the working
    // set when missing and flagged as a component's.
    TDostawyLista& Lots(std::string_view goods)
    {
        if (set_)
            return *set_->Get(goods, true);
        TDostawyListaLista& view = utils_->View();
        if (TDostawyLista* list = view.Get(goods, false))
            return *list;
        TDostawyLista* added = view.AddNew();
        added->Assign(*utils_->Working().Get(goods, true));
        added->Skladnikowa = true;
        return *added;
    }

    // Changes the composite's lots in the set that Lots picks and keeps no record. A negative
    // quantity gives units back.
    Currency Cover(std::string_view composite, Currency quantity)
    {
        return owner_.CoverFromOwnStock(Lots(composite), quantity, nullptr);
    }

    // Rows and records are matched by index, so skipped rows still count. With used, plain rows
    // apply their stored record; without it, a record is worked out from the lots for row quantity
    // times multiplier.
    void Grid(const StockGrid& grid, TUzyteDostawyLista* used, bool subLevel, Currency multiplier, GridKind kind)
    {
        for (int r = 0; r < static_cast<int>(grid.Rows.size()); ++r) {
            const StockRow& row = grid.Rows[static_cast<size_t>(r)];
            if (row.Name.empty())
                continue;
            // The edited row counts as zero units, so the view shows the stock as it is without
            // that row.
            const bool edited = !flags_.Document && kind == GridKind::kPositions && scene_ && r == scene_->EditedRow;
            const Currency rowMultiplier = edited ? Currency() : multiplier;
            // The level above handles the composite of a level's selected
            // row.
            if (kind == GridKind::kLevel && r == grid.Selected && !subLevel)
                continue;
            TUzyteDostawy* record = used && r < used->Count() ? used->GetItem(r) : nullptr;
            if (owner_.tree_.IsComposite(row.Name)) {
                CompositeRow(row, record, rowMultiplier, kind);
                continue;
            }
            if (owner_.tree_.IsService(row.Name))
                continue;
            if (used) {
                if (flags_.CardMode || rowMultiplier == Currency() || !record)
                    continue;
                Apply(row.Name, *record);
                continue;
            }
            TDostawyLista& lots = Lots(row.Name);
            // The delivery named by the row comes first; an empty or unknown key falls back to the
            // first available one.
            TDostawa* chosen = lots.FindById(row.LotKey);
            if (!chosen)
                chosen = lots.FindFirstAvailable(0, !lots.Rules()->DeliveryMode);
            TUzyteDostawy computed;
            computed.TakeFromLots(lots, chosen, 0, MultiplyQuantity(row.Quantity, rowMultiplier),
                                  {.AlwaysDistribute = flags_.Sections});
            Apply(row.Name, computed);
        }
    }

    // Settles how many units go on to the components; the branches are tried in order, card mode
    // first. Taking 5 with 3 in own stock covers 3 and sends 2 down. Giving back 5 puts all of
    // them into the first delivery, Cover returns -5 and nothing goes down; with no delivery at
    // all it returns 0 and all 5 go to the components.
    void CompositeRow(const StockRow& row, const TUzyteDostawy* record, Currency rowMultiplier, GridKind kind)
    {
        Currency quantity{};
        const bool cardPage = scene_ && scene_->GoodsPage && flags_.Document && kind == GridKind::kPositions;
        if (flags_.CardMode) {
            // The composite's own stock gives the units up; its components
            // come back.
            (void)Cover(row.Name, row.Quantity);
            quantity = -row.Quantity;
        } else if (cardPage) {
            quantity = scene_->CardChange ? scene_->CardChange(row) : Currency();
        } else if (flags_.Recorded && record && record->Count() > 0) {
            // A stored record already holds the full quantity, so the multiplier only decides
            // whether the row counts.
            if (rowMultiplier != Currency())
                Follow(row.Name, *record);
            return;
        } else {
            quantity = MultiplyQuantity(row.Quantity, rowMultiplier);
            // Taking, the own stock covers first; giving back, the units
            // go back into it (its first delivery).
            if (!flags_.Sections && !addBack_)
                quantity -= Cover(row.Name, quantity);
            else if (!flags_.Sections)
                quantity += Cover(row.Name, -quantity);
        }
        Components(row.Name, quantity);
    }

    // The record of a stored composite position: its delivery entries are
    // its own stock, the rest went through the components.
    void Follow(std::string_view composite, const TUzyteDostawy& record)
    {
        TUzyteDostawy own;
        Currency rest{};
        for (int i = 0; i < record.Count(); ++i) {
            if (record.GetEntryId(i).empty())
                rest += record.GetEntryQuantity(i);
            else
                own.AddQuantity(record.GetEntryId(i), record.GetEntryWarehouse(i), record.GetEntryQuantity(i));
        }
        if (own.Count() > 0)
            Apply(composite, own);
        // The record knows only this composite's split. Components passes no records on, so
        // composites further down are worked out again from the current stock.
        Components(composite, rest);
    }

    // quantity units of the composite through its components (as a
    // sub-level: every row counts), in the walk's direction; a negative
    // quantity turns it.
    void Components(std::string_view composite, Currency quantity)
    {
        // Ends the recursion for a composite covered fully by its own stock.
        if (quantity == Currency())
            return;
        const CompositePath::Step step(path_, composite);
        StockGrid grid;
        for (StockComponent& component : owner_.tree_.Components(composite)) {
            if (SameName(component.Name, composite))
                continue;
            // Rows keep the quantity per unit; the number of units goes to Grid as the multiplier.
            // For 2 units with 4 A each, A is applied with 8.
            grid.Rows.push_back(
                {.Name = std::move(component.Name), .Quantity = component.Quantity, .LotKey = component.Delivery});
        }
        Grid(grid, nullptr, true, quantity, GridKind::kOther);
    }

    void Apply(std::string_view goods, TUzyteDostawy& record)
    {
        TDostawyLista& lots = Lots(goods);
        // Add comes from AddBack and Sections by exclusive or: a section walk without AddBack adds
        // to the reserved quantities, one with AddBack takes from them.
        record.ApplyToLots(lots, {.Add = addBack_,
                                  .Reserved = flags_.Sections,
                                  .Date = now_,
                                  .UseAutomatic = true,
                                  .CopyTemplate = flags_.Document,
                                  .Received = flags_.Received,
                                  .ApplyingDifferences = flags_.KeepUntouched});
        if (flags_.OnLotsUsed)
            flags_.OnLotsUsed(lots, record);
    }

private:
    const CompositeStock& owner_;
    TDostawyUtils* utils_;
    TDostawyListaLista* set_;
    const ComponentStockFlags& flags_;
    const ComponentStockScene* scene_;
    bool addBack_;
    DateTime now_;
    CompositePath path_;
};

// For quantity 5 with 3 in own stock the record holds 3 on the composite's deliveries and a last
// entry of 2 without one. warehouse only marks that last entry; neither the own stock nor the
// component walk looks at it.
TUzyteDostawy CompositeStock::TakeComposite(TDostawyListaLista& set, std::string_view name, Currency quantity,
                                            int warehouse, bool apply) const
{
    TUzyteDostawy record;
    TDostawyLista& own = *set.Get(name, true);
    Currency cover{};
    if (apply) {
        cover = CoverFromOwnStock(own, quantity, &record);
    } else {
        // Worked out on a copy: the deliveries stay.
        TDostawyLista copy(own.Rules(), own.Random());
        copy.Assign(own);
        cover = CoverFromOwnStock(copy, quantity, &record);
    }
    const Currency rest = quantity - cover;
    // A zero rest is still recorded when nothing else was, so the record is not left empty.
    // CompositeRow follows a record only when it has entries.
    if (rest != Currency() || record.Count() == 0)
        record.AddQuantity("", warehouse, rest);
    if (apply)
        WalkComponents(set, name, rest, true);
    return record;
}

void CompositeStock::FollowRecord(TDostawyListaLista& set, std::string_view name, const TUzyteDostawy& record,
                                  const ComponentStockFlags& flags) const
{
    // The caller's flags stay unchanged. Sections must be off in the copy, as it would invert
    // AddBack and move reserved quantities instead of stock.
    ComponentStockFlags follow = flags;
    follow.Document = true;
    follow.Sections = false;
    follow.CardMode = false;
    follow.Recorded = true;
    Walk walk(*this, nullptr, &set, follow, nullptr);
    walk.Follow(name, record);
}

// Starts below name, whose own deliveries stay as they are. As the set is given, document does not
// choose the deliveries here; it only reaches Apply as CopyTemplate.
void CompositeStock::WalkComponents(TDostawyListaLista& set, std::string_view name, Currency quantity,
                                    bool document) const
{
    const ComponentStockFlags flags{.Document = document};
    Walk walk(*this, nullptr, &set, flags, nullptr);
    walk.Components(name, quantity);
}

// Runs in one of three ways: a single grid, the sections, or the positions, which in editor mode
// may sit on top of drill-down levels. In editor mode no set is passed, so changes land in the
// view and the working set is only copied from.
void CompositeStock::UpdateComponentStock(ComponentStockScene& scene, const ComponentStockFlags& flags) const
{
    TDostawyUtils* utils = scene.Deliveries;
    if (!utils)
        return;
    Walk walk(*this, utils, flags.Document ? &utils->Working() : nullptr, flags, &scene);
    using Kind = Walk::GridKind;
    if (flags.OnlyGrid) {
        walk.Grid(*flags.OnlyGrid, scene.Used, true, Currency::FromUnits(1), Kind::kOther);
        return;
    }
    Currency multiplier = Currency::FromUnits(1);
    const bool drilling = !flags.Document && !scene.Levels.empty();
    if (drilling) {
        for (size_t i = 0; i < scene.Levels.size(); ++i) {
            const StockGrid& level = scene.Levels[i];
            walk.Grid(level, i == 0 ? scene.Used : nullptr, false, multiplier, Kind::kLevel);
            // Without a valid selection nothing can be derived for the levels above, so they and
            // the positions count as zero units.
            if (level.Selected < 0 || level.Selected >= static_cast<int>(level.Rows.size())) {
                multiplier = Currency();
                continue;
            }
            const StockRow& selected = level.Rows[static_cast<size_t>(level.Selected)];
            const Currency units =
                i == 0 && scene.GoodsPage ? multiplier : MultiplyQuantity(multiplier, selected.Quantity);
            // Own stock reduces what the next level has to supply. If 3 K are selected and 1 is in
            // stock, the multiplier is 2; with 4 S selected per K the next level needs 8 S. The
            // level's Grid call left this row out, so it is not covered twice.
            multiplier = units - walk.Cover(selected.Name, units);
        }
    }
    if (flags.Sections)
        for (StockSection& section : scene.Sections)
            if (!section.Applied && (flags.Document || !section.Shown))
                walk.Grid(section.Grid, section.Used, true, Currency::FromUnits(1), Kind::kOther);
    // A document's section walk leaves the positions out. In editor mode the shown section was
    // skipped above and the positions are still walked below.
    if (flags.Sections && flags.Document)
        return;
    // While drilling, the used records belong to the rows of the bottom level and were passed with
    // it. The positions then hold components, so they are worked out from the lots.
    if (drilling)
        walk.Grid(scene.Positions, nullptr, false, multiplier, Kind::kPositions);
    else
        walk.Grid(scene.Positions, scene.Used, false, Currency::FromUnits(1), Kind::kPositions);
}

// The plain product, with no own stock deducted, unlike the multiplier in UpdateComponentStock.
// Selected quantities 2 and 3 give 6, or 3 on the goods card, where the bottom level's selection
// is not even checked. No levels give 1, and a level without a valid selection gives 0.
Currency CompositeStock::GetDrillDownMultiplier(const std::vector<StockGrid>& levels, bool goodsPage)
{
    Currency multiplier = Currency::FromUnits(1);
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i == 0 && goodsPage)
            continue;
        const StockGrid& level = levels[i];
        if (level.Selected < 0 || level.Selected >= static_cast<int>(level.Rows.size()))
            return Currency();
        multiplier = MultiplyQuantity(multiplier, level.Rows[static_cast<size_t>(level.Selected)].Quantity);
    }
    return multiplier;
}

// Only a negative change asks; a positive one takes the components at once. The composite's own
// deliveries are not touched here, and after a refusal the returned 0 tells the caller that the
// components kept their stock.
Currency ApplyCardChange(const CompositeStock& stock, TDostawyListaLista& set, std::string_view name, Currency change,
                         util::UserPrompts& prompts)
{
    if (change == Currency())
        return change;
    if (change < Currency() &&
        prompts.Show("Czy zwiększyć ilość w magazynie składników?"_w, util::PromptKind::kQuestion,
                     util::PromptButtons::kYesNo) != util::kPromptYes)
        return Currency();
    stock.WalkComponents(set, name, change, true);
    return change;
}

}  // namespace orv::trade
