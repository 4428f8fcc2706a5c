/*
 * Clicks through the real window and reads back the choice it reports. Each part builds its own
 * window, because a click on OK or Cancel ends it. Ticked boxes and the driver row go in, and
 * TryChoice gives them back as one value, or nothing if the window was cancelled or no operation
 * was ticked.
 */
#include "trade/operations/ui/operations_window.h"

#include "platform/win1250.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;

// The tests pick the driver by its place here: index 2 is Jan Nowak and index 0 the entry for any
// driver.
const std::vector<std::string> kDrivers{kAnyDriver, "", "Jan Nowak"};

// The boxes are clicked through click(): quick mouse clicks on one spot
// would make a double click.
TEST(OperationsWindow, OkCountsOnlyWhileSomeOperationIsTicked)
{
    TOperacjeForm window(kDrivers, {.DriverFieldOn = true});
    window.show();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Operacje na bieżących dokumentach"));
    EXPECT_FALSE(window.findChild<QPushButton*>("btnOK")->isDefault());
    QTest::mouseClick(window.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    // OK closes the window as accepted even with nothing ticked, so result() alone does not tell
    // whether there is work to do; TryChoice does.
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.TryChoice().has_value());

    TOperacjeForm ticked(kDrivers, {.DriverFieldOn = true});
    ticked.show();
    ticked.findChild<QCheckBox*>("cxUsunStatusBiezacy")->click();
    EXPECT_TRUE(ticked.findChild<QPushButton*>("btnOK")->isDefault());
    // Unticking the last box takes the default away from OK again, so the state follows the boxes
    // in both directions.
    ticked.findChild<QCheckBox*>("cxUsunStatusBiezacy")->click();
    EXPECT_FALSE(ticked.findChild<QPushButton*>("btnOK")->isDefault());
    ticked.findChild<QCheckBox*>("cxWydrukuj")->click();
    ticked.findChild<QCheckBox*>("cxAkceptuj")->click();
    ticked.findChild<QComboBox*>("cbKierowca")->setCurrentIndex(2);
    QTest::mouseClick(ticked.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    const std::optional<OperationsChoice> choice = ticked.TryChoice();
    ASSERT_TRUE(choice.has_value());
    EXPECT_FALSE(choice->TakeGoodsPrices);
    EXPECT_TRUE(choice->Print);
    EXPECT_FALSE(choice->RemoveCurrentMark);
    EXPECT_TRUE(choice->AcceptIntoCollective);
    EXPECT_EQ(choice->Driver, "Jan Nowak");

    TOperacjeForm cancelled(kDrivers, {.DriverFieldOn = true});
    cancelled.show();
    cancelled.findChild<QCheckBox*>("cxWydrukuj")->click();
    QTest::mouseClick(cancelled.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    EXPECT_FALSE(cancelled.TryChoice().has_value());
}

TEST(OperationsWindow, TheDriverRowIsOfferedOnlyWithTheDriverField)
{
    TOperacjeForm with(kDrivers, {.DriverFieldOn = true});
    with.show();
    EXPECT_TRUE(with.findChild<QLabel*>("lbOgranicz")->isVisible());
    EXPECT_TRUE(with.findChild<QComboBox*>("cbKierowca")->isVisible());
    ASSERT_EQ(with.findChild<QComboBox*>("cbKierowca")->count(), 3);
    EXPECT_EQ(with.findChild<QComboBox*>("cbKierowca")->currentText(), "(Bez znaczenia)");

    TOperacjeForm without(kDrivers, {.DriverFieldOn = false});
    without.show();
    EXPECT_FALSE(without.findChild<QLabel*>("lbOgranicz")->isVisible());
    EXPECT_FALSE(without.findChild<QLabel*>("lbKierowca")->isVisible());
    EXPECT_FALSE(without.findChild<QComboBox*>("cbKierowca")->isVisible());
    // The window gives up the 50 pixels of the hidden row.
    EXPECT_EQ(without.minimumHeight(), with.minimumHeight() - 50);
    without.findChild<QCheckBox*>("cxWczytajDaneTowarow")->click();
    // The hidden box still exists and can be set to Jan Nowak, yet the choice must report any
    // driver, so that an invisible setting cannot limit the run.
    without.findChild<QComboBox*>("cbKierowca")->setCurrentIndex(2);
    QTest::mouseClick(without.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    ASSERT_TRUE(without.TryChoice().has_value());
    EXPECT_EQ(without.TryChoice()->Driver, "(Bez znaczenia)");
}

}  // namespace
}  // namespace orv::trade::ui
