/*
 * Builds a bold caption with a one-pixel line beneath it and keeps the two together. A new caption
 * or font leads to FitCaption, which measures the label again and derives the line's place and the
 * header's fixed height from it. ApplyTheme recolours only the line; the constructor runs both
 * once.
 */
#include "controls/labels/desc_header.h"

#include "controls/drawing/color_theme.h"
#include "controls/panels/colorizer.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace orv::controls {

TDescHeader::TDescHeader(QWidget* parent) : Panel(parent)
{
    SetBevelOuter(Bevel::None);
    SetParentBackground(true);
    resize(500, kLeastHeight);
    label_ = new QLabel(QStringLiteral(" "), this);
    label_->setObjectName("lbCaption");
    QFont f = label_->font();
    f.setBold(true);
    label_->setFont(f);
    label_->move(2, 3);
    line_ = new QWidget(this);
    line_->setObjectName("shLine");
    line_->setAutoFillBackground(true);
    FitCaption();
    ApplyTheme();
}

std::string TDescHeader::Caption() const { return FromQString(label_->text()); }

void TDescHeader::SetCaption(const std::string& caption)
{
    label_->setText(ToQString(caption));
    FitCaption();
}

void TDescHeader::FitCaption()
{
    KeepTextRoom(label_);
    label_->adjustSize();
    // 19 pixels at least; taller when the caption's letters need it, the
    // line always right under the caption.
    const int bottom = label_->y() + label_->height();
    // A label 14 high ends at 3 + 14 = 17, so the height stays 19; one 20 high ends at 23 and
    // gives 24, the extra pixel holding the line.
    setFixedHeight(std::max(kLeastHeight, bottom + 1));
    line_->setGeometry(0, bottom, 500, 1);
}

void TDescHeader::changeEvent(QEvent* event)
{
    Panel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitCaption();
}

void TDescHeader::ApplyTheme()
{
    QPalette pal = line_->palette();
    pal.setColor(QPalette::Window, ToQColor(ColorTheme() == 1 ? TColorizer::LineColor() : 0x808080));
    line_->setPalette(pal);
}

}  // namespace orv::controls
