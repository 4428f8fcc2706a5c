/*
 * Works the price menu as a user would, with mouse and keyboard on a shown window, and checks what
 * follows in the rows, the captions and the stored price options. The fixture sets up two rows and
 * hands the same price modes object to the field handlers and, by pointer, to the menu controller.
 * A helper opens the menu, notes how its items look at that moment, then picks one or closes it.
 * Within a test, each choice starts from the state the previous one left.
 */
#include "trade/positions/ui/price_menu.h"

#include "controls/fields/my_calc.h"
#include "controls/grids/vst_grid.h"
#include "platform/win1250.h"
#include "positions/fake_positions_host.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/amounts/amounts.h"

#include "qt_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;
using orv::test::Settle;

Currency Units(double value) { return Currency::FromDouble(value); }

// Two rows are enough to show both ways of repricing: one of goods the host knows, the other of a
// name it does not.
class PriceMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only these goods exist in the host, with a net sale price of 100; the second row's name
        // is left out on purpose, so its price has no source but the row.
        host_.goods["Młotek"_w] = {.Exists = true, .VatLabel = "23 %", .SalePrice = Units(100)};
        entry_.State().DocumentOpen = true;
        handlers_.SetDocument(SectionCode::kSalesInvoice, modes_);
        PositionRow row{.Name = "Młotek"_w, .VatLabel = "23 %", .Quantity = Units(2), .Price = Units(100)};
        row.PriceCurrent = row.VatCurrent = true;
        entry_.SetRows(
            {row, PositionRow{.Name = "Własna usługa"_w, .VatLabel = "8 %", .Quantity = Units(1), .Price = Units(50)}});
        // The row is selected before the fields are loaded, so the entry fields show the first row
        // and its price can be compared with the grid later.
        entry_.SelectRow(0);
        handlers_.ShowRows();
        handlers_.LoadFields();
        frame_.resize(900, 500);
        frame_.show();
        // The helper clicks on the window, so the tests wait until it is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    }

    // Opens the menu with a click on the image beside the price caption and
    // chooses the item (none: closes it with Escape); the states the menu
    // opened with are kept.
    void ChooseFromMenu(std::optional<PriceMenuItem> item)
    {
        TCenyMenu& menu = controller_.Menu();
        // Queued before the click, because an open menu may hold the click in its own event loop;
        // these steps then run inside that loop. The item is captured by value. A failed ASSERT in
        // here leaves only the lambda, not the test.
        QTimer::singleShot(0, &menu, [this, &menu, item] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }));
            for (PriceMenuItem each :
                 {PriceMenuItem::kKeepGeneralPrices, PriceMenuItem::kPurchaseGross, PriceMenuItem::kSaleGross,
                  PriceMenuItem::kPrintGross, PriceMenuItem::kShowOptions}) {
                const QAction* action = menu.Item(each);
                // Taken before anything is chosen, so Checked is the state before the toggle. The
                // slot is the item's enumerator value, which must stay within the five places of
                // the array.
                opened_[static_cast<int>(each)] = {action->isVisible(), action->isChecked(), action->isEnabled()};
            }
            if (!item) {
                QTest::keyClick(&menu, Qt::Key_Escape);
                return;
            }
            // Return triggers the highlighted action, so the item is made active first.
            menu.setActiveAction(menu.Item(*item));
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        QTest::mouseClick(frame_.imSprzedaz(), Qt::LeftButton);
        Settle();
    }
    std::string Cell(PositionColumn column, int row = 0) const
    {
        // The grid's rows lie one further than the entry's, so row 0 is read from grid row 1. Cell
        // text is in Windows-1250 and is converted to match the UTF-8 literals.
        return platform::Win1250ToUtf8(frame_.Grid()->GetCell(static_cast<int>(column), row + 1));
    }
    // Finds the label by its object name, which must exist in the panel. The text keeps the
    // ampersand that marks the shortcut letter, so expected captions contain it too.
    std::string Caption(const char* name) const { return frame_.findChild<QLabel*>(name)->text().toStdString(); }

    trade::test::FakePositionsHost host_;
    VatRateList rates_;
    PositionEntry entry_{rates_, host_};
    TPozycje frame_;
    PositionFieldHandlers handlers_{frame_, entry_, rates_};
    PriceModes modes_;
    PriceModeOptions options_;
    // The controller gets pointers to the modes and options, so both are declared before it and
    // outlive it. The context is a function, which lets the state of the options box be read when
    // it is called and not fixed at construction.
    PriceMenuController controller_{frame_, handlers_, entry_,
                                    PriceMenuDocument{.Modes = &modes_, .Options = &options_, .Context = [this] {
                                                          return PriceMenuContext{.Kind = SectionCode::kSalesInvoice,
                                                                                  .OptionsShown =
                                                                                      frame_.cxInne()->isChecked()};
                                                      }}};
    PriceMenuItemState opened_[5];
};

