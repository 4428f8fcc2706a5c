// The document editor's price rules: the purchase price, the margin, the
// goods' named prices and the price endings of its positions panel.

#include "store/company_settings.h"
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
                                  .ExactPurchasePrice =
                                      settings && store::CompanySettings(*settings).Stock().ExactPurchasePrice(),
                                  .Loading = [this] { return state_.LoadingCounter > 0; },
                                  .MarkChanged = [this] { MarkChanged(); }});
}

void TDocumentEditor::OpenPriceRules() { prices_->DocumentOpened(); }

void TDocumentEditor::TakeTypedPricesIntoNewGoods(const std::string& goods, const std::string& deliveryId)
{
    if (!prices_ || !services_.Deliveries)
        return;
    // The goods list of the working set holds them now: the prices go into
    // its template, which the delivery made for them copies.
    prices_->StorePositionPrices();
    TDostawyLista* lots = services_.Deliveries->Working().Get(goods, false);
    if (TDostawa* made = lots ? lots->FindById(deliveryId) : nullptr)
        made->CopyFrom(lots->Template(), true, true);
}

}  // namespace orv::trade::ui
