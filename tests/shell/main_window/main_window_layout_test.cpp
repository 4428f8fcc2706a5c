/*
 * Checks how the main window arranges its parts: the left panel that gives way to a hint strip,
 * the timer that lays out again after a change of window state, the toolbar's fillers beside a
 * tall headline, the categories hidden under covering frames, and section shortcuts. The tests
 * change a size, state or setting and mostly call the layout's handler themselves, so the outcome
 * doesn't hang on when Qt delivers an event. Shown() and the widgets' geometry then tell what
 * happened.
 */
#include "../app/app_test_support.h"
#include "app/sections/editor_cover.h"
#include "app/sections/main_layout_rules.h"
#include "app/session/session.h"
#include "app/shortcuts/shortcut_keys.h"
#include "app/shortcuts/shortcuts.h"
#include "app/startup/startup_steps.h"
#include "controls/labels/headline.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_layout.h"
#include "shell/main_window/main_window_toolbar.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QKeySequence>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

using namespace orv::shell;

namespace {

using namespace orv::literals;
using orv::model::SectionCode;

class MainWindowLayout : public ::testing::Test {
protected:
    std::unique_ptr<orv::shell::MainWindow> Open()
    {
        // A std::list leaves its elements where they are when it grows, so a company given to an
        // earlier window keeps its address.
        companies_.emplace_back(session_.Get());
        return std::make_unique<orv::shell::MainWindow>(companies_.back(),
                                                        orv::shell::MainWindowServices{.Prompts = &session_.Prompts()});
    }
    static void Show(QWidget& window)
    {
        // A fixed size and a wait for exposure, so that the geometry checks work on a window that
        // is really laid out.
        window.resize(1218, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    static bool Shown(const QWidget& window, const char* name)
    {
        const auto* widget = window.findChild<QWidget*>(name);
        // isVisibleTo() tells whether the widget would show if the window did, so a hidden window
        // can be asked too. A name that isn't found counts as not shown.
        return widget && widget->isVisibleTo(&window);
    }

    orv::test::StartedSession session_;
    // Each window's company, kept until the test ends (a window opened again
    // while the last one is still there gets one of its own).
    std::list<orv::app::OpenCompany> companies_;
};

TEST_F(MainWindowLayout, ANarrowLeftPanelShowsTheHintStripAndFloatsTheNavigationOnTheMouse)
{
    ASSERT_TRUE(session_.Started());
    auto window = Open();
    Show(*window);
    orv::shell::MainWindowLayout& layout = window->Layout();
    auto* left = window->findChild<QWidget*>("pnlLeft");
    auto* main = window->findChild<QWidget*>("pnlLeftMain");
    auto* strip = window->findChild<QWidget*>("pnlLeftZacheta");
    auto* label = window->findChild<QWidget*>("lbLeftZacheta");
    ASSERT_TRUE(left && main && strip && label);

    struct Case {
        int width;
        bool hookOn;
    };
    // The limit lies between 99 and 100 pixels: 99 and 60 bring the strip, 280 and 100 the
    // navigation. The last case also goes from narrow back to wide.
    for (const Case& c : std::vector<Case>{{280, false}, {99, true}, {60, true}, {100, false}}) {
        left->resize(c.width, left->height());
        layout.LeftPanelResized();
        EXPECT_EQ(layout.HookOn(), c.hookOn) << c.width;
        EXPECT_EQ(Shown(*window, "pnlLeftMain"), !c.hookOn) << c.width;
        EXPECT_EQ(Shown(*window, "pnlLeftZacheta"), c.hookOn) << c.width;
        // Narrowing only hides the navigation; it stays a child of the left panel until the mouse
        // or aLeft calls for it.
        EXPECT_EQ(main->parentWidget(), left) << c.width;
    }

    left->resize(60, left->height());
    layout.LeftPanelResized();
    EXPECT_EQ(layout.NavigationHint(), "Najedź tutaj myszą, aby zobaczyć pasek nawigacji."_w);
    strip->resize(60, 600);
    layout.LeftHintResized();
    // The expected place comes from the rule function itself, for a strip of 60 by 600 and the
    // label's real height, so this checks that the layout applies the rule, not the rule's
    // numbers.
    const orv::app::HintLabelPlace place = orv::app::PlaceLeftHint(60, 600, label->height());
    EXPECT_EQ(label->pos(), QPoint(place.Left, place.Top));

    // The mouse on the strip floats the navigation over the window's left
    // edge; leaving it docks it back, hidden.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent() delivers at once, so the new parent can be checked right after it.
    QApplication::sendEvent(strip, &enter);
    // As a child of the 60 pixel panel the navigation would be clipped to it; under the central
    // widget it can lie over the window at its full width.
    EXPECT_EQ(main->parentWidget(), window->centralWidget());
    EXPECT_TRUE(main->isVisibleTo(window.get()));
    EXPECT_EQ(main->geometry(), QRect(0, 0, orv::app::kFloatingNavigationWidth, window->centralWidget()->height()));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(main, &leave);
    EXPECT_EQ(main->parentWidget(), left);
    EXPECT_FALSE(main->isVisibleTo(window.get()));
    EXPECT_TRUE(strip->isVisibleTo(window.get()));

    // aLeft does the same, and its shortcut is named on the strip.
    layout.Left()->trigger();
    EXPECT_TRUE(main->isVisibleTo(window.get()));
    layout.Left()->trigger();
    EXPECT_FALSE(main->isVisibleTo(window.get()));
    layout.Left()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // The hint is built again from the shortcut as it is now, and so gains the bracketed key that
    // the earlier text lacked.
    layout.UpdateNavigationHint();
    EXPECT_EQ(layout.NavigationHint(), "Najedź tutaj myszą lub naciśnij [Ctrl+L], aby zobaczyć pasek nawigacji."_w);

    // Wide again: the navigation is docked and shown.
    left->resize(280, left->height());
    layout.LeftPanelResized();
    EXPECT_TRUE(main->isVisibleTo(window.get()));
    EXPECT_FALSE(strip->isVisibleTo(window.get()));
}

TEST_F(MainWindowLayout, TheStateTimerLaysOutAgainOnlyWhenTheWindowStateChanged)
{
    ASSERT_TRUE(session_.Started());
    struct Case {
        const char* what;
        Qt::WindowStates laidOut;
        Qt::WindowStates atTick;
        bool laidOutAgain;
    };
    const std::vector<Case> cases = {
        {"unchanged", Qt::WindowNoState, Qt::WindowNoState, false},
        {"maximised meanwhile", Qt::WindowNoState, Qt::WindowMaximized, true},
        {"restored meanwhile", Qt::WindowMaximized, Qt::WindowNoState, true},
    };
    for (const Case& c : cases) {
        // Hidden, so that no resize of the state change comes in between.
        auto window = Open();
        orv::shell::MainWindowLayout& layout = window->Layout();
        // The state must be set before the layout runs, because the timer's tick compares the
        // state then with the state at the tick.
        window->setWindowState(c.laidOut);
        layout.RightPanelResized();
        EXPECT_TRUE(layout.StateTimer()->isActive()) << c.what;
        EXPECT_EQ(layout.StateTimer()->interval(), 10) << c.what;
        window->setWindowState(c.atTick);
        // Run by hand instead of waiting the 10 ms. The tick has to leave the timer stopped when
        // nothing changed, or it would go on laying out.
        layout.StateTimerTick();
        // Laying out again starts the timer once more.
        EXPECT_EQ(layout.StateTimer()->isActive(), c.laidOutAgain) << c.what;
    }
}

TEST_F(MainWindowLayout, TheToolbarMakesRoomBesideATallHeadline)
{
    ASSERT_TRUE(session_.Started());
    auto window = Open();
    Show(*window);
    QToolBar* toolbar = window->Toolbar().ToolBar();
    auto* top = toolbar->findChild<QWidget*>("pnlTbTop");
    auto* bottom = toolbar->findChild<QWidget*>("pnlTbBottom");
    ASSERT_TRUE(top && bottom);
    // The fillers share the toolbar's background, so they look like a part of it.
    EXPECT_EQ(top->palette().color(top->backgroundRole()), toolbar->palette().color(toolbar->backgroundRole()));

    struct Case {
        const char* what;
        bool headlineShown;
        int headlineHeight;
        bool fillers;
        int topMargin, bottomMargin;
    };
    // The toolbar's height without its margins is the limit the headline must exceed. With margins
    // of 0 and 3, a toolbar 40 high gives 37: a headline of 37 brings no fillers, one of 47 does.
    const int plain = toolbar->height() - toolbar->contentsMargins().top() - toolbar->contentsMargins().bottom();
    const std::vector<Case> cases = {
        {"no headline", false, 0, false, 0, 3},
        {"tall headline", true, plain + 40, true, 5, 8},
        {"headline as high as the toolbar", true, plain, false, 0, 3},
        {"tall again", true, plain + 10, true, 5, 8},
        {"hidden again", false, plain + 10, false, 0, 3},
    };
    orv::controls::THeadline& headline = window->Headline();
    for (const Case& c : cases) {
        // Clears the minimum left by the case before; setFixedHeight() below sets both limits anew
        // where a case gives a height.
        headline.setMinimumHeight(0);
        if (c.headlineHeight > 0)
            headline.setFixedHeight(c.headlineHeight);
        headline.setVisible(c.headlineShown);
        // Lets Qt carry out the pending layout first, so that the handler sees the headline's new
        // height.
        QApplication::processEvents();
        window->Layout().ToolbarResized();
        EXPECT_EQ(top->isVisibleTo(window.get()), c.fillers) << c.what;
        EXPECT_EQ(bottom->isVisibleTo(window.get()), c.fillers) << c.what;
        EXPECT_EQ(toolbar->contentsMargins().top(), c.topMargin) << c.what;
        EXPECT_EQ(toolbar->contentsMargins().bottom(), c.bottomMargin) << c.what;
        if (c.fillers) {
            // The fillers cover just the widened margins, 5 pixels above and 8 below, over the
            // toolbar's whole width.
            EXPECT_EQ(top->geometry(), QRect(0, 0, toolbar->width(), 5)) << c.what;
            EXPECT_EQ(bottom->geometry(), QRect(0, toolbar->height() - 8, toolbar->width(), 8)) << c.what;
        }
    }
}

TEST_F(MainWindowLayout, CategoriesStayHiddenUntilTheLastCoveringFrameHasLeft)
{
    ASSERT_TRUE(session_.Started());
    auto window = Open();
    Show(*window);
    window->Headline().SetText("Faktura VAT");
    ASSERT_TRUE(Shown(*window, "pnlKategorieBar"));

    // Each covering frame has its own record, and hands the same one back when it leaves.
    orv::app::SavedHeadline calendar;
    orv::app::SavedHeadline attachments;
    struct Step {
        const char* what;
        bool cover;
        orv::app::SavedHeadline* saved;
        int count;
        bool categoriesShown;
        std::string headline;
    };
    // The count runs 1, 2, 1, 0 and stays 0 when the calendar leaves twice. The headline is a
    // single blank while anything covers the editor, and its text returns only at 0.
    const std::vector<Step> steps = {
        {"calendar covers", true, &calendar, 1, false, " "},
        {"attachments cover", true, &attachments, 2, false, " "},
        {"attachments leave", false, &attachments, 1, false, " "},
        {"calendar leaves", false, &calendar, 0, true, "Faktura VAT"},
        {"calendar leaves twice", false, &calendar, 0, true, "Faktura VAT"},
    };
    for (const Step& step : steps) {
        window->CoverEditor(step.cover, *step.saved);
        EXPECT_EQ(window->Layout().CoverCount(), step.count) << step.what;
        EXPECT_EQ(Shown(*window, "pnlKategorieBar"), step.categoriesShown) << step.what;
        EXPECT_EQ(window->Headline().Text(), step.headline) << step.what;
    }
}

TEST_F(MainWindowLayout, SectionShortcutsWorkOnlyInSectionsThatAreOn)
{
    ASSERT_TRUE(session_.Started());
    // Read with the same settings and modules as the window's own list, which is compared with it
    // further down.
    const std::vector<SectionCode> goTo =
        orv::app::LoadNavigationOrder(session_.Get().Ovconfig(), session_.Get().Modules());
    const auto isOn = [&goTo](SectionCode code) { return std::find(goTo.begin(), goTo.end(), code) != goTo.end(); };
    // Of the two ledgers only one is on at a time.
    const SectionCode off = isOn(SectionCode::kTaxBook) ? SectionCode::kLumpSumLedger : SectionCode::kTaxBook;
    ASSERT_FALSE(isOn(off));
    ASSERT_TRUE(isOn(SectionCode::kSalesInvoice));

    struct Case {
        orv::app::ShortcutType type;
        SectionCode section;
        QKeyCombination key;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {orv::app::ShortcutType::kGoTo, SectionCode::kSalesInvoice, Qt::CTRL | Qt::SHIFT | Qt::Key_1, true},
        {orv::app::ShortcutType::kNewEntry, SectionCode::kSalesInvoice, Qt::CTRL | Qt::SHIFT | Qt::Key_2, true},
        {orv::app::ShortcutType::kGoTo, off, Qt::CTRL | Qt::SHIFT | Qt::Key_3, false},
    };
    orv::app::TSkrotyLista stored;
    for (const Case& c : cases)
        stored.FindOrAddShortCut(c.type, "", c.section).ShortCut = orv::app::KeyToShortCut(c.key);
    // Stored before the window is opened, so that its actions are made with these keys.
    stored.Save(session_.Get().Parametry());

    auto window = Open();
    ASSERT_EQ(window->GoToList(), goTo);
    for (const Case& c : cases) {
        QAction* found = nullptr;
        for (QAction* action : window->findChildren<QAction*>())
            if (action->shortcut() == QKeySequence(c.key))
                found = action;
        // The action must exist for the section that is off as well: it keeps its key and is
        // merely disabled.
        ASSERT_NE(found, nullptr) << orv::model::ToInt(c.section);
        EXPECT_EQ(found->isEnabled(), c.enabled) << orv::model::ToInt(c.section);
    }
}

}  // namespace
