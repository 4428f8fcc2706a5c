#pragma once

// The price and VAT of composite goods from their components.  A composite
// has no price or rate of its own: the walk goes down its component tree
// (the document's copies where it keeps them, else the goods records) and
// prices every leaf like a position of its own, at its own rate, with the
// quantity and discount the path down to it gives.  The per-rate sums it
// returns feed the position's amounts, the document's totals per rate and
// the composite's price on the goods card.
//
// A leaf is priced, in the form wanted (net when the caller wants net or
// the document computes from net):
// - by the price its document copy keeps, converted from the copy's net or
//   gross form, unless purchase prices are asked for;
// - with purchase prices and "towary"/"doklzak", by its delivery's own
//   purchase price;
// - else by the price its deliveries give (the working set's list when it
//   holds one), for the counterparty's price kind, without a stock
//   condition.
// Every price is divided by the document's exchange rate and rounded to
// hundredths; the position's price level is applied through the services'
// level step.  Export and EU invoices tax every leaf without a kept price at
// "0 %".

#include "trade/amounts/position_amounts.h"
#include "trade/composites/component_walks.h"
#include "util/amounts/currency.h"

#include <functional>
#include <string>
#include <string_view>

namespace orv::trade {

// The discount of a component inside a composite sold at a discount:
// successive discounts, 1 − (1 − own/100)(1 − enclosing/100) in percent, kept
// to four decimals (10 % inside 5 % is 14.5 %).  Both 0 give 0; one 0 gives
// the other.
Currency CombineDiscounts(Currency own, Currency enclosing);

// The composite's price as the calculation gives it: the net sum when net
// is wanted, else net plus VAT, rounded to hundredths.
Currency CompositeTotal(const PerRateAmounts& sums, bool netWanted);

// The rate label a composite shows: the one rate all its components
// (with a known label) share, "Składniki" when they differ; empty without
// components.
std::string CommonComponentRate(TSkladnikiUtils& utils, std::string_view name);

// What the pricing reads beside the components object's services.
struct CompositePricingOptions {
    // "towary"/"doklzak": a purchase price is the delivery's own; null: off.
    std::function<bool()> ExactPurchasePrice{};
};

class CompositeCalculator : public CompositePricing {
public:
    explicit CompositeCalculator(TSkladnikiUtils& utils, CompositePricingOptions options = {});

    // The per-rate sums of the components of request.GoodsName (a goods
    // item without components is priced as a leaf).  Raises CompositeCycle
    // for a composite that contains itself.
    PerRateAmounts CalcComposite(const CompositeRequest& request) const override;

private:
    struct Walk;
    struct Node;
    void Visit(Walk& walk, const Node& node) const;
    void PriceLeaf(Walk& walk, const Node& node) const;

    TSkladnikiUtils& utils_;
    CompositePricingOptions options_;
};

// The whole composite and the part of it whose components have a purchase
// price (the margin of a composite position is measured on that part).
struct PricedShareRequest {
    std::string GoodsName{};
    // The document's sale prices are net.
    bool SalePricesNet = true;
    bool NetCalculation = true;
    // The rate chosen in the position's VAT field (gross values are made
    // net with it).
    Currency ChosenRate{};
    // From the whole composite to its purchase-priced part; false: back.
    bool WholeToPart = true;
    Currency Amount{};
};
// whole: the sale value of every component, part: of those with a purchase
// price.  WholeToPart: (amount / whole) × part; else (whole / part) ×
// amount; 0 when the divisor is 0.  Each step kept to four decimals.
Currency ScaleShare(bool wholeToPart, Currency amount, Currency whole, Currency part);
Currency ScalePricedShare(const CompositePricing& pricing, const PricedShareRequest& request);

// The purchase side of a composite position: its purchase value is the sum
// of the purchase prices of the components that have one, and its margin is
// measured on the sale value of those components alone.
struct CompositeMarginInput {
    std::string GoodsName{};
    bool SalePricesNet = true;
    bool PurchasePricesNet = true;
    bool NetCalculation = true;
    // The rate chosen in the position's VAT field.
    Currency ChosenRate{};
};
// The per-rate sums of the purchase-priced components at purchase prices
// (in the purchase prices' form).
PerRateAmounts CompositePurchaseSums(const CompositePricing& pricing, const CompositeMarginInput& input);
// The margin in percent of the sale value S of the whole composite (kept
// to four decimals); none (0 unless asSold) without a purchase value.
Currency CompositeMargin(const CompositePricing& pricing, const CompositeMarginInput& input, Currency sale,
                         bool asSold);
// The sale value of the whole composite for a margin m over the purchase
// value (each rate's net raised by m, then scaled from the purchase-priced
// part to the whole), before rounding and price endings.
Currency CompositeSaleForMargin(const CompositePricing& pricing, const CompositeMarginInput& input,
                                const VatRateList& rates, Currency margin);

}  // namespace orv::trade
