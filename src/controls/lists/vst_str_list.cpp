/*
 * Fills the rows from a vector of object pointers: each pointer becomes its row's data, and the
 * rows are then sorted by the text ObjectText gives. Sorting moves rows but not objects_, so a row
 * number is no index into that vector; lookups read the pointer back from the row instead.
 * RefreshItems ties this together and has to run again when the vector or the texts change.
 */
#include "controls/lists/vst_str_list.h"

#include "util/text/locale_compare.h"

#include <QCursor>

#include <cstdint>

namespace orv::controls {

TVSTStrList::TVSTStrList(QWidget* parent) : TVSTListBox(parent)
{
    setObjectName("VSTStrList");
    AddColumn(0, {});
    SetHeaderAutoResize(true);
    SetAutoSizeColumn(0);
    SetSortColumn(0);
    SetAutoSort(true);
}

void TVSTStrList::SetObjects(std::vector<util::TObject*> objects)
{
    objects_ = std::move(objects);
    RefreshItems();
}

void TVSTStrList::RefreshItems()
{
    // Taken before the rebuild replaces the row data. Afterwards the pointer is only compared, not
    // followed, so an object missing from the new list does no harm here.
    const util::TObject* selected = GetSelectedObject();
    {
        InternalChangeGuard guard(*this);
        RebuildRows(static_cast<int>(objects_.size()));
        for (int row = 0; row < GetCount(); ++row)
            SetNodeData(row, reinterpret_cast<std::intptr_t>(objects_[static_cast<size_t>(row)]));
        Sort();
        // The current row follows its object, not its old place.
        const int row = RowOfObject(selected);
        if (row >= 0)
            SetItemIndex(row);
    }
}

util::TObject* TVSTStrList::GetNodeItem(int row) const { return reinterpret_cast<util::TObject*>(NodeData(row)); }

util::TObject* TVSTStrList::GetSelectedObject() const
{
    const int row = ItemIndex();
    return row >= 0 ? GetNodeItem(row) : nullptr;
}

util::TObject* TVSTStrList::ObjectAtCursor() const
{
    const int row = ItemAtPos(mapFromGlobal(QCursor::pos()));
    return row >= 0 ? GetNodeItem(row) : nullptr;
}

int TVSTStrList::RowOfObject(const util::TObject* object) const
{
    // A row's data may be null as well; without this test a null object would match the first such
    // row.
    if (!object)
        return -1;
    for (int row = 0; row < GetCount(); ++row)
        if (GetNodeItem(row) == object)
            return row;
    return -1;
}

void TVSTStrList::InvalidateObject(const util::TObject* object) { InvalidateItem(RowOfObject(object)); }

void TVSTStrList::SelectObject(const util::TObject* object) { SetItemIndex(RowOfObject(object)); }

std::string TVSTStrList::ObjectText(const util::TObject*) const { return {}; }

std::string TVSTStrList::DoGetText(int row, int) const
{
    const util::TObject* object = GetNodeItem(row);
    return object ? ObjectText(object) : std::string();
}

// Compares the cell texts of column 0 whatever column is asked for, as the list has just one.
int TVSTStrList::DoCompare(int row1, int row2, int) const
{
    return util::AnsiCompareText(CellText(row1, 0), CellText(row2, 0));
}

}  // namespace orv::controls
