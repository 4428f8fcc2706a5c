/*
 * Paints the title bar into an image and places its buttons and side control in the same pass. The
 * setters store a value and call Changed, which draws at once, starts the timer that slides the
 * pattern in for a new base colour, or sets pending_ while an update is open or the title is
 * empty. Draw lays out the buttons from the right before the title, whose room depends on the
 * leftmost button, and finishes by showing the headline.
 */
#include "controls/labels/headline.h"

#include "controls/buttons/speed_buttons.h"
#include "controls/drawing/color_theme.h"
#include "controls/drawing/drawing.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_fitting.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace orv::controls {

THeadline::THeadline(QWidget* parent) : TMyPanel(parent)
{
    SetBevelOuter(Bevel::None);
    resize(width(), 40);
    setMouseTracking(true);
    timer_.setInterval(15);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    dark_ = GradientColorAt(baseColor_, clBlack, 50);
    light_ = GradientColorAt(baseColor_, 0x737373, 93);
}

void THeadline::SetText(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    if (text_.empty()) {
        hide();
        // A running slide would call Draw, which ends with show() and would bring the hidden
        // headline back.
        timer_.stop();
    }
    Changed();
}

void THeadline::SetBaseColor(TColor color)
{
    if (color == baseColor_)
        return;
    baseColor_ = color;
    dark_ = GradientColorAt(color, clBlack, 50);
    light_ = GradientColorAt(color, 0x737373, 93);
    Changed();
}

void THeadline::SetModified(bool modified)
{
    if (modified == modified_)
        return;
    modified_ = modified;
    Changed();
}

void THeadline::SetControl(QWidget* control)
{
    if (control == control_)
        return;
    control_ = control;
    Changed();
}

void THeadline::BeginUpdate() { ++updateCount_; }

void THeadline::EndUpdate()
{
    // Only the outermost EndUpdate redraws, and only if a change is pending; a surplus call does
    // nothing.
    if (updateCount_ > 0 && --updateCount_ == 0 && pending_)
        Changed();
}

void THeadline::Changed()
{
    if (updateCount_ == 0 && !text_.empty()) {
        // lastAnimated_ starts as clNone, so the first title slides in too. The first frame comes
        // with the first tick, not here.
        if (baseColor_ != lastAnimated_ && animation_) {
            offset_ = 20;
            timer_.start();
            lastAnimated_ = baseColor_;
        } else {
            Draw();
        }
        pending_ = false;
    } else {
        pending_ = true;
    }
}

void THeadline::Tick()
{
    // Drawing precedes the step so that offset 0 is painted before the timer stops: 20, 16, 11, 4
    // and 0 take five ticks, about 75 ms.
    Draw();
    static const int kSteps[] = {20, 16, 11, 4, 0};
    if (offset_ == 0) {
        timer_.stop();
        return;
    }
    const int* next = std::find(std::begin(kSteps), std::end(kSteps), offset_);
    offset_ = next + 1 < std::end(kSteps) ? *(next + 1) : 0;
}

std::string THeadline::TitleWithMarker() const
{
    if (!modified_ || text_.empty())
        return text_;
    std::string t = text_;
    t.insert(t.size() - 1, "*");
    return t;
}

