#pragma once

// The settings window "Ustawienia": a list of ten chapters on the left and
// the chapter's page on the right.  It reads every option into its controls
// when it is made and writes them all back when it closes, whichever way it
// is closed: there is no cancel.  Detail pages of further options open as
// separate dialogs (TKonfiguracjaExForm) from its buttons.  Each chapter is
// its own class (ChapterPage); the window keeps the chapter list, the
// closing, the "Przejdź do" list with the section switches and what the
// chapters read of each other (ChapterHost).

#include "app/settings/go_to_list.h"
#include "app/settings/settings_environment.h"
#include "controls/forms/my_form.h"
#include "shell/settings/chapter_page.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace orv::shell {

class OptionRows;

class TKonfiguracjaForm : public controls::TMyForm, private ChapterHost {
    Q_OBJECT

public:
    explicit TKonfiguracjaForm(app::SettingsEnvironment& env, QWidget* parent = nullptr);
    ~TKonfiguracjaForm() override;

    // Opened from the fiscal-printer reminder: the first showing goes to the
    // printing chapter and opens the fiscal-printer wizard.
    void SetOpenFiscalPrinter(bool on) { openFiscalPrinter_ = on; }
    // "Moduły" on a packaged installation: the caller opens the module
    // choice after the window has closed.
    bool ModulesRequested() const { return modulesRequested_; }
    // "Moja firma": the main window opens the own company's card next.
    bool OwnCompanyRequested() const { return ownCompanyRequested_; }

    // Shows chapter 1 to 10 (0: the hint page), as a click on its row.
    void SelectChapter(int chapter);
    int Chapter() const;
    const app::SectionList& GoToList() const { return goTo_; }

    // Opens a detail page modally (the page name of TKonfiguracjaExForm).
    void OpenDetailPage(const std::string& page, const std::string& caption, int helpContext,
                        bool ordersVariant = false) override;

    // Closing in any way saves; done() is the one way out of a dialog.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // ChapterHost.
    app::SectionList& GoTo() override { return goTo_; }
    bool SwitchOn(const char* name) const override;
    bool Shown(const char* name) const override;
    void SectionsClicked() override;
    void UpdateDependents() override;

    void BuildChapters();
    void Load();
    void Save();
    bool SectionOn(model::SectionCode code) const { return app::Contains(goTo_, code); }

    app::SettingsEnvironment& env_;
    std::unique_ptr<OptionRows> rows_;
    app::SectionList goTo_;
    // The section switches of chapters 1 and 2.
    std::map<model::SectionCode, controls::TDescCheck*> sectionChecks_;
    bool syncing_ = false;
    bool saved_ = false;
    bool openFiscalPrinter_ = false;
    bool firstShow_ = true;
    bool modulesRequested_ = false;
    bool ownCompanyRequested_ = false;
    // The help topic of the chapter shown ("Pomoc").
    int helpContext_ = 17000;

    // The chapters (each in its scroll area of the notebook).
    std::vector<ChapterPage*> pages_;
    QListWidget* lxSpis_ = nullptr;
    QStackedWidget* notebook_ = nullptr;
    QLabel* lbTytul_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnPomoc_ = nullptr;
    QPushButton* btnModules_ = nullptr;
    QPushButton* btnOpenMojaFirma_ = nullptr;
};

}  // namespace orv::shell
