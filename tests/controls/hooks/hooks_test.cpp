/*
 * Drives hooks that watch mouse, keyboard and wheel events across the application, and compares
 * what a hook's handler saw with what the receiving widget still got. Handlers answer with an int:
 * zero lets the event travel on, non-zero stops it. Hooking is counted per kind in state shared by
 * all hooks, so each test has to leave nothing hooked for the next one. The wheel tests send their
 * events through TurnWheel to a window holding a list, a grid, an empty list and a line edit, and
 * read the top row afterwards.
 */
#include "controls/grids/vst_grid.h"
#include "controls/hooks/hooks.h"
#include "controls/hooks/list_wheel_hook.h"
#include "controls/hooks/outside_click_hook.h"
#include "controls/lists/vst_list_box.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv::controls;

namespace {

// A widget that counts the presses it receives.
class Target : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

// Records which hooks saw a press, answering with the given value.
TBaseHook::THookProcEvent Recorder(std::vector<std::string>& seen, std::string name, int answer)
{
    // The list is held by reference and has to outlive the hook, while the name and the answer are
    // copied. The answer is also given for releases and moves, but only presses are recorded, so
    // one click adds one entry.
    return [&seen, name, answer](TBaseHook&, const THookMessage& message) {
        if (message.Event->type() == QEvent::MouseButtonPress)
            seen.push_back(name);
        return answer;
    };
}

TEST(Hooks, KindFilterLivesWhileAHookIsHooked)
{
    Target target;
    target.resize(50, 50);
    target.show();
    // Declared before the hooks, so it is destroyed after them and their handlers never refer to a
    // dead list.
    std::vector<std::string> seen;
    TMouseHook first;
    TMouseHook second;
    first.OnHookProc = Recorder(seen, "first", 0);
    second.OnHookProc = Recorder(seen, "second", 0);
    EXPECT_EQ(TBaseHook::HookedCount(THookKind::Mouse), 0);

    first.SetHooked(true);
    second.SetHooked(true);
    first.SetHooked(true);  // the same value again changes nothing
    // Three calls but two hooks: the repeated SetHooked(true) must not count twice, or one
    // SetHooked(false) would no longer release the hook.
    EXPECT_EQ(TBaseHook::HookedCount(THookKind::Mouse), 2);
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"})) << "once each, in creation order";

    seen.clear();
    first.SetHooked(false);
    EXPECT_EQ(TBaseHook::HookedCount(THookKind::Mouse), 1);
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(seen, std::vector<std::string>{"second"});
    // Both clicks so far reached the widget, because every handler answered 0.
    EXPECT_EQ(target.presses, 2);

    second.SetHooked(false);
    EXPECT_EQ(TBaseHook::HookedCount(THookKind::Mouse), 0);
    seen.clear();
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_TRUE(seen.empty());

    // A hooked hook that goes away releases the filter.
    {
        TMouseHook temporary;
        temporary.SetHooked(true);
        EXPECT_EQ(TBaseHook::HookedCount(THookKind::Mouse), 1);
    }
    EXPECT_EQ(TBaseHook::HookedCount(THookKind::Mouse), 0);
}

TEST(Hooks, ANonZeroAnswerConsumesTheEvent)
{
    Target target;
    target.resize(50, 50);
    target.show();
    std::vector<std::string> seen;
    TMouseHook first;
    TMouseHook second;
    // The answer 1 has to stop both the later hook and the widget itself, which is why second
    // stays unrecorded and presses stays 0.
    first.OnHookProc = Recorder(seen, "first", 1);
    second.OnHookProc = Recorder(seen, "second", 0);
    first.SetHooked(true);
    second.SetHooked(true);
    QTest::mousePress(&target, Qt::LeftButton);
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    EXPECT_EQ(target.presses, 0);
    // QTest presses at the centre of the widget when no position is given, so that is the point
    // expected here in screen coordinates.
    EXPECT_EQ(first.LastMouse().GlobalPos, target.mapToGlobal(target.rect().center()));
    EXPECT_EQ(first.LastMouse().Receiver, &target);
    // Balances the press, so that no button stays down for the tests that follow.
    QTest::mouseRelease(&target, Qt::LeftButton);
}

TEST(Hooks, KeyboardHookSeesEachKeyOnce)
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    TKeyboardHook hook;
    std::string keys;
    hook.OnHookProc = [&keys](TBaseHook&, const THookMessage& message) {
        // The cast comes before the type is looked at, so it relies on a keyboard hook being
        // handed key events only.
        auto* key = static_cast<QKeyEvent*>(message.Event);
        // Releases pass through here too; adding text on the press alone keeps it to one letter
        // per key. The x is noted before it is swallowed, so keys holds "axb" while the field gets
        // "ab".
        if (message.Event->type() == QEvent::KeyPress)
            keys += key->text().toStdString();
        return key->key() == Qt::Key_X ? 1 : 0;  // swallows x
    };
    hook.SetHooked(true);
    QTest::keyClicks(&edit, "axb");
    EXPECT_EQ(keys, "axb");
    EXPECT_EQ(edit.text(), "ab");
}

