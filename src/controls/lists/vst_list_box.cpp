/*
 * Runs a flat list with columns, check boxes, sorting and its own painting on top of QTreeView.
 * The model keeps one node per row and asks the list back for texts and hints, so a cell's text is
 * fetched when it is needed. Focus moves by keys, mouse and typing first pass DoFocusChanging,
 * which may refuse them, and then arrive in currentChanged. drawRow hands each visible cell to
 * PaintCell, which calls hooks before, during and after the content. TVSTListBox overrides these
 * hooks to paint its own selection, and rebuilds the rows when its string list changes.
 */
#include "controls/lists/vst_list_box.h"

#include "controls/drawing/colors.h"
#include "controls/drawing/image_list.h"
#include "controls/lists/vst_model.h"
#include "controls/text/qt_text.h"
#include "util/text/text_helpers.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <numeric>

namespace orv::controls {

namespace {

// Borrowed, not owned: the images have to outlive every list that paints with them. It serves
// lists that have no selection images of their own.
const TImageList* g_defaultSelectionImages = nullptr;

// Six pieces of a rounded bar for the image selection styles, drawn in the
// selection colours of the current look.
std::unique_ptr<TImageList> MakeSelectionImages(int height)
{
    auto list = std::make_unique<TImageList>(3, height);
    // The order matters to SelectionPicture: pictures 0 to 2 are the middle, left and right pieces
    // for the inactive state, 3 to 5 the same for the active one.
    for (bool active : {false, true}) {
        const QColor fill = ToQColor(GetSelectionColor(active));
        const QColor light = fill.lighter(112);
        const QColor border = fill.darker(active ? 125 : 112);
        auto piece = [&](int kind) {  // 0 middle, 1 left, 2 right
            QImage image(3, height, QImage::Format_ARGB32);
            for (int y = 0; y < height; ++y) {
                // How far down the row y lies, in percent, for blending light into fill. With a
                // height of 15, y = 7 gives 700 / 14 = 50, halfway between the two. A height of 1
                // would divide by zero, so it uses 0.
                const int t = height > 1 ? y * 100 / (height - 1) : 0;
                QColor c = QColor::fromRgb(light.red() + (fill.red() - light.red()) * t / 100,
                                           light.green() + (fill.green() - light.green()) * t / 100,
                                           light.blue() + (fill.blue() - light.blue()) * t / 100);
                for (int x = 0; x < 3; ++x) {
                    const bool edge = (kind == 1 && x == 0) || (kind == 2 && x == 2);
                    const bool rim = y == 0 || y == height - 1;
                    QColor pixel = edge || rim ? border : c;
                    // The corner where the outer edge meets the top or bottom rim is cut out,
                    // which rounds the bar. In the left piece these are the pixels (0, 0) and (0,
                    // height - 1).
                    if (edge && rim)
                        pixel = Qt::transparent;
                    image.setPixelColor(x, y, pixel);
                }
            }
            return QPixmap::fromImage(image);
        };
        list->Add(piece(0));
        list->Add(piece(1));
        list->Add(piece(2));
    }
    return list;
}

}  // namespace

void SetDefaultSelectionImages(const TImageList* images) { g_defaultSelectionImages = images; }
const TImageList* DefaultSelectionImages() { return g_defaultSelectionImages; }

// ---------------------------------------------------------------- model

int TVSTModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int TVSTModel::columnCount(const QModelIndex& parent) const
{
    // A list with no declared columns still reports one, since without it no row could have an
    // index or be painted.
    return parent.isValid() ? 0 : std::max(1, list_.ColumnCount());
}

QModelIndex TVSTModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= Count() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QVariant TVSTModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return ToQString(list_.CellText(index.row(), index.column()));
    case Qt::ToolTipRole: return ToQString(list_.DoGetHint(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (!list_.CheckSupport() || index.column() != 0)
            return {};
        switch (At(index.row()).check) {
        case TCheckState::Checked: return Qt::Checked;
        case TCheckState::Mixed: return Qt::PartiallyChecked;
        case TCheckState::Unchecked: return Qt::Unchecked;
        }
        return {};
    default: return {};
    }
}

QVariant TVSTModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= list_.ColumnCount())
        return {};
    if (role == Qt::DisplayRole)
        return ToQString(list_.ColumnCaption(section));
    if (role == Qt::ToolTipRole && !list_.ColumnHint(section).empty())
        return ToQString(list_.ColumnHint(section));
    return {};
}

Qt::ItemFlags TVSTModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A node's disabled mark is not looked at here. Such a row can still be selected and focused;
    // the mark shows in the painting and is tested by code that changes checks.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (list_.CheckSupport() && index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

// Changes only the tail, so the remaining nodes keep their data and check. Going from 5 to 3
// removes rows 3 and 4; going from 3 to 5 inserts default nodes as rows 3 and 4. A negative count
// acts as 0, and an unchanged count does nothing. Qt needs the begin and end calls around the
// resize to keep its selection and current index right.
void TVSTModel::SetCount(int count)
{
    count = std::max(0, count);
    const int old = Count();
    if (count > old) {
        beginInsertRows({}, old, count - 1);
        nodes_.resize(static_cast<size_t>(count));
        endInsertRows();
    } else if (count < old) {
        beginRemoveRows({}, count, old - 1);
        nodes_.resize(static_cast<size_t>(count));
        endRemoveRows();
    }
}

// Unlike SetCount this replaces every node, also when the count stays the same. The model reset
// makes the view drop its current row and selection, so a caller that wants them back has to save
// them first, as RebuildRows does.
void TVSTModel::Reset(int count)
{
    beginResetModel();
    nodes_.assign(static_cast<size_t>(std::max(0, count)), Node{});
    endResetModel();
}

void TVSTModel::ColumnAdded(int column, bool first)
{
    // The first declared column takes over the one that columnCount reported for the empty list.
    // The count stays 1, so announcing an insertion would make the header count a column too many;
    // only its caption has changed.
    if (first) {
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        return;
    }
    beginInsertColumns({}, column, column);
    endInsertColumns();
}

