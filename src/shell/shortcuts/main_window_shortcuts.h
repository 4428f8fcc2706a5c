#pragma once

// The user's shortcuts put on the main window when it is created: the list
// is read from the common store (the defaults when nothing is stored), the
// window's commands take their shortcuts and the go-to and new-entry
// shortcuts of the sections become actions of the window.

#include "app/shortcuts/shortcuts.h"

#include <functional>
#include <vector>

class QMainWindow;

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::shell {

struct MainWindowShortcutHooks {
    std::function<model::SectionCode()> CurrentSection;
    std::function<void(model::SectionCode)> GoToSection;
    std::function<void()> NewEntry;
};

class MainWindowShortcuts : private app::SectionShortcutHost {
public:
    MainWindowShortcuts(QMainWindow& window, store::TBiggerIniFile& parametry,
                        const std::vector<model::SectionCode>& goTo, MainWindowShortcutHooks hooks);

    app::TSkrotyLista& List() { return list_; }

private:
    model::SectionCode CurrentSection() const override { return hooks_.CurrentSection(); }
    void GoToSection(model::SectionCode section) override { hooks_.GoToSection(section); }
    void NewEntry() override { hooks_.NewEntry(); }

    MainWindowShortcutHooks hooks_;
    app::TSkrotyLista list_;
};

}  // namespace orv::shell
