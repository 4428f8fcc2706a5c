/*
 * Loads images from the program's Qt resources and paints small bitmaps, colour swatches and a
 * rounded frame. A swatch is built in layers: border, top and bottom rows, the gradient between
 * them, then the text. Its height and its text position come from the same font and the same top
 * offset, so a change to one measure must be carried to the other.
 */
#include "controls/drawing/drawing.h"

#include "controls/text/qt_text.h"
#include "controls/text/text_fitting.h"
#include "util/text/text_helpers.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orv::controls {

QPixmap LoadPngResource(const std::string& name)
{
    // A name with no resource behind it gives a null pixmap, not an error.
    return QPixmap(QStringLiteral(":/controls/images/%1.png").arg(ToQString(name)));
}

// Only entry 0 is replaced, so the indexes of the other images stay valid.
void SetFirstPngImage(std::vector<QIcon>& images, const std::string& name)
{
    const QIcon icon(LoadPngResource(name));
    if (images.empty())
        images.push_back(icon);
    else
        images.front() = icon;
}

QImage CreateSolidBitmap(TColor color, int width, int height)
{
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32);
    image.fill(ToQColor(color));
    return image;
}

QImage CreateFrameBitmap(TColor color, int width, int height)
{
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the inside must be cleared before the frame is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(ToQColor(color));
    // A one-pixel pen covers one pixel more than the size given, so width - 1 ends on the last
    // column.
    painter.drawRect(0, 0, width - 1, height - 1);
    return image;
}

QImage CreateColorSwatchBitmap(TColor frame, TColor top, TColor bottom, TColor textColor, int width, int height,
                               const std::string& text)
{
    const bool written = textColor != clNone && !util::Trim(text).empty();
    const int wd = std::max(width, 0);
    // Text can raise the requested height but not lower it, so the line always fits.
    const int h = std::max(height, written ? ColorSwatchTextHeight() : 0);
    QImage image(wd, h, QImage::Format_ARGB32);
    if (wd == 0 || h == 0)
        return image;
    const bool framed = frame != clNone;
    image.fill(framed ? QColor(Qt::transparent) : ToQColor(bottom));
    // Points outside the image are dropped, which lets the border code run unchanged on very small
    // swatches.
    auto set = [&](int x, int y, TColor c) {
        if (x >= 0 && y >= 0 && x < wd && y < h)
            image.setPixelColor(x, y, ToQColor(c));
    };
    // The end column is not painted: from 2 to 8 covers columns 2 to 7.
    auto row = [&](int y, int from, int to, TColor c) {
        for (int x = from; x < to; ++x)
            set(x, y, c);
    };
    if (framed) {
        // The edges start two pixels in and a single dot sits diagonally inside each corner, so
        // the outer corner pixels stay transparent and look round.
        row(0, 2, wd - 2, frame);
        row(h - 1, 2, wd - 2, frame);
        for (int y = 2; y < h - 2; ++y) {
            set(0, y, frame);
            set(wd - 1, y, frame);
        }
        set(1, 1, frame);
        set(1, h - 2, frame);
        set(wd - 2, h - 2, frame);
        set(wd - 2, 1, frame);
        // At width 5 the usual bounds would leave a single column, so the row is widened to
        // columns 1 to 3 and covers the corner dots.
        const int from = wd == 5 ? 1 : 2;
        const int to = wd == 5 ? wd - 1 : wd - 2;
        row(1, from, to, top);
        row(h - 2, from, to, bottom);
    } else {
        row(0, 0, wd, top);
        row(h - 1, 0, wd, bottom);
    }
    const auto t = ColorToRgbBytes(top);
    const auto d = SubtractByteArrays(t, ColorToRgbBytes(bottom));
    const int firstRow = framed ? 2 : 1;
    const int lastRow = framed ? h - 3 : h - 2;
    // The number of steps from the top row to the bottom row. A framed swatch 13 high has 10: with
    // a channel of 200 above 100, rows 2 to 10 get 190 down to 110, and row 11 already holds 100.
    const int n = framed ? h - 3 : h - 1;
    const int from = framed ? 1 : 0;
    const int to = framed ? wd - 1 : wd;
    for (int y = firstRow, k = 1; y <= lastRow && n > 0; ++y, ++k) {
        int channel[3];
        for (std::size_t i = 0; i < 3; ++i) {
            const double v = std::nearbyint(t[i] - static_cast<double>(d[i]) / n * k);
            channel[i] = std::clamp(static_cast<int>(v), 0, 255);
        }
        row(y, from, to, RgbToColor(channel[0], channel[1], channel[2]));
    }
    if (written) {
        QPainter painter(&image);
        painter.setPen(ToQColor(textColor));
        const TextPlacement place = ColorSwatchText(wd, text);
        painter.setFont(place.font);
        painter.drawText(place.rect, place.flags, place.text);
    }
    return image;
}

namespace {

// The top of the line of a swatch's text.
int SwatchTextTop(const QFont& font) { return std::max(3, 2 + AccentOverhang(font).top()); }

}  // namespace

TextPlacement ColorSwatchText(int width, const std::string& text)
{
    // The font a painter on an image starts with; measured in it.
    const QFont font;
    const std::string shown = ShortenTextToWidth(text, width - 9, "%s", &font, {.Ellipsis = true});
    const QFontMetrics fm(font);
    // The text starts at 7 and leaves 2 free on the right: width 100 gives a box of 91.
    // TextDontClip keeps accents that rise above the box.
    return {ToQString(shown), font, QRect(7, SwatchTextTop(font), std::max(0, width - 9), fm.height()),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip};
}

// With a top of 3, a line of 16 and no overhang below, this gives 21.
int ColorSwatchTextHeight()
{
    const QFont font;
    return SwatchTextTop(font) + QFontMetrics(font).height() + AccentOverhang(font).bottom() + 2;
}

void DrawRoundedFrame(QPainter& painter, int width, int height)
{
    const int r = width - 1;
    const int b = height - 1;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ToQColor(0x868686));
    painter.drawRect(0, 0, r, b);
    painter.setPen(ToQColor(0xF5F5F5));
    painter.drawRect(1, 1, r - 2, b - 2);
    auto dot = [&](int x, int y, TColor c) {
        painter.setPen(ToQColor(c));
        painter.drawPoint(x, y);
    };
    // Each corner: (dx, dy) points inward.
    const int corners[4][4] = {{0, 0, 1, 1}, {r, 0, -1, 1}, {0, b, 1, -1}, {r, b, -1, -1}};
    // Runs after both rectangles because the dots paint over them. At the top right dx is -1, so
    // the edge dots fall on r - 1 and r - 2; the corner pixel itself keeps the outer colour.
    for (const auto& c : corners) {
        const int x = c[0], y = c[1], dx = c[2], dy = c[3];
        dot(x + 2 * dx, y, 0x919191);
        dot(x, y + 2 * dy, 0x919191);
        dot(x + dx, y, 0x9E9E9E);
        dot(x, y + dy, 0x9E9E9E);
        dot(x + dx, y + dy, 0xBDBDBD);
        dot(x + 2 * dx, y + 2 * dy, 0xF5F5F5);
    }
    painter.restore();
}

}  // namespace orv::controls
