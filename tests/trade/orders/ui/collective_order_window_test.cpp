#include "trade/orders/ui/collective_order_window.h"

#include "../../../common/recording_prompts.h"
#include "platform/win1250.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;

std::vector<CollectiveRow> ThreeRows()
{
    return {{.Name = "Cegła"_w, .Supplier = ""},
            {.Name = "Cement"_w, .Supplier = "Alfa"},
            {.Name = "Klej"_w, .Supplier = ""}};
}

std::vector<std::string> Suppliers(const TCollectiveOrderWindow& window)
{
    std::vector<std::string> suppliers;
    for (const CollectiveRow& row : window.Rows())
        suppliers.push_back(row.Supplier);
    return suppliers;
}

// The supplier field as the user works it: a choice from its list fills
// the rows without a supplier; typing changes the current row only; the
// grid shows what the rows hold.
TEST(CollectiveOrderWindow, TheSupplierFieldEditsTheRows)
{
    test::RecordingPrompts prompts;
    TCollectiveOrderWindow window(ThreeRows(), {"Beta", "Gamma"}, prompts);
    auto* grid = window.findChild<QTableWidget*>("sgPozycje");
    auto* field = window.findChild<QComboBox*>("cbDostawca");
    ASSERT_TRUE(grid && field);

    grid->setCurrentCell(0, 0);
    emit field->activated(1);
    EXPECT_EQ(Suppliers(window), (std::vector<std::string>{"Gamma", "Alfa", "Gamma "}));
    EXPECT_EQ(grid->item(2, 3)->text(), "Gamma");

    grid->setCurrentCell(2, 0);
    EXPECT_EQ(field->currentText(), "Gamma");
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), "Delta");
    EXPECT_EQ(Suppliers(window), (std::vector<std::string>{"Gamma", "Alfa", "Delta"}));
}

// OK asks first; "Nie" keeps the window open with its rows, "Tak" accepts.
TEST(CollectiveOrderWindow, OkAsksBeforeTheOrdersAreMade)
{
    test::RecordingPrompts prompts;
    prompts.answers = {util::kPromptNo, util::kPromptYes};
    TCollectiveOrderWindow window(ThreeRows(), {}, prompts);
    window.ConfirmOrders();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    window.ConfirmOrders();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_EQ(prompts.Texts().size(), 2u);
    EXPECT_EQ(prompts.Texts()[0], "Czy na pewno chcesz zrobić zamówienia?"_w);
}

}  // namespace
}  // namespace orv::trade::ui
