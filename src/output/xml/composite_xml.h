#pragma once

// The print element of a composite position: `Złożony` with the attributes
// `Nazwa`, `Ilość` and `Jm` (escaped by the builder, so a name holding a
// double quote prints), and one `Towar` per component (`Nazwa`, `PKWiU`,
// `Jm`, `Rabat`, `Ilość`, `CenaNetto` or `CenaBrutto`, `CenaRabatowa`,
// `WartośćNetto`, `StawkaVAT`, `WartośćVAT`, `WartośćBrutto`), highest rate
// first.  Numbers have two decimals, "." and no thousands separator.

#include "output/xml/print_xml_services.h"
#include "trade/amounts/vat_rates.h"
#include "trade/composites/component_walks.h"
#include "trade/composites/composite_print.h"

#include <functional>
#include <string>

namespace orv::output {

// netCalculation: the prices are "CenaNetto" (else "CenaBrutto").
std::string CompositeToXml(const trade::PrintedComposite& composite, bool netCalculation,
                           const trade::VatRateList& rates);

// The components writer of the printouts over the company's components
// object.
class CompositePrintXml : public CompositeXmlWriter {
public:
    // serviceMark: "towary"/"dodaju" as it is now; null: off.
    explicit CompositePrintXml(trade::TSkladnikiUtils& utils, std::function<bool()> serviceMark = {})
        : utils_(utils), serviceMark_(std::move(serviceMark))
    {}

    std::string CompositeXml(const CompositePositionRequest& request) const override;

private:
    trade::TSkladnikiUtils& utils_;
    std::function<bool()> serviceMark_;
};

}  // namespace orv::output
