// What the editor keeps of the collective order "Zamówienie Zbiorcze" (its
// layout, supplier field and OK are CollectiveOrderFeature's): whether the
// open entry is the collective order, the end of its editing, and the rows
// of a collective order added to an order.

#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/collective_order_feature.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/position_stock_controls.h"

#include <QPushButton>

namespace orv::trade::ui {

bool TDocumentEditor::IsCollectiveOrder() const
{
    return CollectiveOrderFeature::IsCollectiveOrder(services_.Context.Kind, key_);
}

bool TDocumentEditor::ItemisedListShown() const { return btnSpecyfikacja_ && !btnSpecyfikacja_->isHidden(); }

void TDocumentEditor::AddOrderedRows(const std::vector<CollectiveRow>& rows, bool withSuppliers)
{
    if (rows.empty())
        return;
    for (const CollectiveRow& row : rows) {
        StartEntry();
        // Filled by the program: the document changes once, at the end.
        ++entry_.State().SuppressCount;
        entry_.SetName(row.Name);
        (void)entry_.CompleteFromGoods();
        entry_.UpdateKindFromGoods();
        if (stock_) {
            stock_->EnterOrderDelivery(row.Warehouse, row.LotKey);
        } else {
            entry_.SetWarehouse(row.Warehouse);
            entry_.SetLots({}, row.LotKey);
        }
        entry_.SetQuantity(row.Quantity);
        entry_.SetDiscount(row.Discount);
        entry_.SetRemark(row.Remarks);
        if (withSuppliers)
            entry_.SetSupplier(row.Supplier);
        --entry_.State().SuppressCount;
        (void)entry_.AddRow();
    }
    handlers_->ShowRows();
    StartEntry();
    MarkChanged();
    ShowTotals();
}

void TDocumentEditor::EndCollectiveOrder()
{
    if (auto* collective = FindFeature<CollectiveOrderFeature>())
        collective->End();
}

}  // namespace orv::trade::ui
