/*
 * Makes a column list work as a string grid in which the header counts as row 0. Callers pass grid
 * rows and the list works with rows one lower, so the conversion happens where the two meet. rows_
 * holds the cells of the data rows and must stay as long as the list's node count; SetRowCount
 * changes both. The list fetches texts through DoGetText and asks DoFocusChanging before the
 * current row moves.
 */
#include "controls/grids/vst_grid.h"

#include "controls/drawing/colors.h"
#include "controls/lists/vst_model.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QResizeEvent>

namespace orv::controls {

TVSTCustomGrid::TVSTCustomGrid(QWidget* parent) : TVSTColumns(parent)
{
    setObjectName("VSTGrid");
    SetHeaderVisible(true);
    SetHeaderAutoResize(true);
    SetPlatformSelection(false);
    SetFullRowSelect(true);
    SetDefaultNodeHeight(26);
}

void TVSTCustomGrid::DoBeforeCellPaint(TCellPaint& cell) const
{
    TVSTColumns::DoBeforeCellPaint(cell);
    // Position, not column index: once another column is dragged to the front, its cell carries
    // the highlight.
    const int position = ColumnCount() == 0 ? 0 : ColumnPosition(cell.Column);
    if (position == 0 && cell.Row == FirstSelectedRow())
        cell.Painter.fillRect(cell.CellRect, ToQColor(GetSelectionColor(cell.ListFocused)));
}

void TVSTCustomGrid::resizeEvent(QResizeEvent* event)
{
    TVSTColumns::resizeEvent(event);
    // With a header hint of 23 and rows of 26 the grid needs 53 pixels; at 52 the header goes.
    const bool fits = VstHeader()->sizeHint().height() + RowHeight() + 4 <= height();
    if (fits != HeaderVisible())
        SetHeaderVisible(fits);
}

TVSTGrid::TVSTGrid(QWidget* parent) : TVSTCustomGrid(parent) {}

std::string TVSTGrid::GetCell(int column, int row) const
{
    if (row < 1 || row >= RowCount())
        return {};
    return rows_[static_cast<size_t>(row - 1)].Values(std::to_string(column));
}

void TVSTGrid::SetCell(int column, int row, const std::string& value)
{
    if (row < 1 || row >= RowCount())
        return;
    rows_[static_cast<size_t>(row - 1)].SetValues(std::to_string(column), value);
    InvalidateItem(row - 1);
}

void TVSTGrid::SetRowCount(int count)
{
    count = std::max(1, count);
    if (count == RowCount())
        return;
    // The cells grow before the nodes, so a row the list asks about already has storage. Shrinking
    // discards the cells of the cut rows.
    rows_.resize(static_cast<size_t>(count - 1));
    SetRootNodeCount(count - 1);
}

TGridRect TVSTGrid::GetSelection() const
{
    const int first = FirstSelectedRow();
    if (first < 0)
        return {-1, -1, -1, -1};
    return {0, first + 1, 0, first + 1};
}

void TVSTGrid::SetSelection(const TGridRect& rect)
{
    // Only Top matters. The -1 that GetSelection gives for no selection becomes -2 here and
    // changes nothing, so passing it back does not clear the selection.
    const int row = rect.Top - 1;
    if (row < 0 || row >= GetCount())
        return;
    selectionModel()->select(GetNode(row), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TVSTGrid::FocusSelected()
{
    const int first = FirstSelectedRow();
    if (first < 0)
        return;
    internalFocus_ = true;
    FocusRow(first);
    internalFocus_ = false;
}

void TVSTGrid::InvalidateSelected() { InvalidateItem(FirstSelectedRow()); }

void TVSTGrid::InvalidateRow(int row) { InvalidateItem(row - 1); }

int TVSTGrid::GetTopRow() const
{
    const int top = GetTopIndex();
    return top < 0 ? -1 : top + 1;
}

void TVSTGrid::SetTopRow(int row) { SetTopIndex(row - 1); }

void TVSTGrid::SetCompact(bool value)
{
    // A second SetCompact(true) must stop here, or the compact sizes would be saved as the normal
    // ones.
    if (value == compact_)
        return;
    compact_ = value;
    if (value) {
        savedHeaderHeight_ = HeaderHeight();
        savedRowHeight_ = DefaultNodeHeight();
        savedImages_ = Images();
        SetHeaderHeight(19);
        SetDefaultNodeHeight(18);
        const TImageList* images = Images();
        if (OnCompactImages) {
            OnCompactImages(images);
            SetImages(images);
        }
    } else {
        SetHeaderHeight(savedHeaderHeight_);
        SetDefaultNodeHeight(savedRowHeight_);
        SetImages(savedImages_);
    }
    doItemsLayout();
}

std::string TVSTGrid::DoGetText(int row, int column) const { return GetCell(column, row + 1); }

bool TVSTGrid::DoFocusChanging(int oldRow, int newRow)
{
    if (!OnSelectCell || internalFocus_ || newRow < 0)
        return true;
    // Done before the handler runs, so that a handler reading the selection finds the row being
    // left.
    if (oldRow >= 0)
        SetSelected(oldRow, true);
    bool canSelect = true;
    OnSelectCell(*this, 0, newRow + 1, canSelect);
    return canSelect;
}

void TVSTGrid::DoGetImageIndex(int row, int column, const TImageList*& images, int& index) const
{
    // The base class fills in list and index first; the callback can then swap only the list, so
    // the index must suit the smaller pictures too.
    TVSTCustomGrid::DoGetImageIndex(row, column, images, index);
    if (compact_ && OnCompactImages)
        OnCompactImages(images);
}

}  // namespace orv::controls