void THeadline::Draw()
{
    ++drawCount_;
    const int w = width();
    drawnWidth_ = w;
    const int h = height();
    QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);

    // 1. The gradient from the base colour to white.
    for (int band = 0; band < 63; ++band) {
        const QColor a = ToQColor(baseColor_);
        auto mix = [&](int c) { return c + (255 - c) * band / 62; };
        // Band 0 is the base colour and band 62 white; a channel of 160 becomes 160 + 95 * 31 / 62
        // = 207 at band 31. At height 40 only bands 0 to 38 fit.
        painter.fillRect(QRect(1, 1 + band, w - 1, 1), QColor(mix(a.red()), mix(a.green()), mix(a.blue())));
    }
    // 2. The pattern.
    const QPixmap pattern = LoadPngResource("Headline");
    // At height 40 the pattern gets no rows at offset 20, 4 at 16 and 20 at 0, so it rises from
    // the bottom edge.
    if (!pattern.isNull() && pattern.width() > 0)
        for (int x = 1; x < w; x += pattern.width())
            painter.drawPixmap(QRect(x, offset_ + 20, pattern.width(), std::max(h - offset_ - 20, 0)), pattern);

    // 3. The speed buttons, from the right.
    if (!buttonsCollected_) {
        // Collected once, at the first draw, in their x order at that time; buttons added later
        // are not laid out.
        buttonsCollected_ = true;
        for (auto* b : findChildren<THotSpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
            buttons_.emplace_back(b);
        std::sort(buttons_.begin(), buttons_.end(), [](const auto& a, const auto& b) { return a->x() < b->x(); });
    }
    // The test is isHidden, not isVisible, since the headline itself may still be hidden while
    // this runs.
    std::vector<THotSpeedButton*> visible;
    for (const auto& b : buttons_)
        if (b && !b->isHidden())
            visible.push_back(b);
    int x = w - 18;
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
        THotSpeedButton* b = *it;
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, ToQColor(dark_));
        b->setPalette(pal);
        const int bw = QFontMetrics(b->font()).horizontalAdvance(b->text()) + 10;
        // With w = 500 and text 40 wide, bw = 50 and left = 482 - 50 - 5 = 427; the divider at 424
        // falls in the gap to the next button.
        const int left = x - bw - 5;
        b->setGeometry(left, 1, bw, 37);
        x = left;
        if (std::next(it) != visible.rend())
            painter.fillRect(QRect(left - 3, 15, 1, 11), ToQColor(dark_));
    }
    // 4. The line under it all.
    painter.fillRect(QRect(1, 38, w - 1, 1), ToQColor(light_));

    // 5. The title.
    const bool theme = ColorTheme() == 1;
    QFont f = font();
    f.setPixelSize(theme ? 16 : 14);
    painter.setFont(f);
    painter.setPen(Qt::black);
    const int room = x + 5 - 22 - 50 - (control_ ? 350 : 0);
    std::string title = ElideMiddleToWidth(text_, room, &f);
    // The star goes in even when unmodified, so titleRect_ keeps its width and the side control
    // does not shift when the flag changes; it is taken out again before drawing.
    if (!title.empty())
        title.insert(title.size() - 1, "*");
    const QFontMetrics fm(f);
    const int top = theme ? 9 : 12;
    titleRect_ = QRect(22, top, fm.horizontalAdvance(ToQString(title)), fm.height());
    if (!modified_ && !title.empty())
        title.erase(title.size() - 2, 1);
    if (theme && !title.empty() && title.back() == ':')
        title.pop_back();
    titlePlacement_ = {ToQString(title), f, QRect(22, top, fm.horizontalAdvance(ToQString(title)), fm.height()),
                       Qt::AlignLeft | Qt::AlignTop};
    painter.drawText(titlePlacement_.rect, titlePlacement_.flags, titlePlacement_.text);
    painter.end();

    // 6. The extra control after the title.
    if (control_) {
        const int left = titleRect_.right() + 1 + 44;
        control_->setGeometry(left, 8, std::max(x - 50 - left, 0), control_->height());
    }
    SetBitmap(image);
    show();
}

void THeadline::mouseMoveEvent(QMouseEvent* event)
{
    const QString hint = titleRect_.contains(event->pos()) ? ToQString(TitleWithMarker()) : QString();
    if (hint != toolTip()) {
        QToolTip::hideText();
        setToolTip(hint);
    }
    TMyPanel::mouseMoveEvent(event);
}

void THeadline::resizeEvent(QResizeEvent* event)
{
    TMyPanel::resizeEvent(event);
    // Draw sets drawnWidth_ before its show(), so a resize event delivered by that show starts no
    // second draw. A change of height alone does not redraw.
    if (!text_.empty() && width() != drawnWidth_)
        Changed();
}

void THeadline::ApplyTheme()
{
    const QFont def = ProgramFont();
    // New fonts affect the layout at the next Draw, which measures each visible button's text.
    for (auto* b : findChildren<THotSpeedButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->font().family() != def.family()) {
            QFont f = b->font();
            ApplyDefaultFont(f);
            b->setFont(f);
        }
    }
}

}  // namespace orv::controls
