#pragma once

// The item model of one book's column tree: one node per column below the
// root, in the tree's order.  The model reads the tree it is given and
// changes nothing by itself: a dragged column is moved by the owner's
// `move` hook, and what a node looks like beyond its name (the picture of
// its posting, the highlight) comes from the owner's `look` hook.

#include "finance/ledger/ledger_columns.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>
#include <optional>

namespace orv::finance::ui {

// Where a moved column goes, relative to the target column.
enum class MoveMode {
    kBefore = 1,
    kAfter = 2,
    kInto = 4,  // appended to the target's sub-columns
};

// A drop position: the target column and the mode.
struct ColumnDrop {
    TKolumna* Target = nullptr;
    MoveMode Mode = MoveMode::kInto;
};

// Whether a column lies inside another (below it, not the column itself).
bool LiesInside(const TKolumna& column, const TKolumna& outer);
// The column's position among the parent's sub-columns; -1 when not there.
int PositionIn(const TKolumna& parent, const TKolumna* column);
// Whether the column is a leaf that receives postings ("<Wartość>",
// "<Stawki VAT>").
bool IsValueLeaf(const TKolumna& column);

class ColumnTreeModel : public QAbstractItemModel {
public:
    // What a node shows beside its name.
    struct NodeLook {
        QIcon Picture;
        bool Highlighted = false;
    };

    ColumnTreeModel(TKolumna& root, QObject* parent = nullptr);

    TKolumna& Root() const { return root_; }
    TKolumna* ColumnAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const TKolumna* column) const;
    // The tree's shape changed: every view reads it anew.
    void Rebuild();
    // A column's look changed (every column without one).
    void Repaint(const TKolumna* column = nullptr);

    // The drop position of Qt's (row, parent): a row among the parent's
    // sub-columns is before that sub-column (after the last one past the
    // end); no row is into the parent.  Nothing without a target column.
    std::optional<ColumnDrop> DropAt(int row, const QModelIndex& parent) const;
    // The column a drag of this model carries; null for other data.
    TKolumna* DraggedColumn(const QMimeData* data) const;

    std::function<NodeLook(const TKolumna& column)> look;
    // Whether a column may be dragged now.
    std::function<bool()> canDrag;
    // Moves the column; returns whether it moved.
    std::function<bool(TKolumna& column, const ColumnDrop& drop)> move;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    TKolumna* ParentOf(const TKolumna* column) const;
    bool IsInTree(const TKolumna* column) const;

    TKolumna& root_;
};

}  // namespace orv::finance::ui
