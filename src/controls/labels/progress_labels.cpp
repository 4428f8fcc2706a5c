/*
 * Lays out the panels that report a download and a lost connection. TProgressLabel and TWarnLabel
 * each compute their height from the wrapped text at the current width. TPobieranieLabel holds one
 * of each at the same spot, shows one at a time, and keeps itself at the bottom edge of its
 * parent. Size changes travel in both directions, through resize events and an event filter on the
 * parent, so each layout method has a flag that stops it from entering itself.
 */
#include "controls/labels/progress_labels.h"

#include "controls/drawing/drawing.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "util/text/text_helpers.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace orv::controls {

using namespace orv::literals;

namespace {

// Margins of the inner parts (left, top, right, bottom).
constexpr int kTextMargins[4] = {3, 0, 3, 3};
constexpr int kBarTopMargin = 3;
constexpr int kBarHeight = 14;
constexpr int kPictureMargins[2] = {12, 8};
constexpr int kPictureWidth = 16;
constexpr int kHtmlMargins[4] = {7, 9, 6, 5};

// Replaces the first occurrence only; a text without it comes back unchanged.
std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    const auto p = text.find(what);
    if (p != std::string::npos)
        text.replace(p, what.size(), with);
    return text;
}

// Stores the trimmed caption; false when it did not change.
bool StoreTrimmed(std::string& stored, const std::string& caption)
{
    std::string text = util::Trim(caption);
    // The comparison is made after trimming, so a caption that differs just in outer blanks causes
    // no new layout.
    if (text == stored)
        return false;
    stored = std::move(text);
    return true;
}

}  // namespace

TProgressLabel::TProgressLabel(QWidget* parent) : Panel(parent)
{
    SetBevelOuter(Bevel::None);
    SetParentBackground(true);
    label_ = new QLabel(this);
    label_->setObjectName("lbCaption");
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    KeepTextRoom(label_);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("pbProgress");
    bar_->setTextVisible(false);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    FitHeight();
}

void TProgressLabel::SetCaption(const std::string& caption)
{
    if (!StoreTrimmed(caption_, caption))
        return;
    label_->setText(ToQString(caption_));
    FitHeight();
}

int TProgressLabel::Position() const { return bar_->value(); }

// The range is 0 to 100, and QProgressBar ignores a value outside it: 150 leaves the bar where it
// was.
void TProgressLabel::SetPosition(int position) { bar_->setValue(position); }

// The resize below can send a resize event, which calls this method again; fitting_ ends that
// inner call.
void TProgressLabel::FitHeight()
{
    if (fitting_)
        return;
    fitting_ = true;
    const int textWidth = std::max(width() - kTextMargins[0] - kTextMargins[2], 1);
    // An empty caption takes no height, so the panel shrinks to 0 + 0 + 3 + 3 + 14 = 20 pixels. A
    // text 15 pixels high makes it 35, with the bar starting at 21.
    const int textHeight = label_->text().isEmpty() ? 0 : label_->heightForWidth(textWidth);
    const int h = kTextMargins[1] + textHeight + kTextMargins[3] + kBarTopMargin + kBarHeight;
    resize(width(), h);
    label_->setGeometry(kTextMargins[0], kTextMargins[1], textWidth, textHeight);
    bar_->setGeometry(0, h - kBarHeight, width(), kBarHeight);
    fitting_ = false;
}

void TProgressLabel::resizeEvent(QResizeEvent* event)
{
    Panel::resizeEvent(event);
    FitHeight();
}

void TProgressLabel::changeEvent(QEvent* event)
{
    Panel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitHeight();
}

TWarnLabel::TWarnLabel(QWidget* parent) : Panel(parent)
{
    SetBevelOuter(Bevel::None);
    SetColor(0xE1FFFF);
    picture_ = new QLabel(this);
    picture_->setObjectName("imWarn");
    picture_->setPixmap(LoadPngResource("WarnLabel"));
    picture_->setGeometry(kPictureMargins[0], kPictureMargins[1], kPictureWidth, 16);
    label_ = new QLabel(this);
    label_->setObjectName("lbWarning");
    label_->setTextFormat(Qt::RichText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    KeepTextRoom(label_);
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, ToQColor(0x333333));
    pal.setColor(QPalette::Link, ToQColor(0xCC3300));
    label_->setPalette(pal);
    // The link is not opened here but passed on, so the owner of the panel decides what a click
    // does.
    connect(label_, &QLabel::linkActivated, this, [this](const QString& link) { emit anchorClicked(link); });
    FitHeight();
}

void TWarnLabel::SetCaption(const std::string& caption)
{
    if (!StoreTrimmed(caption_, caption))
        return;
    label_->setText(ToQString(caption_));
    FitHeight();
}

