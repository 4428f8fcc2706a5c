/*
 * Checks where forms appear, how they take on the colour theme, and how modal and help behaviour
 * work, using real widgets in a running Qt application. Main form, theme, program font and help
 * handler are state shared by the whole process, so a test that sets one puts it back before the
 * next runs. Colours and fonts reach a form only when ColorizeForm is called after SetColorTheme;
 * setting the theme alone is not relied on to repaint anything.
 */
#include "controls/system/form_placement.h"

#include "controls/drawing/color_theme.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_form.h"
#include "controls/main_form.h"
#include "controls/panels/colorizer.h"
#include "controls/panels/frame.h"
#include "controls/panels/panel.h"
#include "controls/text/fonts.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace orv::controls;

namespace {

// Sideways the form is centred and rounded down: (1280 - 401) / 2 = 439, then the monitor's left
// edge 1920 is added. The top is not the plain centre: it depends on the height, and a form taller
// than the monitor starts at 30 instead of above the edge.
TEST(FormPlacement, CentreHeightDependsOnTheFormSize)
{
    struct Case {
        QRect monitor;
        QSize form;
        QPoint expected;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {400, 500}, {760, 120}},
        {{0, 0, 1920, 1080}, {400, 600}, {760, 162}},
        {{0, 0, 1920, 1080}, {400, 2000}, {760, 30}},
        {{1920, 200, 1280, 1024}, {401, 300}, {1920 + 439, 200 + 201}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormPositionOnMonitor(c.monitor, c.form), c.expected) << c.form.height();
}

TEST(FormPlacement, FormIsPlacedOnTheActiveWindowsScreenWhenShown)
{
    QMainWindow main;
    SetMainForm(&main);
    main.resize(600, 400);
    main.show();
    main.activateWindow();
    // Activation arrives later from the window system, and the form looks for the active window
    // when shown.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    TMyForm form;
    form.resize(300, 200);
    // A position set before showing must lose to the automatic one.
    form.move(0, 0);
    form.show();
    const QRect screen = main.screen()->geometry();
    EXPECT_EQ(form.pos(), FormPositionOnMonitor(screen, QSize(300, 200)));
    EXPECT_EQ(form.screen(), main.screen());
    form.hide();
    // The main form is a local here, so the global pointer is cleared before it is destroyed.
    SetMainForm(nullptr);
}

TEST(FormPlacement, HeightOfVisibleChildren)
{
    QWidget container;
    container.resize(200, 500);
    auto* a = new QWidget(&container);
    a->setGeometry(0, 10, 50, 20);
    auto* b = new QWidget(&container);
    b->setGeometry(0, 100, 50, 20);
    b->hide();
    // Only a counts, with its lower edge at 10 + 20 = 30; the hidden b would have given 120. The
    // container itself is never shown, so isVisible() would be false for both children and cannot
    // be the test used.
    FitHeightToChildren(&container);
    EXPECT_EQ(container.height(), 30);
    EXPECT_TRUE(HasVisibleChild(&container));
    a->hide();
    FitHeightToChildren(&container);
    EXPECT_EQ(container.height(), 0);
    EXPECT_FALSE(HasVisibleChild(&container));
}

class Look : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetColorTheme(0);
        SetProgramFont("Arial", -12);
    }
};

// With theme 0 a form that never had the theme is left alone and not registered. Once it has had
// theme 1, going back to 0 gives the standard colour, not the yellow it was designed with.
TEST_F(Look, FormNeverColouredKeepsItsDesignUntilItHadTheTheme)
{
    TMyForm form;
    QPalette pal = form.palette();
    pal.setColor(QPalette::Window, Qt::yellow);
    form.setPalette(pal);
    TColorizer::ColorizeForm(&form);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_FALSE(TColorizer::IsRegistered(&form));

    SetColorTheme(1);
    TColorizer::ColorizeForm(&form);
    EXPECT_EQ(form.palette().color(QPalette::Window), ToQColor(0xFFEFD8));
    EXPECT_EQ(ProgramFontName(), "Lato");
    EXPECT_EQ(form.font().pixelSize(), 13);

    SetColorTheme(0);
    TColorizer::ColorizeForm(&form);
    EXPECT_EQ(form.palette().color(QPalette::Window), ToQColor(clBtnFace));
    EXPECT_EQ(form.font().families().front(), QStringLiteral("Arial"));
    EXPECT_EQ(form.font().pixelSize(), 12);
}

