/*
 * Keeps a composite's components as rows of text cells, with parallel vectors for base price,
 * level, lot, warehouse and the price and VAT flags, joined only by row index. Fill builds the
 * rows from a component list and prices them from goods, lots and document settings;
 * LoadComponents fetches that list first and then calls Fill. ToComponents goes the other way,
 * parsing cells back into a list, so what a cell shows is what gets saved. MergeRows folds another
 * grid into this one, joining equal rows and recalculating their amounts. Code that adds a row
 * must also keep the parallel vectors long enough for it.
 */
#include "trade/composites/component_grid.h"

#include "app/kinds/kind_maps.h"
#include "store/bigger_ini_file.h"
#include "trade/amounts/money_rounding.h"
#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_rates.h"
#include "trade/composites/component_walks.h"
#include "trade/stock/delivery_cache.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/amounts.h"
#include "util/text/locale_compare.h"

#include <algorithm>

namespace orv::trade {

namespace {

const Currency kOne = Currency::FromUnits(1);

// Text that does not parse as an amount counts as zero, so a blank cell can be read without a
// check.
Currency CellAmount(const std::string& text) { return util::StrToCurrDefault(text, Currency()); }

// Zero is shown as a blank cell, which CellAmount turns back into zero.
std::string DiscountText(Currency discount)
{
    return util::FormatAmount(discount, {.WholeIfInteger = true, .BlankZero = true, .TrimZero = true});
}

std::string QuantityText(Currency quantity, int decimals)
{
    // Clamping comes before the narrowing cast, so -1 becomes 0 and 5 becomes 2 instead of
    // wrapping round.
    return util::FormatAmount(quantity, {.WholeIfInteger = true,
                                         .Decimals = static_cast<std::uint8_t>(std::clamp(decimals, 0, 2))});
}

// round2(amount / rate): a home-currency amount in the document's currency.
Currency ToDocumentCurrency(Currency amount, Currency rate)
{
    // The unit in kOne cancels the scale of the rate: 9.00 at a rate of 4.50 gives 2.00. A zero
    // rate means no conversion, only rounding, and keeps the division from failing.
    return rate.Raw() == 0 ? RoundMoney(amount) : MulDivRounded(amount, kOne, rate);
}

// Only grows the vector: entries already there keep their values, and a longer vector is not cut.
template <class T> void EnsureSize(std::vector<T>& values, size_t count, T value)
{
    if (values.size() < count)
        values.resize(count, value);
}

template <class T> T At(const std::vector<T>& values, size_t index, T fallback)
{
    return index < values.size() ? values[index] : fallback;
}

// Marks the document list as being built while it lives, so composite
// prices come from the goods records, not from the document's copies.
class BuildingMark {
public:
    // A counter rather than a flag lets marks nest, and the destructor takes the count back on
    // every way out of the scope. Copying is deleted because a copy would lower the count a second
    // time.
    explicit BuildingMark(TZlozoneLista& list) : list_(list) { ++list_.Building; }
    ~BuildingMark() { --list_.Building; }
    BuildingMark(const BuildingMark&) = delete;
    BuildingMark& operator=(const BuildingMark&) = delete;

private:
    TZlozoneLista& list_;
};

// With no CarryName the first row is the carry row; otherwise rows are matched by name. Nothing
// matches while CarryFlag is off.
bool IsCarryRow(const GridMerge& options, int row, std::string_view name)
{
    return options.CarryFlag &&
           ((options.CarryName.empty() && row == 0) || util::AnsiSameText(name, options.CarryName));
}

std::string GoodsKey(store::TBiggerIniFile* goods, std::string_view name, std::string_view key)
{
    return goods ? goods->ReadString(name, key, "") : std::string();
}

}  // namespace

// Rebuilds all rows from the list. Each component first gets its present price from goods or lots;
// then either the document's stored price and label are shown and checked against it, or the
// present ones are shown directly. The result reports whether any row's price or VAT label
// differs.
GridFillResult TGrid::Fill(TSkladnikiUtils& utils, const TSkladnikiLista& components, const GridFill& options)
{
    GridFillResult result;
    const CompositeServices& s = utils.Services();
    const CompositeDocument document = utils.CurrentDocument();
    const VatRateList& rates = utils.Rates();
    store::TBiggerIniFile* goods = utils.Goods();
    TDostawyListaLista* deliveries = s.Deliveries ? s.Deliveries() : nullptr;
    const size_t count = static_cast<size_t>(components.Count());
    const size_t atLeastOne = std::max<size_t>(count, 1);

    Rows.assign(count, GridRow{});
    PriceCurrent.assign(count + 1, true);
    VatCurrent.assign(count + 1, true);
    // A refill with KeepLevels holds on to the earlier base prices, so the check further down
    // compares today's price with those and not with a base derived anew.
    const bool keptBase = options.KeepLevels && !BasePrice.empty();
    if (!keptBase)
        BasePrice.assign(atLeastOne, Currency());
    if (!(options.KeepLevels && !Level.empty()))
        Level.assign(atLeastOne, s.Levels.Base());
    // Kept vectors may come from a shorter list, so they are extended before being indexed by
    // component.
    EnsureSize(BasePrice, atLeastOne, Currency());
    EnsureSize(Level, atLeastOne, s.Levels.Base());
    LotKeys.clear();

    // A non-negative index means the document kind imposes one rate: its label replaces every
    // row's own, the PKWiU cell is left blank and VAT differences are not reported.
    const int forcedIndex = rates.ZeroRateIndex(document.Kind);
    const bool forced = forcedIndex >= 0;
    const std::string forcedLabel = forced ? rates.Name(forcedIndex) : std::string();
    const PriceAsked asked{.Net = document.PricesNet, .Purchase = false, .Kind = document.PriceKind, .PriceIndex = 0};
    const PriceCalculation calculation{.PriceIsNet = document.PricesNet, .NetCalculation = document.NetCalculation};

    for (size_t i = 0; i < count; ++i) {
        const TSkladnik& component = *components.Get(static_cast<int>(i));
        GridRow& row = Rows[i];
        row[kColName] = component.Name;

        // Stays zero when there is no pricing service or no deliveries to ask; the check below
        // reads zero as no known price and reports no change.
        Currency current;
        if (utils.IsCompositeGoods(component.Name)) {
            if (s.Pricing) {
                BuildingMark building(utils.Document());
                current = GetGoodsPrice(*s.Pricing, component.Name,
                                        {.NetWanted = document.PricesNet, .NetCalculation = document.NetCalculation});
            }
        } else if (TDostawyLista* lots = deliveries ? deliveries->Get(component.Name, true) : nullptr) {
            // The lot is picked in order: the first one recorded as used for this row, then the
            // one named in the component, then the template. The last step guarantees a non-null
            // pointer for GetPrice.
            const TDostawa* delivery = nullptr;
            if (options.UsedLots && static_cast<int>(i) < options.UsedLots->Count() &&
                options.UsedLots->GetItem(static_cast<int>(i))->Count() > 0)
                delivery = lots->FindById(options.UsedLots->GetItem(static_cast<int>(i))->FirstId());
            if (!delivery)
                delivery = lots->FindById(component.Delivery);
            if (!delivery)
                delivery = &lots->Template();
            current = options.FromDocument ? delivery->GetPrice(asked) : lots->FindPrice(delivery, asked, -1);
        }
        // The price converted to the document's currency, while current stays unconverted because
        // BasePrice is kept in the home currency.
        const Currency home = ToDocumentCurrency(current, document.CurrencyRate);
        const Currency levelPrice = s.Levels.ApplyTo(Level[i < Level.size() ? i : 0], home);
        const std::string currentLabel = forced ? forcedLabel : GoodsKey(goods, component.Name, "vat");

        bool carry = false;
        Currency shownPrice;
        std::string shownLabel;
        if (options.FromDocument) {
            const std::vector<std::string>& labels = components.Labels();
            const std::string storedLabel =
                forced ? forcedLabel
                       : (component.VatRate >= 0 && component.VatRate < static_cast<int>(labels.size())
                              ? labels[static_cast<size_t>(component.VatRate)]
                              : std::string());
            // The stored price is scaled by Factor, then brought to the document's net or gross
            // form using the rate of the label stored with it.
            const Currency stored =
                ConvertNetGross(MultiplyRounded(component.Price, options.Factor),
                                {.ToGross = !document.PricesNet, .AmountIsGross = !options.StoredNet},
                                rates.ValueByName(storedLabel));
            carry = options.CarryFlag &&
                    ((options.CarryName.empty() && i == 0) || util::AnsiSameText(component.Name, options.CarryName));
            // A sum line's stored price is the sum of the section above:
            // its goods' price is its base.
            const Currency base =
                carry || levelPrice == stored ? current : MultiplyRounded(document.CurrencyRate, stored);
            if (!keptBase)
                BasePrice[i] = base;
            if (!carry && current.Raw() != 0 && current != BasePrice[i]) {
                PriceCurrent[i] = false;
                result.PricesChanged = true;
            }
            // Goods without a VAT entry have nothing to compare with, so an empty label is not a
            // change. A real difference raises the same PricesChanged result as a price does.
            if (!currentLabel.empty() && !forced && !util::AnsiSameText(currentLabel, storedLabel)) {
                VatCurrent[i] = false;
                result.PricesChanged = true;
            }
            shownPrice = stored;
            shownLabel = storedLabel;
        } else {
            shownLabel = currentLabel;
            shownPrice = home;
            BasePrice[i] = current;
        }

        row[kColPkwiu] = forced ? std::string() : app::ClearEmptyPkwiuMask(GoodsKey(goods, component.Name, "sww"));
        row[kColUnit] = GoodsKey(goods, component.Name, "jm");
        row[kColDiscount] = DiscountText(component.Discount);
        row[kColQuantity] = QuantityText(component.Quantity, document.QuantityDecimals);
        row[kColPrice] = util::FormatAmount(shownPrice);
        row[kColVatLabel] = shownLabel;
        // The carry row is passed without a goods name, since its price stands for a whole section
        // and not for one article.
        const PositionAmounts amounts =
            CalcPositionAmountsByRate(rates,
                                      {.Price = shownPrice,
                                       .Quantity = component.Quantity,
                                       .Discount = component.Discount,
                                       .VatIndex = -1,
                                       .GoodsName = carry ? std::string() : component.Name,
                                       .Level = -1},
                                      shownLabel, calculation, s.Pricing, document.CurrencyRate);
        row[kColNet] = util::FormatAmount(amounts.Net);
        row[kColVat] = util::FormatAmount(amounts.Vat);
        row[kColGross] = util::FormatAmount(amounts.Gross);
        LotKeys.push_back(component.Delivery);
    }

    Selected = 0;
    // An empty list still yields one blank row. ToComponents skips it because it has no name, and
    // MergeRows can fill it before adding rows.
    if (count == 0) {
        Rows.assign(1, GridRow{});
        PriceCurrent.assign(2, true);
        VatCurrent.assign(2, true);
        if (!keptBase)
            BasePrice.assign(1, Currency());
        LotKeys.assign(1, std::string());
    }
    // Sized after the blank row is added, so these vectors cover it as well.
    Warehouse.assign(Rows.size() + 1, 0);
    PriceVariant.assign(Rows.size() + 1, 0);
    return result;
}

// Shows the components of the named goods, or one blank row if there are none. Lots are assigned
// only when deliveries are passed, and the goods record is rewritten only when the list obtained
// is Owned.
GridFillResult TGrid::LoadComponents(TSkladnikiUtils& utils, std::string_view name, TDostawyListaLista* deliveries,
                                     bool takeFlag)
{
    ComponentsRef components = utils.Document().GetComponents(utils, name, true);
    if (!components)
        return Fill(utils, TSkladnikiLista(utils.RateLabels()), {});
    if (deliveries) {
        components->AssignLots(utils, *deliveries, takeFlag);
        if (components.Owned) {
            // Saving turns substitutes back into the names they stand for:
            // the list shown keeps the substitutes.
            TSkladnikiLista stored(components->Labels());
            stored.Assign(*components);
            stored.SaveToGoods(utils, name);
        }
    }
    return Fill(utils, *components, {});
}

// Builds a new list from the rows that have a name. Price and VAT rate are taken over only in the
// document form; the goods form leaves them at the component's defaults.
std::unique_ptr<TSkladnikiLista> TGrid::ToComponents(const VatRateList& rates, ComponentForm form, bool withLots) const
{
    auto list = std::make_unique<TSkladnikiLista>(rates.LabelsWithComponents());
    for (size_t i = 0; i < Rows.size(); ++i) {
        const GridRow& row = Rows[i];
        if (row[kColName].empty())
            continue;
        TSkladnik* component = list->AddComponent();
        component->Name = row[kColName];
        component->Discount = CellAmount(row[kColDiscount]);
        component->Quantity = CellAmount(row[kColQuantity]);
        if (form == ComponentForm::kDocument) {
            component->Price = CellAmount(row[kColPrice]);
            component->VatRate = rates.IndexOf(row[kColVatLabel]);
        }
        // Indexed by grid row and not by position in the new list, as skipped blank rows make the
        // two differ.
        if (withLots)
            component->Delivery = At(LotKeys, i, std::string());
    }
    return list;
}

void TGrid::SaveToGoods(TSkladnikiUtils& utils, std::string_view name) const
{
    ToComponents(utils.Rates(), ComponentForm::kGoods, true)->SaveToGoods(utils, name);
}

// Returns the one rate index shared by the named rows, -1 if none has a known label, or
// rates.Count() when they differ. Labels giving 2, unknown and 2 yield 2; labels giving 2 and 3
// yield the count.
int TGrid::GetCommonVatRate(const VatRateList& rates) const
{
    int common = -1;
    for (const GridRow& row : Rows) {
        if (row[kColName].empty())
            continue;
        const int index = rates.IndexOf(row[kColVatLabel]);
        if (index < 0)
            continue;
        if (common < 0)
            common = index;
        else if (common != index)
            return rates.Count();
    }
    return common;
}

// Appends a blank row, extends the parallel vectors to cover it and returns its index. References
// to rows taken earlier may become invalid.
int TGrid::AddRow()
{
    Rows.push_back(GridRow{});
    const size_t count = Rows.size();
    EnsureSize(PriceCurrent, count, false);
    EnsureSize(VatCurrent, count, false);
    EnsureSize(Warehouse, count, 0);
    EnsureSize(PriceVariant, count, 0);
    EnsureSize(Level, count, 0);
    EnsureSize(BasePrice, count, Currency());
    EnsureSize(LotKeys, count, std::string());
    return static_cast<int>(count) - 1;
}

// Adds each named source row to this grid: its price is restated in the document's form and
// currency, an equal row is sought, and the row found or created is overwritten with the joined
// quantity and fresh amounts. The source must be another grid, because references into its rows
// are held while AddRow may move this grid's rows.
void TGrid::MergeRows(TSkladnikiUtils& utils, const TGrid& source, const GridMerge& options)
{
    const CompositeServices& s = utils.Services();
    const CompositeDocument document = utils.CurrentDocument();
    const VatRateList& rates = utils.Rates();
    store::TBiggerIniFile* goods = utils.Goods();
    TDostawyListaLista* deliveries = s.Deliveries ? s.Deliveries() : nullptr;
    const PriceCalculation calculation{.PriceIsNet = document.PricesNet, .NetCalculation = document.NetCalculation};
    auto firstLot = [](const TUzyteDostawyLista* lots, size_t index) {
        return lots && static_cast<int>(index) < lots->Count() ? lots->GetItem(static_cast<int>(index))->FirstId()
                                                               : std::string();
    };

    for (size_t i = 0; i < source.Rows.size(); ++i) {
        const GridRow& from = source.Rows[i];
        const std::string& name = from[kColName];
        if (name.empty())
            continue;
        Currency quantity = CellAmount(from[kColQuantity]);
        const Currency discount = CellAmount(from[kColDiscount]);
        // The net or gross conversion uses the rate from the goods record, not the label in the
        // source row.
        const Currency ownRate = rates.ValueByName(GoodsKey(goods, name, "vat"));
        const Currency converted =
            ConvertNetGross(MultiplyRounded(CellAmount(from[kColPrice]), options.Factor),
                            {.ToGross = !document.PricesNet, .AmountIsGross = !options.StoredNet}, ownRate);
        const Currency price = ToDocumentCurrency(converted, document.CurrencyRate);
        const std::string priceText = util::FormatAmount(price);
        const bool carry = IsCarryRow(options, static_cast<int>(i), name);
        std::string lot = firstLot(options.SourceUsedLots, i);
        const int warehouse = At(source.Warehouse, i, 0);

        int target = -1;
        for (size_t j = 0; j < Rows.size(); ++j) {
            const GridRow& row = Rows[j];
            // Carry rows match each other by role, even if their names differ.
            const bool sameGoods = (carry && IsCarryRow(options, static_cast<int>(j), row[kColName])) ||
                                   (!row[kColName].empty() && util::AnsiSameText(row[kColName], name));
            const std::string targetLot = firstLot(options.TargetUsedLots, j);
            // Prices are compared as formatted text, so equality is judged at the precision shown.
            // Discounts are compared as amounts, which makes a blank equal to zero. An empty lot
            // on either side fits any lot; two different lots keep the rows apart.
            if (!sameGoods || row[kColPrice] != priceText || CellAmount(row[kColDiscount]) != discount ||
                At(Warehouse, j, 0) != warehouse || !(targetLot == lot || targetLot.empty() || lot.empty()))
                continue;
            // The first equal row takes the quantity (one row per goods).
            quantity += CellAmount(row[kColQuantity]);
            // The joined row keeps whichever lot is known: 2 pieces without a lot merged into 3
            // from lot A give 5 from lot A.
            if (lot.empty())
                lot = targetLot;
            target = static_cast<int>(j);
            break;
        }
        if (target < 0) {
            // A blank last row, such as the one Fill leaves for an empty list, is used up before a
            // new one is added.
            if (!Rows.empty() && Rows.back()[kColName].empty()) {
                target = static_cast<int>(Rows.size()) - 1;
            } else {
                target = AddRow();
            }
            // Used lots are matched to rows by index, so the list is padded until it has an entry
            // for the target row.
            if (options.TargetUsedLots)
                while (options.TargetUsedLots->Count() <= target)
                    options.TargetUsedLots->AddNew();
        }
        const size_t t = static_cast<size_t>(target);
        // The writes below index these vectors directly, so each must reach the target row first.
        EnsureSize(LotKeys, t + 1, std::string());
        EnsureSize(PriceCurrent, t + 1, true);
        EnsureSize(VatCurrent, t + 1, true);
        EnsureSize(Level, t + 1, 0);
        EnsureSize(BasePrice, t + 1, Currency());
        EnsureSize(Warehouse, t + 1, 0);
        EnsureSize(PriceVariant, t + 1, 0);

        // Taken only after a possible AddRow, which may move the rows in memory.
        GridRow& row = Rows[t];
        // Copies all source cells, including the VAT label used for the amounts below; the
        // quantity, price and amounts are then replaced.
        row = from;
        LotKeys[t] = lot;
        row[kColQuantity] = QuantityText(quantity, document.QuantityDecimals);
        row[kColPrice] = priceText;
        const int level = At(source.Level, i, -1);
        const PositionAmounts amounts =
            CalcPositionAmountsByRate(rates,
                                      {.Price = price,
                                       .Quantity = quantity,
                                       .Discount = discount,
                                       .VatIndex = -1,
                                       .GoodsName = carry ? std::string() : name,
                                       .Level = level},
                                      row[kColVatLabel], calculation, s.Pricing, document.CurrencyRate);
        row[kColNet] = util::FormatAmount(amounts.Net);
        row[kColVat] = util::FormatAmount(amounts.Vat);
        row[kColGross] = util::FormatAmount(amounts.Gross);

        Currency current;
        if (utils.IsCompositeGoods(name)) {
            if (s.Pricing)
                current = GetGoodsPrice(*s.Pricing, name,
                                        {.NetWanted = document.PricesNet, .NetCalculation = document.NetCalculation});
        } else if (TDostawyLista* lots = deliveries ? deliveries->Get(name, true) : nullptr) {
            current = lots->FindPrice(lots->FindById(lot),
                                      {.Net = document.PricesNet,
                                       .Purchase = false,
                                       .Kind = document.PriceKind,
                                       .PriceIndex = At(source.PriceVariant, i, 0)},
                                      -2);
        }
        const Currency sourceBase = At(source.BasePrice, i, Currency());
        // The row counts as up to date when today's price equals the base brought from the source,
        // or when no price is known.
        PriceCurrent[t] = current == sourceBase || current.Raw() == 0;
        VatCurrent[t] = util::AnsiSameText(GoodsKey(goods, name, "vat"), row[kColVatLabel]);
        Level[t] = level;
        BasePrice[t] = sourceBase;
        Warehouse[t] = warehouse;
        PriceVariant[t] = At(source.PriceVariant, i, 0);
        // Called last, when the row's cells and vectors are complete, since the callback receives
        // the grid itself and the row's index.
        if (options.AssignLots)
            options.AssignLots(*this, target);
    }
}

}  // namespace orv::trade
