#pragma once

// "Zamówienie Zbiorcze": the goods a cost estimate leaves short, one row
// per goods, delivery and warehouse, each given its supplier ("Dostawca")
// before the orders are made, one per supplier.  The supplier field edits
// the current row; a supplier chosen from its list also fills every row
// without one.

#include "trade/orders/collective_order.h"
#include "util/prompts/user_prompts.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QTableWidget;

namespace orv::trade::ui {

class TCollectiveOrderWindow : public QDialog {
    Q_OBJECT

public:
    // companies: the identifiers offered by the supplier field.
    TCollectiveOrderWindow(std::vector<CollectiveRow> rows, const std::vector<std::string>& companies,
                           util::UserPrompts& prompts, QWidget* parent = nullptr);

    // The rows with the suppliers given.
    const std::vector<CollectiveRow>& Rows() const { return rows_; }

    // The supplier field of the current row changed: typed, or chosen from
    // the list.
    void SupplierChanged(const std::string& text, bool chosen);
    // The row the supplier field edits.
    void SelectRow(int row);

    // OK: "Czy na pewno chcesz zrobić zamówienia?"; Yes accepts.
    void ConfirmOrders();

private:
    void ShowSuppliers();

    std::vector<CollectiveRow> rows_;
    util::UserPrompts& prompts_;
    QTableWidget* grid_ = nullptr;
    QComboBox* cbDostawca_ = nullptr;
    bool showing_ = false;
};

}  // namespace orv::trade::ui
