// Every text of the control gallery, in both looks, fits the control that
// draws it: the letters' real extent (accents of Ż Ś Ć Ó, tails of ą ę g j y)
// lies inside the rectangle the control draws it in, is not cut by a
// container, and no text runs into another text or control.

#include "gallery_scenes.h"

#include "controls/buttons/speed_buttons.h"
#include "controls/drawing/color_theme.h"
#include "controls/labels/headline.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/dfw_memo.h"
#include "controls/panels/my_group_box.h"
#include "controls/panels/tag_tab_control.h"
#include "controls/text/fonts.h"
#include "controls/text/text_room.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace orv::controls;

namespace {

// Every text is given the room of the highest and lowest Polish letters,
// whatever it says now: a caption may change to any of them.
const QString& PolishLetters()
{
    static const QString letters = QString::fromUtf8("ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż gjpqy bdfhklt");
    return letters;
}

QString WithoutMnemonics(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// One drawn text: its letters' extent and the rectangle they must stay in,
// in the coordinates of the widget that draws it.
struct Ink {
    const QWidget* widget;
    QString what;
    QRect ink;
    QRect room;
    bool horizontal = true;  // false: an edit scrolls its text sideways
};

// The letters' extent of a text laid out by QPainter::drawText(rect, flags),
// as tall as the highest and lowest Polish letters.
QRect PlainInk(const TextPlacement& p)
{
    const QFontMetrics fm(p.font);
    const QString shown = p.flags & Qt::TextShowMnemonic ? WithoutMnemonics(p.text) : p.text;
    const QRect box = fm.boundingRect(p.rect, p.flags, p.text);
    const QRect tight = fm.tightBoundingRect(shown);
    const QRect letters = fm.tightBoundingRect(PolishLetters());
    // The first baseline lies ascent rows below the box's top, the last one
    // descent rows above its bottom.
    const int top = box.top() + fm.ascent() + std::min(tight.top(), letters.top());
    const int bottom = box.bottom() + 1 - fm.descent() + std::max(tight.bottom(), letters.bottom());
    const bool oneLine = !(p.flags & Qt::TextWordWrap) && !shown.contains(QLatin1Char('\n'));
    const int left = oneLine ? box.left() + tight.left() : box.left();
    const int right = oneLine ? box.left() + tight.right() : box.right();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The part of `clip` a text drawn by QPainter::drawText(rect, flags) may
// mark: the painter clips to the rectangle when the text's lines do not fit
// it.
QRect DrawnRoom(const TextPlacement& p, const QRect& clip)
{
    if (p.flags & Qt::TextDontClip)
        return clip;
    const QRect lines = QFontMetrics(p.font).boundingRect(p.rect, p.flags, p.text);
    return p.rect.contains(lines) ? clip : clip.intersected(p.rect);
}

// The letters' extent of a label's formatted text, laid out as QLabel lays
// it: a document without margin in the label's font, as wide as the label.
QRect RichInk(const QLabel* label, const QRect& room)
{
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(label->font());
    QTextOption option = doc.defaultTextOption();
    option.setAlignment(label->alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    doc.setDefaultTextOption(option);
    doc.setHtml(label->text());
    if (label->wordWrap())
        doc.setTextWidth(room.width());
    const int height = qRound(doc.documentLayout()->documentSize().height());
    int offset = 0;
    if (label->alignment() & Qt::AlignVCenter)
        offset = std::max((room.height() - height) / 2, 0);
    else if (label->alignment() & Qt::AlignBottom)
        offset = std::max(room.height() - height, 0);
    const QRect letters = QFontMetrics(label->font()).tightBoundingRect(PolishLetters());
    QRect ink;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF at = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Glyphs are painted on whole pixel rows: the baseline rounded.
            const int baseline = qRound(at.y() + line.y() + line.ascent());
            int top = baseline + letters.top();
            int bottom = baseline + letters.bottom();
            int left = INT_MAX;
            int right = INT_MIN;
            for (const QGlyphRun& run : line.glyphRuns()) {
                const auto glyphs = run.glyphIndexes();
                const auto positions = run.positions();
                for (qsizetype g = 0; g < glyphs.size(); ++g) {
                    const QRectF glyph = run.rawFont().boundingRect(glyphs[g]);
                    if (glyph.isEmpty())
                        continue;
                    const qreal x = at.x() + positions[g].x();
                    left = std::min(left, static_cast<int>(std::floor(x + glyph.left())));
                    right = std::max(right, static_cast<int>(std::ceil(x + glyph.right())) - 1);
                    top = std::min(top, baseline + static_cast<int>(std::floor(glyph.top())));
                    bottom = std::max(bottom, baseline + static_cast<int>(std::ceil(glyph.bottom())) - 1);
                }
            }
            if (left <= right)
                ink |= QRect(QPoint(left, top), QPoint(right, bottom));
        }
    }
    return ink.translated(room.left(), room.top() + offset);
}

std::string Describe(const QWidget* w, const QString& text)
{
    std::ostringstream out;
    out << w->metaObject()->className();
    if (!w->objectName().isEmpty())
        out << " " << w->objectName().toStdString();
    out << " \"" << text.toStdString() << "\"";
    return out.str();
}

std::string Str(const QRect& r)
{
    std::ostringstream out;
    out << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
    return out.str();
}

void AddPlain(std::vector<Ink>& inks, const QWidget* w, const TextPlacement& p, bool horizontal = true)
{
    if (p.text.isEmpty())
        return;
    inks.push_back({w, QString::fromStdString(Describe(w, p.text)), PlainInk(p), p.rect, horizontal});
}

// The texts a widget draws itself (not those of its children).
void CollectTexts(const QWidget* w, std::vector<Ink>& inks)
{
    QStyle* style = w->style();
    if (auto* headline = qobject_cast<const THeadline*>(w)) {
        // The title stands in the band above the headline's bottom line.
        const TextPlacement title = headline->TitlePlacement();
        if (!title.text.isEmpty())
            inks.push_back(
                {w, QString::fromStdString(Describe(w, title.text)), PlainInk(title), QRect(0, 0, w->width(), 38)});
        return;
    }
    if (auto* tabs = qobject_cast<const TTagTabControl*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            const TextPlacement caption = tabs->TabCaption(i);
            AddPlain(inks, w, caption);
            if (!inks.empty() && inks.back().widget == w)
                inks.back().room = caption.rect.intersected(tabs->tabRect(i));
        }
        return;
    }
    if (auto* memo = qobject_cast<const TDFWMemoes*>(w)) {
        // Each line in view where the edit draws it, clipped to the viewport;
        // an empty line as whatever may be typed into it.
        const QWidget* viewport = memo->viewport();
        for (TextPlacement line : memo->ShownLines()) {
            const bool typed = line.text.isEmpty();
            if (typed)
                line.text = QString::fromUtf8("Żółć gęś");
            inks.push_back(
                {viewport, QString::fromStdString(Describe(w, line.text)), PlainInk(line), viewport->rect(), !typed});
        }
        return;
    }
    if (auto* list = qobject_cast<const TCustomVSTListBox*>(w)) {
        // The cells' texts as the list paints them, each clipped to its cell.
        QWidget* viewport = list->viewport();
        viewport->grab();
        for (const TCellText& cell : list->PaintedTexts())
            if (!cell.Text.text.isEmpty())
                inks.push_back({viewport, QString::fromStdString(Describe(w, cell.Text.text)), PlainInk(cell.Text),
                                DrawnRoom(cell.Text, cell.Cell)});
        return;
    }
    if (auto* header = qobject_cast<const QHeaderView*>(w)) {
        // The sections' captions in the style's label rectangles.
        for (int i = 0; i < header->count(); ++i) {
            const int logical = header->logicalIndex(i);
            if (header->isSectionHidden(logical) || header->sectionSize(logical) <= 0)
                continue;
            QStyleOptionHeader option;
            option.initFrom(header);
            option.orientation = header->orientation();
            if (header->orientation() == Qt::Horizontal)
                option.state |= QStyle::State_Horizontal;
            option.section = logical;
            option.rect =
                QRect(header->sectionViewportPosition(logical), 0, header->sectionSize(logical), header->height());
            option.text = header->model()->headerData(logical, header->orientation()).toString();
            option.textAlignment = header->defaultAlignment();
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
                option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                          : QStyleOptionHeader::SortUp;
            const QRect label = style->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            const QString shown = header->fontMetrics().elidedText(option.text, header->textElideMode(), label.width());
            const TextPlacement caption{shown, header->font(), label, static_cast<int>(option.textAlignment)};
            // An untitled section adds no ink: the room is only the added
            // caption's.
            const size_t before = inks.size();
            AddPlain(inks, w, caption);
            if (inks.size() > before)
                inks.back().room = DrawnRoom(caption, option.rect);
        }
        return;
    }
    if (auto* box = qobject_cast<const TMyGroupBox*>(w)) {
        // The caption as the group box paints it: in the colour theme in a
        // band at the top, in 12 points, else on the frame's top line; both
        // lowered by the room its accents need.
        QFont f = box->font();
        if (ColorTheme() == 1)
            f.setPointSize(12);
        const QFontMetrics fm(f);
        const QMargins over = AccentOverhang(f);
        const int top = over.top();
        const int tw = fm.horizontalAdvance(box->title());
        AddPlain(inks, w,
                 ColorTheme() == 1 ? TextPlacement{box->title(), f, QRect(4, top, tw + 4, fm.height() + 1),
                                                   Qt::AlignLeft | Qt::AlignVCenter}
                                   : TextPlacement{box->title(), f, QRect(8, top, tw + 2, fm.height()),
                                                   Qt::AlignLeft | Qt::AlignTop});
        // The letters stay in the band (colour theme) or in the box.
        if (!inks.empty() && inks.back().widget == w)
            inks.back().room =
                ColorTheme() == 1 ? QRect(0, 0, w->width(), fm.height() + 1 + over.top() + over.bottom()) : w->rect();
        return;
    }
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        // The texts a scene wrote into the label's picture, where the label
        // shows the picture.
        if (!label->pixmap().isNull()) {
            const QRect shown =
                QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                    label->pixmap().deviceIndependentSize().toSize(), label->contentsRect());
            for (const orv::gallery::PictureText& text : orv::gallery::PictureTexts(label)) {
                const QRect room = text.room.translated(shown.topLeft()).intersected(shown);
                TextPlacement place = text.text;
                place.rect.translate(shown.topLeft());
                AddPlain(inks, w, place);
                if (!inks.empty() && inks.back().widget == w)
                    inks.back().room = room;
            }
        }
        if (label->text().isEmpty())
            return;
        // The text is laid out in the contents rectangle; its letters may
        // reach into the contents margins, up to the frame.
        const int m = label->margin();
        const QRect layout = label->contentsRect().adjusted(m, m, -m, -m);
        const int fw = label->frameWidth();
        const QRect room = label->rect().adjusted(fw, fw, -fw, -fw);
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich) {
            inks.push_back({w, QString::fromStdString(Describe(w, label->text())), RichInk(label, layout), room});
            return;
        }
        int flags = static_cast<int>(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        if (label->buddy())
            flags |= Qt::TextShowMnemonic;
        AddPlain(inks, w, {label->text(), label->font(), layout, flags});
        if (!inks.empty() && inks.back().widget == w)
            inks.back().room = room;
        return;
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // Whatever is typed, in the edit's text rectangle (the line centred
        // in it, rounded down) and clipped to it.
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect room =
            style->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
        const int lineHeight = QFontMetrics(edit->font()).height();
        const QRect line(room.x() + 2, room.y() + (room.height() - lineHeight + 1) / 2, room.width() - 4, lineHeight);
        AddPlain(inks, w, {QString::fromUtf8("Żółć gęś"), edit->font(), line, Qt::AlignLeft | Qt::AlignTop}, false);
        if (!inks.empty() && inks.back().widget == w)
            inks.back().room = room;
        return;
    }
    if (auto* arrow = qobject_cast<const TrmSpeedButton2*>(w)) {
        inks.push_back(
            {w, QString::fromStdString(Describe(w, QStringLiteral("arrow"))), arrow->ArrowRect(), w->rect()});
        return;
    }
    if (auto* tool = qobject_cast<const QToolButton*>(w)) {
        const int fw = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
        AddPlain(inks, w,
                 {tool->text(), tool->font(), tool->rect().adjusted(fw, fw, -fw, -fw),
                  Qt::AlignCenter | Qt::TextShowMnemonic});
        return;
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
            const auto element =
                qobject_cast<const QCheckBox*>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
            AddPlain(inks, w,
                     {button->text(), button->font(), style->subElementRect(element, &option, button),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic});
            return;
        }
        QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (!button->icon().isNull() && !button->text().isEmpty()) {
            // The picture and the text are centred together, 4 pixels apart.
            const QFontMetrics fm(button->font());
            const int textWidth = fm.boundingRect(room, flags, button->text()).width();
            const int labelWidth = button->iconSize().width() + 4 + textWidth;
            const int iconLeft = room.x() + (room.width() - labelWidth) / 2;
            room.setLeft(std::max(room.left(), iconLeft + button->iconSize().width() + 4));
            flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        }
        AddPlain(inks, w, {button->text(), button->font(), room, flags});
    }
}

