/*
 * Sends real Qt key, mouse and wheel events to a combo with a multi-column drop-down list and
 * checks what ends up chosen. The fixture puts the combo and a default button in a dialog and
 * counts the combo's change signals, so each test starts with four closed rows. Keys go to the
 * combo even while the list is open, and mouse moves go to the list's viewport. Two indexes matter
 * throughout: the item chosen in the combo and the current row of the list, which can differ while
 * the mouse hovers.
 */
#include "controls/dropdown/screen_panel.h"
#include "controls/grids/choice_combo.h"
#include "platform/win1250.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace orv::controls;
using namespace orv::literals;

namespace {

// The event is sent straight to the widget and handled before the call returns; the real pointer
// stays where it is. The global position is derived from the local one so that the two agree.
void MoveMouse(QWidget* widget, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void Wheel(QWidget* widget, int delta)
{
    // The delta is an angle in eighths of a degree, so 120 is one ordinary notch and a negative
    // value turns the wheel down.
    const QPoint at(5, 5);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Price levels in three columns: level, name, price.
void FillLevels(TChoiceCombo& combo)
{
    // Each item has one text per column, then the text the combo shows when it is chosen, then a
    // data number that IndexOfData can look up.
    TChoiceList* list = combo.List();
    list->AddColumn(40, "Poziom");
    list->AddColumn(110, "Nazwa");
    list->AddColumn(70, "Cena");
    combo.Items().Add({"A", "detaliczna", "120,00"}, "Cena A", 10);
    combo.Items().Add({"B", "hurtowa", "100,00"}, "Cena B", 20);
    combo.Items().Add({"C", "specjalna", "90,00"}, "Cena C", 30);
    combo.Items().Add({"D", "ostatnia", "80,00"}, "Cena D", 40);
}

// The dialog owns the combo and the button as their Qt parent, so only form_ is a smart pointer
// and the other two must not be deleted here.
class ChoiceComboWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<QDialog>();
        form_->resize(400, 300);
        combo_ = new TChoiceCombo(form_.get());
        combo_->setGeometry(150, 10, 200, combo_->height());
        FillLevels(*combo_);
        // Connected after the rows are filled, so changes_ counts only what the test itself
        // causes.
        QObject::connect(combo_, &orv::controls::TChoiceCombo::changed, combo_, [this] { ++changes_; });
        ok_ = new QPushButton("OK", form_.get());
        ok_->move(10, 260);
        // A default button makes an Enter that the combo leaves alone accept the dialog, which the
        // tests use to see who took the key.
        ok_->setDefault(true);
        QObject::connect(ok_, &QPushButton::clicked, form_.get(), &QDialog::accept);
        form_->show();
        form_->activateWindow();
        // Keyboard focus needs an active window. A failed assertion in SetUp keeps the test body
        // from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        combo_->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(combo_->hasFocus());
    }

    TChoiceList* list() const { return combo_->List(); }
    bool open() const { return combo_->PanelShown(); }
    // The point is in viewport coordinates, so it must be used with list()->viewport(), not with
    // the list or the combo.
    QPoint RowCenter(int row) const { return list()->visualRect(list()->GetNode(row)).center(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(combo_, static_cast<Qt::Key>(key), modifiers);
    }

    std::unique_ptr<QDialog> form_;
    TChoiceCombo* combo_ = nullptr;
    QPushButton* ok_ = nullptr;
    int changes_ = 0;
};

struct KeyStep {
    int key;
    int chosen;
    const char* text;
};

TEST_F(ChoiceComboWindow, KeysChooseWhileTheListIsClosed)
{
    // The steps share one combo, so each starts at the row the last one left. Down on the last row
    // and Up on the first stay put. H finds row 1 by its name "hurtowa", as every combo text
    // starts with C.
    const KeyStep steps[] = {
        {Qt::Key_Down, 0, "Cena A"},     {Qt::Key_Right, 1, "Cena B"}, {Qt::Key_Down, 2, "Cena C"},
        {Qt::Key_Left, 1, "Cena B"},     {Qt::Key_End, 3, "Cena D"},   {Qt::Key_Down, 3, "Cena D"},
        {Qt::Key_Home, 0, "Cena A"},     {Qt::Key_Up, 0, "Cena A"},    {Qt::Key_H, 1, "Cena B"},
        {Qt::Key_PageDown, 3, "Cena D"},
    };
    int expectedChanges = 0;
    int previous = -1;
    for (const KeyStep& step : steps) {
        SCOPED_TRACE(step.text);
        Key(step.key);
        EXPECT_EQ(combo_->GetItemIndex(), step.chosen);
        EXPECT_EQ(combo_->Text(), step.text);
        // A key that leaves the index alone must not signal: of the ten steps two stay in place,
        // so eight changes are counted in the end.
        if (step.chosen != previous)
            ++expectedChanges;
        previous = step.chosen;
        EXPECT_EQ(changes_, expectedChanges);
        EXPECT_FALSE(open());
    }
}

TEST_F(ChoiceComboWindow, ToggleKeysOpenAndCloseAndEnterChoosesInTheOpenList)
{
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(open());
    orv::test::Settle();
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(open());
    orv::test::Settle();
    Key(Qt::Key_F4);
    ASSERT_TRUE(open());
    // Nothing was chosen before, so two presses reach row 1, and the combo takes it over while the
    // list is still open.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(combo_->GetItemIndex(), 1);
    EXPECT_TRUE(open());
    // Letters and Tab stay in the open list.
    Key(Qt::Key_Tab);
    EXPECT_TRUE(open());
    EXPECT_TRUE(combo_->hasFocus());
    Key(Qt::Key_Return);
    EXPECT_FALSE(open());
    EXPECT_EQ(combo_->GetItemIndex(), 1);
    EXPECT_TRUE(form_->isVisible());
    // An unfinished dialog also reports Rejected, so this says that Enter did not accept it, and
    // the visibility check that it was not closed.
    EXPECT_EQ(form_->result(), QDialog::Rejected);
    // Closed, Enter is the window's default button again.
    Key(Qt::Key_Return);
    EXPECT_EQ(form_->result(), QDialog::Accepted);
}

TEST_F(ChoiceComboWindow, HoveringDoesNotChooseAndEscapeReturnsToTheChosenRow)
{
    combo_->SetItemIndex(0);
    Key(Qt::Key_F4);
    ASSERT_TRUE(open());
    QWidget* viewport = list()->viewport();
    // The first move only tells where the mouse is.
    MoveMouse(viewport, RowCenter(2) + QPoint(0, 1));
    EXPECT_EQ(list()->ItemIndex(), 0);
    MoveMouse(viewport, RowCenter(2));
    EXPECT_EQ(list()->ItemIndex(), 2);
    EXPECT_EQ(list()->HotRow(), 2);
    // Hovering moves only the list's row; the combo keeps item 0, and Escape puts the list back on
    // it.
    EXPECT_EQ(combo_->GetItemIndex(), 0);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(open());
    EXPECT_EQ(list()->ItemIndex(), 0);
    EXPECT_EQ(combo_->GetItemIndex(), 0);
    EXPECT_EQ(combo_->Text(), "Cena A");
    EXPECT_EQ(changes_, 0);
}

TEST_F(ChoiceComboWindow, AClickOnARowChoosesIt)
{
    combo_->SetItemIndex(0);
    QTest::mouseClick(combo_, Qt::LeftButton);
    ASSERT_TRUE(open());
    MoveMouse(list()->viewport(), RowCenter(3) + QPoint(0, 1));
    MoveMouse(list()->viewport(), RowCenter(3));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, RowCenter(3));
    EXPECT_FALSE(open());
    EXPECT_EQ(combo_->GetItemIndex(), 3);
    EXPECT_EQ(combo_->Text(), "Cena D");
    // SetItemIndex above did not signal, so the one change is the click.
    EXPECT_EQ(changes_, 1);
    EXPECT_TRUE(combo_->hasFocus());
    // Without a hover first the row under the press counts.
    orv::test::Settle();
    QTest::mouseClick(combo_, Qt::LeftButton);
    ASSERT_TRUE(open());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, RowCenter(1));
    EXPECT_EQ(combo_->GetItemIndex(), 1);
    EXPECT_EQ(changes_, 2);
}

