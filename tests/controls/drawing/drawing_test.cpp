#include "controls/drawing/drawing.h"

#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace orv::controls;

namespace {

TEST(Drawing, SwatchRowsAndRoundedFrame)
{
    const QImage plain = CreateColorSwatchBitmap(clNone, 0xC0C0FF, 0x6060E0, clNone, 10, 12, "");
    EXPECT_EQ(plain.pixelColor(3, 0), ToQColor(0xC0C0FF));
    EXPECT_EQ(plain.pixelColor(3, 11), ToQColor(0x6060E0));
    EXPECT_EQ(plain.pixelColor(0, 5).alpha(), 255);
    const QImage framed = CreateColorSwatchBitmap(0x404040, 0xC0C0FF, 0x6060E0, clNone, 10, 12, "");
    EXPECT_EQ(framed.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(framed.pixelColor(1, 1), ToQColor(0x404040));
    EXPECT_EQ(framed.pixelColor(4, 1), ToQColor(0xC0C0FF));

    QImage frame(20, 10, QImage::Format_ARGB32);
    frame.fill(Qt::white);
    {
        QPainter p(&frame);
        DrawRoundedFrame(p, 20, 10);
    }
    EXPECT_EQ(frame.pixelColor(5, 0), ToQColor(0x868686));
    EXPECT_EQ(frame.pixelColor(5, 1), ToQColor(0xF5F5F5));
    EXPECT_EQ(frame.pixelColor(1, 1), ToQColor(0xBDBDBD));
    EXPECT_EQ(frame.pixelColor(18, 0), ToQColor(0x9E9E9E));
    EXPECT_EQ(frame.pixelColor(17, 9), ToQColor(0x919191));
    EXPECT_EQ(frame.pixelColor(10, 5), QColor(Qt::white));
    EXPECT_FALSE(LoadPngResource("Headline").isNull());
}

TEST(Drawing, SwatchTextKeepsItsLettersInsideTheFrame)
{
    for (const auto& [face, height] : {std::pair{"Arial", -12}, std::pair{"Lato", -13}}) {
        SetProgramFont(face, height);
        const QFont font;
        const QMargins over = AccentOverhang(font);
        const TextPlacement text = ColorSwatchText(90, "Pilne");
        EXPECT_EQ(text.text, QStringLiteral("Pilne")) << face;
        EXPECT_EQ(text.rect.left(), 7) << face;
        // The line 3 pixels below the top, lower when the accents need it:
        // they keep a pixel off the frame, and so do the tails.
        EXPECT_EQ(text.rect.top(), std::max(3, 2 + over.top())) << face;
        EXPECT_EQ(ColorSwatchTextHeight(), text.rect.top() + QFontMetrics(font).height() + over.bottom() + 2) << face;
        // Sizes are least sizes: a swatch with a text grows to it.
        const QImage low = CreateColorSwatchBitmap(0x404040, 0xC0C0FF, 0x6060E0, 0x000000, 90, 12, "Pilne");
        EXPECT_EQ(low.size(), QSize(90, ColorSwatchTextHeight())) << face;
        const QImage high = CreateColorSwatchBitmap(0x404040, 0xC0C0FF, 0x6060E0, 0x000000, 90, 40, "Pilne");
        EXPECT_EQ(high.height(), 40) << face;
        const QImage plain = CreateColorSwatchBitmap(0x404040, 0xC0C0FF, 0x6060E0, clNone, 90, 12, "Pilne");
        EXPECT_EQ(plain.height(), 12) << face;
    }
    SetProgramFont("Arial", -12);
}

}  // namespace
