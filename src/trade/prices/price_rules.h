#pragma once

// The rules that keep a position's sale price, purchase price and margin
// consistent: the sale price derived from the purchase price and the margin
// (brought to a price ending), the purchase price derived back from the sale
// price, the margin measured from both, and when the margin warning shows.
//
// Intermediate results are kept to four decimals (the exact result rounded
// to the nearest ten-thousandth, ties to even); money results are rounded to
// two decimals, halves away from zero.  Both are computed in integers on the
// amounts' ten-thousandths.  F, the document's exchange rate per currency
// unit, turns złoty into the document's currency (1 for documents in
// złoty); a rate of 0 or below counts as 1.

#include "model/document_kinds.h"
#include "model/section_codes.h"
#include "trade/amounts/vat_rates.h"
#include "trade/positions/position_entry.h"
#include "util/amounts/currency.h"

#include <optional>
#include <vector>

namespace orv::trade {

// The price-ending rules in the order they are stored.
using PriceEndingRules = std::vector<model::TZaokraglajItem>;

// "No margin": the purchase value is 0 when the price as sold is measured.
inline constexpr Currency kNoMargin = Currency::NoData();

// The document the prices are worked out for.
struct PriceSide {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    bool SalePricesNet = true;
    bool PurchasePricesNet = true;
    // F.
    Currency ExchangeRate = Currency::FromUnits(1);

    // Orders, purchases and waste records price their rows by the purchase
    // price; every other kind by the sale price.
    bool SaleSide() const;
    bool Orders() const { return Kind == model::SectionCode::kOrder; }
};

// The margin shown whole, halves to even: 12.5 shows 12, 13.5 shows 14.
Currency WholePercent(Currency margin);

// The price with the first of the rules, checked from the last to the
// first, whose threshold is at least the price; a rule of mode 0 leaves it.
// Without such a rule the price stays.
Currency ApplyPriceEndings(const PriceEndingRules& rules, Currency price);

struct SaleFromPurchaseInput {
    PriceSide Side{};
    // The purchase field.
    Currency Purchase{};
    // The margin field has a value; the margin kept with four decimals.
    bool MarginHasValue = true;
    Currency Margin{};
    // The VAT rate used, as a fraction (23 % is 0.2300).
    Currency VatRate{};
    // The purchase field was left; the sale field's value.
    bool SenderIsPurchase = false;
    Currency SaleField{};
    // The base price in złoty is wanted, not the price in the document's
    // currency.
    bool FromPurchase = false;
};

// The sale price of the purchase price and the margin, after the price
// endings; 0 means that the sale price is to be left alone.  Orders give
// the price in złoty, as does FromPurchase; other documents the price
// divided by F.
Currency SalePriceFromPurchase(const SaleFromPurchaseInput& input, const PriceEndingRules& rules);

struct PurchaseFromSaleInput {
    PriceSide Side{};
    // Sale-side documents: the base sale price of the row's price name.
    Currency BaseSale{};
    // Orders, purchases and waste: the sale field.
    Currency SaleField{};
    Currency Margin{};
    // The VAT rate of the chosen item.
    Currency VatRate{};
};

// The purchase price of the sale price and the margin; none (the purchase
// field stays) at margin 0.  A margin of −100 % gives 0.
[[nodiscard]] std::optional<Currency> PurchaseFromSale(const PurchaseFromSaleInput& input);

struct MarginInput {
    PriceSide Side{};
    // The base sale price of the row's price name (in złoty).
    Currency BaseSale{};
    // Sale-side documents: the purchase field; orders, purchases and waste:
    // the row's base price.
    Currency Purchase{};
    // The rate used: its fraction and its index in the rate list.
    Currency VatRate{};
    int VatIndex = -1;
    // Measures the price as sold (discount, net calculation) for the
    // warning; otherwise the base price for the margin field.
    bool AsSold = false;
    Currency Discount{};
    bool NetCalculation = true;
};

// The margin in percent, four decimals: (S − P) / P × 100.  With a purchase
// value of 0 it is kNoMargin as sold and 0 otherwise.
Currency ComputeMargin(const MarginInput& input, const VatRateList& rates);

// The warning "Marża" shows for a margin, rounded whole, of 0 or less.
bool MarginWarns(Currency marginAsSold);

// The sale price shown for a base price in złoty: r2(B / F), F taken as 1
// for orders.
Currency DocumentSalePrice(const PriceSide& side, Currency basePrice);

// The base price in złoty of a price typed in the document's currency:
// r2(price × F); orders, purchases and waste keep the price as it is.
Currency BasePriceOfTyped(const PriceSide& side, Currency price);

// The row's price level applied to a price (a sale price shown, a price
// converted to the document's currency), rounded to two decimals; a row
// without a level takes the selected position's, else the base level.
Currency ApplyPriceLevel(const PositionRow& row, Currency price, const PriceLevelContext& levels);

}  // namespace orv::trade
