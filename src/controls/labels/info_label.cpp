#include "controls/labels/info_label.h"

#include "controls/drawing/color_theme.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "util/text/text_helpers.h"

#include <QFontMetrics>
#include <QLabel>

namespace orv::controls {

TInfoLabel::TInfoLabel(QWidget* parent) : Panel(parent)
{
    SetBevelOuter(Bevel::None);
    resize(width(), 21);
    label_ = new QLabel(this);
    label_->setObjectName("lbInfo");
    label_->setTextFormat(Qt::RichText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setAutoFillBackground(true);
    topMargin_ = ColorTheme() == 1 ? 2 : 3;
    PlaceLabel();
    ApplyColors();
}

void TInfoLabel::SetCaption(const std::string& caption)
{
    const std::string text = util::Trim(caption);
    if (text == caption_)
        return;
    // One line for each line break of the text, measured in the panel's font.
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++lines;
    }
    resize(width(), lines * QFontMetrics(font()).lineSpacing() + 6);
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    shown.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    label_->setText(shown);
    caption_ = text;
}

void TInfoLabel::SetColors(TInfoColors colors)
{
    if (colors == colors_ && look_ == ColorTheme())
        return;
    colors_ = colors;
    ApplyColors();
}

void TInfoLabel::ApplyColors()
{
    TColor back;
    TColor text;
    switch (colors_) {
    case TInfoColors::icBlue:
        back = ColorTheme() == 1 ? clThemeFrame : 0xF0D9C2;
        text = ColorTheme() == 1 ? clThemeInfoText : 0x8B4215;
        break;
    case TInfoColors::icOrange:
        back = 0x69BDFF;
        text = clBlack;
        break;
    default:
        back = 0x3C8CFB;
        text = clWhite;
        break;
    }
    SetColor(back);
    QPalette pal = label_->palette();
    pal.setColor(QPalette::Window, ToQColor(back));
    pal.setColor(QPalette::WindowText, ToQColor(text));
    label_->setPalette(pal);
    look_ = ColorTheme();
}

void TInfoLabel::SetFontSizeAndMargin(int pointSize, int topMargin)
{
    QFont f = label_->font();
    f.setPointSize(pointSize);
    label_->setFont(f);
    topMargin_ = topMargin;
    PlaceLabel();
}

void TInfoLabel::ApplyTheme()
{
    if (look_ == ColorTheme())
        return;
    QFont f = label_->font();
    ApplyDefaultFont(f);
    label_->setFont(f);
    colors_ = TInfoColors::icBlue;
    ApplyColors();
    topMargin_ = ColorTheme() == 1 ? 2 : 3;
    PlaceLabel();
}

void TInfoLabel::PlaceLabel()
{
    label_->setGeometry(10, topMargin_, std::max(width() - 20, 0), std::max(height() - topMargin_, 0));
}

void TInfoLabel::resizeEvent(QResizeEvent* event)
{
    Panel::resizeEvent(event);
    PlaceLabel();
}

}  // namespace orv::controls
