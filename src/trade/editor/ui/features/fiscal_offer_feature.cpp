/*
 * Calls the offer callback on attach when the layout holds the printer hint.
 */
#include "trade/editor/ui/features/fiscal_offer_feature.h"

namespace orv::trade::ui {

void FiscalOfferFeature::Attach(EditorHost& host)
{
    if (host.Layout().FiscalPrinterHint && offer_)
        offer_();
}

}  // namespace orv::trade::ui
