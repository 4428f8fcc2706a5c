#pragma once

// The grid of the editors: a column list that behaves like a string grid.
// Grid rows are counted with the header as row 0: data row r (r >= 1) is
// list row r - 1.  The cell (c, r) is kept in the string list of data row
// r - 1 as the entry named by the decimal text of c ("c=value").
//
// TVSTCustomGrid gives the look: only the cell at the leftmost position of
// the first selected row is filled with the selection colour, and the
// header hides itself when the grid is too low for it and one row.
// TVSTGrid keeps the cells, the row count, the veto on moving to another
// row (OnSelectCell) and a compact mode with lower rows.

#include "controls/grids/vst_columns.h"

#include <functional>
#include <vector>

namespace orv::controls {

// A rectangle of grid cells; all -1 for no selection.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const TGridRect&) const = default;
};

class TVSTCustomGrid : public TVSTColumns {
    Q_OBJECT

public:
    explicit TVSTCustomGrid(QWidget* parent = nullptr);

protected:
    void DoBeforeCellPaint(TCellPaint& cell) const override;
    void resizeEvent(QResizeEvent* event) override;
};

class TVSTGrid : public TVSTCustomGrid {
    Q_OBJECT

public:
    explicit TVSTGrid(QWidget* parent = nullptr);

    // Asked before another row becomes current (not while the grid moves
    // the focus itself): the grid, column 0, the new row's grid number and
    // whether to allow it.  The row being left is selected meanwhile.
    std::function<void(TVSTGrid& sender, int column, int row, bool& canSelect)> OnSelectCell;
    // Gives the smaller pictures of compact mode: may replace the list.
    std::function<void(const TImageList*& images)> OnCompactImages;

    std::string GetCell(int column, int row) const;
    // An empty value removes the cell's entry; outside the data rows
    // nothing happens.
    void SetCell(int column, int row, const std::string& value);
    // Rows including the header row (at least 1).
    int RowCount() const { return static_cast<int>(rows_.size()) + 1; }
    void SetRowCount(int count);

    TGridRect GetSelection() const;
    void SetSelection(const TGridRect& rect);
    // Makes the first selected row current without asking OnSelectCell.
    void FocusSelected();
    void InvalidateSelected();
    void InvalidateRow(int row);
    // The top visible grid row, -1 for none.
    int GetTopRow() const;
    void SetTopRow(int row);

    bool Compact() const { return compact_; }
    void SetCompact(bool value);

protected:
    std::string DoGetText(int row, int column) const override;
    bool DoFocusChanging(int oldRow, int newRow) override;
    void DoGetImageIndex(int row, int column, const TImageList*& images, int& index) const override;

private:
    std::vector<util::TStringList> rows_;
    bool internalFocus_ = false;
    bool compact_ = false;
    int savedHeaderHeight_ = 0;
    int savedRowHeight_ = 0;
    const TImageList* savedImages_ = nullptr;
};

}  // namespace orv::controls
