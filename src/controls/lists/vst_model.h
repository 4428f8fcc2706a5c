#pragma once

// The parts behind TCustomVSTListBox: the flat model that asks the list for
// its texts, the header with a least height, and the delegate that gives
// the row heights.  Used by the list classes only.

#include "controls/lists/vst_list_box.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <cstdint>
#include <functional>
#include <vector>

namespace orv::controls {

class TVSTModel final : public QAbstractItemModel {
public:
    struct Node {
        std::intptr_t data = 0;
        TCheckState check = TCheckState::Unchecked;
        bool disabled = false;
    };

    explicit TVSTModel(TCustomVSTListBox& list) : list_(list) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int Count() const { return static_cast<int>(nodes_.size()); }
    Node& At(int row) { return nodes_[static_cast<size_t>(row)]; }
    const Node& At(int row) const { return nodes_[static_cast<size_t>(row)]; }
    bool Valid(int row) const { return row >= 0 && row < Count(); }

    void SetCount(int count);
    void Reset(int count);
    void ColumnAdded(int column, bool first);
    void HeaderChanged(int column) { emit headerDataChanged(Qt::Horizontal, column, column); }
    void RowChanged(int row);
    // Stable sort by less(row1, row2); selection and current row follow
    // their rows.
    void Sort(const std::function<bool(int, int)>& less);

private:
    TCustomVSTListBox& list_;
    std::vector<Node> nodes_;
};

class TVSTHeader final : public QHeaderView {
public:
    explicit TVSTHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    int LeastHeight = 0;

    // The width the section needs for its caption (and a sort glyph).
    int SectionWidthForText(int logical) const { return sectionSizeFromContents(logical).width(); }

    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(std::max(size.height(), LeastHeight));
        return size;
    }
};

class TVSTDelegate final : public QStyledItemDelegate {
public:
    explicit TVSTDelegate(TCustomVSTListBox& list) : QStyledItemDelegate(&list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return {0, list_.variableHeights_ ? list_.MeasureRow(index.row()) : list_.RowHeight()};
    }
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}

private:
    TCustomVSTListBox& list_;
};

}  // namespace orv::controls