bool IsWithin(const QWidget* w, const QWidget* ancestor)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

// The viewport of a scroll area: what lies in it may run past it, out of
// sight.
bool IsScrollViewport(const QWidget* w)
{
    const auto* area = w ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

// The part of the widget the window shows: its rectangle in the window's
// coordinates, cut to the viewports of the scroll areas around it.
QRect ShownOnWindow(const QWidget* w, const QWidget* window, QRect rect)
{
    rect.moveTopLeft(w->mapTo(window, rect.topLeft()));
    for (const QWidget* a = w; a && a != window; a = a->parentWidget())
        if (IsScrollViewport(a))
            rect = rect.intersected(QRect(a->mapTo(window, QPoint(0, 0)), a->size()));
    return rect;
}

// Controls that cover what lies under them.
bool IsSolid(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPushButton*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTabBar*>(w) || w->autoFillBackground();
}

// A label of text only is judged by its letters, not by its rectangle.
bool IsTextLabel(const QWidget* w)
{
    auto* label = qobject_cast<const QLabel*>(w);
    return label && label->pixmap().isNull();
}

// The widgets the window shows, itself first.  The children of a window of
// their own (a drop-down list, a menu) belong to that window's picture: they
// neither cut nor are cut by the widgets of this one.
std::vector<const QWidget*> WidgetsOf(const QWidget* window)
{
    std::vector<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisibleTo(window))
            widgets.push_back(w);
    return widgets;
}

