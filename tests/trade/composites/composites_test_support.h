#pragma once

// A goods store in memory with composite goods, and the components object
// over it.

#include "store/text_ini_file.h"
#include "trade/amounts/vat_rates.h"
#include "trade/composites/component_walks.h"
#include "util/records/packed_record.h"

#include <string>
#include <utility>
#include <vector>

namespace orv::trade::test {

inline Currency C(double value) { return Currency::FromDouble(value); }

struct ComponentSpec {
    std::string Name;
    double Quantity = 1;
    double Discount = 0;
};

class CompositeFixture {
public:
    CompositeFixture() : utils(Services()) {}

    // A goods record with its VAT label (and, for a service, "usluga").
    void Goods(const std::string& name, const std::string& vat = "23 %", bool service = false)
    {
        store.WriteString(name, "jm", "szt.");
        store.WriteString(name, "vat", vat);
        if (service)
            store.WriteBool(name, "usluga", true);
    }
    // A composite with its components in the goods form.
    void Composite(const std::string& name, const std::vector<ComponentSpec>& components)
    {
        Goods(name, ComponentsRateLabel());
        TSkladnikiLista list;
        for (const ComponentSpec& spec : components) {
            TSkladnik* item = list.AddComponent();
            item->Name = spec.Name;
            item->Quantity = C(spec.Quantity);
            item->Discount = C(spec.Discount);
        }
        store.WriteString(name, "sklad", list.SaveToString(ComponentForm::kGoods));
    }

    CompositeServices Services()
    {
        return {.Goods = [this]() -> store::TBiggerIniFile* { return &store; },
                .Document = [this] { return document; }};
    }

    store::TTextIniFile store{""};
    CompositeDocument document{};
    TSkladnikiUtils utils;
};

}  // namespace orv::trade::test
