/*
 * Checks on a running Qt event loop that work registered by name runs later and once, however
 * often it was posted meanwhile, and that work needing an enabled window is skipped while the
 * window is disabled.
 */
#include "app/lifecycle/deferred_work.h"
#include "qt_test_support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(DeferredWork, RunsOnceAfterTheHandlerReturnedAndNotWhileTheWindowIsDisabled)
{
    bool enabled = true;
    QObject owner;
    // The state is asked through a reference, so changing the flag later takes effect without a
    // new object.
    orv::app::DeferredWork work(&owner, [&enabled] { return enabled; });
    int freed = 0;
    int laidOut = 0;
    work.Add({.Name = "tmFreeZdarz", .IntervalMs = 10, .NeedsEnabledWindow = true, .Work = [&] { ++freed; }});
    work.Add({.Name = "tmState", .IntervalMs = 10, .NeedsEnabledWindow = false, .Work = [&] { ++laidOut; }});

    // Asked twice from inside one handler: runs once, and only later.
    work.Post("tmFreeZdarz");
    work.Post("tmFreeZdarz");
    // A name that was never added is ignored.
    work.Post("unknown");
    EXPECT_EQ(freed, 0);
    EXPECT_TRUE(work.Pending("tmFreeZdarz"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !work.Pending("tmFreeZdarz"); }));
    // Gives a wrongly queued second run the chance to show up before the count is checked.
    orv::test::Settle();
    EXPECT_EQ(freed, 1);

    enabled = false;
    work.Post("tmFreeZdarz");
    work.Post("tmState");
    // The skipped job stops being pending as well: it is dropped, not kept until the window is
    // enabled, and Runs does not count it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !work.Pending("tmFreeZdarz") && !work.Pending("tmState"); }));
    EXPECT_EQ(freed, 1) << "nothing is freed during a company reload";
    EXPECT_EQ(laidOut, 1);
    EXPECT_EQ(work.Runs("tmFreeZdarz"), 1);
}

}  // namespace
