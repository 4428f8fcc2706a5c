/*
 * Checks a list with configurable header columns and a grid that numbers its rows from the header.
 * The column tests write the layout to a compact byte text, read it back, and follow how the list
 * remembers its initial layout and returns to it, by an empty text or from the header menu. The
 * sorting test clicks the real header and follows the rows through their node data. In the grid
 * tests row 0 is the header, so grid row n is list row n - 1, and both numberings appear side by
 * side.
 */
#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_popup_menu.h"
#include "controls/drawing/image_list.h"
#include "controls/forms/modal_form.h"
#include "controls/grids/vst_columns.h"
#include "controls/grids/vst_grid.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/records/packed_record.h"

#include "../common/recording_prompts.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace orv::controls;
using namespace orv::literals;

namespace {

// Sort column 2, descending, unlocked; columns at positions 1, 0, 2 with
// widths 120, 80, 300, the third hidden.
std::string SampleLayout()
{
    using orv::util::IntToPacked;
    // The second separator divides the text into four parts: sort column, direction, lock and
    // columns. The first one divides the fields within the columns part.
    const std::string f(1, '\x95');
    const std::string r(1, '\x96');
    // The columns come in index order, three fields each: position, width and a visibility flag.
    // Column 0 is thus at position 1, 120 wide and shown.
    return IntToPacked(2) + r + IntToPacked(1) + r + "0" + r + IntToPacked(1) + f + IntToPacked(120) + f + "1" + f +
           IntToPacked(0) + f + IntToPacked(80) + f + "1" + f + IntToPacked(2) + f + IntToPacked(300) + f + "0";
}

// The fourth part of a layout text: the columns.
std::string ColumnsPart(const std::string& layout) { return orv::util::SplitToList(layout, '\x96')[3]; }

// These widths and this order are the designed state that later tests expect to get back.
void AddThreeColumns(TVSTColumns& list)
{
    list.AddColumn(100, "Nazwa");
    list.AddColumn(60, "Ilość"_w);
    list.AddColumn(90, "Cena");
}

TEST(VSTColumns, LayoutTextIsByteExact)
{
    TVSTColumns list;
    AddThreeColumns(list);
    // Nothing sorted yet (-1), ascending, locked; columns in their order:
    // 0 -> " ", 100 -> "! " (digits 01 00), 60 -> "\\" (92 = 60 + 32).
    const std::string f(1, '\x95');
    const std::string r(1, '\x96');
    // Every digit is stored as its value plus 32, so width 90 becomes "z" (122) and position 2
    // becomes a double quote (34). A change in the text's format would make stored layouts
    // unreadable, hence the comparison of whole bytes.
    EXPECT_EQ(list.GetLayout(), std::string("\x84!") + r + " " + r + "1" + r + " " + f + "! " + f + "1" + f + "!" + f +
                                    "\\" + f + "1" + f + "\"" + f + "z" + f + "1");

    list.SetLayout(SampleLayout());
    EXPECT_EQ(list.SortColumn(), 2);
    EXPECT_EQ(list.SortDirection(), TSortDirection::Descending);
    EXPECT_FALSE(list.Locked());
    // ColumnPosition takes the column's index and returns its place on the screen; the index
    // itself does not change when a column moves.
    EXPECT_EQ(list.ColumnPosition(0), 1);
    EXPECT_EQ(list.ColumnPosition(1), 0);
    EXPECT_EQ(list.ColumnWidth(0), 120);
    EXPECT_EQ(list.ColumnWidth(2), 300) << "a hidden column keeps its width";
    EXPECT_FALSE(list.IsColumnVisible(2));
    // Reading and writing again must give the same bytes, the hidden column's width included.
    EXPECT_EQ(list.GetLayout(), SampleLayout());
}

TEST(VSTColumns, PositionsAreAppliedAsAWhole)
{
    // Moving the columns one by one in column order would not give these.
    using orv::util::IntToPacked;
    const std::string f(1, '\x95');
    const std::string r(1, '\x96');
    TVSTColumns list;
    AddThreeColumns(list);
    // Column 0 goes to position 2, column 1 to 0 and column 2 to 1, so from left to right the
    // header shows 1, 2, 0.
    list.SetLayout(IntToPacked(0) + r + IntToPacked(0) + r + "1" + r + IntToPacked(2) + f + IntToPacked(10) + f + "1" +
                   f + IntToPacked(0) + f + IntToPacked(10) + f + "1" + f + IntToPacked(1) + f + IntToPacked(10) + f +
                   "1");
    EXPECT_EQ(list.ColumnPosition(0), 2);
    EXPECT_EQ(list.ColumnPosition(1), 0);
    EXPECT_EQ(list.ColumnPosition(2), 1);
}

TEST(VSTColumns, ALayoutOfOtherColumnsChangesOnlySortAndLock)
{
    TVSTColumns list;
    AddThreeColumns(list);
    list.AddColumn(50, "VAT");
    const std::string before = list.GetLayout();
    list.SetLayout(SampleLayout());  // three columns given, four in the list
    EXPECT_EQ(list.SortColumn(), 2);
    EXPECT_FALSE(list.Locked());
    EXPECT_EQ(list.ColumnWidth(0), 100);
    EXPECT_EQ(list.ColumnPosition(0), 0);
    EXPECT_TRUE(list.IsColumnVisible(2));
    // Only the columns part is compared, because the sort and lock parts did change.
    EXPECT_EQ(ColumnsPart(list.GetLayout()), ColumnsPart(before));
}

TEST(VSTColumns, EmptyLayoutRestoresTheInitialOne)
{
    TVSTColumns list;
    AddThreeColumns(list);
    const std::string designed = list.GetLayout();
    list.SetLayout({});  // the first call only takes the initial layout
    EXPECT_EQ(list.GetLayout(), designed);
    list.SetLayout(SampleLayout());
    list.SetLayout({});
    // The whole text is compared, so the sort column, the direction and the lock must come back
    // too, not just the columns.
    EXPECT_EQ(list.GetLayout(), designed);
}

TEST(VSTColumns, InitialLayoutIsTakenWhenFirstShown)
{
    TVSTColumns list;
    AddThreeColumns(list);
    const std::string designed = list.GetLayout();
    // Showing the list fixes the initial layout. It has to happen before the stored layout is set,
    // so that the empty text below leads back to the designed columns.
    list.show();
    list.SetLayout(SampleLayout());  // the stored layout of the user
    list.SetLayout({});
    EXPECT_EQ(list.GetLayout(), designed);
}

// Whether the user's columns differ from those the list was built with: the
// auto-size column's width follows the list's own width and counts for
// nothing; every other part of the layout does.
TEST(VSTColumns, TheInitialLayoutIsRecognisedWhateverTheAutoSizeColumnsWidth)
{
    // Each case gets a fresh list: the change is applied after the initial layout was taken, and
    // the flag says whether the list should still count as unchanged.
    const struct {
        const char* what;
        std::function<void(TVSTColumns&)> change;
        bool initial;
    } cases[] = {
        {"nothing changed", [](TVSTColumns&) {}, true},
        {"the auto-size column wider", [](TVSTColumns& list) { list.SetColumnWidth(0, 180); }, true},
        {"another column wider", [](TVSTColumns& list) { list.SetColumnWidth(1, 75); }, false},
        {"a column hidden", [](TVSTColumns& list) { list.SetColumnVisible(2, false); }, false},
        {"a column moved", [](TVSTColumns& list) { list.SetColumnPosition(2, 0); }, false},
        {"unlocked", [](TVSTColumns& list) { list.SetLocked(false); }, false},
        {"sorted", [](TVSTColumns& list) { list.SetSortColumn(1); }, false},
        {"a stored layout, then the original again",
         [](TVSTColumns& list) {
             // The sample changes order, widths, visibility, sorting and lock at once, and the
             // empty text must undo all of it.
             list.SetLayout(SampleLayout());
             list.SetLayout({});
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TVSTColumns list;
        AddThreeColumns(list);
        // With column 0 as the auto-size column, its change from 100 to 180 is ignored, while
        // column 1 going from 60 to 75 counts.
        list.SetAutoSizeColumn(0);
        EXPECT_TRUE(list.IsInitialLayout()) << "no initial layout yet";
        // The initial layout must be taken before the change, or there would be nothing to compare
        // the changed columns with.
        list.SetLayout({});
        c.change(list);
        EXPECT_EQ(list.IsInitialLayout(), c.initial) << orv::platform::Win1250ToUtf8(list.GetLayout());
    }
}

TEST(VSTColumns, HeaderMenuShowsHidesLocksAndRestores)
{
    // Declared before the list, so it is destroyed after it.
    orv::test::RecordingPrompts prompts;
    TVSTColumns list;
    list.SetPrompts(prompts);
    AddThreeColumns(list);
    list.show();
    TMyPopupMenu* menu = list.BuildHeaderMenu();
    QList<QAction*> items = menu->actions();
    // Actions 0 to 2 stand for the columns, 4 for the lock and 5 for restoring.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0]->text(), "Nazwa");
    EXPECT_EQ(items[1]->text(), QString::fromUtf8("Ilość"));
    EXPECT_TRUE(items[0]->isChecked());
    // The check mark shows that the column is visible; the lock only disables the item.
    EXPECT_FALSE(items[0]->isEnabled()) << "locked at first";
    EXPECT_TRUE(items[4]->isChecked());
    EXPECT_EQ(items[4]->text(), "Zablokuj");
    EXPECT_EQ(items[5]->text(), "Oryginalne");
    EXPECT_FALSE(items[5]->isEnabled()) << "Oryginalne on a locked header";
    EXPECT_EQ(list.header()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_FALSE(list.header()->sectionsMovable());

    items[4]->trigger();  // unlock
    EXPECT_FALSE(list.Locked());
    EXPECT_EQ(list.header()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_TRUE(list.header()->sectionsMovable());
    // The menu is built again after a change, so that its checks and enabled items are taken from
    // the list's current state.
    items = list.BuildHeaderMenu()->actions();
    EXPECT_TRUE(items[1]->isEnabled());
    EXPECT_TRUE(items[5]->isEnabled());
    items[1]->trigger();  // hide "Ilość"
    EXPECT_FALSE(list.IsColumnVisible(1));
    // A second difference from the design, so that restoring has a width to bring back besides the
    // hidden column.
    list.SetColumnWidth(0, 250);

    // "Oryginalne" asks first; "Tak" restores the designed columns.
    prompts.answers = {orv::util::kPromptYes};
    list.BuildHeaderMenu()->actions()[5]->trigger();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].Text, "Czy na pewno chcesz przywrócić oryginalne kolumny?"_w);
    EXPECT_EQ(prompts.shown[0].Kind, orv::util::PromptKind::kQuestion);
    EXPECT_TRUE(list.IsColumnVisible(1));
    EXPECT_EQ(list.ColumnWidth(0), 100);
    // The designed layout was locked, so restoring it locks the header again.
    EXPECT_TRUE(list.Locked());
}

TEST(VSTColumns, HeaderClickSortsByTheColumn)
{
    TVSTColumns list;
    list.AddColumn(100, "Nazwa");
    list.AddColumn(60, "Kod");
    // Each node holds an index into this vector. The callbacks must go through NodeData, because
    // the row number no longer matches the index once the list is sorted.
    const std::vector<std::pair<std::string, int>> data = {{"Cebula", 3}, {"Agrest", 1}, {"Burak", 2}};
    list.OnGetText = [&](int row, int column, std::string& text) {
        const auto& d = data[static_cast<size_t>(list.NodeData(row))];
        text = column == 0 ? d.first : std::to_string(d.second);
    };
    list.OnCompareNodes = [&](int a, int b, int column) {
        const auto& x = data[static_cast<size_t>(list.NodeData(a))];
        const auto& y = data[static_cast<size_t>(list.NodeData(b))];
        // The result's sign gives the order, as with std::string::compare: negative puts a first.
        // The codes are compared as numbers.
        return column == 0 ? x.first.compare(y.first) : x.second - y.second;
    };
    list.SetAutoSort(true);
    list.SetHeaderClickSorts(true);
    list.SetShowSortGlyphs(true);
    // Only width and caption are given; the other members keep their defaults.
    list.AddColumn(TColumnDef{.Width = 10, .Caption = "x"});  // a column that cannot be clicked
    list.show();
    int clicked = -1;
    QObject::connect(&list, &TVSTListBox::headerClicked, &list, [&](int column) { clicked = column; });

    auto texts = [&] {
        std::string all;
        for (int row = 0; row < list.GetCount(); ++row)
            all += list.CellText(row, 0) + " ";
        return all;
    };
    // Three rows with their data index as node data.
    list.SetRootNodeCount(3);
    for (int row = 0; row < 3; ++row)
        list.SetNodeData(row, row);
    list.SetItemIndex(0);  // "Cebula"

    auto clickHeader = [&](int column) {
        // The section's position is looked up for every click and moved 5 pixels inside, so that
        // the press lands in the wanted column.
        const int x = list.header()->sectionViewportPosition(column) + 5;
        QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    };
    clickHeader(0);
    EXPECT_EQ(texts(), "Agrest Burak Cebula ");
    EXPECT_EQ(list.SortColumn(), 0);
    EXPECT_EQ(clicked, 0);
    // "Cebula" was current in row 0 and is now in row 2, so the current index had to move with it.
    EXPECT_EQ(list.CellText(list.ItemIndex(), 0), "Cebula") << "the current row follows its data";
    // A second click on the sorted column reverses its direction.
    clickHeader(0);
    EXPECT_EQ(texts(), "Cebula Burak Agrest ");
    EXPECT_EQ(list.SortDirection(), TSortDirection::Descending);
    EXPECT_EQ(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Another column starts ascending again, whatever the direction before. The codes 1, 2, 3
    // happen to give the same order as the names.
    clickHeader(1);
    EXPECT_EQ(list.SortDirection(), TSortDirection::Ascending);
    EXPECT_EQ(texts(), "Agrest Burak Cebula ");
    // Reset, so that a value left by an earlier click cannot hide a missing or an unexpected
    // signal.
    clicked = -1;
    clickHeader(2);
    EXPECT_EQ(clicked, -1);
    EXPECT_EQ(list.SortColumn(), 1);
}

// ---------------------------------------------------------------- grid

TEST(VSTGrid, CellsLiveInTheDataRows)
{
    TVSTGrid grid;
    grid.AddColumn(40, "Lp.");
    grid.AddColumn(200, "Nazwa");
    // RowCount includes the header row, so an empty grid has one row while GetCount, which counts
    // data rows, gives 0.
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.GetCount(), 0);
    EXPECT_EQ(grid.GetCell(0, 1), "");
    grid.SetCell(0, 1, "x");  // no data rows yet: ignored
    grid.SetRowCount(5);
    // Five grid rows are the header and the data rows 1 to 4.
    EXPECT_EQ(grid.GetCount(), 4);
    grid.SetCell(1, 1, "Śruba"_w);
    grid.SetCell(1, 4, "Nakrętka");
    grid.SetCell(0, 4, "4");
    EXPECT_EQ(grid.GetCell(1, 1), "Śruba"_w);
    // The argument order differs as well: SetCell and GetCell take column then row, CellText takes
    // row then column.
    EXPECT_EQ(grid.CellText(0, 1), "Śruba"_w) << "list row 0 is grid row 1";
    EXPECT_EQ(grid.GetCell(1, 0), "") << "the header row has no cells";
    // Row 5 is just past the last row; reading there gives an empty text.
    EXPECT_EQ(grid.GetCell(1, 5), "");
    grid.SetCell(1, 1, "");
    EXPECT_EQ(grid.GetCell(1, 1), "");

    // Three rows keep only data rows 1 and 2, so the texts of row 4 are gone for good, even when
    // the rows are added again.
    grid.SetRowCount(3);
    EXPECT_EQ(grid.GetCount(), 2);
    grid.SetRowCount(5);
    EXPECT_EQ(grid.GetCell(1, 4), "") << "dropped rows come back empty";
    EXPECT_EQ(grid.GetCell(0, 4), "");
    grid.SetRowCount(1);
    EXPECT_EQ(grid.GetCount(), 0);
    EXPECT_EQ(grid.GetCell(0, 1), "");
}

TEST(VSTGrid, SelectionTopRowAndTheMoveVeto)
{
    QWidget window;
    auto* grid = new TVSTGrid(&window);
    grid->AddColumn(200, "Nazwa");
    grid->setGeometry(0, 0, 300, 200);
    grid->SetRowCount(30);
    window.resize(300, 200);
    window.show();
    // All four sides are -1 when nothing is selected.
    EXPECT_EQ(grid->GetSelection(), (TGridRect{-1, -1, -1, -1}));
    grid->SetSelection({0, 3, 0, 3});
    EXPECT_EQ(grid->GetSelection(), (TGridRect{0, 3, 0, 3}));

    std::vector<int> asked;
    bool allow = false;
    bool oldRowSelected = false;
    grid->OnSelectCell = [&](TVSTGrid& sender, int column, int row, bool& canSelect) {
        EXPECT_EQ(column, 0);
        asked.push_back(row);
        // Recorded inside the handler, because the old row must still be selected while the
        // question is asked. IsSelected takes list row 2, which is grid row 3.
        oldRowSelected = sender.IsSelected(2);
        canSelect = allow;
    };
    grid->FocusSelected();  // the grid's own move asks nobody
    EXPECT_EQ(grid->ItemIndex(), 2);
    EXPECT_TRUE(asked.empty());

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    // The handler gets grid rows: Down from grid row 3 asks about 4, and the refusal leaves the
    // list on row 2.
    EXPECT_EQ(asked, std::vector<int>{4});
    EXPECT_TRUE(oldRowSelected);
    EXPECT_EQ(grid->ItemIndex(), 2) << "refused";
    allow = true;
    // List row 5 is grid row 6, the number the handler must be asked about.
    const QRect row6 = grid->visualRect(grid->GetNode(5));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row6.center());
    EXPECT_EQ(asked.back(), 6);
    EXPECT_EQ(grid->ItemIndex(), 5);
    EXPECT_EQ(grid->GetSelection().Top, 6);

    grid->SetTopRow(10);
    EXPECT_EQ(grid->GetTopRow(), 10);
    // The same top row in list numbering: 10 - 1 = 9.
    EXPECT_EQ(grid->GetTopIndex(), 9);
}

TEST(VSTGrid, HeaderHidesWhenTheGridIsTooLow)
{
    QWidget window;
    auto* grid = new TVSTGrid(&window);
    grid->AddColumn(100, "Nazwa");
    window.resize(300, 300);
    grid->setGeometry(0, 0, 300, 200);
    window.show();
    EXPECT_TRUE(grid->HeaderVisible());
    grid->resize(300, 40);
    EXPECT_FALSE(grid->HeaderVisible());
    // The least height that keeps the header: the header, one row and 4 more pixels. The size hint
    // is used because the header is hidden at this point.
    const int needed = grid->header()->sizeHint().height() + grid->RowHeight() + 4;
    grid->resize(300, needed);
    EXPECT_TRUE(grid->HeaderVisible());
    // One pixel less must hide it again, which pins the limit exactly.
    grid->resize(300, needed - 1);
    EXPECT_FALSE(grid->HeaderVisible());
}

TEST(VSTGrid, CompactModeSwapsSizesAndPictures)
{
    TVSTGrid grid;
    TImageList big(24, 24), small(16, 16);
    grid.SetImages(&big);
    int asked = 0;
    // The handler gets the grid's picture pointer by reference and replaces it; the counter shows
    // that it is asked once, when compact mode is turned on.
    grid.OnCompactImages = [&](const TImageList*& images) {
        ++asked;
        images = &small;
    };
    EXPECT_EQ(grid.DefaultNodeHeight(), 26);
    EXPECT_EQ(grid.HeaderHeight(), 23);
    grid.SetCompact(true);
    EXPECT_EQ(grid.DefaultNodeHeight(), 18);
    EXPECT_EQ(grid.HeaderHeight(), 19);
    EXPECT_EQ(grid.Images(), &small);
    EXPECT_EQ(asked, 1);
    // Leaving compact mode brings back the earlier sizes and the picture list given to SetImages.
    grid.SetCompact(false);
    EXPECT_EQ(grid.DefaultNodeHeight(), 26);
    EXPECT_EQ(grid.HeaderHeight(), 23);
    EXPECT_EQ(grid.Images(), &big);
}

}  // namespace
