#include "controls/drawing/drawing.h"

#include "controls/text/qt_text.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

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

}  // namespace
