/*
 * Gathers what an editor for one kind of document needs from the workspace into a single value.
 * The plain services are filled in first, then the feature factories are added, some for every
 * kind and some only when the workspace or the kind calls for them. No feature is made here: the
 * factories are only stored, to be called when an editor's features are built.
 */
#include "trade/editor/ui/editor_services.h"

#include "trade/documents/document_stock.h"
#include "trade/editor/ui/features/composites_feature.h"
#include "trade/editor/ui/features/currency_feature.h"
#include "trade/editor/ui/features/event_feature.h"
#include "trade/editor/ui/features/purchase_values_feature.h"
#include "trade/editor/ui/features/rr_feature.h"
#include "trade/editor/ui/features/waste_feature.h"

namespace orv::trade::ui {

DocumentEditorServices MakeEditorServices(DocumentWorkspace& workspace, model::SectionCode kind,
                                          std::function<void(const std::string& key)> saved)
{
    // Members set with & point at objects reached through the workspace, so these must outlive
    // every editor using the result. The callback is moved in here, which leaves the parameter
    // unusable: code further down has to read services.Saved. Designated initialisers must keep
    // the order in which the struct declares its members.
    DocumentEditorServices services{.Stores = workspace.Stores(kind),
                                    .Save = workspace.SaveServices(),
                                    .Output = &workspace.Output(),
                                    .Prompts = &workspace.Prompts(),
                                    .Rates = &workspace.Rates(),
                                    .Goods = &workspace.Session().Towary(),
                                    .PriceOptions = workspace.PriceOptions(),
                                    .Fields = &workspace.Fields(),
                                    .Context = workspace.Context(kind),
                                    .LedgerOn = workspace.LedgerOn(),
                                    .Saved = std::move(saved),
                                    .Layout = workspace.LayoutInput(),
                                    .Load = workspace.LoadOptions(),
                                    .Deliveries = workspace.Deliveries(),
                                    .PositionsFrame = {.Options = workspace.PositionOptions()},
                                    .Counterparty = {.Stores = {.Companies = &workspace.Session().Adresy(),
                                                                .Common = &workspace.Session().Parametry(),
                                                                .Settings = &workspace.Session().Ovconfig(),
                                                                .KodInfoFile = workspace.Session().Folders().Common /
                                                                               "kodinfo.lst"}},
                                    .Schemes = &workspace.Schemes(),
                                    .CorrectionBaseKind = std::nullopt};
    // The order of these calls does not decide which feature reacts first, as EditorFeatures sorts
    // by slot.
    services.Features.push_back(
        CurrencyFeature::Factory({.Currencies = workspace.Currencies(), .RateFetch = workspace.RateFetch()}));
    services.Features.push_back(PurchaseValuesFeature::Factory());
    services.Features.push_back(CompositesFeature::Factory(workspace.Composites()));
    // A null answer means the workspace has no business events, and the feature is then left out;
    // the RR feature below follows the same rule.
    if (EventChoices* events = workspace.BusinessEvents())
        services.Features.push_back(EventFeature::Factory({.Events = *events, .Editor = workspace.EventEditor()}));
    if (TRRUtils* rr = workspace.Rr())
        services.Features.push_back(RrFeature::Factory(*rr));
    // Built from members of services, so it has to come after they are filled: the register then
    // works with the same goods, stock, deliveries and callback as the editor.
    if (WasteFeature::IsWasteRegister(kind))
        services.Features.push_back(WasteFeature::Factory({.Goods = services.Goods,
                                                           .DefaultVat = services.PositionsFrame.Options.DefaultVat,
                                                           .Stock = services.Save.Stock,
                                                           .Deliveries = services.Deliveries,
                                                           .Output = services.Output,
                                                           .Saved = services.Saved}));
    return services;
}

}  // namespace orv::trade::ui
