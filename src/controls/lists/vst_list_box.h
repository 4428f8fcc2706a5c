#pragma once

// The list boxes of the kit: a QTreeView over a flat model of our own, one
// row per item.  Rows are virtual: a row's texts are asked for when it is
// painted or searched; besides Qt's own row records the list keeps one small
// node record per row (a data value, the check state, the enabled state).
//
// TCustomVSTListBox: item index, select-only mode, the click event,
// multi-select, incremental search over all columns, sorting of the rows,
// header columns, a picture event per row, and the painting of the rows
// (margins, check boxes, pictures, texts) that descendants adjust through
// the Do... operations.
// TVSTListBox: the list box with its own string list Items, sorting, item
// height and four selection styles.
//
// Rows are counted from 0.  A list without header columns has one implicit
// column, numbered 0.  Pixel sizes (row and header heights) are least sizes:
// rows and headers grow to the height of their font, rows also to the room
// of its letters' accents and tails.

#include "controls/text/text_room.h"
#include "util/lists/string_list.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTreeView>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orv::controls {

class TImageList;
class TVSTModel;
class TVSTHeader;

inline constexpr int NoColumn = -1;

enum class TCheckState : unsigned char { Unchecked = 0, Checked = 1, Mixed = 2 };
enum class TSortDirection : unsigned char { Ascending = 0, Descending = 1 };
enum class TSelectionDraw : unsigned char { sdClassic, sdAlpha, sdImage, sdMenu };

// A header column as AddColumn takes it.
struct TColumnDef {
    int Width = 50;
    std::string Caption{};
    std::string Hint{};
    bool Visible = true;
    bool Clickable = false;
    bool Draggable = false;
    bool Resizable = false;
    Qt::Alignment Alignment = Qt::AlignLeft;
};

// One cell being painted (viewport coordinates).
struct TCellPaint {
    QPainter& Painter;
    QRect CellRect;
    int Row = 0;
    int Column = 0;
    bool Selected = false;     // the row is selected
    bool Focused = false;      // the row is the current one
    bool ListFocused = false;  // the list has the input focus
    bool PaintText = true;     // the standard text is painted
};

// A text a cell painted: where and in which font (viewport coordinates), and
// the cell, which clips it.
struct TCellText {
    TextPlacement Text;
    QRect Cell;
};

class TCustomVSTListBox : public QTreeView {
    Q_OBJECT

public:
    explicit TCustomVSTListBox(QWidget* parent = nullptr);
    ~TCustomVSTListBox() override;

    // The cell queries below give or change what the list shows; they are
    // answers asked while painting and sorting, so they stay callbacks.
    // A picture drawn at the left of a cell (see DoBeforeCellPaint).
    std::function<QImage(int row, int column, QSize size)> OnBitmap;
    // May change the text of a cell after the list gave it.
    std::function<void(int row, int column, std::string& text)> OnGetText;
    // May change the font and colour of a cell's text.
    std::function<void(int row, int column, QFont& font, QColor& color)> OnPaintText;
    // The picture of a cell: an image list and an index (-1: none).
    std::function<void(int row, int column, const TImageList*& images, int& index)> OnGetImageIndex;
    // The order of two rows by a column (< 0, 0, > 0), for Sort.
    std::function<int(int row1, int row2, int column)> OnCompareNodes;

signals:
    // Fires when another row becomes current through the user (mouse,
    // keys, search); never while the list changes its selection itself
    // (SetItemIndex, rebuilding the rows).
    void rowClicked();
    // A click on a clickable header column (after the sorting it causes).
    void headerClicked(int column);

public:
    // The current row, -1 for none; in select-only mode the first selected
    // row.  Writing: a negative index removes the current row (not in
    // select-only mode) and deselects every row; an index below the count
    // makes that row current (not in select-only mode) and the only
    // selected one; a larger index does nothing.  Never fires rowClicked().
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Select-only mode: ItemIndex reads and moves only the selection.
    void BeginSelectOnly();
    // Leaves it and makes the first selected row current (no rowClicked()).
    void EndSelectOnly();
    bool InSelectOnly() const { return selectOnly_; }
    // The first selected row, -1 for none.
    int FirstSelectedRow() const;

