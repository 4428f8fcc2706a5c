/*
 * Checks that a batch of added tags rebuilds the tab bar once, and which parts of its state
 * outlive that rebuild: the selected index stays while the marks go.
 */
#include "controls/panels/tag_tab_control.h"

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

TEST(Panels, TagTabsRebuildOnceAndKeepTheSelection)
{
    TTagTabControl tabs;
    tabs.AddTag(153);
    tabs.AddTag(156);
    tabs.setCurrentIndex(1);
    tabs.SetTagMarked(156, true);
    EXPECT_TRUE(tabs.IsTagMarked(156));
    const int before = tabs.RebuildCount();
    tabs.BeginUpdate();
    for (int tag : {152, 155, 160})
        tabs.AddTag(tag);
    tabs.EndUpdate();
    EXPECT_EQ(tabs.RebuildCount(), before + 1);
    // Tabs keep the order they were added in: 153, 156, 152, 155, 160, so 152 has index 2 and 160
    // index 4.
    EXPECT_EQ(tabs.count(), 5);
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_FALSE(tabs.IsTagMarked(156));
    EXPECT_EQ(tabs.tabText(2), QStringLiteral("152"));
    tabs.SetTagMarked(999, true);
    EXPECT_FALSE(tabs.IsTagMarked(999));
    EXPECT_EQ(tabs.TagAt(7), -1);
    EXPECT_EQ(tabs.IndexOfTag(160), 4);
    int changes = 0;
    QObject::connect(&tabs, &QTabBar::currentChanged, [&] { ++changes; });
    tabs.SelectTag(160);
    EXPECT_EQ(tabs.GetSelectedTag(), 160);
    EXPECT_EQ(changes, 0);
    tabs.ClearTags();
    EXPECT_EQ(tabs.GetSelectedTag(), -1);
}

}  // namespace
