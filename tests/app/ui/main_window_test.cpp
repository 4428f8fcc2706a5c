#include "app/ui/main_window.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

TEST(MainWindow, OpensWithTheProgramTitle)
{
    orv::app::MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Orvanta");
    EXPECT_EQ(QApplication::applicationName(), "Orvanta");
    EXPECT_FALSE(window.grab().isNull());
}