TEST_F(ChoiceComboWindow, CodeChoosesSilentlyAndTheWheelChoosesAloud)
{
    combo_->SetItemIndex(2);
    EXPECT_EQ(combo_->GetItemIndex(), 2);
    EXPECT_EQ(combo_->Text(), "Cena C");
    EXPECT_EQ(list()->ItemIndex(), 2);
    EXPECT_EQ(changes_, 0);
    // -1 only takes the list's row away.
    combo_->SetItemIndex(-1);
    EXPECT_EQ(list()->ItemIndex(), -1);
    EXPECT_EQ(combo_->GetItemIndex(), 2);
    EXPECT_EQ(combo_->Text(), "Cena C");
    combo_->SetItemIndex(1);
    Wheel(combo_, -120);
    EXPECT_EQ(combo_->GetItemIndex(), 2);
    EXPECT_EQ(changes_, 1);
    // Four notches down from row 2 stop at the last row and count as one change; two notches up
    // then lead from 3 to 1.
    Wheel(combo_, -480);
    EXPECT_EQ(combo_->GetItemIndex(), 3);
    Wheel(combo_, 240);
    EXPECT_EQ(combo_->GetItemIndex(), 1);
    EXPECT_EQ(changes_, 3);
    EXPECT_EQ(combo_->Items().IndexOfData(30), 2);
    EXPECT_EQ(combo_->Items().GetItemData(3), 40);
    EXPECT_EQ(combo_->Items().IndexOfData(99), -1);
}

