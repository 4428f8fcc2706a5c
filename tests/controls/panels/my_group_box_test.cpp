/*
 * Reads colours and grabbed pixels back from a group box and a panel, without any window being
 * shown. The colour theme is global, so both tests choose it themselves and leave it at 0 for
 * whatever runs next. The frame test collects the expected colours in a table, grabs the same box
 * once per frame style, and only then compares.
 */
#include "controls/panels/my_group_box.h"

#include "controls/drawing/color_theme.h"
#include "controls/panels/colorizer.h"
#include "controls/panels/my_panel.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"

#include <QFontMetrics>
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
    // 5 and 1 are four apart: with an index that wraps after four entries both boxes get entry 1
    // (5 mod 4 = 1).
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
    // grab() renders the panel as it is at that moment, so each assignment to OnPaint shows at
    // once; an empty handler brings the bitmap back.
    EXPECT_EQ(panel.grab().toImage().pixelColor(10, 10), QColor(Qt::green));
    panel.OnPaint = {};
    EXPECT_EQ(panel.grab().toImage().pixelColor(10, 10), QColor(Qt::red));
}

TEST(Panels, GroupBoxDrawsTheClassicOrTheFlatFrame)
{
    SetColorTheme(0);
    TMyGroupBox box;
    box.setTitle(QStringLiteral("   "));  // a caption gap without ink
    box.resize(60, 40);
    // The classic look of this system keeps the classic frame; only the
    // colour theme is flat.
    EXPECT_FALSE(box.FlatFrame());
    // The top line runs through the middle of the caption, lowered by the
    // room the caption's accents need.
    const QFontMetrics fm(box.font());
    const int top = AccentOverhang(box.font()).top() + fm.height() / 2;
    // The gap starts at x = 8 and is as wide as the title: if the three spaces advance 12 pixels,
    // 8 to 19 stay blank and the line resumes at 20.
    const int gapEnd = fm.horizontalAdvance(box.title()) + 8;
    const int right = 59;
    // One row above the last of the 40 (row 39), which the "last row" probe expects to stay
    // background.
    const int bottom = 38;
    const QColor line = ToQColor(TColorizer::LineColor());
    const QColor light = ToQColor(0xF7F5F2);
    const QColor back = ToQColor(GroupBoxBackColor(&box));
    struct Probe {
        const char* where;
        int x;
        int y;
        QColor classic;
        QColor flat;
    };
    const Probe probes[] = {
        {"top left corner", 0, top, back, line},
        {"top left diagonal", 1, top + 1, line, back},
        {"left side", 0, top + 2, line, line},
        {"left light line", 1, 20, light, back},
        {"top line", 2, top, line, line},
        {"top light line", 3, top + 1, light, back},
        {"top line before the caption", 7, top, line, line},
        {"caption gap", 8, top, back, back},
        {"caption gap end", gapEnd - 1, top, back, back},
        {"top line after the caption", gapEnd, top, line, line},
        {"top right corner", right, top, back, line},
        {"top right diagonal", right - 1, top + 1, line, back},
        {"right side", right, 20, line, line},
        {"right light line", right - 1, 20, light, back},
        {"bottom right corner", right, bottom, back, line},
        {"bottom right diagonal", right - 1, bottom - 1, line, back},
        {"bottom line", 30, bottom, line, line},
        {"bottom light line", 30, bottom - 1, light, back},
        {"bottom left corner", 0, bottom, back, line},
        {"last row", 0, bottom + 1, back, back},
        {"inside", 30, 20, back, back},
    };
    // Has to be grabbed before SetFlatFrame(true), since both images come from the same box.
    const QImage classic = box.grab().toImage();
    box.SetFlatFrame(true);
    const QImage flat = box.grab().toImage();
    for (const Probe& p : probes) {
        EXPECT_EQ(classic.pixelColor(p.x, p.y), p.classic) << "classic " << p.where;
        EXPECT_EQ(flat.pixelColor(p.x, p.y), p.flat) << "flat " << p.where;
    }

    // The theme hook decides the frame again.
    SetColorTheme(1);
    box.ApplyTheme();
    EXPECT_TRUE(box.FlatFrame());
    SetColorTheme(0);
    box.ApplyTheme();
    EXPECT_FALSE(box.FlatFrame());
}

}  // namespace
