/*
 * Shows the rows in a read-only grid and gives each its supplier through one combo box below.
 * rows_ is the data and the grid only displays it: grid row r stands for rows_[r], so both must
 * keep the same order and length. Moving in the grid loads the row's supplier into the field; an
 * edit of the field goes into rows_ and from there back to the grid. Edits reach rows_ at once,
 * even if the dialog is then cancelled, so a caller must look at the dialog's result before using
 * Rows().
 */
#include "trade/orders/ui/collective_order_window.h"

#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/text/text_helpers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv::trade::ui {

using controls::FromQString;
using controls::ToQString;
using namespace orv::literals;

namespace {

enum Column : int { kName, kQuantity, kWarehouse, kSupplier, kRemarks, kColumnCount };

}  // namespace

TCollectiveOrderWindow::TCollectiveOrderWindow(std::vector<CollectiveRow> rows,
                                               const std::vector<std::string>& companies, util::UserPrompts& prompts,
                                               QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)), prompts_(prompts)
{
    setObjectName("CollectiveOrderForm");
    setWindowTitle(ToQString("Zamówienie Zbiorcze"_w));
    auto* layout = new QVBoxLayout(this);

    grid_ = new QTableWidget(static_cast<int>(rows_.size()), kColumnCount, this);
    grid_->setObjectName("sgPozycje");
    grid_->setHorizontalHeaderLabels(
        {ToQString("Nazwa"), ToQString("Ilość"_w), ToQString("Magazyn"), ToQString("Dostawca"), ToQString("Uwagi")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    // The captions keep their room in either look (the colour look pads
    // the header's sections).
    grid_->horizontalHeader()->setMinimumHeight(QFontMetrics(grid_->horizontalHeader()->font()).height() + 10);
    // Every cell gets its item here; ShowSuppliers later changes the text of the supplier items
    // and needs them to exist.
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const CollectiveRow& row = rows_[static_cast<size_t>(r)];
        const auto cell = [&](int column, const std::string& text, bool right = false) {
            auto* item = new QTableWidgetItem(ToQString(text));
            if (right)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, column, item);
        };
        cell(kName, row.Name);
        cell(kQuantity, util::FormatAmount(row.Quantity, {.WholeIfInteger = true, .TrimZero = true, .Decimals = 1}),
             true);
        // Warehouses are counted from 0 in the row and from 1 on screen: 0 is shown as 1.
        cell(kWarehouse, std::to_string(row.Warehouse + 1), true);
        cell(kSupplier, util::Trim(row.Supplier));
        cell(kRemarks, row.Remarks);
    }
    layout->addWidget(grid_, 1);

    auto* supplierRow = new QHBoxLayout;
    auto* label = new QLabel(ToQString("Dostawca:"), this);
    label->setObjectName("lbDostawca");
    cbDostawca_ = new QComboBox(this);
    cbDostawca_->setObjectName("cbDostawca");
    cbDostawca_->setEditable(true);
    // Without NoInsert, pressing Enter in the field would add the typed text to the list of
    // companies.
    cbDostawca_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& company : companies)
        cbDostawca_->addItem(ToQString(company));
    label->setBuddy(cbDostawca_);
    supplierRow->addWidget(label);
    supplierRow->addWidget(cbDostawca_, 1);
    layout->addLayout(supplierRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("btnFakturyOK");
    buttons->button(QDialogButtonBox::Cancel)->setText(ToQString("Anuluj"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("btnFakturyAnuluj");
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &TCollectiveOrderWindow::ConfirmOrders);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) { SelectRow(row); });
    // Typing changes the current row only; a choice from the list fills the
    // rows without a supplier too.
    connect(cbDostawca_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { SupplierChanged(FromQString(text), false); });
    connect(cbDostawca_, &QComboBox::activated, this,
            [this](int index) { SupplierChanged(FromQString(cbDostawca_->itemText(index)), true); });
    resize(640, 420);
    // This comes after the connects so that currentCellChanged runs SelectRow for the first row.
    // The combo box selects its first item when filled, so the field would otherwise show that
    // company and not the row's supplier.
    if (!rows_.empty())
        grid_->setCurrentCell(0, kName);
}

void TCollectiveOrderWindow::SelectRow(int row)
{
    // currentCellChanged reports -1 when no cell is current; the field then keeps its text.
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    showing_ = true;
    // A direct call moves the grid, which emits currentCellChanged and enters SelectRow again with
    // the same row; there the rows already match, so the recursion stops after one level.
    if (grid_->currentRow() != row)
        grid_->setCurrentCell(row, kName);
    cbDostawca_->setEditText(ToQString(util::Trim(rows_[static_cast<size_t>(row)].Supplier)));
    showing_ = false;
}

void TCollectiveOrderWindow::SupplierChanged(const std::string& text, bool chosen)
{
    if (showing_)
        return;
    // ApplySupplierText works on a plain list of names, so the suppliers are copied out, changed
    // and copied back by index. All rows are copied back, since a choice from the list can change
    // more than the current one.
    std::vector<std::string> suppliers;
    suppliers.reserve(rows_.size());
    for (const CollectiveRow& row : rows_)
        suppliers.push_back(row.Supplier);
    ApplySupplierText(suppliers, grid_->currentRow(), text, chosen);
    for (size_t r = 0; r < rows_.size(); ++r)
        rows_[r].Supplier = suppliers[r];
    ShowSuppliers();
}

void TCollectiveOrderWindow::ShowSuppliers()
{
    // Only the display is trimmed; rows_ keeps its text. The supplier field is left alone, so this
    // refresh after each keystroke does not disturb the typing.
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
        grid_->item(r, kSupplier)->setText(ToQString(util::Trim(rows_[static_cast<size_t>(r)].Supplier)));
}

void TCollectiveOrderWindow::ConfirmOrders()
{
    // Any answer but Yes leaves the dialog open with the suppliers given so far.
    if (prompts_.Show("Czy na pewno chcesz zrobić zamówienia?"_w, util::PromptKind::kQuestion,
                      util::PromptButtons::kYesNo) == util::kPromptYes)
        accept();
}

}  // namespace orv::trade::ui
