/*
 * Ties the composite-goods walks and the pricing to the session through callbacks, so goods,
 * settings and deliveries are looked up at each call and follow the company open at that moment.
 * The two members depend on each other: pricing_ is built over utils_, which then receives a
 * pointer back.
 */
#include "trade/editor/workspace_composites.h"

#include "trade/stock/delivery_utils.h"

namespace orv::trade {

namespace {

CompositeServices ServicesOf(app::Session& session, const VatRateList& rates,
                             std::function<TDostawyUtils*()> deliveries)
{
    CompositeServices s;
    s.Goods = [&session]() -> store::TBiggerIniFile* { return session.DatabasesOpen() ? &session.Towary() : nullptr; };
    s.FunctionOn = [&session] {
        // Order matters: with the databases closed, neither the modules nor the settings are
        // touched.
        if (!session.DatabasesOpen() || !session.Modules().IsModuleOn(7))
            return false;
        store::TBiggerIniFile& settings = session.Ovconfig();
        return settings.ReadBool("towary", "wlmag", true) && settings.ReadBool("towary", "wlsklad", true);
    };
    s.Rates = [&rates] { return &rates; };
    s.Deliveries = [deliveries = std::move(deliveries)]() -> TDostawyListaLista* {
        TDostawyUtils* set = deliveries ? deliveries() : nullptr;
        return set ? &set->Working() : nullptr;
    };
    return s;
}

}  // namespace

WorkspaceComposites::WorkspaceComposites(app::Session& session, const VatRateList& rates,
                                         std::function<TDostawyUtils*()> deliveries)
    : utils_(ServicesOf(session, rates, std::move(deliveries))),
      pricing_(utils_, {.ExactPurchasePrice = [&session] {
                   return session.DatabasesOpen() && session.Ovconfig().ReadBool("towary", "doklzak", false);
               }})
{
    // This can only follow the construction of both members, and a copied object would keep
    // pointing at the old pricing_.
    utils_.Services().Pricing = &pricing_;
}

}  // namespace orv::trade
