#include "controls/panels/my_group_box.h"

#include "controls/drawing/color_theme.h"
#include "controls/panels/my_panel.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

TEST(Panels, GroupBoxPaletteWrapsAndPanelPaintHandlerWins)
{
    SetColorTheme(1);
    TMyGroupBox a;
    TMyGroupBox b;
    a.SetPaletteIndex(5);
    b.SetPaletteIndex(1);
    EXPECT_EQ(GroupBoxBackColor(&a), GroupBoxBackColor(&b));
    EXPECT_EQ(GroupBoxCaptionColor(&a), 0xF99703u);
    SetColorTheme(0);
    EXPECT_EQ(GroupBoxCaptionColor(&a), 0u);

    TMyPanel panel;
    panel.resize(20, 20);
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    panel.SetBitmap(red);
    panel.OnPaint = [&](QPainter& p) { p.fillRect(panel.rect(), Qt::green); };
    EXPECT_EQ(panel.grab().toImage().pixelColor(10, 10), QColor(Qt::green));
    panel.OnPaint = {};
    EXPECT_EQ(panel.grab().toImage().pixelColor(10, 10), QColor(Qt::red));
}

}  // namespace
