/*
 * Drives the itemised list window and its options window through real Qt events and checks what
 * reaches the data behind them. The list window edits the fixture's list and options in place, so
 * tests look at spec_ and options_ right after an edit, while the options window works on a copy
 * that it hands out through Options(). Typing needs a shown window and an open cell editor, and
 * some results arrive only through the event loop, so these tests wait before they check.
 */
#include "trade/itemised_list/ui/itemised_list_window.h"
#include "trade/itemised_list/ui/template_prompts.h"

#include "controls/text/qt_text.h"
#include "platform/win1250.h"

#include "qt_test_support.h"
#include "recording_prompts.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;

// The windows are local to each test and work on these members, so they are gone before the
// members are destroyed.
class ItemisedListWindowTest : public testing::Test {
protected:
    TSpecyfikacja spec_;
    // Points to the list above, as the template prompts below refer to prompts_, so both must stay
    // declared after what they use.
    TSpecyfikacjaOpcje options_{&spec_};
    TSpecyfikacjaSzablony templates_;
    orv::test::RecordingPrompts prompts_;
    DialogTemplatePrompts templatePrompts_{prompts_};
};

// F6 moves on from any field of the window, Shift+F6 back.
TEST_F(ItemisedListWindowTest, F6MovesToTheNextFieldAndShiftF6Back)
{
    TSpecyfikacjaForm window({"Kawa", "Herbata"}, spec_, options_, templates_,
                             {.ScreenHeight = 2000, .Prompts = &templatePrompts_});
    window.show();
    // The application has a focus widget only while one of its windows is active, so without this
    // wait start could be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    test::Settle();
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    QTest::keyClick(start, Qt::Key_F6);
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, start);
    QTest::keyClick(next, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), next);
}

TEST_F(ItemisedListWindowTest, TypedCellsReachTheTablesCleanedAndCapitalised)
{
    TSpecyfikacjaForm window({"Kawa", "Herbata"}, spec_, options_, templates_,
                             {.ScreenHeight = 2000, .Prompts = &templatePrompts_});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Index 1 is the grid of the second goods name, "Herbata", and matches spec_.GetItem(1).
    QTableWidget* grid = window.PositionGrid(1);
    ASSERT_NE(grid, nullptr);
    test::Settle();
    grid->setFocus();
    // Moving to a cell opens its editor.
    grid->setCurrentCell(1, 2);
    // An open cell editor is the index widget of its cell; the cast gives null if no editor was
    // opened.
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    test::TypeText(editor, QString::fromUtf8("żółty – XL"));
    // Return ends the edit and hands the text over; the wait below allows for this happening in
    // the event loop.
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spec_.GetItem(1).GetCell(2, 1).empty(); }));
    // Grid calls take the row first and the list takes the column first, so grid cell (1, 2) is
    // list cell (2, 1). The first letter is capitalised, the en dash becomes a hyphen and the text
    // is held in Windows-1250.
    EXPECT_EQ(spec_.GetItem(1).GetCell(2, 1), "Żółty - XL"_w);
    EXPECT_EQ(spec_.GetItem(1).RowCount(), 2);
    // The grid has to show the cleaned text too, not the one that was typed.
    EXPECT_EQ(controls::FromQString(grid->item(1, 2)->text()), "Żółty - XL"_w);
    EXPECT_TRUE(window.ItemisedListChanged());
    // The two flags are separate: a cell of a position changes only the list, a heading only the
    // options.
    EXPECT_FALSE(window.OptionsChanged());

    // The heading grid edits the options' heading table.
    window.HeadingGrid()->item(0, 0)->setText("Nr");
    EXPECT_EQ(options_.Headings().GetCell(0, 0), "Nr");
    EXPECT_TRUE(window.OptionsChanged());
    // Clearing the cell shrinks the table again.
    grid->item(1, 2)->setText("");
    // The only filled cell is gone, so both rows go with it.
    EXPECT_EQ(spec_.GetItem(1).RowCount(), 0);
}

