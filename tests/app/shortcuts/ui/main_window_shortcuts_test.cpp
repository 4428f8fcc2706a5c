/*
 * Checks how the main window gets its keyboard shortcuts: from the list saved in the session's
 * settings, or from built-in keys when nothing is saved. A list has to be saved before the window
 * is constructed, since the tests expect the keys right after construction. Actions are then
 * looked up by object name or by key.
 */
#include "app/session/session.h"
#include "app/shortcuts/shortcuts.h"
#include "app/ui/main_window.h"
#include "app_test_support.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace orv;
using app::ShortcutType;
using model::SectionCode;

// Searches just the actions attached to the widget itself, not those of its children; the first
// match wins and no match gives null.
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
    // 0x4E is the letter N and the 0x6000 above it carries both modifiers; 0x78 has no such bits,
    // so F9 stands alone.
    stored.FindOrAddShortCut(ShortcutType::kAction, "aNew").ShortCut = 0x604E;                          // Ctrl+Shift+N
    stored.FindOrAddShortCut(ShortcutType::kNewEntry, "", SectionCode::kSalesInvoice).ShortCut = 0x78;  // F9
    stored.Save(session.Get().Parametry());

    app::MainWindow window(session.Get());
    auto* aNew = window.findChild<QAction*>("aNew");
    auto* aSave = window.findChild<QAction*>("aSave");
    ASSERT_TRUE(aNew && aSave);
    EXPECT_EQ(aNew->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    // A command without an entry has no shortcut.
    EXPECT_TRUE(aSave->shortcut().isEmpty());

    QAction* f9 = ActionWithShortcut(window, QKeySequence(Qt::Key_F9));
    ASSERT_NE(f9, nullptr);
    // The spy counts signals emitted after its construction, so it must exist before F9 is
    // triggered. One count shows that the section key also starts aNew.
    QSignalSpy created(aNew, &QAction::triggered);
    f9->trigger();
    EXPECT_EQ(session.Get().CurrentSection(), SectionCode::kSalesInvoice);
    EXPECT_EQ(created.count(), 1);
}

TEST(MainWindowShortcuts, WithNothingStoredTheDesignedKeysStayAndSectionsGetFunctionKeys)
{
    test::StartedSession session;
    ASSERT_TRUE(session.Started());
    app::MainWindow window(session.Get());
    EXPECT_EQ(window.findChild<QAction*>("aNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_NE(ActionWithShortcut(window, QKeySequence(Qt::Key_F2)), nullptr);
}

}  // namespace
