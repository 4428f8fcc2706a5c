#include "trade/editor/ui/editor_services.h"

#include "trade/companies/ui/company_block_stores.h"

#include <memory>

namespace orv::trade::ui {

DocumentEditorServices MakeEditorServices(DocumentWorkspace& workspace, model::SectionCode kind,
                                          std::function<void(const std::string& key)> saved)
{
    return {.Stores = workspace.Stores(kind),
            .Save = workspace.SaveServices(),
            .Output = &workspace.Output(),
            .Prompts = &workspace.Prompts(),
            .Rates = &workspace.Rates(),
            .Goods = &workspace.Session().Towary(),
            .PriceOptions = workspace.PriceOptions(),
            .Fields = &workspace.Fields(),
            .Context = workspace.Context(kind),
            .LedgerOn = false,
            .Saved = std::move(saved),
            .Layout = workspace.LayoutInput(),
            .Load = workspace.LoadOptions(),
            .Positions = workspace.PositionOptions(),
            .Deliveries = workspace.Deliveries(),
            .EntrySetup = nullptr,
            .GoodsLinks = nullptr,
            .FolderChanges = nullptr,
            // Each editor's block has the session's stores of its own.
            .CompanyBlock = std::make_shared<CompanyBlockStores>(workspace.Session())};
}

}  // namespace orv::trade::ui
