/*
 * Plays two runs of the program inside one process, with two objects or a second thread on the
 * same key. The first object to take the key holds it until destroyed, and HandOver passes
 * parameters to that holder, which reports them through a signal. Each test points XDG_RUNTIME_DIR
 * into its own temporary home before it makes any instance.
 */
#include "app/system/single_instance.h"

#include "test_env.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(SingleInstance, SecondRunHandsItsParametersToTheFirst)
{
    orv::test::TempHome home;
    home.Env().Set("XDG_RUNTIME_DIR", home.Path().string());
    const QString key = orv::app::SingleInstance::KeyForProgram("/opt/orvanta/orvanta");
    // The key depends on the program's path, so two installations do not take each other for a
    // running copy.
    EXPECT_NE(key, orv::app::SingleInstance::KeyForProgram("/usr/bin/orvanta"));

    orv::app::SingleInstance first(key);
    ASSERT_TRUE(first.TryBecomeFirst());
    orv::app::SingleInstance second(key);
    EXPECT_FALSE(second.TryBecomeFirst());

    QSignalSpy received(&first, &orv::app::SingleInstance::ParametersReceived);
    // A space, Polish letters and a line break must each arrive unchanged, and the break must not
    // split one parameter into two.
    const QStringList files = {"/tmp/faktura 1.roz", QString::fromUtf8("/tmp/zażółć.vro"), "line\nbreak"};
    // -1 means that the thread has stored no answer yet.
    std::atomic<int> handedOver{-1};
    // The later run blocks while it waits; the first answers from its event loop.
    std::thread later([&] { handedOver = orv::app::SingleInstance::HandOver(key, files, 5000) ? 1 : 0; });
    // qWaitFor keeps this thread's event loop running; a HandOver called from here would block the
    // very loop that has to answer it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.count() == 1; }, 5000));
    later.join();
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(received.at(0).at(0).toStringList(), files);
}

TEST(SingleInstance, HandOverWithNobodyListeningFails)
{
    orv::test::TempHome home;
    home.Env().Set("XDG_RUNTIME_DIR", home.Path().string());
    EXPECT_FALSE(orv::app::SingleInstance::HandOver("nobodySem", {"a"}, 200));
}

TEST(SingleInstance, LockIsFreedWhenTheFirstRunEnds)
{
    orv::test::TempHome home;
    home.Env().Set("XDG_RUNTIME_DIR", home.Path().string());
    {
        orv::app::SingleInstance first("freedSem");
        ASSERT_TRUE(first.TryBecomeFirst());
    }
    orv::app::SingleInstance next("freedSem");
    EXPECT_TRUE(next.TryBecomeFirst());
}
