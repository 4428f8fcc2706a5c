/*
 * Turns a position's price, quantity, discount and rate into net, VAT and gross along one of three
 * paths: component sums, from net, or from gross. The two plain paths round after each product and
 * quotient, so the order of the steps decides the last hundredth. The composite path is recognised
 * by the rate's label and leaves the pricing to CompositePricing, whose per-rate vectors are
 * folded by Sum.
 */
#include "trade/amounts/position_amounts.h"

#include "trade/amounts/money_rounding.h"
#include "util/text/locale_compare.h"

namespace orv::trade {

Currency Sum(const std::vector<Currency>& amounts)
{
    Currency total;
    for (Currency a : amounts)
        total += a;
    return total;
}

// The two plain paths can differ by a hundredth. A gross price of 9.99 at 23 %, quantity 3 and no
// discount gives from gross 29.97, net 24.37 and VAT 5.60; from net the price becomes 8.12, net
// 24.36, VAT 5.60 and gross 29.96.
PositionAmounts CalcPositionAmounts(const VatRateList& rates, const PositionInput& position,
                                    PriceCalculation calculation, const CompositePricing* composite,
                                    Currency currencyRate)
{
    PositionAmounts out;
    // Name gives the components label for an index past the rate lists as well, so such an index
    // also takes this branch.
    if (position.VatIndex >= 0 && util::AnsiSameText(rates.Name(position.VatIndex), ComponentsRateLabel())) {
        if (composite) {
            const PerRateAmounts sums = composite->CalcComposite({.GoodsName = position.GoodsName,
                                                                  .NetWanted = calculation.PriceIsNet,
                                                                  .NetCalculation = calculation.NetCalculation,
                                                                  .Quantity = position.Quantity,
                                                                  .Discount = position.Discount,
                                                                  .Level = position.Level,
                                                                  .Rate = currencyRate});
            out.Net = Sum(sums.Net);
            out.Vat = Sum(sums.Vat);
            // From net, the components' own gross sums are not used, so that gross agrees with the
            // net and VAT shown beside it.
            out.Gross = calculation.NetCalculation ? AddAmounts(out.Net, out.Vat) : Sum(sums.Gross);
        }
    } else {
        const Currency rate = rates.Value(position.VatIndex);
        Currency price = position.Price;
        if (calculation.NetCalculation) {
            if (!calculation.PriceIsNet)
                price = DivideOnePlusRounded(price, rate);
            price = DiscountRounded(price, position.Discount);
            out.Net = MultiplyRounded(position.Quantity, price);
            out.Vat = MultiplyRounded(out.Net, rate);
            out.Gross = AddAmounts(out.Net, out.Vat);
        } else {
            price = DiscountRounded(price, position.Discount);
            out.Gross = MultiplyRounded(price, position.Quantity);
            out.Net = DivideOnePlusRounded(out.Gross, rate);
            // VAT is the difference rather than net × rate, so net and VAT add up to the gross
            // exactly.
            out.Vat = out.Gross - out.Net;
        }
    }
    // Only the composite sums can change here; the plain paths already end in whole hundredths.
    out.Vat = RoundMoney(out.Vat);
    out.Gross = RoundMoney(out.Gross);
    return out;
}

PositionAmounts CalcPositionAmountsByRate(const VatRateList& rates, PositionInput position, std::string_view rateLabel,
                                          PriceCalculation calculation, const CompositePricing* composite,
                                          Currency currencyRate)
{
    // The position is a copy, so the caller's index is untouched. The components label gets an
    // index too, and this call then reaches the composite pricing like any other.
    position.VatIndex = rates.IndexOf(rateLabel);
    return CalcPositionAmounts(rates, position, calculation, composite, currencyRate);
}

Currency ConvertNetGross(Currency amount, NetGrossConversion conversion, Currency rate)
{
    if (conversion.ToGross == conversion.AmountIsGross)
        return amount;
    return conversion.ToGross ? MultiplyOnePlusRounded(amount, rate) : DivideOnePlusRounded(amount, rate);
}

Currency ConvertNetGrossForGoods(store::TBiggerIniFile& goods, const VatRateList& rates, std::string_view goodsName,
                                 Currency amount, NetGrossConversion conversion)
{
    // ConvertNetGross makes the same test, but making it here first spares reading the goods
    // record when nothing is to be converted.
    if (conversion.ToGross == conversion.AmountIsGross)
        return amount;
    return ConvertNetGross(amount, conversion, rates.ValueByName(goods.ReadString(goodsName, "vat", "")));
}

Currency GetGoodsPrice(const CompositePricing& composite, std::string_view goodsName, CompositePriceRequest request)
{
    // Purchase sets both flags: components are priced at purchase prices, and those without one
    // are left out.
    const PerRateAmounts sums = composite.CalcComposite({.GoodsName = std::string(goodsName),
                                                         .NetWanted = request.NetWanted,
                                                         .NetCalculation = request.NetCalculation,
                                                         .OnlyPurchasePriced = request.Purchase,
                                                         .PurchasePrices = request.Purchase,
                                                         .Quantity = Currency::FromUnits(1),
                                                         .Discount = Currency{},
                                                         .Level = -1,
                                                         .Rate = Currency::FromUnits(1)});
    if (request.NetWanted)
        return Sum(sums.Net);
    return request.NetCalculation ? Sum(sums.Net) + Sum(sums.Vat) : Sum(sums.Gross);
}

}  // namespace orv::trade
