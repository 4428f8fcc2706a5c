/*
 * Shows a caption as rich text on a coloured panel whose height follows the text. A new caption is
 * trimmed, compared with the stored one, given HTML breaks for the inner label, and then used by
 * FittingHeight to size the panel. Resize events lead back to PlaceLabel, the one place that
 * positions the inner label. The theme last painted is kept in look_, so SetColors and ApplyTheme
 * can return early when nothing has changed.
 */
#include "controls/labels/info_label.h"

#include "controls/drawing/color_theme.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "util/text/text_helpers.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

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
    KeepTextRoom(label_);
    topMargin_ = ColorTheme() == 1 ? 2 : 3;
    PlaceLabel();
    ApplyColors();
}

void TInfoLabel::SetCaption(const std::string& caption)
{
    const std::string text = util::Trim(caption);
    if (text == caption_)
        return;
    QString shown = ToQString(text);
    // The CR LF pair goes first: replaced one by one, its two characters would give two breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    shown.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    label_->setText(shown);
    // FittingHeight counts the breaks in caption_, so the new text must be stored before the
    // resize.
    caption_ = text;
    resize(width(), FittingHeight());
}

int TInfoLabel::FittingHeight() const
{
    // One line for each line break of the text, measured in the panel's
    // font; taller when the text's letters need it.
    int lines = 1;
    for (std::size_t i = 0; i < caption_.size(); ++i) {
        // A CR LF pair counts once, at its LF, and a lone CR counts by itself: "a", CR LF, "b",
        // CR, "c" makes 3 lines.
        if (caption_[i] == '\n' || (caption_[i] == '\r' && (i + 1 >= caption_.size() || caption_[i + 1] != '\n')))
            ++lines;
    }
    // With a line spacing of 15, one line needs 21 pixels and two need 36.
    const int least = lines * QFontMetrics(font()).lineSpacing() + 6;
    if (caption_.empty())
        return least;
    // The 20 is the two side margins of 10 that PlaceLabel leaves; the width asked for stays at
    // least 1 on a very narrow panel.
    return std::max(least, topMargin_ + label_->heightForWidth(std::max(width() - 20, 1)));
}

void TInfoLabel::GrowToText()
{
    if (height() < FittingHeight())
        resize(width(), FittingHeight());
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
    GrowToText();
}

// A change of theme goes back to the default font, icBlue and the theme's own margin, so a size,
// margin or colour set earlier has to be set again.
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
    GrowToText();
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
