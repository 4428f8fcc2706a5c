/*
 * Draws and measures rows whose text wraps to the width of the list. TextRect is shared by both
 * sides: MeasureRow wraps the text to its width and DoAfterCellPaint draws into it, so a change to
 * the margins there keeps heights and line breaks in step. Painting is split in two, with the
 * selection fill and row bitmap before the cell and the text after it. Selection styles other than
 * classic and alpha are handed to the base class in both halves.
 */
#include "controls/lists/vst_word_wrap.h"

#include "controls/drawing/colors.h"
#include "controls/drawing/image_list.h"
#include "controls/text/qt_text.h"

#include <QPainter>
#include <QResizeEvent>

#include <climits>

namespace orv::controls {

TVSTWordWrap::TVSTWordWrap(QWidget* parent) : TVSTListBox(parent)
{
    setObjectName("VSTWordWrap");
    AddColumn(0, {});
    SetHeaderAutoResize(true);
    SetAutoSizeColumn(0);
    SetVariableRowHeights(true);
}

void TVSTWordWrap::SetVSpace(int value)
{
    if (value == vSpace_)
        return;
    vSpace_ = value;
    RefreshItems();
}

QRect TVSTWordWrap::TextRect(const QRect& cellRect) const
{
    // Below the room of the first line's accents, above the room of the
    // last line's tails and the blank pixels.
    const QMargins over = AccentOverhang(font());
    // Images push the text right by their width plus 2, so a 16 pixel image takes 18.
    // QRect::right() is the last pixel inside, hence the + 1 below, and the width stays at least 1
    // in a very narrow list.
    const int left = cellRect.left() + Margin() + TextMargin() + (Images() ? Images()->Width() + 2 : 0);
    return {left, cellRect.top() + over.top(), std::max(1, cellRect.right() + 1 - TextMargin() - left),
            cellRect.height() - vSpace_ - over.top() - over.bottom()};
}

// Measures with a cell of height 0, since only the width of TextRect matters here. With bounds 30
// high, overhangs of 1 and 2 and vSpace_ 10 the row is 43 high, and TextRect takes the same 13 off
// again when painting. An empty text still gets one line of the font.
int TVSTWordWrap::MeasureRow(int row) const
{
    const QRect text = TextRect(QRect(0, 0, viewport()->width(), 0));
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, text.width(), INT_MAX),
                                                    Qt::TextWordWrap | Qt::AlignLeft, ToQString(CellText(row, 0)));
    const QMargins over = AccentOverhang(font());
    return std::max(bounds.height(), fontMetrics().height()) + over.top() + over.bottom() + vSpace_;
}

std::string TVSTWordWrap::DoGetHint(int, int) const { return {}; }

bool TVSTWordWrap::OwnSelection() const
{
    return SelectionDraw() == TSelectionDraw::sdClassic || SelectionDraw() == TSelectionDraw::sdAlpha;
}

void TVSTWordWrap::DoBeforeCellPaint(TCellPaint& cell) const
{
    if (!OwnSelection()) {
        TVSTListBox::DoBeforeCellPaint(cell);
        return;
    }
    if (PaintsSelected(cell)) {
        const QColor fill = SelectionDraw() == TSelectionDraw::sdClassic
                                ? ToQColor(clHighlight)
                                : ToQColor(GetSelectionColor(SelectionActive(cell)));
        QRect area = cell.CellRect;
        // The blank pixels below the text stay unfilled, which keeps neighbouring selected rows
        // apart.
        area.setHeight(std::max(0, area.height() - vSpace_));
        cell.Painter.fillRect(area, fill);
    }
    // The wrapped text is drawn in DoAfterCellPaint, so the cell's ordinary text is switched off.
    cell.PaintText = false;
    PaintRowBitmap(cell);
}

void TVSTWordWrap::DoAfterCellPaint(TCellPaint& cell) const
{
    if (!OwnSelection()) {
        TVSTListBox::DoAfterCellPaint(cell);
        return;
    }
    QFont font = this->font();
    QColor color = palette().color(QPalette::Text);
    if (SelectionDraw() == TSelectionDraw::sdClassic && PaintsSelected(cell))
        color = ToQColor(clHighlightText);
    DoPaintText(cell, font, color);
    cell.Painter.setPen(color);
    DrawCellText(cell, {ToQString(CellText(cell.Row, cell.Column)), font, TextRect(cell.CellRect),
                        Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop});
}

void TVSTWordWrap::resizeEvent(QResizeEvent* event)
{
    TVSTListBox::resizeEvent(event);
    // Another width wraps the texts anew.
    if (event->size().width() != event->oldSize().width())
        scheduleDelayedItemsLayout();
}

}  // namespace orv::controls
