#pragma once

// The main window's entry list: each row painted with the look of its entry
// (RowLook): the picture of its kind, the state picture in the picture's
// lower right corner, bold text for current entries, a mark in the colour of
// its categories at the left edge, and in the transfers list a line under
// the last row of each month.

#include "app/queries/list_row_look.h"
#include "controls/lists/vst_list_box.h"
#include "model/categories/categories.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace orv::shell {

class RowPictures;

// What the painting of one row showed.
struct PaintedRow {
    app::RowImage Image = {};
    app::RowImage State = {};
    bool Bold = false;
    bool CategoryMark = false;
    bool SeparatorBelow = false;
    friend bool operator==(const PaintedRow&, const PaintedRow&) = default;
};

class EntryListBox : public controls::TVSTListBox {
    Q_OBJECT

public:
    // The colour of the line between months ($D99D6F as a Windows colour).
    static constexpr unsigned kSeparatorColour = 14261615;
    // The width of the category mark.
    static constexpr int kMarkWidth = 4;

    explicit EntryListBox(QWidget* parent = nullptr);
    ~EntryListBox() override;

    // The look of a row; null: rows have none.
    std::function<app::RowLook(int row)> Look;
    // Whether month separators are drawn now (the transfers list).
    std::function<bool()> SeparatorsOn;
    // The look of a row: while the row is painted the one read for its
    // painting, else read now (none without Look).
    app::RowLook LookOf(int row) const;
    // The program's categories, which give the marks their colours.
    void SetCategories(model::TKategorieLista* categories) { categories_ = categories; }

    const RowPictures& Pictures() const { return *pictures_; }
    // The rows painted since the list was last painted anew, by row.
    const std::map<int, PaintedRow>& PaintedRows() const { return painted_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void DoBeforeCellPaint(controls::TCellPaint& cell) const override;
    void DoGetImageIndex(int row, int column, const controls::TImageList*& images, int& index) const override;
    void DoPaintText(const controls::TCellPaint& cell, QFont& font, QColor& color) const override;
    void DoAfterCellPaint(controls::TCellPaint& cell) const override;

private:
    std::unique_ptr<RowPictures> pictures_;
    model::TKategorieLista* categories_ = nullptr;
    // The look of the row being painted.
    mutable app::RowLook cellLook_;
    mutable int cellRow_ = -1;
    // The row whose look cellLook_ holds while it is painted, or -1.
    mutable int lookRow_ = -1;
    mutable std::vector<int> separators_;
    mutable std::map<int, PaintedRow> painted_;
};

}  // namespace orv::shell