void TVSTModel::RowChanged(int row)
{
    if (Valid(row))
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TVSTModel::Sort(const std::function<bool(int, int)>& less)
{
    const int n = Count();
    // Has to come before any node moves: it is the signal on which views and selection models save
    // their place as persistent indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Row numbers are sorted instead of the nodes. less gets rows in the old numbering, and a
    // comparison that reads NodeData by row needs nodes_ unchanged until the sort is done. The
    // stable sort keeps equal rows in their former order.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    std::vector<Node> sorted(static_cast<size_t>(n));
    std::vector<int> newRow(static_cast<size_t>(n));
    // order maps a new row to its old one, newRow the other way round. If order is {2, 0, 1}, old
    // row 2 comes first, so newRow[2] = 0, newRow[0] = 1 and newRow[1] = 2.
    for (int i = 0; i < n; ++i) {
        sorted[static_cast<size_t>(i)] = nodes_[static_cast<size_t>(order[static_cast<size_t>(i)])];
        newRow[static_cast<size_t>(order[static_cast<size_t>(i)])] = i;
    }
    nodes_.swap(sorted);
    // The persistent indexes are moved along with their nodes, so the selection and the current
    // row stay on the same nodes and not on the same row numbers.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(createIndex(newRow[static_cast<size_t>(index.row())], index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---------------------------------------------------------------- list

TCustomVSTListBox::TCustomVSTListBox(QWidget* parent)
    : QTreeView(parent), model_(new TVSTModel(*this)), header_(new TVSTHeader(this))
{
    setObjectName("VSTListBox");
    // setModel does not take ownership, so the model is made a child of the list and goes away
    // with it.
    model_->setParent(this);
    setHeader(header_);
    setModel(model_);
    setItemDelegate(new TVSTDelegate(*this));
    header_->setStretchLastSection(false);
    header_->setSectionsMovable(false);
    header_->setSectionsClickable(false);
    header_->setHighlightSections(false);
    header_->setMinimumSectionSize(0);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header_->LeastHeight = headerHeight_;
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFocusPolicy(Qt::StrongFocus);
    // Has to follow setModel: with no columns declared it sets the resize mode of section 0, and
    // the header has that section only once the model has reported its one column.
    UpdateColumnModes();
    connect(header_, &QHeaderView::sectionClicked, this, [this](int logical) { HeaderSectionClicked(logical); });
    connect(header_, &QHeaderView::sectionMoved, this,
            [this](int logical, int from, int to) { HeaderSectionMoved(logical, from, to); });
    connect(header_, &QHeaderView::sectionResized, this,
            [this](int logical, int from, int to) { HeaderSectionResized(logical, from, to); });
}

TCustomVSTListBox::~TCustomVSTListBox() = default;

// ---- item index and selection

int TCustomVSTListBox::FirstSelectedRow() const
{
    // selectedRows promises no row order, so the lowest row is searched for. With nothing selected
    // the result is -1.
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

int TCustomVSTListBox::ItemIndex() const
{
    // Between BeginSelectOnly and EndSelectOnly the selection moves without the current index, so
    // the first selected row stands for the item index.
    if (selectOnly_)
        return FirstSelectedRow();
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TCustomVSTListBox::SetItemIndex(int index)
{
    // Marks the change as the program's own. DoFocusChange tests that mark and then does not emit
    // rowClicked.
    InternalChangeGuard guard(*this);
    // A negative index clears the current row only if DoFocusChanging agrees, but the selection in
    // any case. An index past the end changes nothing.
    if (index < 0) {
        if (!selectOnly_ && currentIndex().isValid() && DoFocusChanging(currentIndex().row(), -1))
            selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
        return;
    }
    if (index >= GetCount())
        return;
    if (selectOnly_) {
        selectionModel()->select(model_->index(index, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
    FocusRow(index);
}

void TCustomVSTListBox::SetCurrentRow(int row)
{
    // Qt scrolls to a new current item only while auto-scroll is on, so scrollOnFocus_ takes its
    // place for this one change and the former setting returns afterwards. DoFocusChanging is not
    // asked here; a caller that needs its consent goes through FocusRow.
    const bool autoScroll = hasAutoScroll();
    setAutoScroll(scrollOnFocus_);
    selectionModel()->setCurrentIndex(model_->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setAutoScroll(autoScroll);
}

bool TCustomVSTListBox::FocusRow(int row)
{
    if (!model_->Valid(row))
        return false;
    const QModelIndex current = currentIndex();
    const int old = current.isValid() ? current.row() : -1;
    // Focusing the row that is already current asks nobody, but still goes on to SetCurrentRow. In
    // a multi-selection list this reduces the selection to that row.
    if (row != old && !DoFocusChanging(old, row))
        return false;
    SetCurrentRow(row);
    return true;
}

void TCustomVSTListBox::BeginSelectOnly() { selectOnly_ = true; }

void TCustomVSTListBox::EndSelectOnly()
{
    // Read while selectOnly_ is still set, because ItemIndex would otherwise return the old
    // current row. The current index then catches up with the first selected row, and NoUpdate
    // leaves the selection as it was built.
    const int first = ItemIndex();
    selectOnly_ = false;
    InternalChangeGuard guard(*this);
    if (first >= 0)
        selectionModel()->setCurrentIndex(model_->index(first, 0), QItemSelectionModel::NoUpdate);
}

bool TCustomVSTListBox::MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }

void TCustomVSTListBox::SetMultiSelect(bool value)
{
    setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int TCustomVSTListBox::GetCount() const { return model_->Count(); }

QModelIndex TCustomVSTListBox::GetNode(int index) const { return model_->index(index, 0); }

bool TCustomVSTListBox::IsSelected(int index) const
{
    return model_->Valid(index) && selectionModel()->isSelected(model_->index(index, 0));
}

void TCustomVSTListBox::SetSelected(int index, bool selected)
{
    if (!model_->Valid(index))
        return;
    selectionModel()->select(model_->index(index, 0),
                             (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                 QItemSelectionModel::Rows);
}

int TCustomVSTListBox::GetTopIndex() const
{
    if (GetCount() == 0)
        return -1;
    const QModelIndex top = indexAt(QPoint(0, 0));
    return top.isValid() ? top.row() : -1;
}

void TCustomVSTListBox::SetTopIndex(int index)
{
    if (!model_->Valid(index))
        return;
    // Forgets a position that RebuildRows left for the next layout; that layout would otherwise
    // scroll away from the row asked for here.
    pendingTop_ = -1;
    scrollTo(model_->index(index, 0), QAbstractItemView::PositionAtTop);
}

void TCustomVSTListBox::doItemsLayout()
{
    QTreeView::doItemsLayout();
    // A position saved by RebuildRows can be applied only now, because the scroll bar has its new
    // range only after the layout. Scrolling is per item, so the value is a row number, and the
    // scroll bar limits one that is too large. pendingTop_ is cleared first, so a layout started
    // by the scrolling does not apply it again.
    if (pendingTop_ >= 0) {
        const int top = pendingTop_;
        pendingTop_ = -1;
        verticalScrollBar()->setValue(top);
    }
}

void TCustomVSTListBox::InvalidateItem(int index)
{
    if (!model_->Valid(index))
        return;
    // The rectangle of column 0 covers just that cell, so only its top and height are used and the
    // whole viewport width is repainted.
    const QRect rect = visualRect(model_->index(index, 0));
    viewport()->update(QRect(0, rect.top(), viewport()->width(), rect.height()));
}

void TCustomVSTListBox::InvalidateSelected()
{
    const int index = ItemIndex();
    if (index >= 0)
        InvalidateItem(index);
}

int TCustomVSTListBox::ItemAtPos(QPoint pos) const
{
    // pos is relative to the whole widget with its frame and header, while indexAt expects
    // viewport coordinates.
    const QModelIndex index = indexAt(viewport()->mapFrom(this, pos));
    return index.isValid() ? index.row() : -1;
}

// ---- columns

int TCustomVSTListBox::AddColumn(int width, const std::string& caption)
{
    return AddColumn(TColumnDef{.Width = width, .Caption = caption});
}

int TCustomVSTListBox::AddColumn(const TColumnDef& column)
{
    // Has to be read before the push: ColumnAdded must know whether this column takes over the one
    // an empty list already shows.
    const bool first = columns_.empty();
    columns_.push_back({column, column.Width});
    const int number = ColumnCount() - 1;
    model_->ColumnAdded(number, first);
    UpdateColumnModes();
    // A caption is never cut: the column is at least as wide as its header
    // text.  (Qt's own resizing above may have reported other widths.)
    int width = column.Width;
    // With a Width of 40 and a header text that needs 62 the column gets 62; without a caption it
    // keeps 40.
    if (!column.Caption.empty())
        width = std::max(width, header_->SectionWidthForText(number));
    columns_[static_cast<size_t>(number)].width = width;
    if (header_->sectionResizeMode(number) != QHeaderView::Stretch)
        header_->resizeSection(number, width);
    header_->setSectionHidden(number, !column.Visible);
    // Qt knows clickable only for the header as a whole. One clickable column turns it on for all,
    // and HeaderSectionClicked filters out the others.
    if (column.Clickable)
        header_->setSectionsClickable(true);
    return number;
}

std::string TCustomVSTListBox::ColumnCaption(int column) const
{
    return column >= 0 && column < ColumnCount() ? columns_[static_cast<size_t>(column)].def.Caption : std::string();
}

void TCustomVSTListBox::SetColumnCaption(int column, const std::string& caption)
{
    if (column < 0 || column >= ColumnCount())
        return;
    columns_[static_cast<size_t>(column)].def.Caption = caption;
    model_->HeaderChanged(column);
}

std::string TCustomVSTListBox::ColumnHint(int column) const
{
    return column >= 0 && column < ColumnCount() ? columns_[static_cast<size_t>(column)].def.Hint : std::string();
}

int TCustomVSTListBox::ColumnWidth(int column) const
{
    if (column < 0 || column >= std::max(1, ColumnCount()))
        return 0;
    // Qt reports size 0 for a hidden section, so the remembered width is returned. A list without
    // columns answers for column 0 with the size its single section has.
    if (column < ColumnCount() && header_->isSectionHidden(column))
        return columns_[static_cast<size_t>(column)].width;
    return header_->sectionSize(column);
}

void TCustomVSTListBox::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // Remembered for a hidden column too; SetColumnVisible applies it when the column is shown.
    columns_[static_cast<size_t>(column)].width = width;
    if (!header_->isSectionHidden(column))
        header_->resizeSection(column, width);
}

int TCustomVSTListBox::ColumnPosition(int column) const
{
    return column >= 0 && column < ColumnCount() ? header_->visualIndex(column) : -1;
}

void TCustomVSTListBox::SetColumnPosition(int column, int position)
{
    if (column < 0 || column >= ColumnCount())
        return;
    position = std::clamp(position, 0, ColumnCount() - 1);
    // Tells HeaderSectionMoved that the program moves the column. Without the flag a locked or
    // undraggable column would be put straight back.
    movingColumns_ = true;
    header_->moveSection(header_->visualIndex(column), position);
    movingColumns_ = false;
}

bool TCustomVSTListBox::IsColumnVisible(int column) const
{
    return column >= 0 && column < ColumnCount() && !header_->isSectionHidden(column);
}

void TCustomVSTListBox::SetColumnVisible(int column, bool visible)
{
    if (column < 0 || column >= ColumnCount() || IsColumnVisible(column) == visible)
        return;
    Column& info = columns_[static_cast<size_t>(column)];
    // Copied before the section is shown, because showing it reports a size to
    // HeaderSectionResized, which overwrites info.width.
    const int width = info.width;
    info.def.Visible = visible;
    header_->setSectionHidden(column, !visible);
    if (visible && header_->sectionResizeMode(column) != QHeaderView::Stretch)
        header_->resizeSection(column, width);
}

void TCustomVSTListBox::SetAutoSizeColumn(int column)
{
    autoSizeColumn_ = column;
    UpdateColumnModes();
}

void TCustomVSTListBox::SetHeaderAutoResize(bool value)
{
    headerAutoResize_ = value;
    UpdateColumnModes();
}

bool TCustomVSTListBox::HeaderVisible() const { return !isHeaderHidden(); }

void TCustomVSTListBox::SetHeaderVisible(bool value) { setHeaderHidden(!value); }

void TCustomVSTListBox::SetHeaderHeight(int height)
{
    headerHeight_ = height;
    header_->LeastHeight = height;
    header_->updateGeometry();
    updateGeometries();
}

void TCustomVSTListBox::UpdateColumnModes()
{
    const bool locked = ColumnsLocked();
    if (columns_.empty()) {
        header_->setSectionResizeMode(0, QHeaderView::Stretch);
        header_->setSectionsMovable(false);
        return;
    }
    bool movable = false;
    for (int c = 0; c < ColumnCount(); ++c) {
        const TColumnDef& def = columns_[static_cast<size_t>(c)].def;
        // Locked columns are Fixed whatever their own setting says. The auto-size column is the
        // exception, as Stretch below replaces either mode while headerAutoResize_ is on.
        QHeaderView::ResizeMode mode = !locked && def.Resizable ? QHeaderView::Interactive : QHeaderView::Fixed;
        if (headerAutoResize_ && c == autoSizeColumn_)
            mode = QHeaderView::Stretch;
        if (header_->sectionResizeMode(c) != mode) {
            // Copied before the mode changes, because the header may then resize its sections and
            // overwrite the remembered width through HeaderSectionResized. A stretched or hidden
            // section is left alone, the first because the header sizes it itself.
            const int width = columns_[static_cast<size_t>(c)].width;
            header_->setSectionResizeMode(c, mode);
            if (mode != QHeaderView::Stretch && !header_->isSectionHidden(c))
                header_->resizeSection(c, width);
        }
        // Movable is also a setting of the whole header, so one draggable column is enough to turn
        // it on. HeaderSectionMoved takes back the moves of the others.
        movable = movable || (!locked && def.Draggable);
    }
    header_->setSectionsMovable(movable);
}

void TCustomVSTListBox::HeaderSectionClicked(int logical)
{
    if (logical >= 0 && logical < ColumnCount() && columns_[static_cast<size_t>(logical)].def.Clickable)
        DoHeaderClick(logical);
}

void TCustomVSTListBox::HeaderSectionMoved(int logical, int oldVisual, int newVisual)
{
    if (movingColumns_ || logical < 0 || logical >= ColumnCount())
        return;
    if (ColumnsLocked() || !columns_[static_cast<size_t>(logical)].def.Draggable) {
        // Undoes the user's drag by the reverse move: a column dragged from position 2 to 0 is
        // moved from 0 to 2. This reports a move as well, and the flag keeps that report from
        // being handled in turn.
        movingColumns_ = true;
        header_->moveSection(newVisual, oldVisual);
        movingColumns_ = false;
    }
}

void TCustomVSTListBox::HeaderSectionResized(int logical, int, int newSize)
{
    // Hiding a section reports size 0. Ignoring it keeps the width that the column gets back when
    // it is shown again.
    if (logical >= 0 && logical < ColumnCount() && newSize > 0 && !header_->isSectionHidden(logical))
        columns_[static_cast<size_t>(logical)].width = newSize;
}

// ---- rows

std::intptr_t TCustomVSTListBox::NodeData(int row) const { return model_->Valid(row) ? model_->At(row).data : 0; }

void TCustomVSTListBox::SetNodeData(int row, std::intptr_t value)
{
    if (model_->Valid(row))
        model_->At(row).data = value;
}

std::string TCustomVSTListBox::CellText(int row, int column) const
{
    std::string text = DoGetText(row, column);
    // The callback runs last and may change or replace the text from DoGetText. Painting, the
    // default hint and the typing search all read the text through here.
    if (OnGetText)
        OnGetText(row, column, text);
    return text;
}

void TCustomVSTListBox::SetRootNodeCount(int count)
{
    InternalChangeGuard guard(*this);
    model_->SetCount(count);
}

void TCustomVSTListBox::ResetNodes(int count)
{
    InternalChangeGuard guard(*this);
    model_->Reset(count);
}

// Gives every row a new node and then restores the place in the list. NodeData, checks and
// disabled marks are not kept; a class that needs them has to save them around the call.
void TCustomVSTListBox::RebuildRows(int count)
{
    InternalChangeGuard guard(*this);
    const int index = ItemIndex();
    // If an earlier rebuild still waits for its layout, its saved position is the true one, since
    // the scroll bar has not been set to it yet.
    const int top = pendingTop_ >= 0 ? pendingTop_ : verticalScrollBar()->value();
    ResetNodes(count);
    // Only one row comes back, and only if it still exists: with row 4 current and 3 rows left,
    // nothing is current afterwards. SetCurrentRow is used instead of FocusRow because the user
    // moves nothing here, so DoFocusChanging has no say.
    if (index >= 0 && index < count) {
        if (selectOnly_)
            SetSelected(index, true);
        else
            SetCurrentRow(index);
    }
    pendingTop_ = top;
    scheduleDelayedItemsLayout();
}

void TCustomVSTListBox::SetCheckSupport(bool value)
{
    checkSupport_ = value;
    viewport()->update();
}

TCheckState TCustomVSTListBox::NodeCheckState(int row) const
{
    return model_->Valid(row) ? model_->At(row).check : TCheckState::Unchecked;
}

void TCustomVSTListBox::SetNodeCheckState(int row, TCheckState state)
{
    if (!model_->Valid(row) || model_->At(row).check == state)
        return;
    model_->At(row).check = state;
    model_->RowChanged(row);
}

// A row that does not exist counts as enabled, so a caller that acts on the answer has to test the
// range itself.
bool TCustomVSTListBox::NodeEnabled(int row) const { return !model_->Valid(row) || !model_->At(row).disabled; }

void TCustomVSTListBox::SetNodeEnabled(int row, bool enabled)
{
    if (!model_->Valid(row) || model_->At(row).disabled == !enabled)
        return;
    model_->At(row).disabled = !enabled;
    model_->RowChanged(row);
}

// Painting and hit testing both use this rectangle, so a click meets the box exactly where it is
// drawn. It is centred in height: a 13 pixel box in an 18 pixel row starts (18 - 13) / 2 = 2
// pixels below the top.
QRect TCustomVSTListBox::CheckBoxRect(const QRect& cellRect) const
{
    const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    return {cellRect.left() + margin_, cellRect.top() + (cellRect.height() - h) / 2, w, h};
}

bool TCustomVSTListBox::IsOnCheckBox(int row, QPoint viewportPos) const
{
    if (!checkSupport_ || !model_->Valid(row))
        return false;
    return CheckBoxRect(visualRect(model_->index(row, 0))).contains(viewportPos);
}

void TCustomVSTListBox::SetVariableRowHeights(bool value)
{
    variableHeights_ = value;
    // With uniform heights Qt measures one row and uses the result for all, so this must be off
    // before rows can differ.
    setUniformRowHeights(!value);
    scheduleDelayedItemsLayout();
}

// ---- sorting

void TCustomVSTListBox::SetSortColumn(int column)
{
    if (column == sortColumn_)
        return;
    sortColumn_ = column;
    ApplySortIndicator();
    if (autoSort_)
        Sort();
}

void TCustomVSTListBox::SetSortDirection(TSortDirection direction)
{
    if (direction == sortDirection_)
        return;
    sortDirection_ = direction;
    ApplySortIndicator();
    if (autoSort_)
        Sort();
}

void TCustomVSTListBox::SetAutoSort(bool value)
{
    if (value == autoSort_)
        return;
    autoSort_ = value;
    if (autoSort_)
        Sort();
}

void TCustomVSTListBox::SetShowSortGlyphs(bool value)
{
    showSortGlyphs_ = value;
    ApplySortIndicator();
}

void TCustomVSTListBox::ApplySortIndicator()
{
    // The glyph takes room of its own: the caption stays whole.
    if (showSortGlyphs_ && sortColumn_ >= 0 && sortColumn_ < ColumnCount() &&
        header_->sectionResizeMode(sortColumn_) != QHeaderView::Stretch && !header_->isSectionHidden(sortColumn_)) {
        header_->setSortIndicatorShown(true);
        const int needed = header_->SectionWidthForText(sortColumn_);
        // The column only grows: a section of 60 that needs 74 becomes 74, one of 90 stays, and
        // taking the glyph away does not shrink it again.
        if (header_->sectionSize(sortColumn_) < needed)
            SetColumnWidth(sortColumn_, needed);
    }
    header_->setSortIndicatorShown(showSortGlyphs_ && sortColumn_ >= 0);
    header_->setSortIndicator(sortColumn_,
                              sortDirection_ == TSortDirection::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TCustomVSTListBox::Sort()
{
    if (sortColumn_ == NoColumn || GetCount() < 2)
        return;
    InternalChangeGuard guard(*this);
    const int column = sortColumn_;
    const bool descending = sortDirection_ == TSortDirection::Descending;
    model_->Sort([this, column, descending](int a, int b) {
        const int order = DoCompare(a, b, column);
        // Descending order turns the test round instead of reversing the finished list. Equal rows
        // give false both ways, so the stable sort keeps their order in either direction.
        return descending ? order > 0 : order < 0;
    });
    viewport()->update();
}

int TCustomVSTListBox::DoCompare(int row1, int row2, int column) const
{
    return OnCompareNodes ? OnCompareNodes(row1, row2, column) : 0;
}

void TCustomVSTListBox::DoHeaderClick(int column)
{
    if (headerClickSorts_) {
        if (column == sortColumn_) {
            SetSortDirection(sortDirection_ == TSortDirection::Ascending ? TSortDirection::Descending
                                                                         : TSortDirection::Ascending);
        } else {
            // Another column starts ascending. The direction is written directly because
            // SetSortDirection could first sort by the old column.
            sortDirection_ = TSortDirection::Ascending;
            sortColumn_ = NoColumn;
            SetSortColumn(column);
        }
    }
    emit headerClicked(column);
}

// ---- look

int TCustomVSTListBox::RowHeight() const
{
    // The text is centred in its row: the row leaves its letters' accents
    // and tails room on both sides.
    return std::max({defaultNodeHeight_, fontMetrics().height() + 2, CenteredLineHeight(font())});
}

void TCustomVSTListBox::SetDefaultNodeHeight(int height)
{
    if (height == defaultNodeHeight_)
        return;
    defaultNodeHeight_ = height;
    scheduleDelayedItemsLayout();
}

void TCustomVSTListBox::SetTextMargin(int value)
{
    textMargin_ = value;
    viewport()->update();
}

void TCustomVSTListBox::SetMargin(int value)
{
    margin_ = value;
    viewport()->update();
}

void TCustomVSTListBox::SetImages(const TImageList* images)
{
    images_ = images;
    viewport()->update();
}

// ---- Do... defaults

std::string TCustomVSTListBox::DoGetText(int, int) const { return {}; }

std::string TCustomVSTListBox::DoGetHint(int row, int column) const { return CellText(row, column); }

bool TCustomVSTListBox::DoIncrementalSearch(int row, const std::string& text) const
{
    const int columns = std::max(1, ColumnCount());
    // A match in any column is enough, and hidden columns are searched too.
    for (int column = 0; column < columns; ++column)
        if (util::FindWordPosNational(text, CellText(row, column)) > 0)
            return true;
    return false;
}

void TCustomVSTListBox::DoFocusChange(int row)
{
    // Emitted for each move of the current row that is not marked as the program's own, so the
    // arrow keys and typing cause it as well as the mouse. Clicking the row that is already
    // current does not.
    if (row >= 0 && !InternalChange())
        emit rowClicked();
}

bool TCustomVSTListBox::DoFocusChanging(int, int) { return true; }

void TCustomVSTListBox::DoGetImageIndex(int row, int column, const TImageList*& images, int& index) const
{
    images = images_;
    // -1 means no picture. The callback may set an index and may also switch to another image list
    // for this cell.
    index = -1;
    if (OnGetImageIndex)
        OnGetImageIndex(row, column, images, index);
}

int TCustomVSTListBox::MeasureRow(int) const { return RowHeight(); }

void TCustomVSTListBox::DoChecked(int) {}

void TCustomVSTListBox::DoBeforeCellPaint(TCellPaint& cell) const { PaintRowBitmap(cell); }

void TCustomVSTListBox::PaintRowBitmap(TCellPaint& cell) const
{
    if (!OnBitmap)
        return;
    int x = checkSupport_ ? 18 : 0;
    // The picture fills the space in front of the text. With a margin of 4, a text margin of 7 and
    // no images it is 4 + 7 - 3 = 8 pixels wide.
    const QSize size(margin_ + textMargin_ - 3 + (images_ ? images_->Width() : 0), RowHeight());
    const QImage picture = OnBitmap(cell.Row, cell.Column, size);
    if (!picture.isNull())
        cell.Painter.drawImage(cell.CellRect.left() + x, cell.CellRect.top(), picture);
}

void TCustomVSTListBox::DoPaintText(const TCellPaint& cell, QFont& font, QColor& color) const
{
    if (OnPaintText)
        OnPaintText(cell.Row, cell.Column, font, color);
}

void TCustomVSTListBox::DoAfterCellPaint(TCellPaint&) const {}

// ---- painting

void TCustomVSTListBox::paintEvent(QPaintEvent* event)
{
    // DrawCellText fills this list again, so it describes the latest paint only. After a partial
    // repaint it holds just the cells of the rows that were drawn.
    paintedTexts_.clear();
    QTreeView::paintEvent(event);
}

void TCustomVSTListBox::DrawCellText(const TCellPaint& cell, const TextPlacement& text) const
{
    cell.Painter.setFont(text.font);
    cell.Painter.drawText(text.rect, text.flags, text.text);
    paintedTexts_.push_back({text, cell.CellRect});
}

// Replaces Qt's row painting completely: neither the item delegate nor the branch area takes part,
// and all that a row shows comes from PaintCell.
void TCustomVSTListBox::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const QModelIndex current = currentIndex();
    // Selection covers whole rows, so column 0 answers for every cell.
    const bool selected = selectionModel()->isSelected(model_->index(row, 0));
    const bool focused = current.isValid() && current.row() == row;
    const int viewportWidth = viewport()->width();
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (header_->isSectionHidden(logical))
            continue;
        const int x = header_->sectionViewportPosition(logical);
        const int width = header_->sectionSize(logical);
        // Skips cells outside the viewport. A column at x = -50 with a width of 40 ends at -10 and
        // is not drawn.
        if (width <= 0 || x >= viewportWidth || x + width <= 0)
            continue;
        TCellPaint cell{*painter,  QRect(x, option.rect.y(), width, option.rect.height()),
                        row,       logical,
                        selected,  focused,
                        hasFocus()};
        PaintCell(cell);
    }
}

void TCustomVSTListBox::PaintCell(TCellPaint& cell) const
{
    QPainter& p = cell.Painter;
    // The hooks and the drawing below may change pen, font and clip; the restore at the end keeps
    // this from the next cell. The clip keeps wide pictures and texts inside their column.
    p.save();
    p.setClipRect(cell.CellRect);
    const QPalette& pal = palette();
    bool highlighted = false;
    if (platformSelection_ && cell.Selected && (fullRowSelect_ || cell.Column == 0)) {
        p.fillRect(cell.CellRect, cell.ListFocused ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
        // Only a list with the focus uses the highlighted text colour. Without it the row gets the
        // button colour behind it and keeps its normal text colour.
        highlighted = cell.ListFocused;
    }
    // Comes after the platform selection and before any content, so the hook paints over the one
    // and under the other. It may also clear PaintText to take over the text.
    DoBeforeCellPaint(cell);

    const bool enabled = NodeEnabled(cell.Row);
    const QRect& r = cell.CellRect;
    int x = r.left() + margin_;
    if (checkSupport_ && cell.Column == 0) {
        QStyleOptionButton box;
        box.rect = CheckBoxRect(r);
        box.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        switch (NodeCheckState(cell.Row)) {
        case TCheckState::Checked: box.state |= QStyle::State_On; break;
        case TCheckState::Mixed: box.state |= QStyle::State_NoChange; break;
        case TCheckState::Unchecked: box.state |= QStyle::State_Off; break;
        }
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, this);
        // QRect::right is the last pixel inside the box, so + 1 steps past it and + 2 leaves a
        // gap. A 13 pixel box at 4 ends at 16, and the content goes on at 19.
        x = box.rect.right() + 1 + 2;
    }
    const TImageList* images = nullptr;
    int imageIndex = -1;
    DoGetImageIndex(cell.Row, cell.Column, images, imageIndex);
    if (images && imageIndex >= 0) {
        images->Draw(p, x, r.top() + (r.height() - images->Height()) / 2, imageIndex, enabled);
        x += images->Width() + 2;
    } else if (images_ && cell.Column == 0) {
        // A first-column cell without a picture still leaves the room for one, so the texts of all
        // rows start at the same x.
        x += images_->Width() + 2;
    }

    if (cell.PaintText) {
        QFont font = this->font();
        QColor color = pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        if (highlighted)
            color = pal.color(QPalette::HighlightedText);
        DoPaintText(cell, font, color);
        // Set after DoPaintText, so it also holds for a font the hook has put in. Combining the
        // bits keeps the strategy that font already had.
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
        const int left = x + textMargin_;
        // Both sides keep the text margin. In a cell from 0 to 99 with a text margin of 1 and x =
        // 0, the text starts at 1 and has 99 + 1 - 1 - 1 = 98 pixels. A column too narrow for any
        // text is skipped below.
        const QRect textRect(left, r.top(), r.right() + 1 - textMargin_ - left, r.height());
        if (textRect.width() > 0) {
            Qt::Alignment alignment = Qt::AlignLeft;
            if (cell.Column < ColumnCount())
                alignment = columns_[static_cast<size_t>(cell.Column)].def.Alignment & Qt::AlignHorizontal_Mask;
            p.setPen(color);
            const QString text = ToQString(CellText(cell.Row, cell.Column));
            DrawCellText(cell, {QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()), font, textRect,
                                static_cast<int>(alignment | Qt::AlignVCenter) | Qt::TextSingleLine});
        }
    }
    DoAfterCellPaint(cell);
    p.restore();
}

// ---- Qt events

void TCustomVSTListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    const int row = current.isValid() ? current.row() : -1;
    const int old = previous.isValid() ? previous.row() : -1;
    // A change between two cells of one row is not a focus change for the list.
    if (row != old)
        DoFocusChange(row);
}

QModelIndex TCustomVSTListBox::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTreeView::moveCursor(cursorAction, modifiers);
    const QModelIndex current = currentIndex();
    if (!target.isValid())
        return target;
    const int old = current.isValid() ? current.row() : -1;
    // The focus never moves between the cells of one row.
    if (target.row() == old || !DoFocusChanging(old, target.row()))
        return current;
    return model_->index(target.row(), 0);
}

bool TCustomVSTListBox::TypingPaused() const
{
    // A timer that was never started counts as a pause, so the first key begins a new search text.
    return !searchTimer_.isValid() || searchTimer_.elapsed() > typingPause_.count();
}

void TCustomVSTListBox::keyboardSearch(const QString& search)
{
    QString typed;
    for (const QChar c : search)
        if (c.isPrint())
            typed += c;
    if (typed.isEmpty())
        return;
    if (TypingPaused())
        searchBuffer_.clear();
    searchTimer_.restart();
    const int count = GetCount();
    if (count == 0)
        return;
    const QModelIndex current = currentIndex();
    // The search starts on the current row itself, so a row found for "b" is kept if it also
    // matches "ba".
    int start = current.isValid() ? current.row() : 0;
    QString text = searchBuffer_ + typed;
    // The same letter typed again steps to the next row that matches it.
    if (searchBuffer_.size() == 1 && typed.compare(searchBuffer_, Qt::CaseInsensitive) == 0) {
        text = searchBuffer_;
        // The search text stays the single letter and the start moves on by one row, from the last
        // back to the first: row 9 of 10 goes on at (9 + 1) % 10 = 0.
        start = (start + 1) % count;
    }
    const std::string wanted = FromQString(text);
    for (int i = 0; i < count; ++i) {
        const int row = (start + i) % count;
        if (DoIncrementalSearch(row, wanted)) {
            // The text is stored only when a row matches. If "ba" is stored and "x" finds nothing,
            // the x is forgotten, and an "n" typed within the pause looks for "ban".
            searchBuffer_ = text;
            // Scrolls by itself, because SetCurrentRow does so only when scrollOnFocus_ is on. If
            // DoFocusChanging refuses the row, the search ends here without trying a later match.
            if (FocusRow(row))
                scrollTo(model_->index(row, 0), QAbstractItemView::EnsureVisible);
            return;
        }
    }
}

void TCustomVSTListBox::keyPressEvent(QKeyEvent* event) { QTreeView::keyPressEvent(event); }

void TCustomVSTListBox::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        const QModelIndex current = currentIndex();
        const int old = current.isValid() ? current.row() : -1;
        // Asked before Qt sees the press, which would already change the current row and the
        // selection. A refused press is accepted and dropped, whichever button it was.
        if (index.row() != old && !DoFocusChanging(old, index.row())) {
            event->accept();
            return;
        }
    }
    QTreeView::mousePressEvent(event);
}

void TCustomVSTListBox::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with the button held selects nothing in a single-selection
    // list: the current row changes by clicks and keys only.
    if ((event->buttons() & Qt::LeftButton) && selectionMode() == QAbstractItemView::SingleSelection) {
        event->accept();
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void TCustomVSTListBox::wheelEvent(QWheelEvent* event)
{
    // When every row fits, the wheel goes on to the parent.
    executeDelayedItemsLayout();
    // Compared only after the waiting layout has run. Right after a rebuild the scroll bar would
    // still have the range of the old rows.
    if (verticalScrollBar()->maximum() <= verticalScrollBar()->minimum()) {
        event->ignore();
        return;
    }
    QTreeView::wheelEvent(event);
}

bool TCustomVSTListBox::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTreeView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (index.isValid()) {
        const std::string hint = DoGetHint(index.row(), index.column());
        const QRect rect = visualRect(index);
        // A hint appears only for text wider than its room. A cell of 100 with a margin of 4, a
        // text margin of 7 and no images leaves 100 - 4 - 14 = 82, so a text of 90 gets a hint and
        // one of 80 does not.
        const int room =
            rect.width() - margin_ - 2 * textMargin_ - (images_ && index.column() == 0 ? images_->Width() + 2 : 0);
        if (!hint.empty() && fontMetrics().horizontalAdvance(ToQString(CellText(index.row(), index.column()))) > room) {
            QToolTip::showText(help->globalPos(), ToQString(hint), viewport(), rect);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

// ---------------------------------------------------------------- TVSTListBox

TVSTListBox::TVSTListBox(QWidget* parent) : TCustomVSTListBox(parent)
{
    setObjectName("VSTListBox");
    SetDefaultNodeHeight(15);
    SetScrollOnFocus(false);
    SetPlatformSelection(false);  // the list paints its selection itself
    SetFullRowSelect(true);
    // RefreshItems is virtual, so a change of the strings after construction runs the override of
    // the derived class.
    items_.SetOnChange([this] { RefreshItems(); });
}

// The callback holds this, so it is taken away before the members are destroyed.
TVSTListBox::~TVSTListBox() { items_.SetOnChange({}); }

void TVSTListBox::SetItems(const util::TStringList& items) { items_.Assign(items); }

void TVSTListBox::RefreshItems() { RebuildRows(items_.Count()); }

void TVSTListBox::SetItemHeight(int height)
{
    if (height == DefaultNodeHeight())
        return;
    SetDefaultNodeHeight(height);
    RefreshItems();
}

void TVSTListBox::SetSelectionDraw(TSelectionDraw value)
{
    if (value == selectionDraw_)
        return;
    selectionDraw_ = value;
    switch (value) {
    case TSelectionDraw::sdClassic:
    case TSelectionDraw::sdAlpha:
        SetTextMargin(1);
        SetMargin(0);
        break;
    case TSelectionDraw::sdImage:
        SetTextMargin(7);
        SetMargin(4);
        break;
    case TSelectionDraw::sdMenu:
        SetTextMargin(2);
        SetMargin(22);
        break;
    }
    // SelectionPicture compares only the size of a stored picture. Whatever else it is made from,
    // such as the style or the images, has to clear both pictures when it changes.
    pictures_[0] = pictures_[1] = QPixmap();
    viewport()->update();
}

void TVSTListBox::UseImageMargins()
{
    SetTextMargin(7);
    SetMargin(4);
}

void TVSTListBox::SetSelectionImages(const TImageList* images)
{
    selectionImages_ = images;
    pictures_[0] = pictures_[1] = QPixmap();
    viewport()->update();
}

void TVSTListBox::SetAlwaysHideSelection(bool value)
{
    alwaysHideSelection_ = value;
    viewport()->update();
}

void TVSTListBox::SetHideSelection(bool value)
{
    hideSelection_ = value;
    viewport()->update();
}

std::string TVSTListBox::DoGetText(int row, int) const
{
    return row >= 0 && row < items_.Count() ? items_[row] : std::string();
}

bool TVSTListBox::PaintsSelected(const TCellPaint& cell) const
{
    // alwaysHideSelection_ hides the selection in any case, hideSelection_ only while the list is
    // without the focus.
    return cell.Selected && !alwaysHideSelection_ && !(hideSelection_ && !cell.ListFocused);
}

bool TVSTListBox::SelectionActive(const TCellPaint& cell) const
{
    // In a multi-selection list only the focused row looks active, which sets it apart from the
    // other selected rows.
    return cell.ListFocused && (!MultiSelect() || cell.Focused);
}

// Builds the selection bar once per state, as wide as the viewport and as high as a row, and keeps
// it until its size no longer fits or it is cleared. The reference points into pictures_, so a
// later call can change what it shows.
const QPixmap& TVSTListBox::SelectionPicture(bool active) const
{
    QPixmap& picture = pictures_[active ? 1 : 0];
    const int width = std::max(1, viewport()->width());
    const int height = RowHeight();
    if (!picture.isNull() && picture.width() == width && picture.height() == height)
        return picture;
    std::unique_ptr<TImageList> own;
    const TImageList* images = selectionImages_ ? selectionImages_ : DefaultSelectionImages();
    // Six pieces are needed, so a shorter list is replaced by drawn ones. own keeps these alive
    // until the bar is finished.
    if (!images || images->Count() < 6) {
        own = MakeSelectionImages(height);
        images = own.get();
    }
    auto piece = [&](int index) {
        const QPixmap image = images->Image(index);
        // Pieces are stretched in height only; the width is filled by repeating the middle one.
        return image.height() == height ? image : image.scaled(image.width(), height);
    };
    picture = QPixmap(width, height);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    if (selectionDraw_ == TSelectionDraw::sdImage) {
        const QPixmap left = piece(active ? 4 : 1);
        const QPixmap middle = piece(active ? 3 : 0);
        const QPixmap right = piece(active ? 5 : 2);
        // With a width of 200 and pieces of 3, end is 197 and the last middle piece starts at 195,
        // reaching one pixel under the right end. The ends are therefore drawn after the middle. A
        // middle piece without width is skipped, since the loop would never advance.
        const int end = width - right.width();
        if (middle.width() > 0)
            for (int x = left.width(); x < end; x += middle.width())
                p.drawPixmap(x, 0, middle);
        p.drawPixmap(0, 0, left);
        p.drawPixmap(end, 0, right);
    } else {
        // Outside the image style there are no end pieces: picture 1 fills the bar when active,
        // picture 0 when not.
        const QPixmap middle = piece(active ? 1 : 0);
        if (middle.width() > 0)
            for (int x = 0; x < width; x += middle.width())
                p.drawPixmap(x, 0, middle);
    }
    return picture;
}

void TVSTListBox::DoBeforeCellPaint(TCellPaint& cell) const
{
    if (PaintsSelected(cell)) {
        QPainter& p = cell.Painter;
        switch (selectionDraw_) {
        case TSelectionDraw::sdClassic: p.fillRect(cell.CellRect, ToQColor(clHighlight)); break;
        case TSelectionDraw::sdAlpha:
            p.fillRect(cell.CellRect, ToQColor(GetSelectionColor(SelectionActive(cell))));
            break;
        case TSelectionDraw::sdImage:
        case TSelectionDraw::sdMenu:
            // The picture spans the viewport; the clip set in PaintCell cuts it to this cell.
            p.drawPixmap(cell.CellRect.topLeft(), SelectionPicture(SelectionActive(cell)));
            break;
        }
    }
    // The menu style draws its own text (DoAfterCellPaint).
    if (selectionDraw_ == TSelectionDraw::sdMenu)
        cell.PaintText = false;
    PaintRowBitmap(cell);
}

void TVSTListBox::DoPaintText(const TCellPaint& cell, QFont& font, QColor& color) const
{
    // Set before the base call, so OnPaintText still has the last word on the colour.
    if (selectionDraw_ == TSelectionDraw::sdClassic && PaintsSelected(cell))
        color = ToQColor(clHighlightText);
    TCustomVSTListBox::DoPaintText(cell, font, color);
}

void TVSTListBox::DoAfterCellPaint(TCellPaint& cell) const
{
    if (selectionDraw_ != TSelectionDraw::sdMenu)
        return;
    QPainter& p = cell.Painter;
    const QRect& r = cell.CellRect;
    // The text starts after the margins, a gap of 2 and the image width, if there are images. With
    // the menu style's margins of 22 and 2 that is 26 pixels into the cell.
    const int left = r.left() + Margin() + TextMargin() + 2 + (Images() ? Images()->Width() : 0);
    QRect textRect(left, r.top(), r.right() + 1 - left, r.height());
    QFont font = this->font();
    if (PaintsSelected(cell))
        font.setBold(true);
    // One pixel is held back because the selected text is moved right by one below. Bold is set
    // earlier, so the wider letters are measured.
    const QString text = QFontMetrics(font).elidedText(ToQString(CellText(cell.Row, cell.Column)), Qt::ElideRight,
                                                       std::max(0, textRect.width() - 1));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (PaintsSelected(cell)) {
        textRect.translate(1, 0);
        p.setPen(cell.ListFocused ? QColor(27, 67, 121) : QColor(83, 95, 120));
        // The shadow goes first, one pixel lower, and the white text covers it. A selected cell is
        // therefore recorded twice in paintedTexts_.
        DrawCellText(cell, {text, font, textRect.translated(0, 1), flags});
        p.setPen(Qt::white);
        DrawCellText(cell, {text, font, textRect, flags});
    } else {
        p.setPen(Qt::black);
        DrawCellText(cell, {text, font, textRect, flags});
    }
}

void TVSTListBox::resizeEvent(QResizeEvent* event)
{
    pictures_[0] = pictures_[1] = QPixmap();
    TCustomVSTListBox::resizeEvent(event);
}

}  // namespace orv::controls