TEST_F(ChoiceComboWindow, ChangedItemsUnchooseButKeepTheText)
{
    combo_->SetItemIndex(1);
    combo_->Items().Add({"E", "nowa", "70,00"}, "Cena E", 50);
    EXPECT_EQ(combo_->GetItemIndex(), -1);
    EXPECT_EQ(combo_->Text(), "Cena B");
    EXPECT_EQ(list()->GetCount(), 5);
    combo_->SetItemIndex(4);
    // Deleting row 0 drops the choice of row 4 as well, although that item is still in the list.
    combo_->Items().Delete(0);
    EXPECT_EQ(combo_->GetItemIndex(), -1);
    EXPECT_EQ(combo_->Text(), "Cena E");
    EXPECT_EQ(list()->GetCount(), 4);
    EXPECT_EQ(changes_, 0);
    // The next choice starts from the top.
    Key(Qt::Key_Down);
    EXPECT_EQ(combo_->Text(), "Cena B");
}

TEST_F(ChoiceComboWindow, TheListIsAlwaysDropDownCountRowsHighUnderTheComboRightEdge)
{
    // Three rows remain, fewer than the eight whose height the panel must still have.
    combo_->Items().Delete(3);
    Key(Qt::Key_F4);
    ASSERT_TRUE(open());
    TScreenPanel* panel = combo_->Panel();
    EXPECT_EQ(panel->height(), 8 * list()->RowHeight() + 4 + list()->header()->height());
    EXPECT_EQ(list()->viewport()->height(), 8 * list()->RowHeight());
    const QPoint corner = combo_->mapToGlobal(QPoint(combo_->width(), combo_->height()));
    // QRect::right() is the last pixel inside the rectangle, hence the 1.
    EXPECT_EQ(panel->geometry().right() + 1, corner.x());
    EXPECT_EQ(panel->geometry().top(), corner.y());
    const int level = list()->ColumnWidth(0);
    const int name = list()->ColumnWidth(1);
    const int price = list()->ColumnWidth(2);
    EXPECT_GE(name, 110);
    EXPECT_EQ(panel->width(), level + name + price + 4);
    // A hidden column narrows the drop-down.
    combo_->SetColumnVisible(1, false);
    EXPECT_FALSE(combo_->IsColumnVisible(1));
    EXPECT_EQ(panel->width(), level + price + 4);
    // The given width is that of the columns; the panel adds the same 4 pixels as above.
    combo_->UpdateDropDownWidth(300);
    EXPECT_EQ(panel->width(), 304);
}

TEST_F(ChoiceComboWindow, TheComboTakesTheChosenItemsFontAndColour)
{
    TChoiceItem* special = combo_->Items().GetItem(2);
    special->FontStyle = fsBold | fsItalic;
    // Red is the lowest byte of the colour number, the reverse of Qt's RGB order.
    special->FontColor = 0x0000FF;  // red
    combo_->SetItemIndex(2);
    EXPECT_TRUE(combo_->font().bold());
    EXPECT_TRUE(combo_->font().italic());
    EXPECT_EQ(combo_->palette().color(QPalette::Text), QColor(255, 0, 0));
    // An item without its own style must also take away what the previous one set.
    combo_->SetItemIndex(0);
    EXPECT_FALSE(combo_->font().bold());
    EXPECT_EQ(combo_->palette().color(QPalette::Text), ToQColor(clWindowText));
}

TEST_F(ChoiceComboWindow, LeavingTheComboClosesTheList)
{
    Key(Qt::Key_F4);
    ASSERT_TRUE(open());
    // Losing the focus closes the list without choosing, so no change is signalled.
    ok_->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(open());
    EXPECT_EQ(changes_, 0);
}

}  // namespace
