#include "controls/state/bak_tab_order.h"

#include "controls/labels/control_layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace orv::controls;

namespace {

// A window with a panel of a label and three edits (in tab order a, b, c)
// and a second, empty panel.
struct TabWindow {
    QWidget window;
    QWidget* panel = new QWidget(&window);
    QWidget* other = new QWidget(&window);
    QLabel* label = new QLabel("Nazwa:", panel);
    QLineEdit* a = new QLineEdit(panel);
    QLineEdit* b = new QLineEdit(panel);
    QLineEdit* c = new QLineEdit(panel);
    QLineEdit* otherEdit = new QLineEdit(other);
};

TEST(BakTabOrder, PutsTheFieldsBackInTheirFirstOrder)
{
    TabWindow w;
    TBakTabOrder bak(w.panel);
    EXPECT_EQ(bak.Count(), 4);
    SetTabOrder(w.c, 0);
    SetTabOrder(w.b, 2);
    ASSERT_EQ(TabOrderedChildren(w.panel), (std::vector<QWidget*>{w.c, w.a, w.b}));
    bak.Restore();
    EXPECT_EQ(TabOrderedChildren(w.panel), (std::vector<QWidget*>{w.a, w.b, w.c}));
    EXPECT_EQ(TabOrder(w.label), -1);
    // Again, with nothing changed: the same order.
    bak.Restore();
    EXPECT_EQ(TabOrderedChildren(w.panel), (std::vector<QWidget*>{w.a, w.b, w.c}));
}

TEST(BakTabOrder, SkipsAChildMovedToAnotherParent)
{
    TabWindow w;
    TBakTabOrder bak(w.panel);
    w.b->setParent(w.other);
    SetTabOrder(w.b, 0);
    SetTabOrder(w.c, 0);
    bak.Restore();
    EXPECT_EQ(TabOrderedChildren(w.panel), (std::vector<QWidget*>{w.a, w.c}));
    EXPECT_EQ(TabOrderedChildren(w.other), (std::vector<QWidget*>{w.b, w.otherEdit}));
    // A destroyed child is skipped as well.
    delete w.a;
    bak.Restore();
    EXPECT_EQ(TabOrderedChildren(w.panel), (std::vector<QWidget*>{w.c}));
}

}  // namespace
