#pragma once

// The arithmetic of one document position: its net value, VAT and gross
// value from the unit price, quantity, discount and VAT rate, and the
// conversion of a price between net and gross.  Money results are rounded
// to two decimals half away from zero (money_rounding.h).
//
// From net (NetCalculation): a gross price is made net first, the discount
// is taken off the price, net = quantity × price, VAT = net × rate, gross =
// net + VAT.  From gross: the price is taken as gross whatever it is, the
// discount is taken off, gross = price × quantity, net = gross / (1 + rate),
// VAT = gross − net.  A composite position ("Składniki") sums the amounts
// its components give.

#include "store/bigger_ini_file.h"
#include "trade/amounts/vat_rates.h"
#include "util/amounts/currency.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

struct PositionAmounts {
    Currency Net{};
    Currency Vat{};
    Currency Gross{};
    friend bool operator==(const PositionAmounts&, const PositionAmounts&) = default;
};

// What the price of a position means and how the document is computed.
struct PriceCalculation {
    // The entered price is net (else gross); not consulted from gross.
    bool PriceIsNet = true;
    // The document is computed from net amounts (else from gross amounts).
    bool NetCalculation = true;
};

// The per-rate sums of a composite goods item's components, indexed like
// the VAT-rate list.
struct PerRateAmounts {
    std::vector<Currency> Net{};
    std::vector<Currency> Vat{};
    std::vector<Currency> Gross{};
    // Some component has the rate (its amounts may be 0).
    std::vector<bool> Used{};
};

struct CompositeDocument;
struct PriceLevelTable;
class TZlozoneLista;

// What the composite calculation of a goods item is asked.
struct CompositeRequest {
    std::string GoodsName{};
    bool NetWanted = true;
    bool NetCalculation = true;
    bool OnlyPurchasePriced = false;
    bool PurchasePrices = false;
    Currency Quantity{};
    Currency Discount{};
    // The position's price level; -1 for none.
    int Level = -1;
    // The document's exchange rate per currency unit.
    Currency Rate = Currency::FromUnits(1);
    // A stored document priced apart from the one being edited: its
    // composite copies (positions "sklad"), its price levels (header "pzm")
    // and what its components are priced for.  Each one given is used for
    // this computation alone; null: the edited document's.
    TZlozoneLista* Copies = nullptr;
    const PriceLevelTable* Levels = nullptr;
    const CompositeDocument* Document = nullptr;
};

// The pricing of composite goods from their components, kept by the goods
// side of the program.
class CompositePricing {
public:
    virtual ~CompositePricing() = default;
    virtual PerRateAmounts CalcComposite(const CompositeRequest& request) const = 0;
};

// One position to compute.
struct PositionInput {
    Currency Price{};
    Currency Quantity{};
    // In percent (10 % is 10.0000).
    Currency Discount{};
    // Into the VAT-rate list; -1 for none (rate 0).
    int VatIndex = -1;
    // Only the composite calculation uses these two.
    std::string GoodsName{};
    int Level = -1;
};

// The amounts of a position.  A position at "Składniki" asks the composite
// pricing (with the document's exchange rate); without one it is all 0.
PositionAmounts CalcPositionAmounts(const VatRateList& rates, const PositionInput& position,
                                    PriceCalculation calculation, const CompositePricing* composite = nullptr,
                                    Currency currencyRate = Currency::FromUnits(1));
// The same with the rate given by its label; an unknown label has rate 0.
PositionAmounts CalcPositionAmountsByRate(const VatRateList& rates, PositionInput position, std::string_view rateLabel,
                                          PriceCalculation calculation, const CompositePricing* composite = nullptr,
                                          Currency currencyRate = Currency::FromUnits(1));

struct NetGrossConversion {
    bool ToGross = false;
    bool AmountIsGross = false;
};
// The amount unchanged when ToGross equals AmountIsGross; else
// amount × (1 + rate) to gross, amount / (1 + rate) to net, rounded.
Currency ConvertNetGross(Currency amount, NetGrossConversion conversion, Currency rate);
// The same at the rate of the goods record's "vat" label in the goods store.
Currency ConvertNetGrossForGoods(store::TBiggerIniFile& goods, const VatRateList& rates, std::string_view goodsName,
                                 Currency amount, NetGrossConversion conversion);

// The price of one composite goods item from its components (quantity 1, no
// discount, no level, rate 1): net wanted, the net sum; otherwise net plus
// VAT from net, the gross sum from gross.
struct CompositePriceRequest {
    bool NetWanted = true;
    bool NetCalculation = true;
    // Purchase prices of the components (and only those that have one).
    bool Purchase = false;
};
Currency GetGoodsPrice(const CompositePricing& composite, std::string_view goodsName, CompositePriceRequest request);

Currency Sum(const std::vector<Currency>& amounts);

}  // namespace orv::trade
