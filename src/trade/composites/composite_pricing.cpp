/*
 * Prices composite goods by going down their component tree and adding the amounts of the leaves
 * into sums indexed by VAT rate. CalcComposite prepares one Walk and hands it to Visit, which
 * carries quantity and discount down to PriceLeaf, the one place that writes to the sums. The sums
 * must have their full size before the descent starts, because a leaf indexes them by its rate.
 * The margin functions at the end use the same calculation three times: once at purchase prices,
 * and twice at sale prices to relate the whole composite to its purchase-priced part.
 */
#include "trade/composites/composite_pricing.h"

#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "trade/amounts/money_rounding.h"
#include "trade/composites/component_grid.h"
#include "trade/levels/price_levels.h"
#include "trade/log_category.h"
#include "trade/stock/delivery_cache.h"
#include "trade/stock/delivery_list.h"
#include "util/text/locale_compare.h"

#include <memory>

namespace orv::trade {

namespace {

// No stock condition on the price search.
constexpr int kAnyStock = -2;

const Currency kOne = Currency::FromUnits(1);

}  // namespace

// The order of the two discounts does not matter. A negative one is a markup: −10 with 10 gives
// −10 + 10 + 1 = 1, since 1.1 × 0.9 leaves 0.99 of the price.
Currency CombineDiscounts(Currency own, Currency enclosing)
{
    // a + b − a·b/100: the price left is (1 − a/100)(1 − b/100).
    return own + enclosing - MulDivKept(own, enclosing, Currency::FromUnits(100));
}

// Rounds once, after adding up the rates. Nets of 100 and 50 with VAT of 23 and 4 give 150 when
// net is wanted, else 177; the Gross sums are not read.
Currency CompositeTotal(const PerRateAmounts& sums, bool netWanted)
{
    const Currency net = Sum(sums.Net);
    return RoundMoney(netWanted ? net : net + Sum(sums.Vat));
}

std::string CommonComponentRate(TSkladnikiUtils& utils, std::string_view name)
{
    TGrid grid;
    grid.LoadComponents(utils, name, nullptr, false);
    // A negative index means there is no rate to show and becomes the empty label.
    const int index = grid.GetCommonVatRate(utils.Rates());
    return index < 0 ? std::string() : utils.Rates().Name(index);
}

// One calculation's state: the request, the document, the path of
// composites and the sums.
struct CompositeCalculator::Walk {
    const CompositeRequest& Request;
    const VatRateList& Rates;
    CompositeDocument Document;
    // Null when the services supply no deliveries; a leaf then has only its kept price, or 0.
    TDostawyListaLista* Deliveries = nullptr;
    store::TBiggerIniFile* Goods = nullptr;
    bool ExactPurchase = false;
    CompositePath Path{};
    PerRateAmounts Sums{};
};

// A goods item on the way down: what its composite's list keeps for it.
struct CompositeCalculator::Node {
    std::string Name{};
    // 0 means that no price is kept, and the leaf is priced from its deliveries.
    Currency StoredPrice{};
    // An index into the rate list, read only together with a nonzero StoredPrice.
    int StoredVat = 0;
    std::string Delivery{};
    // The kept price is net.
    bool StoredNet = true;
    // Already combined with the discounts of the enclosing composites, and Quantity is likewise
    // the total along the path.
    Currency Discount{};
    Currency Quantity{};
};

CompositeCalculator::CompositeCalculator(TSkladnikiUtils& utils, CompositePricingOptions options)
    : utils_(utils), options_(std::move(options))
{}

PerRateAmounts CompositeCalculator::CalcComposite(const CompositeRequest& request) const
{
    const VatRateList& rates = utils_.Rates();
    Walk walk{.Request = request,
              .Rates = rates,
              .Document = request.Document ? *request.Document : utils_.CurrentDocument()};
    const CompositeServices& services = utils_.Services();
    walk.Deliveries = services.Deliveries ? services.Deliveries() : nullptr;
    walk.Goods = utils_.Goods();
    // Asked once per calculation, so that all leaves are priced under the same answer.
    walk.ExactPurchase = options_.ExactPurchasePrice && options_.ExactPurchasePrice();
    const auto n = static_cast<size_t>(rates.Count());
    walk.Sums.Net.assign(n, Currency{});
    walk.Sums.Vat.assign(n, Currency{});
    walk.Sums.Gross.assign(n, Currency{});
    walk.Sums.Used.assign(n, false);
    // The requested goods enter as a node without a kept price. If they have no components, Visit
    // passes them straight to PriceLeaf, so plain goods need no separate route.
    Visit(walk, {.Name = request.GoodsName,
                 .StoredPrice = Currency{},
                 .StoredVat = 0,
                 .Delivery = {},
                 .StoredNet = request.NetWanted,
                 .Discount = request.Discount,
                 .Quantity = request.Quantity});
    // Sums is a member of a local, which a plain return would copy, hence the explicit move.
    return std::move(walk.Sums);
}

void CompositeCalculator::Visit(Walk& walk, const Node& node) const
{
    // Copies given with the request take precedence over the list of the document being edited.
    TZlozoneLista& document = walk.Request.Copies ? *walk.Request.Copies : utils_.Document();
    const ComponentsRef components = document.GetComponents(utils_, node.Name, true);
    if (!components || components->Count() == 0) {
        PriceLeaf(walk, node);
        return;
    }
    // Entered only for items with components and left when this call ends, also by an exception.
    // Only ancestors are on the path, so the same composite may occur in two separate branches
    // without raising CompositeCycle.
    const CompositePath::Step step(walk.Path, node.Name);
    const bool storedNet = document.IsNetFor(components.List, walk.Document.PricesNet);
    for (int i = 0; i < components->Count(); ++i) {
        const TSkladnik& component = *components->Get(i);
        // Must come before the recursion: visiting the composite's own name would enter it a
        // second time and raise CompositeCycle.
        if (util::AnsiSameText(component.Name, node.Name))
            continue;
        // Quantities multiply on the way down: 2 sets of 3 boxes give 6 boxes, and 4 pieces per
        // box then give 24 pieces.
        Visit(walk, {.Name = component.Name,
                     .StoredPrice = component.Price,
                     .StoredVat = component.VatRate,
                     .Delivery = component.Delivery,
                     .StoredNet = storedNet,
                     .Discount = CombineDiscounts(component.Discount, node.Discount),
                     .Quantity = MulDivKept(node.Quantity, component.Quantity, kOne)});
    }
}

// Finds the leaf's deliveries, then its price, then its rate, and adds one position to the sums.
// The price is in document currency before the level is applied, and the level is in it before the
// amounts are calculated.
void CompositeCalculator::PriceLeaf(Walk& walk, const Node& node) const
{
    const CompositeRequest& request = walk.Request;
    const VatRateList& rates = walk.Rates;
    // The leaf's deliveries: the working set's list (with the open
    // document's changes) when it holds one, else the stored one, read for
    // this price alone so the working set takes on no list it did not have.
    TDostawyLista* lots = walk.Deliveries ? walk.Deliveries->Get(node.Name, false) : nullptr;
    // Owns the list read for this leaf. It must live to the end of the function, because lots and
    // delivery may point into it.
    std::unique_ptr<TDostawyLista> stored;
    if (!lots && walk.Deliveries) {
        const DeliverySetup& setup = walk.Deliveries->Setup();
        stored = std::make_unique<TDostawyLista>(setup.Rules, setup.Random);
        stored->Load(setup.Sources, node.Name);
        // A read problem is only logged; pricing goes on with whatever the list holds.
        if (stored->ReadProblem())
            qCWarning(trade::Log) << "composite price:" << platform::Win1250ToUtf8(*stored->ReadProblem()).c_str();
        lots = stored.get();
    }
    const TDostawa* delivery = lots && !node.Delivery.empty() ? lots->FindById(node.Delivery) : nullptr;
    const bool exact = walk.ExactPurchase && lots && lots->Rules()->DeliveryMode;
    // A calculation from net needs net unit prices even when the caller asked for gross.
    const bool wantedNet = request.NetWanted || request.NetCalculation;
    const std::string& kind = walk.Document.PriceKind;

    // Only the components that have a purchase price count.
    if (request.OnlyPurchasePriced && delivery) {
        const PriceAsked purchase{.Net = wantedNet, .Purchase = true, .Kind = {}, .PriceIndex = 0};
        const Currency price = exact ? delivery->GetPrice(purchase) : lots->FindPrice(delivery, purchase, kAnyStock);
        if (price.Raw() == 0)
            return;
    }

    const bool kept = node.StoredPrice.Raw() != 0 && !request.PurchasePrices;
    // A missing or negative exchange rate counts as 1, which also keeps the divisions below from
    // dividing by 0.
    const Currency rate = request.Rate.Raw() > 0 ? request.Rate : kOne;
    Currency price;
    if (kept) {
        // A kept gross price of 123 at 23 % becomes 100 when net is wanted. Division by the
        // exchange rate comes afterwards.
        const Currency converted =
            ConvertNetGross(node.StoredPrice, {.ToGross = !wantedNet, .AmountIsGross = !node.StoredNet},
                            rates.Value(node.StoredVat));
        price = MulDivRounded(converted, kOne, rate);
    } else if (request.PurchasePrices && exact) {
        // Without a matching delivery the price stays 0 here; this branch does not fall back on
        // the price search.
        if (delivery)
            price =
                MulDivRounded(delivery->GetPrice({.Net = wantedNet, .Purchase = true, .Kind = kind, .PriceIndex = 0}),
                              kOne, rate);
    } else if (lots) {
        const Currency found =
            lots->FindPrice(delivery,
                            {.Net = wantedNet, .Purchase = request.PurchasePrices, .Kind = kind, .PriceIndex = 0},
                            kAnyStock);
        price = MulDivRounded(found, kOne, rate);
    }
    // A level table in the request replaces the services' level step; −1 skips both.
    if (request.Level != -1 && request.Levels)
        price = ApplyLevelOf({.Table = request.Levels, .Scope = {.Kind = walk.Document.Kind}}, request.Level, price);
    else if (request.Level != -1)
        price = utils_.Services().Levels.ApplyTo(request.Level, price);

    int vat = 0;
    // A kept price brings its own rate, even on documents that force the zero rate. The forced
    // rate in turn goes before the goods record, but not for purchase prices.
    const int forced = rates.ZeroRateIndex(walk.Document.Kind);
    if (kept)
        vat = node.StoredVat;
    else if (forced >= 0 && !request.PurchasePrices)
        vat = forced;
    else if (walk.Goods)
        vat = rates.IndexOf(walk.Goods->ReadString(node.Name, "vat", ""));
    // An index outside the list falls back to the first rate, so the leaf still counts in the
    // sums.
    if (vat < 0 || vat >= rates.Count())
        vat = 0;

    // The level is already in the price, so −1 is passed to keep it from being applied twice. Sale
    // discounts do not reduce purchase values.
    const PositionAmounts amounts =
        CalcPositionAmounts(rates,
                            {.Price = price,
                             .Quantity = node.Quantity,
                             .Discount = request.PurchasePrices ? Currency{} : node.Discount,
                             .VatIndex = vat,
                             .GoodsName = {},
                             .Level = -1},
                            {.PriceIsNet = wantedNet, .NetCalculation = request.NetCalculation});
    const auto i = static_cast<size_t>(vat);
    // With an empty rate list vat is 0 but the sums have no entries, so nothing may be written.
    if (i >= walk.Sums.Net.size())
        return;
    walk.Sums.Net[i] += amounts.Net;
    walk.Sums.Vat[i] += amounts.Vat;
    walk.Sums.Gross[i] += amounts.Gross;
    walk.Sums.Used[i] = true;
}

// With whole 200 and part 50, an amount of 80 gives 0.4 × 50 = 20, and back, 4 × 20 = 80. Dividing
// first costs precision: 10 of 30 with part 30 gives 0.3333 × 30 = 9.999.
Currency ScaleShare(bool wholeToPart, Currency amount, Currency whole, Currency part)
{
    if (wholeToPart) {
        if (whole.Raw() == 0)
            return {};
        return MulDivKept(MulDivKept(amount, kOne, whole), part, kOne);
    }
    if (part.Raw() == 0)
        return {};
    return MulDivKept(MulDivKept(whole, kOne, part), amount, kOne);
}

Currency ScalePricedShare(const CompositePricing& pricing, const PricedShareRequest& request)
{
    // One unit without discount, level or exchange rate: only the ratio of the two totals matters.
    // Both runs must share these settings and differ in OnlyPurchasePriced alone.
    CompositeRequest asked{.GoodsName = request.GoodsName,
                           .NetWanted = request.SalePricesNet,
                           .NetCalculation = request.NetCalculation,
                           .OnlyPurchasePriced = false,
                           .PurchasePrices = false,
                           .Quantity = kOne,
                           .Discount = Currency{},
                           .Level = -1,
                           .Rate = kOne};
    Currency whole = CompositeTotal(pricing.CalcComposite(asked), asked.NetWanted);
    asked.OnlyPurchasePriced = true;
    Currency part = CompositeTotal(pricing.CalcComposite(asked), asked.NetWanted);
    if (!request.SalePricesNet) {
        whole = DivideOnePlusRounded(whole, request.ChosenRate);
        part = DivideOnePlusRounded(part, request.ChosenRate);
    }
    return ScaleShare(request.WholeToPart, request.Amount, whole, part);
}

PerRateAmounts CompositePurchaseSums(const CompositePricing& pricing, const CompositeMarginInput& input)
{
    return pricing.CalcComposite({.GoodsName = input.GoodsName,
                                  .NetWanted = input.PurchasePricesNet,
                                  .NetCalculation = input.PurchasePricesNet,
                                  .OnlyPurchasePriced = true,
                                  .PurchasePrices = true,
                                  .Quantity = kOne,
                                  .Discount = Currency{},
                                  .Level = -1,
                                  .Rate = kOne});
}

namespace {

// Unlike CompositeTotal this takes the Gross sums directly and does not round the total.
Currency SaleFormTotal(const PerRateAmounts& sums, bool salePricesNet)
{
    return salePricesNet ? Sum(sums.Net) : Sum(sums.Gross);
}

PricedShareRequest ShareOf(const CompositeMarginInput& input, bool wholeToPart, Currency amount)
{
    return {.GoodsName = input.GoodsName,
            .SalePricesNet = input.SalePricesNet,
            .NetCalculation = input.NetCalculation,
            .ChosenRate = input.ChosenRate,
            .WholeToPart = wholeToPart,
            .Amount = amount};
}

}  // namespace

Currency CompositeMargin(const CompositePricing& pricing, const CompositeMarginInput& input, Currency sale, bool asSold)
{
    const Currency purchase = SaleFormTotal(CompositePurchaseSums(pricing, input), input.SalePricesNet);
    const Currency part = ScalePricedShare(pricing, ShareOf(input, true, sale));
    // Guards the division below; NoData lets the caller tell a missing purchase value from a
    // margin of 0.
    if (purchase.Raw() == 0)
        return asSold ? Currency::NoData() : Currency{};
    // A purchase value of 80 and a sale share of 100 give 20 × 100 / 80 = 25 percent.
    return MulDivKept(part - purchase, Currency::FromUnits(100), purchase);
}

Currency CompositeSaleForMargin(const CompositePricing& pricing, const CompositeMarginInput& input,
                                const VatRateList& rates, Currency margin)
{
    const PerRateAmounts sums = CompositePurchaseSums(pricing, input);
    Currency total;
    // The position in the sums is the VAT index, so rates must be the list the pricing used. The
    // margin goes in as a negative discount: 25 turns a net of 80 into 100.
    for (size_t i = 0; i < sums.Net.size(); ++i) {
        // Each rate's net raised by the margin, with its VAT at that rate.
        const PositionAmounts raised = CalcPositionAmounts(
            rates,
            {.Price = sums.Net[i], .Quantity = kOne, .Discount = Currency{} - margin, .VatIndex = static_cast<int>(i)},
            {.PriceIsNet = true, .NetCalculation = true});
        total += input.SalePricesNet ? raised.Net : raised.Gross;
    }
    // Scales back from part to whole: a total of 100, with sale values of 150 for the whole and
    // 100 for the part, gives 150.
    return ScalePricedShare(pricing, ShareOf(input, false, total));
}

}  // namespace orv::trade