// A drop-down list under a field: a frameless window holding a list; it
// closes when the user clicks anywhere outside it.
TEST(Hooks, OutsideClickClosesADropDown)
{
    QWidget form;
    form.resize(300, 300);
    auto* field = new QLineEdit(&form);
    field->setGeometry(10, 10, 200, 22);
    auto* other = new Target;
    // Target has no constructor taking a parent, so it is attached afterwards; from here on the
    // form owns and deletes it.
    other->setParent(&form);
    other->setGeometry(10, 200, 100, 50);
    form.show();

    // Declared after form, so it is destroyed first and leaves the form's children; the other way
    // round the form would delete an object on the stack.
    QWidget popup(&form, Qt::Tool | Qt::FramelessWindowHint);
    auto* list = new TVSTListBox(&popup);
    list->setGeometry(0, 0, 200, 120);
    list->Items().Add("Pierwszy");
    list->Items().Add("Drugi");
    // The field starts at y 10 and is 22 high, so y 32 puts the popup right under it.
    popup.setGeometry(QRect(form.mapToGlobal(QPoint(10, 32)), QSize(200, 120)));
    popup.show();

    TOutsideClickHook hook(&popup);
    int closed = 0;
    QObject::connect(&hook, &TOutsideClickHook::outsideClicked, &popup, [&] {
        ++closed;
        popup.hide();
        field->setFocus();
    });
    hook.SetHooked(true);

    // Nodes count from 0, so node 1 is "Drugi". visualRect is in viewport coordinates, hence the
    // click goes to the viewport and not to the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->GetNode(1)).center());
    EXPECT_TRUE(popup.isVisible()) << "a click inside the list keeps it";
    EXPECT_EQ(list->ItemIndex(), 1);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseClick(other, Qt::RightButton);
    EXPECT_TRUE(popup.isVisible()) << "only the left button counts";

    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(closed, 1);
    // One right and one left press: the hook only watches and does not consume the click that
    // closes the popup.
    EXPECT_EQ(other->presses, 2) << "the press still reaches its widget";
}

// A wheel turn as the system delivers it: to the window under the cursor.
bool TurnWheel(QWidget* over, QPoint pos, int delta)
{
    const QPoint global = over->mapToGlobal(pos);
    QWidget* window = over->window();
    QWheelEvent wheel(window->mapFromGlobal(QPointF(global)), QPointF(global), {}, QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, true);
    // Takes the innermost widget at that point, such as a list's viewport, and falls back to the
    // given one when none is found there. sendEvent returns after delivery, so the accepted flag
    // can be read straight away.
    QApplication::sendEvent(QApplication::widgetAt(global) ? QApplication::widgetAt(global) : over, &wheel);
    return wheel.isAccepted();
}

// The form is the first member because the others are created as its children; it also deletes
// them. The controls stand side by side without overlap, so a point inside one cannot hit another.
struct WheelWindow {
    QWidget form;
    TVSTListBox* list = new TVSTListBox(&form);
    TVSTGrid* grid = new TVSTGrid(&form);
    TVSTListBox* empty = new TVSTListBox(&form);
    QLineEdit* edit = new QLineEdit(&form);

