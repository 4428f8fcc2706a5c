/*
 * Shows one tab per integer tag; a rebuild lines up tags_, marks_ and the tabs by index. Changing
 * the tags rebuilds the tabs, while marking a tag changes just the pictures. Each kind of work has
 * its own nesting counter that puts it off until the outermost end call. In the colour theme the
 * control paints the tabs itself with the placement from TabCaption; otherwise QTabBar paints
 * them.
 */
#include "controls/panels/tag_tab_control.h"

#include "controls/drawing/color_theme.h"
#include "controls/drawing/drawing.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionTab>

#include <algorithm>
#include <cstdlib>

namespace orv::controls {

TTagTabControl::TTagTabControl(QWidget* parent) : QTabBar(parent)
{
    setFixedHeight(23);
    setDrawBase(false);
}

void TTagTabControl::AddTag(int tag)
{
    tags_.push_back(tag);
    Rebuild();
}

void TTagTabControl::ClearTags()
{
    tags_.clear();
    Rebuild();
}

void TTagTabControl::Rebuild()
{
    if (updateCount_ > 0) {
        rebuildPending_ = true;
        return;
    }
    rebuildPending_ = false;
    ++rebuildCount_;
    // A rebuild drops the marks, so they have to be set again afterwards.
    marks_.assign(tags_.size(), false);
    const int selected = currentIndex();
    // Removing and adding tabs moves the current index; blocked signals keep listeners from seeing
    // these passing selections.
    const QSignalBlocker block(this);
    while (count() > 0)
        removeTab(count() - 1);
    for (int tag : tags_)
        addTab(ToQString(OnGetText ? OnGetText(tag) : std::to_string(tag)));
    // The selection is restored by position, not by tag: with index 2 selected and two tabs left,
    // it stays where QTabBar put it.
    if (selected >= 0 && selected < count())
        setCurrentIndex(selected);
    RefreshPictures();
}

void TTagTabControl::BeginUpdate() { ++updateCount_; }

void TTagTabControl::EndUpdate()
{
    // An end without a begin is ignored. After two begins the first end lowers the count to 1 and
    // the second to 0, which rebuilds once if a change was held back.
    if (updateCount_ > 0 && --updateCount_ == 0 && rebuildPending_)
        Rebuild();
}

void TTagTabControl::BeginMarkUpdate() { ++markUpdateCount_; }

void TTagTabControl::EndMarkUpdate()
{
    if (markUpdateCount_ > 0 && --markUpdateCount_ == 0 && refreshPending_)
        RefreshPictures();
}

int TTagTabControl::GetSelectedTag() const { return TagAt(currentIndex()); }

void TTagTabControl::SelectTag(int tag)
{
    const int index = IndexOfTag(tag);
    if (index < 0)
        return;
    // Selecting from code sends no currentChanged.
    const QSignalBlocker block(this);
    setCurrentIndex(index);
}

void TTagTabControl::SetTagMarked(int tag, bool marked)
{
    const int index = IndexOfTag(tag);
    if (index < 0 || marks_[static_cast<std::size_t>(index)] == marked)
        return;
    marks_[static_cast<std::size_t>(index)] = marked;
    // The picture is fetched when a tag is first marked and then reused, so Bold2 has to be set
    // before that.
    if (marked && images_.empty())
        SetFirstPngImage(images_, Bold2 ? "TagTab2" : "TagTab");
    if (markUpdateCount_ > 0)
        refreshPending_ = true;
    else
        RefreshPictures();
}

bool TTagTabControl::IsTagMarked(int tag) const
{
    const int index = IndexOfTag(tag);
    return index >= 0 && marks_[static_cast<std::size_t>(index)];
}

int TTagTabControl::TagAt(int index) const
{
    // Gives -1 both for no selection and for an index out of range, so -1 is no usable tag.
    return index >= 0 && index < static_cast<int>(tags_.size()) ? tags_[static_cast<std::size_t>(index)] : -1;
}

int TTagTabControl::IndexOfTag(int tag) const
{
    const auto it = std::find(tags_.begin(), tags_.end(), tag);
    return it == tags_.end() ? -1 : static_cast<int>(it - tags_.begin());
}

void TTagTabControl::SetActiveColor(TColor color)
{
    if (color == activeColor_)
        return;
    activeColor_ = color;
    ApplyTheme();
}

void TTagTabControl::RefreshPictures()
{
    refreshPending_ = false;
    for (int i = 0; i < count(); ++i) {
        const bool marked = i < static_cast<int>(marks_.size()) && marks_[static_cast<std::size_t>(i)];
        // The empty icon also clears the picture of a tab that is no longer marked.
        setTabIcon(i, marked && !images_.empty() ? images_.front() : QIcon());
    }
    update();
}

void TTagTabControl::ApplyTheme()
{
    // Without an active colour the control keeps its height, font and painting.
    if (activeColor_ == 0)
        return;
    // Taken once, before the first change. From 23 the theme gives 20 on each call; measuring anew
    // each time would shrink it to 17 and further.
    if (designedHeight_ < 0)
        designedHeight_ = height();
    QFont f = font();
    if (ColorTheme() == 1) {
        setFixedHeight(designedHeight_ - 3);
        f.setPixelSize(14);
        ownerDraw_ = true;
    } else {
        setFixedHeight(designedHeight_);
        // The font height can be negative, as in the -12 passed to SetProgramFont, while a pixel
        // size must be positive.
        f.setPixelSize(std::abs(ProgramFontHeight()));
        ownerDraw_ = false;
    }
    setFont(f);
    update();
}

TextPlacement TTagTabControl::TabCaption(int index) const
{
    TextPlacement caption;
    caption.text = tabText(index);
    caption.font = font();
    // In the classic look the style says where it puts the text, so the result fits what QTabBar
    // paints.
    if (!ownerDraw_) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        caption.rect = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
        caption.flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        return caption;
    }
    const QRect r = tabRect(index);
    const bool selected = index == currentIndex();
    // Unselected tabs sit one pixel lower; paintEvent uses the same value to shift the picture.
    const int d = selected ? 0 : 1;
    if (selected)
        caption.font.setPointSize(12);
    int textLeft = r.left() + 5;
    const bool marked = index < static_cast<int>(marks_.size()) && marks_[static_cast<std::size_t>(index)];
    // Leaves room for the picture. With a tab at x = 0 and a picture 10 wide, the text starts at
    // 20 if selected and 21 if not, against 5 without a picture.
    if (marked && !images_.empty())
        textLeft = r.left() + 5 + images_.front().pixmap(10, 10).width() + 5 + d;
    caption.rect = QRect(textLeft, d, r.right() - textLeft, height() - d);
    caption.flags = Qt::AlignLeft | Qt::AlignVCenter;
    return caption;
}

void TTagTabControl::paintEvent(QPaintEvent* event)
{
    if (!ownerDraw_) {
        QTabBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        const bool selected = i == currentIndex();
        const int d = selected ? 0 : 1;
        // Just the selected tab is filled; the others show the control's background.
        if (selected) {
            painter.fillRect(r, ToQColor(activeColor_));
            painter.setPen(Qt::white);
        } else {
            painter.setPen(palette().color(QPalette::WindowText));
        }
        const bool marked = i < static_cast<int>(marks_.size()) && marks_[static_cast<std::size_t>(i)];
        if (marked && !images_.empty())
            painter.drawPixmap(r.left() + 3 + d, r.top() + 3, images_.front().pixmap(10, 10));
        const TextPlacement caption = TabCaption(i);
        painter.setFont(caption.font);
        painter.drawText(caption.rect, caption.flags, caption.text);
    }
}

}  // namespace orv::controls
