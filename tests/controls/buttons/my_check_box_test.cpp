/*
 * Checks that a check box keeps its linked field enabled just while the box is both ticked and
 * enabled, starting from an unticked box that disables the field on linking.
 */
#include "controls/buttons/my_check_box.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

TEST(Buttons, CheckBoxEnablesItsFieldOnlyWhileCheckedAndEnabled)
{
    QWidget form;
    auto* box = new TMyCheckBox("Rabat", &form);
    auto* edit = new QLineEdit(&form);
    box->SetFocusControl(edit);
    EXPECT_FALSE(edit->isEnabled());
    box->setChecked(true);
    EXPECT_TRUE(edit->isEnabled());
    box->setEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
    box->setEnabled(true);
    EXPECT_TRUE(edit->isEnabled());
    box->setChecked(false);
    EXPECT_FALSE(edit->isEnabled());
}

}  // namespace
