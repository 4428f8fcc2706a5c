#include "controls/labels/desc_header.h"

#include "controls/drawing/color_theme.h"
#include "controls/drawing/colorizer.h"
#include "controls/text/qt_text.h"

#include <QLabel>

namespace orv::controls {

TDescHeader::TDescHeader(QWidget* parent) : Panel(parent)
{
    SetBevelOuter(Bevel::None);
    SetParentBackground(true);
    resize(500, 19);
    setMinimumHeight(19);
    setMaximumHeight(19);
    label_ = new QLabel(QStringLiteral(" "), this);
    label_->setObjectName("lbCaption");
    QFont f = label_->font();
    f.setBold(true);
    label_->setFont(f);
    label_->move(2, 3);
    label_->adjustSize();
    line_ = new QWidget(this);
    line_->setObjectName("shLine");
    line_->setAutoFillBackground(true);
    line_->setGeometry(0, label_->y() + label_->height(), 500, 1);
    ApplyTheme();
}

std::string TDescHeader::Caption() const { return FromQString(label_->text()); }

void TDescHeader::SetCaption(const std::string& caption)
{
    label_->setText(ToQString(caption));
    label_->adjustSize();
    line_->move(0, std::min(label_->y() + label_->height(), height() - 1));
}

void TDescHeader::ApplyTheme()
{
    QPalette pal = line_->palette();
    pal.setColor(QPalette::Window, ToQColor(ColorTheme() == 1 ? TColorizer::LineColor() : 0x808080));
    line_->setPalette(pal);
}

}  // namespace orv::controls
