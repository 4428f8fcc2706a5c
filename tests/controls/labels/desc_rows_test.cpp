/*
 * Checks the settings rows: a check box whose caption is bold while its value differs from the one
 * last stored through SetChecked, and a button row as a screen reader sees it. SetChecked both
 * sets the box and moves the reference value, while a change on the box itself leaves the
 * reference alone.
 */
#include "controls/labels/desc_rows.h"

#include "controls/buttons/my_check_box.h"
#include "platform/win1250.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv::controls;
using namespace orv::literals;

namespace {

TEST(Buttons, SettingsRowCaptionTurnsBoldWhenChanged)
{
    TDescCheck row;
    int clicks = 0;
    QObject::connect(&row, &TDescCheck::Clicked, [&] { ++clicks; });
    row.SetChecked(true);
    EXPECT_FALSE(row.CheckBox()->font().bold());
    row.CheckBox()->setChecked(false);
    EXPECT_TRUE(row.CheckBox()->font().bold());
    // A click on the description toggles the box too.
    QTest::mouseClick(row.findChild<QLabel*>("lbDescription"), Qt::LeftButton);
    EXPECT_TRUE(row.GetChecked());
    EXPECT_FALSE(row.CheckBox()->font().bold());
    // Three changes of the box lie behind this: the stored true, the direct false and the click on
    // the description.
    EXPECT_GE(clicks, 3);
}

TEST(Buttons, SettingsRowReportsOnlyChanges)
{
    TDescCheck row;
    int clicks = 0;
    QObject::connect(&row, &TDescCheck::Clicked, [&] { ++clicks; });
    row.SetChecked(false);
    EXPECT_EQ(clicks, 0);
    row.SetChecked(true);
    EXPECT_EQ(clicks, 1);
    row.SetChecked(true);
    EXPECT_EQ(clicks, 1);
    // The user clears the box; storing that value makes the caption regular
    // again without another click.
    row.CheckBox()->setChecked(false);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(row.CheckBox()->font().bold());
    // The box is already false, so only the reference value moves from true to false: no click,
    // but the bold goes.
    row.SetChecked(false);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(row.CheckBox()->font().bold());
}

TEST(Buttons, ScreenReaderNamesTheSettingsButton)
{
    TDescButton row;
    row.SetCaptionButton("&Utwórz kopię"_w);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&row);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8("Utwórz kopię"));
    EXPECT_EQ(a->text(QAccessible::Accelerator), QStringLiteral("Alt+U"));
    EXPECT_EQ(a->role(), QAccessible::Button);
    // The interface was fetched before the change, so its state has to be read from the widget at
    // the time of the call.
    row.setEnabled(false);
    EXPECT_TRUE(a->state().disabled);
}

}  // namespace
