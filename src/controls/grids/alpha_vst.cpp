/*
 * Three list views mark the current or selected row in the program's selection colour, by two
 * routes. The tree view puts the colour into its palette, renews it on each focus change and drops
 * the focus frame in its delegate. The column list fills the cells of its current row itself, just
 * before each is painted. The tabbed list builds on the column list and takes its texts from a
 * string list, whose change callback keeps the row count in step.
 */
#include "controls/grids/alpha_vst.h"

#include "controls/drawing/colors.h"
#include "util/records/packed_record.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace orv::controls {

namespace {

// Paints items without Qt's focus rectangle; the selection colour comes
// from the view's palette.
class NoFocusRectDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

}  // namespace

TAlphaOrgVST::TAlphaOrgVST(QWidget* parent) : QTreeView(parent)
{
    setObjectName("AlphaOrgVST");
    setItemDelegate(new NoFocusRectDelegate(this));
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setAutoScroll(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    ApplySelectionColor();
}

QModelIndex TAlphaOrgVST::GetNode(int index) const
{
    return model() && index >= 0 && index < model()->rowCount() ? model()->index(index, 0) : QModelIndex();
}

void TAlphaOrgVST::ApplySelectionColor()
{
    QPalette pal = palette();
    const QColor fill = ToQColor(GetSelectionColor(hasFocus()));
    // Both groups are set because Qt paints with Inactive once the window is no longer active.
    // Selected text keeps its normal colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, fill);
        pal.setColor(group, QPalette::HighlightedText, pal.color(group, QPalette::Text));
    }
    setPalette(pal);
}

void TAlphaOrgVST::focusInEvent(QFocusEvent* event)
{
    // Qt moves the focus before it delivers the event, so hasFocus() already gives the new state
    // here.
    ApplySelectionColor();
    QTreeView::focusInEvent(event);
}

void TAlphaOrgVST::focusOutEvent(QFocusEvent* event)
{
    ApplySelectionColor();
    QTreeView::focusOutEvent(event);
}

TAlphaVST::TAlphaVST(QWidget* parent) : TVSTColumns(parent)
{
    setObjectName("AlphaVST");
    SetHeaderVisible(true);
    SetHeaderAutoResize(true);
    SetAutoSizeColumn(NoColumn);
    SetScrollOnFocus(false);
    SetPlatformSelection(false);
    SetFullRowSelect(true);
}

void TAlphaVST::DoBeforeCellPaint(TCellPaint& cell) const
{
    // Replaces the row picture: these lists draw none.
    if (cell.Row == ItemIndex())
        cell.Painter.fillRect(cell.CellRect, ToQColor(GetSelectionColor(cell.ListFocused)));
}

TAlphaTabVST::TAlphaTabVST(QWidget* parent) : TAlphaVST(parent)
{
    setObjectName("AlphaTabVST");
    // An edit that keeps the number of lines only needs a repaint.
    tabbedItems_.SetOnChange([this] {
        if (tabbedItems_.Count() != GetCount())
            SetRootNodeCount(tabbedItems_.Count());
        else
            viewport()->update();
    });
}

// The string list outlives this body, so its callback into the widget is removed first.
TAlphaTabVST::~TAlphaTabVST() { tabbedItems_.SetOnChange({}); }

std::string TAlphaTabVST::DoGetText(int row, int column) const
{
    if (row < 0 || row >= tabbedItems_.Count())
        return {};
    // The line is split anew for each cell. One with two cells gives an empty text for column 2.
    const util::TStringList cells = util::SplitToList(tabbedItems_[row], '\t');
    return column >= 0 && column < cells.Count() ? cells[column] : std::string();
}

}  // namespace orv::controls
