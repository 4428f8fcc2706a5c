/*
 * Paints the list's rows with the looks given by the Look callback. paintEvent() clears the record
 * of the last painting and finds the month separators, then the base class paints the cells.
 * DoBeforeCellPaint() must run first for a cell: it reads the look into cellLook_, from which the
 * image, text and after-paint hooks work. The hooks are const, so this shared state is mutable.
 */
#include "shell/main_window/entry_list_box.h"

#include "controls/categories/category_images.h"
#include "controls/drawing/colors.h"
#include "shell/main_window/row_pictures.h"

#include <QPainter>

#include <algorithm>

using namespace orv::app;

namespace orv::shell {

EntryListBox::EntryListBox(QWidget* parent) : controls::TVSTListBox(parent), pictures_(std::make_unique<RowPictures>())
{
    // Room for a picture in every row, the category mark left of it.
    SetImages(&pictures_->List(RowImageList::kDok));
    // With kMarkWidth 4 the margin is at least 6: the mark takes pixels 1 to 4 and leaves one
    // free.
    SetMargin(std::max(Margin(), kMarkWidth + 2));
}

// Defaulted here because the header only declares RowPictures, and unique_ptr needs the complete
// type to delete it.
EntryListBox::~EntryListBox() = default;

RowLook EntryListBox::LookOf(int row) const
{
    if (row == lookRow_)
        return cellLook_;
    return Look ? Look(row) : RowLook{};
}

void EntryListBox::paintEvent(QPaintEvent* event)
{
    painted_.clear();
    separators_.clear();
    if (SeparatorsOn && SeparatorsOn())
        separators_ = MonthSeparatorRows(Items());
    controls::TVSTListBox::paintEvent(event);
    // Looks change between paintings.
    lookRow_ = -1;
}

void EntryListBox::DoBeforeCellPaint(controls::TCellPaint& cell) const
{
    controls::TVSTListBox::DoBeforeCellPaint(cell);
    cellRow_ = cell.Row;
    // Other columns get an empty look, so nothing carries over to them from column 0.
    cellLook_ = Look && cell.Column == 0 ? Look(cell.Row) : RowLook{};
    lookRow_ = Look && cell.Column == 0 ? cell.Row : -1;
    if (cellLook_.Categories.empty() || !categories_)
        return;
    model::TUzyteKategorie names;
    names.SetCategories(categories_);
    for (const std::string& name : cellLook_.Categories)
        names.Add(name);
    const QRect& r = cell.CellRect;
    const QImage mark = controls::CreateColorBitmap(names, kMarkWidth, r.height() - 2);
    if (mark.isNull())
        return;
    cell.Painter.drawImage(r.left() + 1, r.top() + 1, mark);
    painted_[cell.Row].CategoryMark = true;
}

void EntryListBox::DoGetImageIndex(int row, int column, const controls::TImageList*& images, int& index) const
{
    controls::TVSTListBox::DoGetImageIndex(row, column, images, index);
    if (column != 0 || row != cellRow_ || cellLook_.Image.List == RowImageList::kNone)
        return;
    images = &pictures_->List(cellLook_.Image.List);
    index = cellLook_.Image.Index;
}

void EntryListBox::DoPaintText(const controls::TCellPaint& cell, QFont& font, QColor& color) const
{
    controls::TVSTListBox::DoPaintText(cell, font, color);
    if (cell.Row == cellRow_ && cellLook_.Bold)
        font.setBold(true);
}

void EntryListBox::DoAfterCellPaint(controls::TCellPaint& cell) const
{
    controls::TVSTListBox::DoAfterCellPaint(cell);
    if (cell.Column != 0)
        return;
    QPainter& p = cell.Painter;
    const QRect& r = cell.CellRect;
    // Creates the record if there is none, so a row without a look is still listed as painted.
    PaintedRow& painted = painted_[cell.Row];
    if (cell.Row == cellRow_) {
        painted.Image = cellLook_.Image;
        painted.State = cellLook_.State;
        painted.Bold = cellLook_.Bold;
        // The state picture stands small in the lower right corner of the
        // row's picture.
        const QPixmap state = pictures_->Picture(cellLook_.State);
        if (!state.isNull()) {
            // Five eighths of the picture's side, rounded down. If kSize were 16, size would be
            // 10, and in a row 20 high y would be top + 18 - 10 + 1, or top + 9.
            const int size = RowPictures::kSize * 5 / 8;
            const int x = r.left() + Margin() + RowPictures::kSize - size + 2;
            const int y = r.top() + (r.height() + RowPictures::kSize) / 2 - size + 1;
            p.drawPixmap(QRect(x, y, size, size), state);
        }
    }
    // The binary search needs separators_ in ascending order.
    if (std::binary_search(separators_.begin(), separators_.end(), cell.Row)) {
        p.setPen(QPen(controls::ToQColor(kSeparatorColour), 1));
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painted.SeparatorBelow = true;
    }
}

}  // namespace orv::shell