    bool MultiSelect() const;
    void SetMultiSelect(bool value);

    int GetCount() const;
    // Rows are added or removed at the end (for lists whose owner gives
    // the texts through OnGetText).
    void SetRootNodeCount(int count);
    // The model index of row index, invalid past the end.
    QModelIndex GetNode(int index) const;
    QModelIndex NodeByIndex(int index) const { return GetNode(index); }
    bool IsSelected(int index) const;
    void SetSelected(int index, bool selected);
    // The top visible row, -1 for none; writing scrolls row index to the
    // top when it exists (as far as the list can scroll).
    int GetTopIndex() const;
    void SetTopIndex(int index);
    void InvalidateItem(int index);
    void InvalidateSelected();
    // The row at a point of the list (its own coordinates), -1 for none.
    int ItemAtPos(QPoint pos) const;

    // Header columns.  The TCustomVSTListBox form adds a column that cannot
    // be clicked, dragged or resized.  Returns the column's number.
    int AddColumn(int width, const std::string& caption);
    int AddColumn(const TColumnDef& column);
    // Header columns (0 while the list has only its implicit column).
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    std::string ColumnCaption(int column) const;
    void SetColumnCaption(int column, const std::string& caption);
    std::string ColumnHint(int column) const;
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    // Position from the left among all columns, hidden ones included.
    int ColumnPosition(int column) const;
    void SetColumnPosition(int column, int position);
    bool IsColumnVisible(int column) const;
    void SetColumnVisible(int column, bool visible);
    // The column that takes the free width while the header resizes
    // automatically; NoColumn for none.
    int AutoSizeColumn() const { return autoSizeColumn_; }
    void SetAutoSizeColumn(int column);
    bool HeaderAutoResize() const { return headerAutoResize_; }
    void SetHeaderAutoResize(bool value);
    bool HeaderVisible() const;
    void SetHeaderVisible(bool value);
    int HeaderHeight() const { return headerHeight_; }
    void SetHeaderHeight(int height);

    // The data value of a row (0 for new rows); it moves with the row when
    // the rows are sorted.
    std::intptr_t NodeData(int row) const;
    void SetNodeData(int row, std::intptr_t value);
    // The text of a cell as it is painted and searched.
    std::string CellText(int row, int column) const;

    // Sorting: the rows are ordered by DoCompare (OnCompareNodes) on the
    // sort column.  With AutoSort a change of the sort column or direction
    // sorts at once.  With header-click sorting a click on the sort column
    // reverses the direction and a click on another clickable column sorts
    // by it ascending.
    int SortColumn() const { return sortColumn_; }
    void SetSortColumn(int column);
    TSortDirection SortDirection() const { return sortDirection_; }
    void SetSortDirection(TSortDirection direction);
    bool AutoSort() const { return autoSort_; }
    void SetAutoSort(bool value);
    void SetHeaderClickSorts(bool value) { headerClickSorts_ = value; }
    void SetShowSortGlyphs(bool value);
    void Sort();

    // Look.  DefaultNodeHeight is the least row height; RowHeight the one
    // used (at least the font's line height).
    int DefaultNodeHeight() const { return defaultNodeHeight_; }
    void SetDefaultNodeHeight(int height);
    int RowHeight() const;
    int TextMargin() const { return textMargin_; }
    void SetTextMargin(int value);
    int Margin() const { return margin_; }
    void SetMargin(int value);
    const TImageList* Images() const { return images_; }
    void SetImages(const TImageList* images);

    // The text typed for the incremental search so far.
    QString SearchText() const { return searchBuffer_; }
    // A pause in typing longer than this starts a new search text (one
    // second unless set).
    std::chrono::milliseconds TypingPause() const { return typingPause_; }
    void SetTypingPause(std::chrono::milliseconds pause) { typingPause_ = pause; }
    // True when the next letter typed starts a new search text.
    bool TypingPaused() const;

    bool InternalChange() const { return internalChange_ > 0; }

