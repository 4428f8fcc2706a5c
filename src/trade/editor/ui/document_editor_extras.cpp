// The document editor's goods-price refresh, its itemised list button and
// its accept button.

#include "platform/win1250.h"
#include "store/company_settings.h"
#include "trade/amounts/position_amounts.h"
#include "trade/amounts/price_modes.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/itemised_list/ui/itemised_list_window.h"
#include "trade/itemised_list/ui/template_prompts.h"
#include "trade/positions/ui/position_field_handlers.h"

namespace orv::trade::ui {

using namespace orv::literals;

// Refreshes the shown positions' prices from the goods' records, runs the itemised list dialog
// over the positions' names, and routes the accept button. The refresh and the dialog mark the
// document changed only when something really differs, so opening and closing leaves it as it was.
// Prices are changed in a copy of the entry's rows, which goes back whole before the grid and
// totals are renewed.
void TDocumentEditor::TakeGoodsPrices()
{
    const model::SectionCode kind = services_.Context.Kind;
    const bool purchase = IsPurchaseSide(kind);
    const bool net = IsNetPricing(kind, record_.Pricing);
    std::vector<PositionRow> rows = entry_.Rows();
    bool changed = false;
    for (PositionRow& row : rows) {
        const GoodsFacts goods = host_.GoodsOf(row.Name);
        const std::optional<Currency> price = purchase ? goods.PurchasePrice : goods.SalePrice;
        if (!goods.Exists || !price)
            continue;
        // The row's price level applies to the goods' price.
        const Currency shown = ApplyLevelOf(entry_.Levels(), row.PriceLevel,
                                            net ? *price
                                                : ConvertNetGross(*price, {.ToGross = true, .AmountIsGross = false},
                                                                  services_.Rates->ValueByName(row.VatLabel)));
        // Compared after VAT and level, in the form the row holds, so a row already at the goods'
        // price does not count as a change.
        if (shown != row.Price) {
            row.Price = shown;
            changed = true;
        }
    }
    if (!changed)
        return;
    entry_.SetRows(std::move(rows));
    handlers_->ShowRows();
    MarkChanged();
    ShowTotals();
}

void TDocumentEditor::OpenItemisedList()
{
    // Orders with their own position names show the name the goods are
    // ordered as.
    const bool orderNames = services_.Context.Kind == model::SectionCode::kOrder && services_.Stores.Settings &&
                            services_.Goods &&
                            store::CompanySettings(*services_.Stores.Settings).Documents().PositionsAsOrdered();
    std::vector<std::string> names;
    for (const PositionRow& row : entry_.Rows()) {
        const std::string orderedAs = orderNames ? services_.Goods->ReadString(row.Name, "jako", "") : std::string();
        // Goods without an ordering name fall back to the row's name, so the list has one name for
        // each position, in order.
        names.push_back(orderedAs.empty() ? row.Name : orderedAs);
    }
    TSpecyfikacjaSzablony templates;
    if (services_.Stores.Settings)
        LoadItemisedListTemplates(*services_.Stores.Settings, templates);
    // Kept as text to compare with after the dialog; the settings are written only when the
    // templates differ.
    const std::string templatesBefore = templates.GetAsString();
    // Declared before the window, which holds a pointer to it, so it is destroyed after the
    // window. services_.Prompts must be set by the time the list is opened.
    DialogTemplatePrompts prompts(*services_.Prompts);
    TSpecyfikacjaForm window(std::move(names), itemised_.List(), itemised_.Options(), templates, {.Prompts = &prompts},
                             this);
    window.exec();
    if (services_.Stores.Settings && templates.GetAsString() != templatesBefore)
        SaveItemisedListTemplates(*services_.Stores.Settings, templates);
    // Changed options are recorded on the itemised list itself as well as on the document, while a
    // change to the list alone marks only the document.
    if (window.OptionsChanged())
        itemised_.MarkOptionsChanged();
    if (window.ItemisedListChanged() || window.OptionsChanged())
        MarkChanged();
    // Runs after every closing of the dialog, changed or not.
    UpdateSpecificationButton();
}

void TDocumentEditor::AcceptIntoNewDocument()
{
    // The caption is the button's state: this exact text leads to the links and any other to
    // accepting. Whoever changes the caption must change this text too. A callback that is not set
    // makes the press do nothing.
    if (acceptCaption_ == "Powiązania"_w) {
        if (services_.ShowLinks)
            services_.ShowLinks(*this);
    } else if (services_.Accept) {
        services_.Accept(*this);
    }
}

}  // namespace orv::trade::ui
