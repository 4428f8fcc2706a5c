/*
 * Checks that shortcuts kept in the session's parameters end up on the main window's actions. Each
 * test starts a session, opens the company and builds the window; stored shortcuts have to be
 * saved before the window is built. The last test takes the whole way round: it edits a key in the
 * modal settings window, then checks both the saved list and the actions of the window that is
 * still open.
 */
#include "../app/app_test_support.h"
#include "app/session/session.h"
#include "app/shortcuts/shortcut_keys.h"
#include "app/shortcuts/shortcuts.h"
#include "shell/main_window/main_window.h"
#include "shell/settings/settings_window.h"
#include "shell/shortcuts/shortcuts_page.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace orv::shell;

namespace {

using namespace orv;
using app::ShortcutType;
using model::SectionCode;

// Searches only actions added to the window itself, not those of its child widgets. Gives the
// first match, or null when no action has the key.
QAction* ActionWithShortcut(QWidget& window, const QKeySequence& key)
{
    for (QAction* action : window.actions())
        if (action->shortcut() == key)
            return action;
    return nullptr;
}

TEST(MainWindowShortcuts, StoredShortcutsReachTheWindowsActions)
{
    test::StartedSession session;
    ASSERT_TRUE(session.Started());
    app::TSkrotyLista stored;
    stored.FindOrAddShortCut(ShortcutType::kAction, "aNew").ShortCut = 0x604E;                          // Ctrl+Shift+N
    // An entry for a section has an empty name and is told apart by its section code.
    stored.FindOrAddShortCut(ShortcutType::kNewEntry, "", SectionCode::kSalesInvoice).ShortCut = 0x78;  // F9
    stored.Save(session.Get().Parametry());

    orv::app::OpenCompany company(session.Get());
    orv::shell::MainWindow window(company, {.Prompts = &session.Prompts()});
    auto* aNew = window.findChild<QAction*>("aNew");
    auto* aSave = window.findChild<QAction*>("aSave");
    ASSERT_TRUE(aNew && aSave);
    EXPECT_EQ(aNew->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    // A command without an entry has no shortcut.
    EXPECT_TRUE(aSave->shortcut().isEmpty());

    QAction* f9 = ActionWithShortcut(window, QKeySequence(Qt::Key_F9));
    ASSERT_NE(f9, nullptr);
    // The F9 action must do two things: switch to the section and trigger aNew exactly once.
    QSignalSpy created(aNew, &QAction::triggered);
    f9->trigger();
    EXPECT_EQ(session.Get().CurrentSection(), SectionCode::kSalesInvoice);
    EXPECT_EQ(created.count(), 1);
}

TEST(MainWindowShortcuts, WithNothingStoredTheDesignedKeysStayAndSectionsGetFunctionKeys)
{
    test::StartedSession session;
    ASSERT_TRUE(session.Started());
    orv::app::OpenCompany company(session.Get());
    orv::shell::MainWindow window(company, {.Prompts = &session.Prompts()});
    // This is the key that the stored Ctrl+Shift+N replaced in the test above.
    EXPECT_EQ(window.findChild<QAction*>("aNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_NE(ActionWithShortcut(window, QKeySequence(Qt::Key_F2)), nullptr);
}

TEST(MainWindowShortcuts, ShortcutsEditedInTheSettingsAreStoredAndReachTheActions)
{
    test::StartedSession session;
    ASSERT_TRUE(session.Started());
    orv::app::OpenCompany company(session.Get());
    orv::shell::MainWindow window(company, {.Prompts = &session.Prompts()});
    bool edited = false;
    // Messages the settings window shows on its way are closed; the window
    // itself gets the new shortcut and is closed.
    QTimer tick;
    tick.setInterval(10);
    // The settings window is modal, so the test can act on it only from inside its event loop.
    // This handler does that while the trigger() call below is still running.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* settings = qobject_cast<orv::shell::TKonfiguracjaForm*>(modal);
        // The cast also gives null when no modal window is open yet; then the handler just waits
        // for the next tick.
        if (!settings) {
            if (modal)
                modal->close();
            return;
        }
        // Stopped before the edit, so that a message opened by the steps below cannot bring the
        // handler in a second time.
        tick.stop();
        settings->SelectChapter(9);
        auto* page = settings->findChild<orv::shell::TShortcutsPage*>();
        auto* rows = settings->findChild<QTreeWidget*>("lxSkroty");
        // If the page or the list is not found the loop does not run, edited stays false and the
        // assertion after the trigger reports it.
        for (int i = 0; page && rows && i < rows->topLevelItemCount(); ++i)
            if (rows->topLevelItem(i)->text(0) == "Zamknij program") {
                // ApplyKey takes no row and works on the selected one, so the row has to be
                // selected first.
                page->SelectRow(i);
                page->ApplyKey(app::kShortCutCtrl | app::kShortCutShift | 0x51);  // Ctrl+Shift+Q
                edited = true;
            }
        settings->close();
    });
    tick.start();
    window.findChild<QAction*>("aKonfiguracja")->trigger();
    // Needed when the settings window never came up and the handler did not stop the timer itself.
    tick.stop();
    ASSERT_TRUE(edited);

    // A new list is loaded from the parameters, so this checks what was saved and not what a
    // window still holds in memory.
    app::TSkrotyLista stored;
    ASSERT_TRUE(stored.Load(session.Get().Parametry()));
    // 0x6051 is 0x4000 for Ctrl, 0x2000 for Shift and 0x51 for Q.
    EXPECT_EQ(stored.ShortCutOf(ShortcutType::kAction, "aClose"), 0x6051);
    EXPECT_EQ(window.findChild<QAction*>("aClose")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q));
    // The section shortcuts are made once: F2 still triggers one action.
    int f2 = 0;
    for (QAction* action : window.actions())
        f2 += action->shortcut() == QKeySequence(Qt::Key_F2) ? 1 : 0;
    EXPECT_EQ(f2, 1);
}

}  // namespace
