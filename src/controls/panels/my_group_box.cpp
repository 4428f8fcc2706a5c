#include "controls/panels/my_group_box.h"

#include "controls/drawing/color_theme.h"
#include "controls/drawing/colorizer.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"

#include <QPainter>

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

void TMyGroupBox::ApplyTheme()
{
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
    const int top = AccentOverhang(font()).top();
    const int h = top + fm.height() / 2;
    const int tw = fm.horizontalAdvance(caption);
    painter.setPen(ToQColor(TColorizer::LineColor()));
    const int w = width();
    const int ht = height();
    painter.drawLine(0, h, 0, ht - 1);
    painter.drawLine(1, ht - 2, w - 1, ht - 2);
    painter.drawLine(w - 1, h, w - 1, ht - 1);
    painter.drawLine(1, h, 8, h);
    if (caption.isEmpty())
        painter.drawLine(8, h, w - 1, h);
    else
        painter.drawLine(tw + 8, h, w - 1, h);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(8, top, tw + 2, fm.height()), Qt::AlignLeft | Qt::AlignTop, caption);
}

}  // namespace orv::controls