    WheelWindow()
    {
        form.resize(650, 250);
        list->setGeometry(0, 0, 200, 200);
        grid->setGeometry(210, 0, 200, 200);
        empty->setGeometry(420, 0, 100, 200);
        edit->setGeometry(530, 0, 100, 22);
        list->Items().BeginUpdate();
        for (int i = 0; i < 100; ++i)
            list->Items().Add("Pozycja " + std::to_string(i));
        list->Items().EndUpdate();
        grid->AddColumn(150, "Nazwa");
        grid->SetRowCount(51);
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        // Focus is kept away from the lists to show that the wheel follows the cursor and not the
        // focus.
        edit->setFocus();
    }
};

TEST(Hooks, WheelScrollsTheListUnderTheCursor)
{
    WheelWindow w;
    // Nothing calls SetHooked(true) here: this hook works from its construction on.
    TListWheelHook hook;
    w.list->SetItemIndex(5);
    const QPoint inside = w.list->viewport()->geometry().center();
    // Checks the aim first: the widget under the point has to resolve to this list, or the scroll
    // checks below would mean nothing.
    ASSERT_EQ(ListOfWidget(QApplication::widgetAt(w.list->mapToGlobal(inside))), w.list);

    EXPECT_TRUE(TurnWheel(w.list, inside, -120));  // one notch towards the user: three rows down
    EXPECT_EQ(w.list->GetTopIndex(), 3);
    // Every 40 units move one row: 240 / 40 is six, and 3 + 6 gives 9.
    EXPECT_TRUE(TurnWheel(w.list, inside, -240));
    EXPECT_EQ(w.list->GetTopIndex(), 9);
    EXPECT_TRUE(TurnWheel(w.list, inside, 80));  // 80 / 40: two rows up
    EXPECT_EQ(w.list->GetTopIndex(), 7);
    // 1200 / 40 would be thirty rows up from row 7, so the move is cut off at row 0.
    EXPECT_TRUE(TurnWheel(w.list, inside, 1200));
    EXPECT_EQ(w.list->GetTopIndex(), 0);
    EXPECT_EQ(w.list->ItemIndex(), 5) << "the selection stays";
    EXPECT_TRUE(w.edit->hasFocus()) << "the list is not focused";

    // The scroll bar of a list is part of it.
    ASSERT_TRUE(w.list->verticalScrollBar()->isVisible());
    EXPECT_EQ(ListOfWidget(w.list->verticalScrollBar()), w.list);
    EXPECT_EQ(ListOfWidget(w.edit), nullptr);
}

TEST(Hooks, WheelOverGridAndEmptyListAndOtherControls)
{
    WheelWindow w;
    TListWheelHook hook;
    const QPoint inside = w.grid->viewport()->geometry().center();
    EXPECT_TRUE(TurnWheel(w.grid, inside, -120));
    // The grid starts at row 1, so three rows down give 4.
    EXPECT_EQ(w.grid->GetTopRow(), 4);
    EXPECT_TRUE(TurnWheel(w.grid, inside, 1200));
    EXPECT_EQ(w.grid->GetTopRow(), 1) << "never above the first data row";
    EXPECT_EQ(ListOfWidget(w.grid->header()), w.grid);

    // An empty list still takes the wheel, and -1 stands for having no top row.
    EXPECT_TRUE(TurnWheel(w.empty, w.empty->viewport()->geometry().center(), -120));
    EXPECT_EQ(w.empty->GetCount(), 0);
    EXPECT_EQ(w.empty->GetTopIndex(), -1);

    const int top = w.list->GetTopIndex();
    TurnWheel(w.edit, QPoint(5, 5), -120);  // other controls get the wheel as usual
    EXPECT_EQ(w.list->GetTopIndex(), top);

    hook.SetHooked(false);  // without the rule the list scrolls by Qt's own steps
    TurnWheel(w.list, w.list->viewport()->geometry().center(), -120);
    // Only a change is asked for, since the size of Qt's own step is not fixed by this code.
    EXPECT_NE(w.list->GetTopIndex(), 0);
}

}  // namespace
