#pragma once

// A company in memory for the composite pricing: a goods store, the default
// VAT rates (zw., 0 %, 5 %, 8 %, 23 %), a working set of deliveries and the
// components object with the pricing wired in.

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/composites/component_walks.h"
#include "trade/composites/composite_pricing.h"
#include "trade/stock/delivery_cache.h"
#include "trade/stock/delivery_list.h"
#include "util/random_bytes.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::trade::pricing_test {

using namespace orv::literals;

inline Currency Amount(double value) { return Currency::FromDouble(value); }

struct ComponentSpec {
    std::string Name;
    double Quantity = 1;
    double Discount = 0;
    // The document copy's kept price and rate label.
    double Price = 0;
    std::string Rate{};
    std::string Delivery{};
};

class PricingFixture {
public:
    PricingFixture()
    {
        const unsigned char seed[] = {4, 3, 2, 1};
        random.Seed(seed);
        setup.Sources.Goods = [this]() -> store::TBiggerIniFile& { return goods; };
        setup.Sources.VatRate = [this](std::string_view label) { return rates.ValueByName(label); };
        setup.Rules = std::make_shared<const StockRules>(StockRules{});
        setup.Random = &random;
        working = std::make_unique<TDostawyListaLista>(setup);
        CompositeServices services;
        services.Goods = [this] { return &goods; };
        services.Rates = [this] { return &rates; };
        services.Deliveries = [this] { return working.get(); };
        services.Document = [this] { return document; };
        services.Levels.Apply = [this](int level, Currency price) {
            return level >= 0 && levelApply ? levelApply(level, price) : price;
        };
        utils = std::make_unique<TSkladnikiUtils>(services);
        pricing = std::make_unique<CompositeCalculator>(*utils, CompositePricingOptions{.ExactPurchasePrice = [this] {
            return exactPurchase;
        }});
        utils->Services().Pricing = pricing.get();
    }

    // A goods item with its rate and one delivery "AA" with a net sale (and
    // purchase) price.
    void Goods(const std::string& name, const std::string& rate, double netSale, double netPurchase = 0,
               bool service = false)
    {
        goods.WriteString(name, "vat", rate);
        goods.WriteString(name, "jm", "szt.");
        if (service)
            goods.WriteBool(name, "usluga", true);
        TDostawyLista* list = working->Get(name, true);
        TDostawa* delivery = list->AddDelivery("", 0);
        delivery->Id = "AA";
        if (netSale != 0)
            delivery->SetPrice({.Net = true}, Amount(netSale));
        if (netPurchase != 0)
            delivery->SetPrice({.Net = true, .Purchase = true}, Amount(netPurchase));
    }

    // The components packed in the form asked.
    std::string Packed(const std::vector<ComponentSpec>& components, ComponentForm form) const
    {
        TSkladnikiLista list(utils->RateLabels());
        for (const ComponentSpec& spec : components) {
            TSkladnik* component = list.AddComponent();
            component->Name = spec.Name;
            component->Quantity = Amount(spec.Quantity);
            component->Discount = Amount(spec.Discount);
            component->Price = Amount(spec.Price);
            component->VatRate = spec.Rate.empty() ? -1 : rates.IndexOf(spec.Rate);
            component->Delivery = spec.Delivery;
        }
        return list.SaveToString(form);
    }

    // A composite goods item at "Składniki" with its components.
    void Composite(const std::string& name, const std::vector<ComponentSpec>& components)
    {
        goods.WriteString(name, "vat", ComponentsRateLabel());
        goods.WriteString(name, "jm", "kpl.");
        goods.WriteString(name, "sklad", Packed(components, ComponentForm::kGoods));
    }

    // The open document keeps its own copy of the composite's components.
    void DocumentCopy(const std::string& name, bool pricesNet, const std::vector<ComponentSpec>& components)
    {
        TZlozony* entry = utils->Document().AddEntry(name, pricesNet);
        entry->Components.LoadFromString(Packed(components, ComponentForm::kDocument), ComponentForm::kDocument);
    }

    PerRateAmounts Calc(const CompositeRequest& request) const { return pricing->CalcComposite(request); }

    store::TTextIniFile goods{""};
    VatRateList rates;
    util::TRandomState random;
    DeliverySetup setup;
    std::unique_ptr<TDostawyListaLista> working;
    CompositeDocument document{};
    bool exactPurchase = false;
    std::function<Currency(int level, Currency price)> levelApply{};
    std::unique_ptr<TSkladnikiUtils> utils;
    std::unique_ptr<CompositeCalculator> pricing;
};

// Rate indexes of the default list.
inline constexpr size_t kZero = 1, kEight = 3, kTwentyThree = 4;

}  // namespace orv::trade::pricing_test