TEST_F(Look, PanelsOfTheBackColourFollowOthersKeepTheirs)
{
    SetColorTheme(1);
    auto form = std::make_unique<TMyForm>();
    auto* plain = new Panel(form.get());
    auto* warning = new Panel(form.get());
    warning->SetColor(0x00FFFF);
    // Nested in another panel, to prove that colouring goes down more than one level.
    auto* inner = new Panel(plain);
    TColorizer::ColorizeForm(form.get());
    EXPECT_EQ(plain->Color(), 0xFFEFD8u);
    EXPECT_EQ(inner->Color(), 0xFFEFD8u);
    EXPECT_EQ(warning->Color(), 0x00FFFFu);
    SetColorTheme(0);
    TColorizer::ColorizeForm(form.get());
    EXPECT_EQ(plain->Color(), clBtnFace);
    EXPECT_EQ(warning->Color(), 0x00FFFFu);

    // A destroyed form leaves the registered list.
    QWidget* raw = form.get();
    EXPECT_TRUE(TColorizer::IsRegistered(raw));
    // The panels are children of the form and go with it; raw keeps only the address to ask about.
    form.reset();
    EXPECT_FALSE(TColorizer::IsRegistered(raw));
}

TEST_F(Look, FramesDoNotChangeTheProgramFontAndOthersAreRefused)
{
    SetColorTheme(1);
    QWidget window;
    auto* frame = new Frame(&window);
    TColorizer::ColorizeForm(frame);
    // Colouring a form under theme 1 switches the program font to Lato; a frame must not.
    EXPECT_EQ(ProgramFontName(), "Arial");
    auto* plain = new QWidget(&window);
    try {
        TColorizer::ColorizeForm(plain);
        FAIL() << "no error";
    } catch (const orv::Error& e) {
        EXPECT_STREQ(e.what(), "Use only with forms or frames");
    }
    EXPECT_THROW(TColorizer::BackColor(2), orv::Error);
    EXPECT_EQ(TColorizer::LineColor(0), 0xA29680u);
    // Without an argument the current theme, here 1, decides the colour.
    EXPECT_EQ(TColorizer::LineColor(), 0xFEDCA7u);
}

TEST(ModalForm, BeginAndEndModalGiveTheActiveWindowBack)
{
    QMainWindow main;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    TModalForm form;
    // BeginModal returns at once instead of waiting for the form to close, so the test can go on
    // and call EndModal itself.
    form.BeginModal();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &form);
    EXPECT_THROW(form.BeginModal(), InvalidOperation);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.EndModal();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));

    // The form is hidden again by now, so it is the disabled state that makes BeginModal refuse.
    form.setEnabled(false);
    try {
        form.BeginModal();
        FAIL() << "no error";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Cannot make a visible window modal");
    }
}

TEST(ModalForm, HelpButtonOpensTheTopic)
{
    int shown = 0;
    SetHelpHandler([&](int context) { shown = context; });
    TMyForm form;
    form.SetHelpContext(120);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowContextHelpButtonHint);
    // Qt sends this event when the title bar's help button is clicked; sending it directly needs
    // no mouse.
    QEvent help(QEvent::EnterWhatsThisMode);
    QApplication::sendEvent(&form, &help);
    EXPECT_EQ(shown, 120);
    // The handler refers to the local variable shown, so it must not outlive this test.
    SetHelpHandler({});
}

}  // namespace
