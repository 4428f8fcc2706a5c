// The document editor's composite copies: the components of every
// composite position as the document was saved with them (header key
// "sklad"), read at load and written at save by the composites feature.

#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/composites_feature.h"

namespace orv::trade::ui {

CompositeDocument TDocumentEditor::ComponentsDocument() const
{
    return {.Kind = services_.Context.Kind,
            .PricesNet = IsNetPricing(services_.Context.Kind, record_.Pricing),
            .NetCalculation = record_.Pricing.NetCalculation,
            .CurrencyRate = CurrentRate().Rate,
            .PriceKind = Firma_ ? Firma_->PriceKey() : std::string(),
            .QuantityDecimals = services_.PositionsFrame.Options.Quantity3 ? 1 : 0};
}

TSkladnikiUtils* TDocumentEditor::Composites() const
{
    CompositesFeature* composites = features_.Find<CompositesFeature>();
    return composites ? &composites->Components() : nullptr;
}

void TDocumentEditor::LoadComposites()
{
    if (CompositesFeature* composites = features_.Find<CompositesFeature>())
        composites->LoadCopies(record_.Composites);
}

void TDocumentEditor::StoreComposites(DocumentRecord& record) const
{
    CompositesFeature* composites = features_.Find<CompositesFeature>();
    if (!composites)
        return;
    std::vector<std::string> names;
    for (const PositionRow& row : entry_.Rows())
        names.push_back(row.Name);
    if (std::optional<std::string> copies = composites->StoreCopies(names))
        record.Composites = std::move(*copies);
}

}  // namespace orv::trade::ui