void TWarnLabel::FitHeight()
{
    if (fitting_)
        return;
    fitting_ = true;
    // The text starts right of the picture, at 12 + 16 + 7 = 35. A panel 300 wide leaves it 300 -
    // 35 - 6 = 259 pixels.
    const int left = kPictureMargins[0] + kPictureWidth + kHtmlMargins[0];
    const int textWidth = std::max(width() - left - kHtmlMargins[2], 1);
    const int textHeight = label_->text().isEmpty() ? 0 : label_->heightForWidth(textWidth);
    // A text 30 pixels high gives 9 + 30 + 5 + 1 = 45.
    resize(width(), kHtmlMargins[1] + textHeight + kHtmlMargins[3] + 1);
    label_->setGeometry(left, kHtmlMargins[1], textWidth, textHeight);
    fitting_ = false;
}

void TWarnLabel::resizeEvent(QResizeEvent* event)
{
    Panel::resizeEvent(event);
    FitHeight();
}

void TWarnLabel::changeEvent(QEvent* event)
{
    Panel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitHeight();
}

void TWarnLabel::paintEvent(QPaintEvent* event)
{
    // The base paints first; otherwise its background could cover the line drawn along the top
    // edge.
    Panel::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), ToQColor(0xD1B499));
}

// The parent must not be null, as the event filter is installed on it. The panel stays hidden
// unless ShowNow is set, and the progress part is the one chosen at the start.
TPobieranieLabel::TPobieranieLabel(QWidget* parent, const std::string& site, std::function<void()> retry,
                                   Options options)
    : Panel(parent), retry_(std::move(retry))
{
    if (options.GrowParent) {
        grown_ = parent;
        // The height is taken before the first Relayout, which already makes the parent taller.
        parentHeight_ = parent->height();
    }
    setObjectName("pnlPobieranie");
    SetBevelOuter(Bevel::None);
    SetParentBackground(true);
    hide();
    progress_ = new TProgressLabel(this);
    progress_->SetCaption(Replace("Pobieranie ze strony internetowej „%s”..."_w, "%s", site));
    warning_ = new TWarnLabel(this);
    warning_->SetCaption(
        Replace("<p align=\"center\">Ten komputer stracił swoje połączenie ze stroną internetową „%s”. "
                "<a href=\"#\">Spróbuj połączyć ponownie.</a></p>"_w,
                "%s", site));
    warning_->hide();
    connect(warning_, &TWarnLabel::anchorClicked, this, [this](const QString&) {
        // The retry is optional. The download state is shown after it returns, whatever it did.
        if (retry_)
            retry_();
        ShowDownloading();
    });
    progress_->move(0, 0);
    warning_->move(0, 0);
    // The parent's resizes arrive in eventFilter, which lets the panel follow its width and bottom
    // edge.
    parent->installEventFilter(this);
    Relayout();
    if (options.ShowNow)
        show();
}

TPobieranieLabel::~TPobieranieLabel()
{
    if (grown_)
        grown_->resize(grown_->width(), parentHeight_);
}

void TPobieranieLabel::SetPosition(int position) { progress_->SetPosition(position); }

// Switches the inner parts without showing the panel itself. Relayout must follow, because the two
// parts differ in height.
void TPobieranieLabel::ShowDownloading()
{
    progress_->show();
    warning_->hide();
    Relayout();
}

void TPobieranieLabel::ShowOffline()
{
    progress_->hide();
    warning_->show();
    Relayout();
}

// Resizing the parent sends an event that comes back through eventFilter; laying_ stops the second
// round.
void TPobieranieLabel::Relayout()
{
    if (laying_ || !parentWidget())
        return;
    laying_ = true;
    QWidget* p = parentWidget();
    // The widths come first, since FitHeight wraps the text at the width it finds.
    progress_->resize(p->width(), progress_->height());
    warning_->resize(p->width(), warning_->height());
    // A hidden panel gets its resize event only when shown: fit now.
    progress_->FitHeight();
    warning_->FitHeight();
    // isHidden is asked rather than isVisible, which would be false for both parts while the panel
    // itself is hidden.
    const int h = progress_->isHidden() ? warning_->height() : progress_->height();
    // The height is counted from the one recorded at the start, so repeated layouts do not add up.
    // With 400 recorded and a part 35 high the parent becomes 435 and the panel sits at 400; a
    // part 45 high makes it 445.
    if (grown_)
        grown_->resize(grown_->width(), parentHeight_ + h);
    setGeometry(0, p->height() - h, p->width(), h);
    laying_ = false;
}

void TPobieranieLabel::changeEvent(QEvent* event)
{
    Panel::changeEvent(event);
    // A new font can change the height of the visible part, and with it the panel's place.
    if (event->type() == QEvent::FontChange)
        Relayout();
}

bool TPobieranieLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        Relayout();
    return Panel::eventFilter(watched, event);
}

}  // namespace orv::controls