    // The texts the last painting of the rows drew, in the order drawn.
    const std::vector<TCellText>& PaintedTexts() const { return paintedTexts_; }

    void doItemsLayout() override;

protected:
    // Holds InternalChange for its life.
    class InternalChangeGuard {
    public:
        explicit InternalChangeGuard(TCustomVSTListBox& list) : list_(list) { ++list_.internalChange_; }
        ~InternalChangeGuard() { --list_.internalChange_; }
        InternalChangeGuard(const InternalChangeGuard&) = delete;
        InternalChangeGuard& operator=(const InternalChangeGuard&) = delete;

    private:
        TCustomVSTListBox& list_;
    };

    // The list's own text of a cell ('' here); OnGetText may change it.
    virtual std::string DoGetText(int row, int column) const;
    // The tool tip of a cell, shown when its text does not fit ('' none).
    virtual std::string DoGetHint(int row, int column) const;
    // Whether a row matches the typed text: it occurs at the start of a
    // word of any column's text, ignoring case.
    virtual bool DoIncrementalSearch(int row, const std::string& text) const;
    // After the current row changed (row -1: none): fires rowClicked() unless
    // InternalChange.
    virtual void DoFocusChange(int row);
    // Before the current row changes from oldRow to newRow (-1: none);
    // false keeps it.
    virtual bool DoFocusChanging(int oldRow, int newRow);
    virtual int DoCompare(int row1, int row2, int column) const;
    virtual void DoHeaderClick(int column);
    // Painting of one cell: DoBeforeCellPaint on the background (here: the
    // OnBitmap picture), then the check box, the picture and the text
    // (DoPaintText chooses its font and colour), then DoAfterCellPaint.
    virtual void DoBeforeCellPaint(TCellPaint& cell) const;
    virtual void DoPaintText(const TCellPaint& cell, QFont& font, QColor& color) const;
    virtual void DoAfterCellPaint(TCellPaint& cell) const;
    virtual void DoGetImageIndex(int row, int column, const TImageList*& images, int& index) const;
    // The height of a row when rows differ in height.
    virtual int MeasureRow(int row) const;
    // After the user changed a row's check box.
    virtual void DoChecked(int row);

    // Draws the OnBitmap picture of a cell.
    void PaintRowBitmap(TCellPaint& cell) const;
    // Draws a text of a cell in the painter's pen and the placement's font,
    // and records it (PaintedTexts).
    void DrawCellText(const TCellPaint& cell, const TextPlacement& text) const;

    // Every row anew: the count drops to 0, then rises to count.
    void ResetNodes(int count);
    // ResetNodes keeping the item index and the scroll position (no
    // rowClicked()).
    void RebuildRows(int count);

    bool CheckSupport() const { return checkSupport_; }
    void SetCheckSupport(bool value);
    TCheckState NodeCheckState(int row) const;
    void SetNodeCheckState(int row, TCheckState state);
    bool NodeEnabled(int row) const;
    void SetNodeEnabled(int row, bool enabled);
    // The check box of a row in a cell, for painting and hit tests.
    QRect CheckBoxRect(const QRect& cellRect) const;
    // The row's check box lies under a viewport point.
    bool IsOnCheckBox(int row, QPoint viewportPos) const;

    void SetVariableRowHeights(bool value);
    // Qt's own selection look (a highlighted cell); off for lists that
    // paint their selection themselves.
    void SetPlatformSelection(bool value) { platformSelection_ = value; }
    void SetFullRowSelect(bool value) { fullRowSelect_ = value; }
    // Whether making a row current in code scrolls it into view.
    void SetScrollOnFocus(bool value) { scrollOnFocus_ = value; }
    // Makes the row current and the only selected one, asking
    // DoFocusChanging first; false when refused.
    bool FocusRow(int row);
    TVSTHeader* VstHeader() const { return header_; }
    TVSTModel* Model() const { return model_; }
    // Sets the user's column resizing and moving by ColumnsLocked and the
    // columns' own options.
    void UpdateColumnModes();
    virtual bool ColumnsLocked() const { return true; }

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyboardSearch(const QString& search) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class TVSTModel;
    friend class TVSTDelegate;

