#pragma once

// TVSTStrList: a one-column list box whose rows show the objects of a list
// (row data: the object), sorted by their text ignoring case by the Polish
// locale.  Descendants give an object's text (ObjectText).

#include "controls/lists/vst_list_box.h"

#include <vector>

namespace orv::controls {

class TVSTStrList : public TVSTListBox {
    Q_OBJECT

public:
    explicit TVSTStrList(QWidget* parent = nullptr);

    // The objects to show (not owned); the rows are rebuilt and sorted.
    void SetObjects(std::vector<util::TObject*> objects);
    const std::vector<util::TObject*>& Objects() const { return objects_; }

    util::TObject* GetNodeItem(int row) const;
    // The object of the current row, none without one.
    util::TObject* GetSelectedObject() const;
    // The object of the row under the mouse cursor, none without one.
    util::TObject* ObjectAtCursor() const;
    void InvalidateObject(const util::TObject* object);
    // Makes the object's row current; none, or an object not shown, leaves
    // no current row.
    void SelectObject(const util::TObject* object);
    // The row showing the object, -1 for none.
    int RowOfObject(const util::TObject* object) const;

    void RefreshItems() override;

protected:
    virtual std::string ObjectText(const util::TObject* object) const;
    std::string DoGetText(int row, int column) const override;
    int DoCompare(int row1, int row2, int column) const override;

private:
    std::vector<util::TObject*> objects_;
};

}  // namespace orv::controls