TEST_F(ItemisedListWindowTest, WidthsFollowTheOptionsAndTheHeadingGrid)
{
    // Set before the window is made, which takes its column count and widths from the options.
    options_.SetColumns(8);
    TSpecyfikacjaForm window({"Kawa", "Herbata"}, spec_, options_, templates_,
                             {.ScreenHeight = 2000, .Prompts = &templatePrompts_});
    window.show();
    for (QTableWidget* grid : {window.HeadingGrid(), window.PositionGrid(0), window.PositionGrid(1)}) {
        ASSERT_EQ(grid->columnCount(), 8);
        // 676 / 8 = 84.5, and the half rounds to the even 84.
        EXPECT_EQ(grid->columnWidth(0), 84);
        EXPECT_EQ(grid->columnWidth(6), 84);
    }
    // Resizing the heading section stands for the user dragging it: the new width goes into the
    // options and on to every position grid.
    window.HeadingGrid()->horizontalHeader()->resizeSection(2, 150);
    EXPECT_EQ(options_.Width(2), 150);
    EXPECT_EQ(window.PositionGrid(0)->columnWidth(2), 150);
    EXPECT_EQ(window.PositionGrid(1)->columnWidth(2), 150);
    EXPECT_TRUE(window.OptionsChanged());

    TSpecyfikacjaOpcje fewer;
    fewer.SetColumns(5);
    // Applying other options rebuilds the open grids, from 8 columns down to 5, with 676 / 5 =
    // 135.2 rounded to 135.
    window.ApplyOptions(fewer);
    EXPECT_EQ(window.PositionGrid(0)->columnCount(), 5);
    EXPECT_EQ(window.PositionGrid(0)->columnWidth(0), 135);
}

TEST_F(ItemisedListWindowTest, ManyPositionsOnALowScreenSpreadOverTabbedPages)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i)
        names.push_back("Towar " + std::to_string(i));
    TSpecyfikacjaForm low(names, spec_, options_, templates_, {.ScreenHeight = 600, .Prompts = &templatePrompts_});
    low.show();
    ASSERT_GT(low.PageCount(), 1);
    // The 12 goods share the pages with three more entries, and the division rounds up: if 4
    // fitted on a page, (15 + 3) / 4 would give 4 pages.
    EXPECT_EQ(low.PageCount(), (15 + low.EntriesPerPage() - 1) / low.EntriesPerPage());
    auto* tabs = low.findChild<QTabBar*>("tcStrony");
    EXPECT_TRUE(tabs->isVisible());
    // Tabs count from 0 but their captions from 1.
    EXPECT_EQ(tabs->tabText(1), "Strona 2");

    TSpecyfikacjaForm high({"Kawa"}, spec_, options_, templates_, {.ScreenHeight = 2000, .Prompts = &templatePrompts_});
    high.show();
    EXPECT_EQ(high.PageCount(), 1);
    // The tab bar exists even with a single page and is only hidden.
    EXPECT_FALSE(high.findChild<QTabBar*>("tcStrony")->isVisible());
}

TEST_F(ItemisedListWindowTest, ChangingTheColumnCountResetsEveryWidth)
{
    // An unusual width in the first column, to show that the form resets it in its copy and leaves
    // the original at 300.
    options_.SetWidth(0, 300);
    TSpecyfikacjaOpcjeForm form(options_);
    form.show();
    auto* columns = form.findChild<QSpinBox*>("edKolumn");
    columns->setValue(8);
    // Setting the value from code does not make Qt report the end of the edit, so the signal is
    // sent by hand.
    emit columns->editingFinished();
    EXPECT_TRUE(form.Changed());
    EXPECT_EQ(form.Options().Columns(), 8);
    EXPECT_EQ(form.Options().Width(0), 84);
    EXPECT_EQ(options_.Width(0), 300);
}

// A field that has the focus ends its edit as it loses the focus while the
// window's children are deleted, after the window's own part is gone (the
// sanitizer build stops on such a call).
TEST_F(ItemisedListWindowTest, WindowsDestroyedWhileAFieldIsBeingEditedLeaveNoCallBehind)
{
    // Held by pointer so that the window can be destroyed at a chosen moment, while its field
    // still has the focus.
    auto optionsWindow = std::make_unique<TSpecyfikacjaOpcjeForm>(options_);
    optionsWindow->show();
    optionsWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(optionsWindow.get()));
    auto* columns = optionsWindow->findChild<QSpinBox*>("edKolumn");
    columns->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return columns->hasFocus(); }));
    // Changes the number without ending the edit, so the field still has something to report when
    // the focus goes.
    QTest::keyClick(columns, Qt::Key_Up);
    optionsWindow.reset();

    auto window = std::make_unique<TSpecyfikacjaForm>(std::vector<std::string>{"Kawa"}, spec_, options_, templates_,
                                                      ItemisedListWindowOptions{.ScreenHeight = 2000,
                                                                                .Prompts = &templatePrompts_});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTableWidget* grid = window->PositionGrid(0);
    test::Settle();
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    // Without the focus in the editor, destroying the window would cause no loss of focus and the
    // test would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    // No Return follows, so the text exists only in the editor when the window is destroyed.
    test::TypeText(editor, "Cukier");
    window.reset();
    // Only done() ends an open edit into the list.
    EXPECT_TRUE(spec_.GetItem(0).GetCell(1, 1).empty());
}

}  // namespace
}  // namespace orv::trade::ui