    struct Column {
        TColumnDef def;
        int width = 0;  // kept while hidden
    };

    void PaintCell(TCellPaint& cell) const;
    void ApplySortIndicator();
    void HeaderSectionClicked(int logical);
    void HeaderSectionMoved(int logical, int oldVisual, int newVisual);
    void HeaderSectionResized(int logical, int oldSize, int newSize);
    void SetCurrentRow(int row);

    TVSTModel* model_;
    TVSTHeader* header_;
    std::vector<Column> columns_;
    const TImageList* images_ = nullptr;
    int internalChange_ = 0;
    bool selectOnly_ = false;
    bool checkSupport_ = false;
    bool variableHeights_ = false;
    bool platformSelection_ = true;
    bool fullRowSelect_ = false;
    bool scrollOnFocus_ = true;
    bool headerAutoResize_ = false;
    bool headerClickSorts_ = false;
    bool movingColumns_ = false;
    int autoSizeColumn_ = NoColumn;
    int sortColumn_ = NoColumn;
    TSortDirection sortDirection_ = TSortDirection::Ascending;
    bool autoSort_ = false;
    bool showSortGlyphs_ = false;
    int defaultNodeHeight_ = 18;
    int headerHeight_ = 19;
    int textMargin_ = 7;
    int margin_ = 4;
    int pendingTop_ = -1;
    QString searchBuffer_;
    QElapsedTimer searchTimer_;
    std::chrono::milliseconds typingPause_{1000};
    mutable std::vector<TCellText> paintedTexts_;
};

// The pictures of the image selection styles of every list that has none
// of its own (six pieces: inactive middle, left, right, active middle, left,
// right); the main window sets them by the look.  Without them the lists
// use pictures of their own drawn for the current look.
void SetDefaultSelectionImages(const TImageList* images);
const TImageList* DefaultSelectionImages();

class TVSTListBox : public TCustomVSTListBox {
    Q_OBJECT

public:
    explicit TVSTListBox(QWidget* parent = nullptr);
    ~TVSTListBox() override;

    // The rows' texts; every change rebuilds the rows.
    util::TStringList& Items() { return items_; }
    const util::TStringList& Items() const { return items_; }
    void SetItems(const util::TStringList& items);
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool value) { items_.SetSorted(value); }

    int GetItemHeight() const { return DefaultNodeHeight(); }
    void SetItemHeight(int height);

    TSelectionDraw SelectionDraw() const { return selectionDraw_; }
    void SetSelectionDraw(TSelectionDraw value);
    // The margins of sdImage while the style stays.
    void UseImageMargins();
    const TImageList* SelectionImages() const { return selectionImages_; }
    void SetSelectionImages(const TImageList* images);
    bool AlwaysHideSelection() const { return alwaysHideSelection_; }
    void SetAlwaysHideSelection(bool value);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);

    // Rebuilds the rows from Items, keeping ItemIndex and the scroll
    // position (no rowClicked()).
    virtual void RefreshItems();

protected:
    std::string DoGetText(int row, int column) const override;
    void DoBeforeCellPaint(TCellPaint& cell) const override;
    void DoPaintText(const TCellPaint& cell, QFont& font, QColor& color) const override;
    void DoAfterCellPaint(TCellPaint& cell) const override;
    void resizeEvent(QResizeEvent* event) override;

    // Whether a selected row is painted as selected now.
    bool PaintsSelected(const TCellPaint& cell) const;
    // Whether the selection of the row is the active one.
    bool SelectionActive(const TCellPaint& cell) const;

private:
    const QPixmap& SelectionPicture(bool active) const;

    util::TStringList items_;
    TSelectionDraw selectionDraw_ = TSelectionDraw::sdAlpha;
    const TImageList* selectionImages_ = nullptr;
    bool alwaysHideSelection_ = false;
    bool hideSelection_ = false;
    mutable QPixmap pictures_[2];  // inactive, active; built on first use
};

}  // namespace orv::controls
