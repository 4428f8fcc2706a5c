// The goods card's components drill-down: "Składniki >" opens the card's
// own components (the card saved first), and further the components of a
// composite component; "< Powrót" writes them back.  On the card the
// substitutes of no particular recipient apply.

#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "trade/composites/component_replacement.h"
#include "trade/composites/component_walks.h"
#include "trade/composites/ui/component_replacement_dialog.h"
#include "trade/editor/ui/goods_card/component_drill_down.h"
#include "trade/editor/ui/goods_card/goods_card.h"
#include "trade/goods/goods_queries.h"
#include "trade/goods/position_goods.h"
#include "trade/positions/document_positions.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/position_stock_controls.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/prompts/user_prompts.h"
#include "util/text/text_helpers.h"

namespace orv::trade::ui {

using namespace orv::literals;

// The drill-down gets the card's own entry, frame and handlers by reference, so Pozycje_ and
// handlers_ have to be set before this runs. The service pointers are read once, here, while the
// callbacks go back to the card each time they are called: CardName, for one, gives the name the
// card has at that moment, also after a save under a new name.
void TGoodsCard::BuildDrillDown()
{
    drill_ = new ComponentDrillDown(
        *this, *Pozycje_, entry_, *handlers_,
        {.Components = services_.Composites,
         .Rates = services_.Rates,
         .Deliveries = services_.Deliveries,
         .Prompts = services_.Prompts,
         .FunctionOn = {},
         .MayOpen = [this] { return services_.Links != nullptr; },
         .SaveEntryGoods = [this] { return SaveDrillEntry(); },
         .RowsChanged = [this] { MarkChanged(); },
         .CardName = [this] { return name_; },
         .PrepareCardDelivery = [this] { stock_->PrepareCard(name_); },
         // Goods snapshots: a replaced component asks
         // whether the folder's goods follow (the card
         // has no recipient; what it writes stays).
         .CheckReplacedComponents =
             [this](std::string_view composite, std::string_view startName, const TSkladnikiLista& components) {
                 store::TBiggerIniFile* settings = services_.Settings;
                 // Null when the card has no links; the pointer is handed on as it is.
                 util::TTrTree* tree = services_.Links ? services_.Links->Tree : nullptr;
                 // The check is built anew for each question and lives only for this call, so the
                 // local pointers its callbacks capture are enough.
                 ComponentReplacement check({.Components = services_.Composites,
                                             .Settings = [settings] { return settings; },
                                             .GoodsTree = [tree] { return tree; },
                                             .Snapshots = nullptr,
                                             .HasRecipient = [] { return false; },
                                             .Ask =
                                                 [this](const ReplacementQuestion& question) {
                                                     // The card is the parent of the question's dialog.
                                                     return AskComponentReplacement(question, this);
                                                 },
                                             .GoodsPage = true});
                 return check.SprawdzZmianeSkladnikow(composite, startName, components);
             },
         .TakeStock = false,
         .Now = {}});
}

// Saves by one of two ways, chosen by whether a level is open. With none open the entry is the
// card's item and goes through Save. With a level open the same entry holds a component, which
// StorePositionGoods writes as a goods item of its own, leaving the card's name_ and changed_
// alone.
bool TGoodsCard::SaveDrillEntry()
{
    // The card itself: saved as OK saves it, and shown again.
    if (!drill_->IsOpen())
        return Save();
    // Failing here reads as not saved, so the caller treats the component as still unsaved.
    if (!services_.Prompts || !services_.Links)
        return false;
    const PositionRow& entry = entry_.Entry();
    // Copied before the save starts, so that the error message below can still name the goods.
    const std::string name = util::Trim(entry.Name);
    try {
        // The entry's component level goes along with the goods section, and for this save no
        // goods count as open in another editor.
        const GoodsSaveResult saved =
            StorePositionGoods(GoodsEntryOf(entry),
                               {.Section = model::SectionCode::kGoods,
                                .ComponentLevel = entry_.State().ComponentLevel,
                                .IsOpenInEditor = [](model::SectionCode, std::string_view) { return false; }},
                               services_.Links->Services({.Goods = *services_.Goods,
                                                          .Settings = *services_.Settings,
                                                          .Database = services_.Database,
                                                          .Deliveries = services_.Deliveries,
                                                          .PositionsOf = services_.PositionsOf,
                                                          .Prompts = *services_.Prompts}));
        // A save turned down without an exception shows no message here; the cursor goes back to
        // the name so that the user can correct it.
        if (!saved.Ok)
            Pozycje_->cbNazwa()->setFocus();
        return saved.Ok;
    } catch (const std::exception& error) {
        // An exception ends here as a message and a false result, so it does not run on into the
        // event loop.
        services_.Prompts->Show("Nie udało się zapisać danych towaru „"_w + name + "”.\n\n"_w + error.what(),
                                util::PromptKind::kError, util::PromptButtons::kOk);
        return false;
    }
}

// With no drill-down built there is nothing to close, which counts as success.
bool TGoodsCard::CloseComponentLevels() { return !drill_ || drill_->CloseAll(true); }

void TGoodsCard::ComponentsCardLoaded()
{
    if (!drill_)
        return;
    // The levels go before the check for composites, so they are dropped even when the company
    // keeps none.
    drill_->Reset();
    if (!services_.Composites)
        return;
    // An empty recipient, since the composites object is shared with the rest of the company and
    // could still hold the one of a document.
    services_.Composites->SetRecipient({});
    // The offer as a sales document sees it (the ordered-only goods left
    // out); the card itself completes no name.
    if (services_.Links && services_.Links->Queries)
        Pozycje_->cbNazwa()->SetItems(
            services_.Links->Queries->CreateGoodsNameList(true, model::SectionCode::kSalesInvoice));
}

// Asked before the entry moves to another position; false keeps the user on the component. The
// same save serves here as for opening and closing a level.
bool TGoodsCard::MayLeaveComponent()
{
    // On the card itself leaving needs no save, and while loading_ is above 0 the entry is being
    // filled by the program, not left by the user.
    if (!drill_ || !drill_->IsOpen() || loading_ > 0)
        return true;
    // A new position, one with no current row, whose name is empty or only spaces holds nothing to
    // store. An existing row with its name cleared does go to the save, which decides about it.
    if (entry_.State().CurrentRow < 0 && util::Trim(entry_.Entry().Name).empty())
        return true;
    return SaveDrillEntry();
}

void TGoodsCard::ComponentTyped()
{
    // At the bottom the entry stays on the card's item, so a new position is started only inside a
    // level.
    if (drill_ && drill_->IsOpen()) {
        handlers_->StartNewPosition();
        Pozycje_->cbNazwa()->setFocus();
    }
}

}  // namespace orv::trade::ui
