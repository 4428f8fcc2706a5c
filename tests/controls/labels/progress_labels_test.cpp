/*
 * Checks that the download panel lends its parent exactly the height of the part now shown,
 * through progress, offline warning, retry and deletion.
 */
#include "controls/labels/progress_labels.h"

#include "look_fixture.h"

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

using Labels = orv::test::LookRestoringTest;

TEST_F(Labels, DownloadPanelGivesTheParentItsHeightBack)
{
    QWidget parent;
    parent.resize(400, 300);
    int retries = 0;
    auto* panel =
        new TPobieranieLabel(&parent, "www.example.pl", [&] { ++retries; }, {.GrowParent = true, .ShowNow = true});
    EXPECT_EQ(parent.height(), 300 + panel->Progress()->height());
    EXPECT_NE(panel->Progress()->Caption().find("www.example.pl"), std::string::npos);
    panel->ShowOffline();
    // The progress part's height is taken back before the warning's is added; otherwise the parent
    // would keep both.
    EXPECT_EQ(parent.height(), 300 + panel->Warning()->height());
    emit panel->Warning()->anchorClicked("#");
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(panel->Progress()->isHidden());
    // Deleting the panel also takes it out of the parent's children, so the parent does not delete
    // it again.
    delete panel;
    EXPECT_EQ(parent.height(), 300);
}

}  // namespace
