#include "controls/panels/my_group_box.h"

#include "controls/drawing/color_theme.h"
#include "controls/panels/colorizer.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"

#include <QPainter>

#include <algorithm>

namespace orv::controls {

namespace {

struct GroupPalette {
    TColor caption;
    TColor back;
};

const GroupPalette& PaletteOf(int index)
{
    static const GroupPalette palettes[4] = {
        {HtmlColorToColor("#DF5A03"), HtmlColorToColor("#FCEFE6")},
        {HtmlColorToColor("#0397F9"), clThemeStrip},
        {HtmlColorToColor("#D58E27"), HtmlColorToColor("#FBF4E9")},
        {HtmlColorToColor("#9D891D"), HtmlColorToColor("#F5F3E8")},
    };
    return palettes[((index % 4) + 4) % 4];
}

}  // namespace

TColor GroupBoxBackColor(const TMyGroupBox* box)
{
    return ColorTheme() == 1 ? PaletteOf(box->PaletteIndex()).back : clBtnFace;
}

TColor GroupBoxCaptionColor(const TMyGroupBox* box)
{
    return ColorTheme() == 1 ? PaletteOf(box->PaletteIndex()).caption : 0;
}

TMyGroupBox::TMyGroupBox(QWidget* parent) : QGroupBox(parent)
{
    setAutoFillBackground(true);
    ApplyTheme();
}

TMyGroupBox::TMyGroupBox(const std::string& caption, QWidget* parent) : TMyGroupBox(parent)
{
    setTitle(ToQString(caption));
}

void TMyGroupBox::SetPaletteIndex(int index)
{
    paletteIndex_ = index;
    ApplyTheme();
}

void TMyGroupBox::SetFlatFrame(bool flat)
{
    flatFrame_ = flat;
    update();
}

void TMyGroupBox::ApplyTheme()
{
    // The classic look went flat only on the flat-looking Windows versions
    // (8, 8.1 and 10); on any other system it keeps the classic frame, and
    // this system is one of those.
    flatFrame_ = ColorTheme() == 1;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(GroupBoxBackColor(this)));
    setPalette(pal);
    update();
}

void TMyGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QString caption = title();
    if (ColorTheme() == 1) {
        QFont f = font();
        f.setPointSize(12);
        painter.setFont(f);
        const QFontMetrics fm(f);
        const int tw = fm.horizontalAdvance(caption);
        const int th = fm.height();
        // The band is taller by the room the caption's accents and tails
        // need.
        const QMargins over = AccentOverhang(f);
        const int bh = th + 1 + over.top() + over.bottom();
        const QColor band = ToQColor(GroupBoxCaptionColor(this));
        painter.fillRect(QRect(0, 0, tw + 8, bh), band);
        painter.fillRect(QRect(tw + 8, 0, width() - tw - 8, bh), ToQColor(clThemeBack));
        painter.setPen(Qt::white);
        painter.drawText(QRect(4, over.top(), tw + 4, th + 1), Qt::AlignLeft | Qt::AlignVCenter, caption);
        return;
    }
    const QFontMetrics fm(font());
    // The caption and the frame's top line are lowered by the room the
    // caption's accents need.
    const int top = AccentOverhang(font()).top();
    const int tw = fm.horizontalAdvance(caption);
    PaintFrame(painter, tw, top + fm.height() / 2);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(8, top, tw + 2, fm.height()), Qt::AlignLeft | Qt::AlignTop, caption);
}

// The frame runs along row `top`, columns 0 and width - 1 and row
// height - 2 (the last row stays empty), with a gap in the top line from
// column 8 to the caption's end.
void TMyGroupBox::PaintFrame(QPainter& painter, int captionWidth, int top)
{
    const int right = width() - 1;
    const int bottom = height() - 2;
    const int gapEnd = captionWidth + 8;
    // Runs with both ends included; an empty run draws nothing.
    const auto across = [&](int x1, int x2, int y) {
        if (x1 <= x2)
            painter.drawLine(x1, y, x2, y);
    };
    const auto down = [&](int x, int y1, int y2) {
        if (y1 <= y2)
            painter.drawLine(x, y1, x, y2);
    };
    painter.setPen(ToQColor(TColorizer::LineColor()));
    if (flatFrame_) {
        down(0, top, bottom);
        across(1, right - 1, bottom);
        down(right, top, bottom);
        across(1, 7, top);
        across(gapEnd, right - 1, top);
        return;
    }
    // Each side 2 pixels shorter at both ends, the corners joined by one
    // diagonal pixel; a light line runs one pixel inside.
    const auto sides = [&](int inset) {
        down(inset, top + 2, bottom - 2);
        down(right - inset, top + 2, bottom - 2);
        across(2, right - 2, bottom - inset);
        across(2, 7, top + inset);
        across(std::max(gapEnd, 2), right - 2, top + inset);
    };
    sides(0);
    painter.drawPoint(1, top + 1);
    painter.drawPoint(right - 1, top + 1);
    painter.drawPoint(1, bottom - 1);
    painter.drawPoint(right - 1, bottom - 1);
    painter.setPen(ToQColor(0xF7F5F2));
    sides(1);
}

}  // namespace orv::controls
