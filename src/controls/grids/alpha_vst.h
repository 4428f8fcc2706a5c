#pragma once

// Lists that paint the current or selected row in the program's selection
// colour (darker while the list has the focus):
// TAlphaOrgVST: a plain tree view over the owner's model, selected rows
//   filled, no focus rectangle;
// TAlphaVST: a column list whose current row is filled; the focus never
//   moves between the cells of a row;
// TAlphaTabVST: a TAlphaVST whose cells come from TabbedItems, one line per
//   row, the cells separated by TAB.

#include "controls/grids/vst_columns.h"

#include <QTreeView>

namespace orv::controls {

class TAlphaOrgVST : public QTreeView {
    Q_OBJECT

public:
    explicit TAlphaOrgVST(QWidget* parent = nullptr);

    // The index-th top-level row of the model, invalid past the end.
    QModelIndex GetNode(int index) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ApplySelectionColor();
};

class TAlphaVST : public TVSTColumns {
    Q_OBJECT

public:
    explicit TAlphaVST(QWidget* parent = nullptr);

protected:
    void DoBeforeCellPaint(TCellPaint& cell) const override;
};

class TAlphaTabVST : public TAlphaVST {
    Q_OBJECT

public:
    explicit TAlphaTabVST(QWidget* parent = nullptr);
    ~TAlphaTabVST() override;

    util::TStringList& TabbedItems() { return tabbedItems_; }
    const util::TStringList& TabbedItems() const { return tabbedItems_; }
    void SetTabbedItems(const util::TStringList& items) { tabbedItems_.Assign(items); }

protected:
    std::string DoGetText(int row, int column) const override;

private:
    util::TStringList tabbedItems_;
};

}  // namespace orv::controls
