#pragma once

// TModulesForm: the window in which the user chooses the installed modules,
// by package or one by one, reading the description of the package or
// module in focus.  On closing, a changed choice is written
// (WriteSelectedModules); the caller reads the "always ask" box and reloads
// the company when the modules changed.

#include "app/modules/module_choice.h"
#include "app/modules/modules.h"
#include "controls/forms/my_form.h"

#include <filesystem>
#include <functional>
#include <memory>

class QLabel;

namespace orv::controls {
class TFitButton;
class TMyCheckBox;
class TMyComboBox;
class TMyGroupBox;
class TVSTCheckListBox;
}  // namespace orv::controls

namespace orv::app {
class Session;
}  // namespace orv::app

namespace orv::shell {

class TModulesForm : public controls::TMyForm {
    Q_OBJECT

public:
    // descriptions: "moddescr.lst" beside the program.
    TModulesForm(app::ModuleSet installed, const std::filesystem::path& descriptions, QWidget* parent = nullptr);
    ~TModulesForm() override;

    // The modules checked now.
    app::ModuleSet CheckedSet() const;
    // Whether the window changed the stored choice when it closed.
    bool ModulesChanged() const { return changed_; }

    controls::TMyCheckBox* AskOnStartup() const { return cxAskOnStartup_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetChecks(const app::ModuleSet& set);
    void PackageChosen(int index);
    void SelectPackageOfChecks();
    void UpdateDescription();

    app::ModuleSet installed_;
    app::ModuleDescriptions descriptions_;
    controls::TMyComboBox* cbPackage_ = nullptr;
    controls::TVSTCheckListBox* lxModules_ = nullptr;
    controls::TMyGroupBox* gbDescription_ = nullptr;
    QLabel* lbDescription_ = nullptr;
    controls::TMyCheckBox* cxAskOnStartup_ = nullptr;
    controls::TFitButton* btnOk_ = nullptr;
    bool settingChecks_ = false;
    bool activated_ = false;
    bool changed_ = false;
};

// The main window's modules window: the installed modules of the session,
// "Zawsze pytaj przy uruchamianiu" from and back to "parametry"
// "ostatnie"/"modules".  A changed choice is written and read again into
// the session at once; the caller reopens the company so that the sections
// follow.  True when the modules changed.  run replaces the modal loop
// (tests drive the window in it).
bool ShowModulesWindow(app::Session& session, QWidget* parent, const std::function<void(TModulesForm&)>& run = {});

}  // namespace orv::shell
