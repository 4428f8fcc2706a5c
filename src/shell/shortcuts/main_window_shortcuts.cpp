/*
 * Loads the stored shortcuts, or builds defaults from the window's own actions when the load
 * fails, then applies the list and adds the actions that ApplyToActions returns to the window.
 */
#include "shell/shortcuts/main_window_shortcuts.h"

#include "app/shortcuts/shortcut_keys.h"

#include <QAction>
#include <QMainWindow>

using namespace orv::app;

namespace orv::shell {

MainWindowShortcuts::MainWindowShortcuts(QMainWindow& window, store::TBiggerIniFile& parametry,
                                         const std::vector<model::SectionCode>& goTo, MainWindowShortcutHooks hooks)
    : hooks_(std::move(hooks))
{
    const QList<QAction*> actions = window.actions();
    if (!list_.Load(parametry)) {
        std::vector<DesignedAction> designed;
        // An action without a shortcut is recorded as 0; of a longer sequence only the first
        // combination is kept.
        for (const QAction* action : actions)
            designed.push_back(
                {.Name = action->objectName().toStdString(),
                 .HasCaption = !action->text().isEmpty(),
                 .ShortCut = action->shortcut().isEmpty() ? std::uint16_t(0) : KeyToShortCut(action->shortcut()[0])});
        list_.FillDefaults(designed, goTo);
    }
    // The new actions call back through this object, so it has to live as long as they can fire.
    for (QAction* action : list_.ApplyToActions(actions, &window, *this))
        window.addAction(action);
}

}  // namespace orv::shell
