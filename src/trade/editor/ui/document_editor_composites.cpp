#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/document_editor.h"
#include "util/text/text_helpers.h"

namespace orv::trade::ui {

CompositeDocument TDocumentEditor::CompositeDocumentNow() const
{
    const PositionsContext& context = entry_.Context();
    CompositeDocument document{.Kind = Kind(),
                               .PricesNet = context.Calculation.PriceIsNet,
                               .NetCalculation = context.Calculation.NetCalculation,
                               .CurrencyRate = context.CurrencyRate,
                               .PriceKind = {},
                               .QuantityDecimals = 0};
    // The counterparty's price kind ("Ceny" of its company record).
    const std::string counterparty = Firma_ ? util::Trim(Firma_->IdentifierText()) : std::string();
    if (!counterparty.empty() && services_.Stores.Companies)
        document.PriceKind = services_.Stores.Companies->ReadString(counterparty, "Ceny", "");
    return document;
}

void TDocumentEditor::BindComposites()
{
    WorkspaceComposites* composites = services_.Composites;
    if (!composites)
        return;
    composites->SetDocument([this] { return CompositeDocumentNow(); });
    TSkladnikiUtils& utils = composites->Utils();
    entry_.SetComposites(&composites->Pricing(),
                         [&utils](std::string_view name) { return utils.IsCompositeGoods(name); });
}

void TDocumentEditor::ReleaseComposites()
{
    if (services_.Composites)
        services_.Composites->SetDocument({});
}

}  // namespace orv::trade::ui
