/*
 * Computes a position's sale price, purchase price and margin from one another, working on its
 * arguments alone; the callers hold all state. Each calculation settles net against gross first or
 * last, as the two price modes require, and applies the margin as a percentage of the purchase
 * price. The answers that mean "nothing to set" differ: SalePriceFromPurchase gives zero,
 * PurchaseFromSale an empty optional, and ComputeMargin may give kNoMargin.
 */
#include "trade/prices/price_rules.h"

#include "app/migration/price_ending.h"
#include "model/kind_traits.h"
#include "trade/amounts/money_rounding.h"
#include "trade/amounts/position_amounts.h"

namespace orv::trade {

namespace {

const Currency kOne = Currency::FromUnits(1);
const Currency kHundred = Currency::FromUnits(100);

Currency RateOrOne(Currency rate) { return rate.Raw() > 0 ? rate : kOne; }

// x / (1 + r) and x × (1 + r), kept to four decimals.
Currency WithoutVat(Currency x, Currency r) { return MulDivKept(x, kOne, kOne + r); }
Currency WithVat(Currency x, Currency r) { return MulDivKept(x, kOne + r, kOne); }

}  // namespace

bool PriceSide::SaleSide() const { return !model::IsPurchaseSide(Kind); }

Currency WholePercent(Currency margin)
{
    if (margin == kNoMargin)
        return margin;
    return RoundWholeToEven(margin);
}

Currency ApplyPriceEndings(const PriceEndingRules& rules, Currency price)
{
    // With thresholds stored as 1000, 100, 10, a price of 50.00 passes over 10 and takes the rule
    // for 100. The stored order decides: with 1000 stored last, that rule would win for 50.00 too.
    for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
        if (rule->Amount < price)
            continue;
        if (rule->Value == 0)
            return price;
        return app::ApplyPriceEnding(*rule, price);
    }
    return price;
}

// For a sales invoice with a net purchase of 100.00, margin 20, gross sale prices, VAT 0.2300 and
// F 4, the steps give 120, then 147.60 and, if no ending applies, 36.90. FromPurchase stops at
// 147.60.
Currency SalePriceFromPurchase(const SaleFromPurchaseInput& input, const PriceEndingRules& rules)
{
    const PriceSide& side = input.Side;
    const Currency m = input.Margin;
    Currency p = input.Purchase;
    if (!side.PurchasePricesNet && side.SalePricesNet)
        p = WithoutVat(p, input.VatRate);
    if (side.Orders())
        p = MulDivRounded(p, RateOrOne(side.ExchangeRate), kOne);
    // The last case protects a sale price already shown: leaving the purchase field at margin 0
    // would otherwise replace it with the purchase price.
    if (p.Raw() == 0 || !input.MarginHasValue || (m.Raw() == 0 && input.SenderIsPurchase && input.SaleField.Raw() != 0))
        return Currency{};
    Currency s = MulDivKept(p, kHundred + m, kHundred);
    if (!side.SalePricesNet && side.PurchasePricesNet)
        s = WithVat(s, input.VatRate);
    s = RoundMoney(s);
    // Endings are applied before the division by F, so their thresholds are compared with złoty.
    s = ApplyPriceEndings(rules, s);
    if (side.Orders() || input.FromPurchase)
        return s;
    return MulDivRounded(s, kOne, RateOrOne(side.ExchangeRate));
}

std::optional<Currency> PurchaseFromSale(const PurchaseFromSaleInput& input)
{
    const PriceSide& side = input.Side;
    Currency s = input.BaseSale;
    if (!side.SaleSide()) {
        s = input.SaleField;
        if (const Currency f = RateOrOne(side.ExchangeRate); f != Currency::FromUnits(1))
            s = MulDivKept(s, kOne, f);
    }
    if (side.SalePricesNet != side.PurchasePricesNet)
        s = ConvertNetGross(s, {.ToGross = !side.PurchasePricesNet, .AmountIsGross = !side.SalePricesNet},
                            input.VatRate);
    if (input.Margin.Raw() == 0)
        return std::nullopt;
    // 120.00 at margin 20 gives 120 × 100 / 120 = 100.00. From −100 downwards the divisor is zero
    // or negative, and the answer is 0 instead of a division.
    const Currency divisor = kHundred + input.Margin;
    if (divisor.Raw() <= 0)
        return Currency{};
    return MulDivRounded(s, kHundred, divisor);
}

Currency ComputeMargin(const MarginInput& input, const VatRateList& rates)
{
    const PriceSide& side = input.Side;
    Currency s = input.BaseSale;
    if (input.AsSold) {
        // Orders, purchases and waste measure without the discount.
        const Currency discount =
            side.SaleSide() && side.Kind != model::SectionCode::kGoods ? input.Discount : Currency{};
        const PositionAmounts sold = CalcPositionAmounts(
            rates, {.Price = s, .Quantity = Currency::FromUnits(1), .Discount = discount, .VatIndex = input.VatIndex},
            {.PriceIsNet = side.SalePricesNet, .NetCalculation = input.NetCalculation});
        s = sold.Net;
    } else if (!side.SalePricesNet) {
        s = WithoutVat(s, input.VatRate);
    }
    Currency p = input.Purchase;
    if (!side.PurchasePricesNet)
        p = WithoutVat(p, input.VatRate);
    // The marker keeps the warning hidden, while the margin field gets a plain 0 it can show.
    if (p.Raw() == 0)
        return input.AsSold ? kNoMargin : Currency{};
    return MulDivKept(s - p, kHundred, p);
}

bool MarginWarns(Currency marginAsSold)
{
    if (marginAsSold == kNoMargin)
        return false;
    // 0.5 rounds to the even 0 and warns; 0.51 rounds to 1 and does not.
    return WholePercent(marginAsSold).Raw() <= 0;
}

Currency DocumentSalePrice(const PriceSide& side, Currency basePrice)
{
    const Currency f = side.Orders() ? kOne : RateOrOne(side.ExchangeRate);
    // 10.00 at F 3 shows as 3.33, which BasePriceOfTyped turns into 9.99. A known base price must
    // therefore not be derived again from the price shown.
    return MulDivRounded(basePrice, kOne, f);
}

Currency BasePriceOfTyped(const PriceSide& side, Currency price)
{
    if (!side.SaleSide())
        return price;
    return MulDivRounded(price, RateOrOne(side.ExchangeRate), kOne);
}

Currency ApplyPriceLevel(const PositionRow& row, Currency price, const PriceLevelContext& levels)
{
    return ApplyLevelOf(levels, row.PriceLevel, price);
}

}  // namespace orv::trade
