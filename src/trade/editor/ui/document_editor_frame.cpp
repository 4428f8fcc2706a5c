// The document editor's part in the main window's editor buttons: "Nowe
// ceny" and "Ceny".

#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/event_feature.h"
#include "trade/editor/ui/frames/currency_frame.h"
#include "trade/estimates/ui/section_editor.h"
#include "trade/levels/ui/level_editor.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/price_menu.h"

#include <functional>

namespace orv::trade::ui {

void TDocumentEditor::RenewPrices(RepriceRows rows)
{
    // The headline button renews what went stale; a new price list renews
    // every row, current or not.
    const bool offered = rows == RepriceRows::kAll
                             ? handlers_ && entry_.State().ComponentLevel == 0 && !entry_.Rows().empty()
                             : OffersNewPrices();
    if (!offered)
        return;
    if (Sections()) {
        RenewEstimatePrices(rows);
        return;
    }
    const RepriceResult result = handlers_->Reprice(rows);
    // The headline's button takes over the goods' present names, units and
    // codes where the document kept earlier ones.
    const bool namesTaken = rows == RepriceRows::kStale && entry_.ForgetAllOld();
    if (namesTaken)
        handlers_->ShowRows();
    if (!result.Changed && !namesTaken)
        return;
    ShowTotals();
    MarkChanged();
}

bool TDocumentEditor::OffersNewPrices() const
{
    if (!handlers_ || entry_.State().ComponentLevel != 0)
        return false;
    // A cost estimate: a stale row of any section.
    if (const TGrupyLista* sections = Sections()) {
        if (!entry_.AllPricesCurrent())
            return true;
        for (int i = 0; i < sections->Count(); ++i)
            for (const PositionRow& row : sections->GetItem(i)->Rows)
                if (i != currentSection_ && (!row.PriceCurrent || !row.VatCurrent))
                    return true;
        return false;
    }
    return !entry_.Rows().empty() && (!entry_.AllPricesCurrent() || entry_.KeepsOldTexts());
}

bool TDocumentEditor::CloseSideFrames(bool queryOnly)
{
    // In their order; each later frame beside the fields joins the list.
    struct SideFrame {
        std::function<bool()> Open;
        std::function<bool()> Close;
    };
    EventFeature* events = FindFeature<EventFeature>();
    const SideFrame frames[] = {
        {[events] { return events && events->EventEditorOpen(); }, [events] { return events->AcceptEventEditor(); }},
        {[this] { return CurrencyFrameOpen(); },
         [this] {
             CloseCurrencyFrame();
             return !CurrencyFrameOpen();
         }},
        {[this] { return Poziomy_ && Poziomy_->isVisible(); }, [this] { return CloseLevelEditor(); }},
        {[this] { return Sekcje_ && Sekcje_->isVisible(); }, [this] { return CloseSectionEditor(); }},
    };
    for (const SideFrame& frame : frames) {
        if (!frame.Open())
            continue;
        if (queryOnly)
            return true;
        if (!frame.Close())
            return false;
    }
    return !queryOnly;
}

void TDocumentEditor::OpenPriceMenuAt(const QPoint& global)
{
    if (priceMenu_)
        priceMenu_->OpenAt(global);
}

}  // namespace orv::trade::ui
