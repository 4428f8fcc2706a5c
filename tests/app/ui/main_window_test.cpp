/*
 * Opens the main window on a session without a real program folder and checks its title and
 * version label.
 */
#include "app/session/session.h"
#include "app/ui/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

TEST(MainWindow, OpensWithTheProgramTitleAndModules)
{
    orv::app::Session session({.VersionText = "5.2.0.1", .ProgramFolder = "/nonexistent"});
    orv::app::MainWindow window(session);
    window.show();
    // Waits until the window is exposed, so the label and the grab are checked on a shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Orvanta");
    EXPECT_EQ(QApplication::applicationName(), "Orvanta");
    auto* label = window.findChild<QLabel*>("lbModulyWersja");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().endsWith("wersja 5.2.0.1"));
    EXPECT_FALSE(window.grab().isNull());
}