// The faults of one picture of the gallery, one line each.
std::vector<std::string> CheckWindow(QWidget* window, const QString& scene)
{
    std::vector<std::string> faults;
    const std::string where = scene.toStdString() + (ColorTheme() == 1 ? " (colour)" : " (classic)") + ": ";
    const std::vector<const QWidget*> widgets = WidgetsOf(window);

    std::vector<Ink> inks;
    for (const QWidget* w : widgets) {
        CollectTexts(w, inks);
        // A control stays inside its container.
        if (w != window && !IsTextLabel(w) && !IsScrollViewport(w->parentWidget()) &&
            !w->parentWidget()->rect().contains(w->geometry()))
            faults.push_back(where + Describe(w, {}) + " " + Str(w->geometry()) + " runs past its container " +
                             Describe(w->parentWidget(), {}) + " " + Str(w->parentWidget()->rect()));
    }

    std::vector<QRect> onWindow;
    for (const Ink& i : inks) {
        const std::string what = where + i.what.toStdString() + " letters " + Str(i.ink);
        QRect room = i.room.intersected(i.widget->rect());
        QRect ink = i.ink;
        if (!i.horizontal) {
            ink.setLeft(room.left());
            ink.setRight(room.right());
        }
        if (!room.contains(ink))
            faults.push_back(what + " do not fit " + Str(room));
        // Not cut by a container (a scroll area shows a part of its page).
        QPoint at = ink.topLeft();
        for (const QWidget* a = i.widget; a != window && !IsScrollViewport(a->parentWidget()); a = a->parentWidget()) {
            at = a->mapTo(a->parentWidget(), at);
            if (!a->parentWidget()->rect().contains(QRect(at, ink.size()))) {
                faults.push_back(what + " are cut by " + Describe(a->parentWidget(), {}));
                break;
            }
        }
        onWindow.push_back(ShownOnWindow(i.widget, window, ink));
    }
    // Nothing runs into a text: no other text and no control.
    for (std::size_t a = 0; a < inks.size(); ++a) {
        for (std::size_t b = a + 1; b < inks.size(); ++b)
            if (inks[a].widget != inks[b].widget && onWindow[a].intersects(onWindow[b]))
                faults.push_back(where + inks[a].what.toStdString() + " and " + inks[b].what.toStdString() +
                                 " overlap");
        for (const QWidget* w : widgets) {
            if (w == window || !IsSolid(w) || IsWithin(inks[a].widget, w) || IsWithin(w, inks[a].widget))
                continue;
            const QRect r = ShownOnWindow(w, window, w->rect());
            if (r.intersects(onWindow[a]))
                faults.push_back(where + inks[a].what.toStdString() + " is covered by " + Describe(w, {}));
        }
    }
    return faults;
}

class GalleryTexts : public ::testing::TestWithParam<unsigned char> {
protected:
    void TearDown() override
    {
        SetColorTheme(0);
        SetProgramFont("Arial", -12);
    }
};

TEST_P(GalleryTexts, EveryTextFitsTheControlThatDrawsIt)
{
    SetColorTheme(GetParam());
    std::vector<std::string> faults;
    int pictures = 0;
    int texts = 0;
    orv::gallery::ShowScenes([&](QWidget* window, const QString& name) {
        ++pictures;
        std::vector<Ink> inks;
        for (const QWidget* w : WidgetsOf(window))
            CollectTexts(w, inks);
        texts += static_cast<int>(inks.size());
        const auto found = CheckWindow(window, name);
        faults.insert(faults.end(), found.begin(), found.end());
    });
    EXPECT_EQ(pictures, orv::gallery::PictureCount());
    EXPECT_GT(texts, 60);  // the walk reached the controls
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(BothLooks, GalleryTexts, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param == 1 ? "Colour" : "Classic"); });

}  // namespace
