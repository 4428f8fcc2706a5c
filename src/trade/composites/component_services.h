#pragma once

// What the composite-goods routines take from the rest of the program: the
// goods store and its cache of the goods that hold components, the goods
// questions, the VAT rates, the open company's deliveries, the composite
// pricing, the document being edited, the shared folder's record of a goods
// change and the price-level step.  Every member may be left empty; the
// routines then do without (see each member).

#include "model/section_codes.h"
#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_rates.h"
#include "util/amounts/currency.h"

#include <functional>
#include <string>
#include <string_view>

namespace orv::store {
class TBiggerIniFile;
class TKeyExistsPreload;
}  // namespace orv::store

namespace orv::trade {

struct GoodsCardChanges;
class GoodsSnapshots;
class TDostawyListaLista;

// The document the components are priced for (the one open in the editor,
// or none: a sales invoice in home currency with net prices).
struct CompositeDocument {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // The document's sale prices are net ("Netto").
    bool PricesNet = true;
    // The document is computed from net amounts.
    bool NetCalculation = true;
    // The document's exchange rate per currency unit (1 in home currency).
    Currency CurrencyRate = Currency::FromUnits(1);
    // The counterparty's price kind (the price name of its deliveries).
    std::string PriceKind{};
    // Extra decimals of quantities ("towary"/"ilmiejsc", 0..2).
    int QuantityDecimals = 0;
};

// The price-level step of the components: the company's base level and a
// level applied to a price.  Both empty: no level (-1), prices rounded to
// two decimals.
struct CompositeLevels {
    std::function<int()> BaseLevel{};
    // The price with the level applied (not forced); the level may be -1.
    std::function<Currency(int level, Currency price)> Apply{};

    int Base() const { return BaseLevel ? BaseLevel() : -1; }
    Currency ApplyTo(int level, Currency price) const;
};

struct CompositeServices {
    // The goods store "towary"; null while no company is open.
    std::function<store::TBiggerIniFile*()> Goods{};
    // The cache of the goods whose record holds "sklad"; null: the store is
    // asked each time.
    std::function<store::TKeyExistsPreload*()> ComponentKeys{};
    // The components function is on (module 7, stock keeping and
    // "towary"/"wlsklad"); null: on.
    std::function<bool()> FunctionOn{};
    // The goods item exists (is in the offer); null: it has a record.
    std::function<bool(std::string_view name)> GoodsExists{};
    // The goods item is a service ("usluga"); null: its record is read.
    std::function<bool(std::string_view name)> IsService{};
    // The VAT rates of the company; null: the default rates.
    std::function<const VatRateList*()> Rates{};
    // The working set of deliveries of the open company; null: no stock
    // kept (components take no price from deliveries).
    std::function<TDostawyListaLista*()> Deliveries{};
    // The price of a composite component; null: composite components are
    // priced at 0.
    const CompositePricing* Pricing = nullptr;
    // The document being edited; null: the defaults of CompositeDocument.
    std::function<CompositeDocument()> Document{};
    // The shared folder's record of a goods record change; null: none.
    const GoodsCardChanges* CardChanges = nullptr;
    // The marketplace's record of a locally changed goods item; null: none.
    std::function<void(const std::string& goodsName)> TrackLocalChange{};
    CompositeLevels Levels{};
    // The goods records a document edit changes, kept to be put back when
    // the edit is abandoned; null: none kept.
    GoodsSnapshots* Snapshots = nullptr;
};

}  // namespace orv::trade