TEST_F(PriceMenuTest, PriceModesSwitchFromTheMenuAndRepriceTheRows)
{
    // The steps build on one another. The known goods go from 100 net to 123 gross at 23 %, and
    // two pieces stay 200 net and 246 gross throughout. The unknown goods keep the figure 50 and
    // only its meaning changes: as gross at 8 % it gives 50 / 1.08 = 46.30 net, as net it gives 54
    // gross.
    struct Step {
        PriceMenuItem item;
        // The item's state as the menu opened.
        PriceMenuItemState opened;
        const char* saleCaption;
        const char* column;
        // The goods' row and the row of goods the store does not know.
        const char* price[2];
        const char* net[2];
        const char* gross[2];
    } const steps[] = {
        {PriceMenuItem::kSaleGross,
         {.Visible = true, .Checked = false, .Enabled = true},
         "Cena &sprz. brutto:",
         "C. brutto",
         {"123,00", "50,00"},
         {"200,00", "46,30"},
         {"246,00", "50,00"}},
        // Printing gross was already the option; unchecking it computes from
        // net amounts of the gross prices.
        {PriceMenuItem::kPrintGross,
         {.Visible = true, .Checked = true, .Enabled = true},
         "Cena &sprz. brutto:",
         "C. brutto",
         {"123,00", "50,00"},
         {"200,00", "46,30"},
         {"246,00", "50,00"}},
        {PriceMenuItem::kSaleGross,
         {.Visible = true, .Checked = true, .Enabled = true},
         "Cena &sprz. netto:",
         "C. netto",
         {"100,00", "50,00"},
         {"200,00", "50,00"},
         {"246,00", "54,00"}},
    };
    // The order of the steps cannot be changed: the third finds the sale item checked only because
    // the first checked it.
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.item));
        ChooseFromMenu(step.item);
        // This is the state from before the choice, while the captions and cells below are read
        // after it.
        const PriceMenuItemState& opened = opened_[static_cast<int>(step.item)];
        EXPECT_EQ(opened.Visible, step.opened.Visible);
        EXPECT_EQ(opened.Checked, step.opened.Checked);
        EXPECT_EQ(opened.Enabled, step.opened.Enabled);
        EXPECT_EQ(Caption("lbSprzedaz"), step.saleCaption);
        EXPECT_EQ(frame_.Grid()->model()->headerData(6, Qt::Horizontal).toString().toStdString(), step.column);
        for (int row : {0, 1}) {
            EXPECT_EQ(Cell(PositionColumn::kPrice, row), step.price[row]) << row;
            EXPECT_EQ(Cell(PositionColumn::kNet, row), step.net[row]) << row;
            EXPECT_EQ(Cell(PositionColumn::kGross, row), step.gross[row]) << row;
        }
        // The entry shows its row's price.
        EXPECT_EQ(platform::Win1250ToUtf8(util::FormatAmount(frame_.edSprzedaz()->Value())), step.price[0]);
    }
    // Sale gross was switched on and off again, so sale prices are net once more, and the modes
    // and the options must agree on it. Print gross was switched off once and stays off.
    EXPECT_TRUE(modes_.SalePricesNet);
    EXPECT_TRUE(options_.SaleNet);
    EXPECT_FALSE(options_.PrintGross);
    // With net sale prices printing gross does not apply; the purchase
    // prices are offered only with the options shown.
    ChooseFromMenu(std::nullopt);
    // Closing the menu with Escape changes nothing, so the price is still the net one.
    EXPECT_EQ(Cell(PositionColumn::kPrice), "100,00");
    EXPECT_FALSE(opened_[static_cast<int>(PriceMenuItem::kPrintGross)].Enabled);
    EXPECT_FALSE(opened_[static_cast<int>(PriceMenuItem::kPurchaseGross)].Visible);
}

TEST_F(PriceMenuTest, KeepingGeneralPricesStrikesOutTheCaptionsAndOptionsToggle)
{
    // The choice has to reach both the modes and the options, and both price captions show it.
    ChooseFromMenu(PriceMenuItem::kKeepGeneralPrices);
    EXPECT_TRUE(modes_.KeepGeneralPrices);
    EXPECT_TRUE(options_.KeepGeneralPrices);
    EXPECT_TRUE(frame_.findChild<QLabel*>("lbSprzedaz")->font().strikeOut());
    EXPECT_TRUE(frame_.findChild<QLabel*>("lbZakup")->font().strikeOut());
    // Keeping general prices is a setting only; the row's own price stays as it was.
    EXPECT_EQ(Cell(PositionColumn::kPrice), "100,00");
    ChooseFromMenu(PriceMenuItem::kKeepGeneralPrices);
    EXPECT_FALSE(frame_.findChild<QLabel*>("lbSprzedaz")->font().strikeOut());

    // The item toggles the box, so the checks below hold only from an unchecked start.
    ASSERT_FALSE(frame_.cxInne()->isChecked());
    ChooseFromMenu(PriceMenuItem::kShowOptions);
    EXPECT_TRUE(frame_.cxInne()->isChecked());
    ChooseFromMenu(PriceMenuItem::kShowOptions);
    // These two states were noted as the menu opened for the second time, with the options still
    // shown: the item was checked and the purchase price item visible. That same choice then hid
    // the options, as the last check expects.
    EXPECT_TRUE(opened_[static_cast<int>(PriceMenuItem::kShowOptions)].Checked);
    EXPECT_TRUE(opened_[static_cast<int>(PriceMenuItem::kPurchaseGross)].Visible);
    EXPECT_FALSE(frame_.cxInne()->isChecked());
}

}  // namespace
}  // namespace orv::trade::ui
