// The document editor's part in the main window's editor buttons: "Nowe
// ceny" and "Ceny".

#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/price_menu.h"

namespace orv::trade::ui {

void TDocumentEditor::RenewPrices()
{
    if (!OffersNewPrices())
        return;
    const RepriceResult result = handlers_->Reprice(RepriceRows::kStale);
    if (!result.Changed)
        return;
    ShowTotals();
    MarkChanged();
}

bool TDocumentEditor::OffersNewPrices() const
{
    return handlers_ && entry_.State().ComponentLevel == 0 && !entry_.Rows().empty() && !entry_.AllPricesCurrent();
}

void TDocumentEditor::OpenPriceMenuAt(const QPoint& global)
{
    if (priceMenu_)
        priceMenu_->OpenAt(global);
}

}  // namespace orv::trade::ui
