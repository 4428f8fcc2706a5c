// The document editor's components drill-down: "Składniki >" opens the
// components of a composite position in the positions grid, "< Powrót"
// writes them back; the document's counterparty is the recipient whose
// component substitutes apply.

#include "model/kind_traits.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/composites/component_walks.h"
#include "trade/editor/ui/component_drill_down.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::trade::ui {

void TDocumentEditor::BuildDrillDown()
{
    const model::SectionCode kind = services_.Context.Kind;
    drill_ = new ComponentDrillDown(
        *this, *Pozycje_, entry_, *handlers_,
        {.Components = services_.Composites,
         .Rates = services_.Rates,
         .Deliveries = services_.Goods ? services_.Deliveries : nullptr,
         .Prompts = services_.Prompts,
         .FunctionOn = {},
         // Sales documents (not orders, purchases, transfers or waste),
         // while their positions are not fixed by documents made from
         // them.
         .MayOpen = [this, kind] { return model::EditsComponents(kind) && entry_.State().DocumentOpen && !locked_; },
         .SaveEntryGoods = [this] { return SaveComponentEntry(); },
         .RowsChanged =
             [this] {
                 MarkChanged();
                 ShowTotals();
             },
         .CardName = {},
         .PrepareCardDelivery = {},
         // The check of replaced components belongs to the goods
         // maintenance; until it comes, components are written as edited.
         .CheckReplacedComponents = {},
         .TakeStock = kind == model::SectionCode::kCostEstimate,
         .Now = {}});
    connect(Firma_, &TFirma::firmaChanged, this, [this] { SetComponentRecipient(); });
}

bool TDocumentEditor::SaveComponentEntry() { return !services_.Prompts || CheckAndStoreEntry(true); }

void TDocumentEditor::SetComponentRecipient()
{
    if (services_.Composites)
        services_.Composites->SetRecipient(util::AnsiLowerCase(util::Trim(Firma_->IdentifierText())));
}

void TDocumentEditor::ComponentsDocumentLoaded()
{
    if (drill_)
        drill_->Reset();
    SetComponentRecipient();
}

bool TDocumentEditor::CloseComponentLevels() { return !drill_ || drill_->CloseAll(true); }

}  // namespace orv::trade::ui
