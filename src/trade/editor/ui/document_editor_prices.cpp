// The document editor's price rules: the purchase price, the margin, the
// goods' named prices and the price endings of its positions panel.

#include "trade/editor/ui/document_editor.h"
#include "trade/prices/ui/position_prices.h"

namespace orv::trade::ui {

void TDocumentEditor::BuildPriceRules()
{
    store::TBiggerIniFile* settings = services_.Stores.Settings;
    prices_ = new PositionPrices(*Pozycje_, entry_, *handlers_, *services_.Rates,
                                 {.Deliveries = services_.Goods ? services_.Deliveries : nullptr,
                                  .Goods = services_.Goods,
                                  .Settings = settings,
                                  .Prompts = services_.Prompts,
                                  .Modes = &record_.Pricing,
                                  .ExactPurchasePrice = settings && settings->ReadBool("towary", "doklzak", false),
                                  .Loading = [this] { return state_.LoadingCounter > 0; },
                                  .MarkChanged = [this] { MarkChanged(); }});
}

void TDocumentEditor::OpenPriceRules() { prices_->DocumentOpened(); }

}  // namespace orv::trade::ui
