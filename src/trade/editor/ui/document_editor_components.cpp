// The document editor's composite copies: the components of every
// composite position as the document was saved with them (header key
// "sklad"), read at load and written at save.

#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/document_editor.h"

#include "trade/log_category.h"

namespace orv::trade::ui {

using model::SectionCode;

CompositeDocument TDocumentEditor::ComponentsDocument() const
{
    return {.Kind = services_.Context.Kind,
            .PricesNet = IsNetPricing(services_.Context.Kind, record_.Pricing),
            .NetCalculation = record_.Pricing.NetCalculation,
            .CurrencyRate = CurrentRate().Rate,
            .PriceKind = Firma_ ? Firma_->PriceKey() : std::string(),
            .QuantityDecimals = services_.Positions.Quantity3 ? 1 : 0};
}

void TDocumentEditor::LoadComposites()
{
    TSkladnikiUtils* composites = services_.Composites;
    if (!composites)
        return;
    try {
        composites->LoadDocument(record_.Composites);
    } catch (const orv::Error& error) {
        // The copies that could not be read are made again at the save.
        qCWarning(Log) << "document composites of" << key_.c_str() << "not read:" << error.what();
        composites->ClearDocument();
    }
}

void TDocumentEditor::StoreComposites(DocumentRecord& record) const
{
    TSkladnikiUtils* composites = services_.Composites;
    const SectionCode kind = services_.Context.Kind;
    if (!composites || kind == SectionCode::kOrder || kind == SectionCode::kPurchase || kind == SectionCode::kWaste)
        return;
    TZlozoneLista& list = composites->Document();
    std::vector<std::string> missing;
    for (const PositionRow& row : entry_.Rows())
        if (!row.Name.empty() && !list.Find(row.Name))
            missing.push_back(row.Name);
    try {
        list.BuildFromPositions(*composites, missing);
    } catch (const CompositeCycle& cycle) {
        // The document is saved without the copies of the goods in the
        // cycle; the user learns which goods to mend.
        if (services_.Prompts)
            services_.Prompts->Show(cycle.what(), util::PromptKind::kWarning, util::PromptButtons::kOk);
    }
    record.Composites = list.GetAsString();
}

}  // namespace orv::trade::ui
