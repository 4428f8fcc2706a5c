/*
 * Adapts a column tree to Qt's item views and turns a drag inside such a view into a move. Each
 * index carries the address of its column, so ColumnAt is a plain cast, while rows and parents are
 * searched in the tree on demand. The root has no node: an invalid index stands for it, and the
 * top-level columns are its rows. A drag runs through mimeData, canDropMimeData and dropMimeData,
 * which hands the column and its drop position to the move hook. Because indexes hold raw
 * addresses, a change of the tree's shape must be followed by Rebuild.
 */
#include "finance/ledger/ui/column_tree_model.h"

#include "controls/text/qt_text.h"

#include <QColor>
#include <QFont>
#include <QMimeData>

namespace orv::finance::ui {

namespace {

const char* const kColumnMime = "application/x-orvanta-ledger-column";

}  // namespace

int PositionIn(const TKolumna& parent, const TKolumna* column)
{
    for (int i = 0; i < parent.ChildCount(); ++i) {
        if (parent.GetChild(i) == column)
            return i;
    }
    return -1;
}

bool IsValueLeaf(const TKolumna& column)
{
    return column.IsLeaf() && (column.Type == ColumnType::kValue || column.Type == ColumnType::kVatRates);
}

// Searches depth first and compares addresses without reading the column's fields, so IsInTree can
// use it on an address that was just decoded from drag data.
bool LiesInside(const TKolumna& column, const TKolumna& outer)
{
    for (const auto& child : outer.Children) {
        if (child.get() == &column || LiesInside(column, *child))
            return true;
    }
    return false;
}

ColumnTreeModel::ColumnTreeModel(TKolumna& root, QObject* parent) : QAbstractItemModel(parent), root_(root) {}

TKolumna* ColumnTreeModel::ColumnAt(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TKolumna*>(index.internalPointer()) : nullptr;
}

TKolumna* ColumnTreeModel::ParentOf(const TKolumna* column) const { return root_.FindParent(column); }

bool ColumnTreeModel::IsInTree(const TKolumna* column) const { return column != nullptr && LiesInside(*column, root_); }

QModelIndex ColumnTreeModel::IndexOf(const TKolumna* column) const
{
    const TKolumna* parent = column ? ParentOf(column) : nullptr;
    if (!parent)
        return {};
    return createIndex(PositionIn(*parent, column), 0, const_cast<TKolumna*>(column));
}

// Call it after the tree has changed: the reset makes the views drop their old indexes, which may
// point to columns that are gone.
void ColumnTreeModel::Rebuild()
{
    beginResetModel();
    endResetModel();
}

void ColumnTreeModel::Repaint(const TKolumna* column)
{
    if (column) {
        const QModelIndex at = IndexOf(column);
        if (at.isValid())
            emit dataChanged(at, at);
        return;
    }
    // Makes the views lay out and read every node again, but unlike a reset it keeps their
    // selection and expanded nodes.
    emit layoutChanged();
}

QModelIndex ColumnTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const TKolumna* owner = parent.isValid() ? ColumnAt(parent) : &root_;
    if (column != 0 || row < 0 || row >= owner->ChildCount())
        return {};
    return createIndex(row, 0, owner->GetChild(row));
}

QModelIndex ColumnTreeModel::parent(const QModelIndex& index) const
{
    const TKolumna* parent = ParentOf(ColumnAt(index));
    // A top-level column's parent is the root, which has no node, so the index returned is
    // invalid.
    if (!parent || parent == &root_)
        return {};
    return IndexOf(parent);
}

int ColumnTreeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention for trees, only the first column of a row has children.
    if (parent.column() > 0)
        return 0;
    const TKolumna* owner = parent.isValid() ? ColumnAt(parent) : &root_;
    return owner->ChildCount();
}

int ColumnTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant ColumnTreeModel::data(const QModelIndex& index, int role) const
{
    const TKolumna* column = ColumnAt(index);
    if (!column)
        return {};
    switch (role) {
    case Qt::DisplayRole: return controls::ToQString(column->Name);
    case Qt::FontRole: {
        QFont font;
        if (!column->IsLeaf())
            font.setBold(true);
        else if (IsValueLeaf(*column))
            font.setUnderline(true);
        return font;
    }
    case Qt::ForegroundRole:
        if (IsValueLeaf(*column))
            return QColor(0, 0, 0x80);
        return {};
    case Qt::DecorationRole:
        if (look) {
            QIcon picture = look(*column).Picture;
            // Without a picture the role stays empty, so that the view reserves no room for an
            // icon.
            if (!picture.isNull())
                return picture;
        }
        return {};
    case Qt::BackgroundRole:
        if (look && look(*column).Highlighted)
            return QColor(0xCC, 0xE0, 0xFF);
        return {};
    default: return {};
    }
}

Qt::ItemFlags ColumnTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    // A missing hook means that dragging is allowed.
    if (!canDrag || canDrag())
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

Qt::DropActions ColumnTreeModel::supportedDragActions() const { return Qt::MoveAction; }

Qt::DropActions ColumnTreeModel::supportedDropActions() const { return Qt::MoveAction; }

QStringList ColumnTreeModel::mimeTypes() const { return {QString::fromLatin1(kColumnMime)}; }

QMimeData* ColumnTreeModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty() || !ColumnAt(indexes.first()))
        return nullptr;
    auto* data = new QMimeData;
    // The column itself: a drag never leaves this model (DraggedColumn
    // checks that the column is still in the tree).
    data->setData(QString::fromLatin1(kColumnMime),
                  QByteArray::number(reinterpret_cast<quintptr>(ColumnAt(indexes.first()))));
    return data;
}

// The number is taken back as an address, but the column is returned only once the search has
// found that address among the tree's present columns.
TKolumna* ColumnTreeModel::DraggedColumn(const QMimeData* data) const
{
    if (!data || !data->hasFormat(QString::fromLatin1(kColumnMime)))
        return nullptr;
    bool ok = false;
    const quintptr address = data->data(QString::fromLatin1(kColumnMime)).toULongLong(&ok);
    auto* column = reinterpret_cast<TKolumna*>(address);
    return ok && IsInTree(column) ? column : nullptr;
}

// With three sub-columns, row 1 gives "before the second", row 3 "after the third" and row -1
// "into the parent". A drop on the empty area has no target, since the root is not a column to
// move into.
std::optional<ColumnDrop> ColumnTreeModel::DropAt(int row, const QModelIndex& parent) const
{
    TKolumna* owner = parent.isValid() ? ColumnAt(parent) : &root_;
    if (row < 0) {
        if (owner == &root_)
            return std::nullopt;
        return ColumnDrop{owner, MoveMode::kInto};
    }
    if (owner->ChildCount() == 0)
        return std::nullopt;
    if (row >= owner->ChildCount())
        return ColumnDrop{owner->GetChild(owner->ChildCount() - 1), MoveMode::kAfter};
    return ColumnDrop{owner->GetChild(row), MoveMode::kBefore};
}

bool ColumnTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                      const QModelIndex& parent) const
{
    const TKolumna* dragged = DraggedColumn(data);
    const std::optional<ColumnDrop> drop = DropAt(row, parent);
    // A column cannot go below itself. The dragged column as its own target passes here, as
    // LiesInside leaves the column itself out, and the move hook decides.
    return action == Qt::MoveAction && dragged && drop && !LiesInside(*drop->Target, *dragged);
}

bool ColumnTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                   const QModelIndex& parent)
{
    // The check comes first because both dereferences below need a dragged column and a drop
    // position to exist.
    if (!canDropMimeData(data, action, row, column, parent) || !move)
        return false;
    return move(*DraggedColumn(data), *DropAt(row, parent));
}

}  // namespace orv::finance::ui
