#pragma once

// The main window's toolbar and the availability of its actions: which
// actions the installed modules and the settings show or enable, the
// toolbar buttons of the available actions less those the user switched off
// in the settings ("wylfunkcje"), each with its caption as hint, and the
// toolbar list the settings window shows.

#include "app/settings/settings_environment.h"
#include "model/section_codes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <string>
#include <utility>
#include <vector>

class QAction;
class QMargins;
class QToolBar;

namespace orv::app {
class MainWindowIntegrations;
}  // namespace orv::app

namespace orv::shell {

class MainWindow;
class MainWindowShortcuts;

// What the toolbar needs of the main window beyond its public face: which
// sections are on, and the keyboard shortcuts it keeps enabled with them.
class MainWindowToolbarHost {
public:
    virtual ~MainWindowToolbarHost() = default;
    virtual bool SectionOn(model::SectionCode code) const = 0;
    // Null until the company's shortcuts are made.
    virtual MainWindowShortcuts* Shortcuts() = 0;
};

class MainWindowToolbar : public QObject {
    Q_OBJECT

public:
    // The category of the actions of the main toolbar.
    static constexpr const char* kCategory = "Tb";

    // `actions`: the main toolbar's actions, in order.
    MainWindowToolbar(MainWindow& window, MainWindowToolbarHost& host, app::MainWindowIntegrations& integrations,
                      const QList<QAction*>& actions);
    ~MainWindowToolbar() override;

    QToolBar* ToolBar() const { return tb_; }

    // Shows or hides and enables the actions by the installed modules and
    // the settings, then the toolbar buttons.
    void UpdateActionsVisibility();
    // Every toolbar of the window shows the buttons of its available
    // actions that are not switched off, each with its caption as hint.
    void UpdateToolbarButtons();
    // The actions of the window's toolbars, as the settings list them.
    std::vector<app::ToolbarActionSource> SettingsActions() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every toolbar of the window with all its actions, as first seen.
    void GatherToolbars();
    // The window's actions (each with whether it is visible) and toolbars
    // now.
    using Inventory = std::vector<std::pair<QPointer<QObject>, bool>>;
    Inventory ActionsAndToolbars() const;

    MainWindow& window_;
    MainWindowToolbarHost& host_;
    app::MainWindowIntegrations& integrations_;
    QToolBar* tb_ = nullptr;
    std::vector<std::pair<QPointer<QToolBar>, QList<QPointer<QAction>>>> toolbars_;
    // The window's actions and toolbars at the last update: a show with the
    // same ones, shown alike, has nothing new to take in.
    Inventory updatedFor_;
};

// A tool button as high as its caption's accents and tails need (the
// overhang of its font, controls::AccentOverhang, when known).
void KeepAccentRoom(QWidget* button);
void KeepAccentRoom(QWidget* button, const QMargins& overhang);

// A command whose part of the program is not there yet: it stays in sight
// where its settings show it, disabled, and its hint names what is missing
// (an empty reason makes it available again).  UpdateActionsVisibility
// keeps it so.
void SetUnavailable(QAction* action, const std::string& reason);
// The reason set; empty while the command is available.
QString UnavailableReason(const QAction* action);

}  // namespace orv::shell
