/*
 * Keeps a button's full caption apart from the text it shows, so a caption cut to the width can
 * grow back when the button widens. Setting the caption, switching the cut or, with the cut on,
 * resizing leads to ShowCaption, which starts from the full caption each time. The picture button
 * also changes its width and font with the colour theme.
 */
#include "controls/buttons/fit_button.h"

#include "controls/drawing/color_theme.h"
#include "controls/main_form.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_fitting.h"

#include <QFontMetrics>
#include <QIcon>

namespace orv::controls {

TFitButton::TFitButton(QWidget* parent) : QPushButton(parent)
{
    resize(83, 27);
    setCursor(Qt::PointingHandCursor);
}

TFitButton::TFitButton(const std::string& caption, QWidget* parent) : TFitButton(parent) { SetCaption(caption); }

void TFitButton::SetCaption(const std::string& caption)
{
    caption_ = caption;
    ShowCaption();
}

void TFitButton::SetAutoCut(bool on)
{
    autoCut_ = on;
    ShowCaption();
}

void TFitButton::ShowCaption()
{
    const std::string shown = autoCut_ && MainForm() ? TakeWordsFittingWidth(caption_, width()) : caption_;
    setText(ToQString(shown));
}

// A caption 60 pixels wide gives 60 + 35 = 95 with the default Add, or 70 with an extra of 10. The
// full caption is measured even when a cut one is shown.
void TFitButton::Fit(bool force, int extra)
{
    // Measured in the font the caption is painted in.
    if (force)
        resize(QFontMetrics(font()).horizontalAdvance(ToQString(caption_)) + (extra == 0 ? add_ : extra), height());
}

void TFitButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    if (autoCut_)
        ShowCaption();
}

TFitPngButton::TFitPngButton(QWidget* parent) : TFitButton(parent) {}

void TFitPngButton::SetPng(const QPixmap& picture)
{
    setIcon(QIcon(picture));
    // A null picture leaves the icon size as it was.
    if (!picture.isNull())
        setIconSize(picture.size());
}

void TFitPngButton::ApplyTheme()
{
    if (!bold_)
        return;
    // The geometry is taken once, so repeated calls do not widen the button further. Left 100 and
    // width 90 become 64 and 126 in theme 1, which keeps the right edge at 190.
    if (!designedTaken_) {
        designedTaken_ = true;
        designedLeft_ = x();
        designedWidth_ = width();
    }
    if (ColorTheme() == 1) {
        setGeometry(designedLeft_ - 36, y(), designedWidth_ + 36, height());
        QFont f = font();
        f.setBold(true);
        setFont(f);
    } else {
        setGeometry(designedLeft_, y(), designedWidth_, height());
        setFont(QFont());
    }
}

}  // namespace orv::controls
