/*
 * Opens the preview dialog over a one-line page in a temporary folder and checks its caption,
 * closing and geometry. The browser view is awaited after show() and not expected at once, so the
 * tests that need it run the event loop first. Size and place travel through a settings object
 * that two dialogs use in turn.
 */
#include "output/print/ui/preview_form.h"

#include "store/text_ini_file.h"
#include "test_env.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace orv;
using output::ui::TPodgladForm;

fs::path SamplePage(const test::TempDir& dir)
{
    const fs::path file = dir.Path() / "podglad.html";
    std::ofstream(file) << "<html><body><p>Faktura</p></body></html>";
    return file;
}

TEST(PodgladForm, CaptionControlsAndCloseWithOk)
{
    test::TempDir dir;
    TPodgladForm form(SamplePage(dir), {});
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Podgląd"));
    auto* close = form.findChild<QPushButton*>("btnZamknij");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QString::fromUtf8("Zamknij podgląd"));
    EXPECT_TRUE(close->isDefault());
    ASSERT_NE(form.findChild<QWidget*>("pnlPodglad"), nullptr);
    EXPECT_GE(form.minimumWidth(), 640);
    EXPECT_GE(form.minimumHeight(), 480);

    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.Browser() != nullptr; }));
    QTest::keyClick(&form, Qt::Key_Escape);
    // A plain QDialog answers Escape with Rejected; this form has to report Accepted.
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(PodgladForm, WidthFollowsTheScreenAndPlacementComesBack)
{
    test::TempDir dir;
    store::TTextIniFile settings{""};
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    QRect kept;
    {
        // The form is handed a bare pointer, so settings is declared outside the block and
        // outlives both dialogs.
        TPodgladForm form(SamplePage(dir), {.Settings = &settings, .Section = "ostatnie", .Key = "podglad"});
        form.show();
        // On a screen 1920 wide this gives 1060, on one 1024 wide it gives 1024.
        EXPECT_EQ(form.width(), std::min(1060, screenWidth));
        form.setGeometry(40, 50, 700, 500);
        // Read back, since the window system may adjust the geometry asked for.
        kept = form.geometry();
        form.close();
    }
    EXPECT_FALSE(settings.ReadString("ostatnie", "podglad", "").empty());
    TPodgladForm again(SamplePage(dir), {.Settings = &settings, .Section = "ostatnie", .Key = "podglad"});
    again.show();
    EXPECT_EQ(again.size(), kept.size());
}

TEST(PodgladForm, BrowserFillsThePanelLessTwoPixelsEachSide)
{
    test::TempDir dir;
    TPodgladForm form(SamplePage(dir), {});
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.Browser() != nullptr; }));
    form.resize(900, 600);
    QWidget* panel = form.Panel();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QWidget* view = panel->findChild<QWidget*>();
        // Two pixels on both sides take four off each dimension: a panel of 900 by 600 needs a
        // view of 896 by 596 at (2, 2).
        return view != nullptr && view->geometry() == QRect(2, 2, panel->width() - 4, panel->height() - 4);
    }));
}

}  // namespace
