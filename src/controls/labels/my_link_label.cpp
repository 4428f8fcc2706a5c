/*
 * Draws a label as a link or as a selected item, and reports clicks on it. The constructor,
 * SetChecked and a theme change all go through UpdateLook, which derives the whole look from
 * checked_ and the current theme.
 */
#include "controls/labels/my_link_label.h"

#include "controls/drawing/color_theme.h"
#include "controls/drawing/colors.h"

#include <QMouseEvent>

namespace orv::controls {

TMyLinkLabel::TMyLinkLabel(QWidget* parent) : TMyLabel(parent) { UpdateLook(); }

TMyLinkLabel::TMyLinkLabel(const std::string& caption, QWidget* parent) : TMyLinkLabel(parent) { SetCaption(caption); }

void TMyLinkLabel::SetChecked(bool checked)
{
    checked_ = checked;
    UpdateLook();
}

void TMyLinkLabel::UpdateLook()
{
    // Starting from the current font and palette keeps settings made elsewhere, such as the point
    // size.
    QFont f = font();
    QPalette p = palette();
    if (checked_) {
        setAutoFillBackground(true);
        p.setColor(QPalette::Window, ToQColor(clBtnShadow));
        p.setColor(QPalette::WindowText, Qt::white);
        f.setUnderline(false);
        setCursor(Qt::ArrowCursor);
    } else {
        // The parent's colour shows through.
        setAutoFillBackground(false);
        p.setColor(QPalette::WindowText, ToQColor(ColorTheme() == 1 ? clThemeAccent : TColor(0x800000)));
        f.setUnderline(true);
        setCursor(Qt::PointingHandCursor);
    }
    setPalette(p);
    setFont(f);
    update();
}

// A press that is dragged off the label and released outside fires nothing; a checked label still
// fires.
void TMyLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    TMyLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace orv::controls
