#pragma once

// The components of a composite position as its printout lists them.  The
// components of each composite on the way down are priced as the
// components editor shows them (TGrid::Fill: the document's copy at its kept
// prices converted to the document's currency, else the goods' current
// prices); a component whose goods record is itself at "Składniki" is
// walked into with the combined discount and quantity, every other one is
// one printed line.  The lines are ordered by VAT rate, highest first,
// lines of one rate in their order in the composite.

#include "trade/amounts/position_amounts.h"
#include "trade/composites/component_walks.h"
#include "util/amounts/currency.h"

#include <string>
#include <vector>

namespace orv::trade {

struct CompositePrintRequest {
    std::string Name{};
    // The position's price level; -1 for none.
    int Level = -1;
    Currency Quantity{};
    Currency Discount{};
    // The document's exchange rate per currency unit.
    Currency Rate = Currency::FromUnits(1);
    // The document is computed (and printed) from net amounts.
    bool NetCalculation = true;
    // "towary"/"dodaju": services print with "U/" before their name.
    bool ServiceMark = false;
};

struct PrintedComponent {
    // The printed name ("U/" before a service's with the service mark).
    std::string Name{};
    std::string Pkwiu{};
    std::string Unit{};
    Currency Discount{};
    Currency Quantity{};
    // The unit price in the calculation's form (net from net), and less the
    // discount.
    Currency Price{};
    Currency DiscountedPrice{};
    std::string RateLabel{};
    PositionAmounts Amounts{};
};

struct PrintedComposite {
    std::string Name{};
    // The goods record's "jm".
    std::string Unit{};
    Currency Quantity{};
    // Highest rate first.
    std::vector<PrintedComponent> Components{};
};

// Raises CompositeCycle for a composite that contains itself.
PrintedComposite CollectPrintedComponents(TSkladnikiUtils& utils, const CompositePrintRequest& request);

}  // namespace orv::trade
