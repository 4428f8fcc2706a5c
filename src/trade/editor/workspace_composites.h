#pragma once

// The composite goods of the open company: the components object (the
// document's composite copies, the walks) and the pricing from components,
// over the company's goods store, VAT rates and working set of deliveries.
// The document editor tells it which document it prices for while one is
// open (SetDocument); without one a sales invoice in złoty with net prices
// is assumed.

#include "app/session/session.h"
#include "trade/composites/component_walks.h"
#include "trade/composites/composite_pricing.h"

#include <functional>
#include <memory>

namespace orv::trade {

class TDostawyUtils;

class WorkspaceComposites {
public:
    // deliveries: the open company's (null while none); rates: the
    // company's, kept in place by their owner.
    WorkspaceComposites(app::Session& session, const VatRateList& rates, std::function<TDostawyUtils*()> deliveries);
    WorkspaceComposites(const WorkspaceComposites&) = delete;
    WorkspaceComposites& operator=(const WorkspaceComposites&) = delete;

    TSkladnikiUtils& Utils() { return utils_; }
    const CompositePricing& Pricing() const { return pricing_; }

    // The document the components are priced for; none: the defaults.
    void SetDocument(std::function<CompositeDocument()> document) { utils_.Services().Document = std::move(document); }

private:
    TSkladnikiUtils utils_;
    CompositeCalculator pricing_;
};

}  // namespace orv::trade
