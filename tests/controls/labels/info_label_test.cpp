/*
 * Checks how the info label sizes itself to its caption and which colours it takes when the form
 * is colorized under another theme.
 */
#include "controls/labels/info_label.h"

#include "controls/drawing/color_theme.h"
#include "controls/forms/my_form.h"
#include "controls/panels/colorizer.h"
#include "look_fixture.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

using Labels = orv::test::LookRestoringTest;

TEST_F(Labels, InfoLabelGrowsPerLineBreak)
{
    TInfoLabel info;
    const int line = QFontMetrics(info.font()).lineSpacing();
    info.SetCaption("  Pierwszy wiersz\r\nDrugi wiersz  ");
    EXPECT_EQ(info.Caption(), "Pierwszy wiersz\r\nDrugi wiersz");
    // Outer blanks are trimmed and the line break is kept, which leaves two lines plus 6 pixels.
    EXPECT_EQ(info.height(), 2 * line + 6);
    // A height the label would not pick itself shows whether the next call sizes it again.
    info.resize(info.width(), 100);
    info.SetCaption("Pierwszy wiersz\r\nDrugi wiersz");
    EXPECT_EQ(info.height(), 100);  // the same text changes nothing
}

TEST_F(Labels, InfoLabelTakesTheBlueOfTheNewLook)
{
    TMyForm form;
    auto* info = new TInfoLabel(&form);
    info->SetColors(TInfoColors::icOrange);
    EXPECT_EQ(info->Color(), 0x69BDFFu);
    SetColorTheme(1);
    TColorizer::ColorizeForm(&form);
    EXPECT_EQ(info->Colors(), TInfoColors::icBlue);
    EXPECT_EQ(info->Color(), clThemeFrame);
    // Going back does not bring the orange back: the label ends in a different colour from the one
    // it had before the first switch.
    SetColorTheme(0);
    TColorizer::ColorizeForm(&form);
    EXPECT_EQ(info->Color(), 0xF0D9C2u);
}

}  // namespace
