#pragma once

// The base of the settings window's chapters (TKonfiguracjaForm): a chapter
// builds its rows on the window's OptionRows, which reads and writes them
// with the window; what a chapter keeps apart from its rows it reads in
// Load and writes in Save.  What a chapter reads of the others (the
// "Przejdź do" list, a switch of another chapter) and asks of the window
// goes through ChapterHost.

#include "app/settings/go_to_list.h"
#include "app/settings/settings_environment.h"

#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace orv::controls {
class TDescCheck;
class TFitButton;
}  // namespace orv::controls

namespace orv::shell {

class OptionRows;

// What the chapters share, kept by the window.
class ChapterHost {
public:
    virtual ~ChapterHost() = default;
    // The "Przejdź do" list as the window edits it.
    virtual app::SectionList& GoTo() = 0;
    // A switch of any chapter is shown in the window and checked.
    virtual bool SwitchOn(const char* name) const = 0;
    // A control of any chapter is shown in the window.
    virtual bool Shown(const char* name) const = 0;
    // Opens a detail page modally (the page name of TKonfiguracjaExForm).
    virtual void OpenDetailPage(const std::string& page, const std::string& caption, int helpContext,
                                bool ordersVariant = false) = 0;
    // A section switch was clicked.
    virtual void SectionsClicked() = 0;
    // A switch others follow changed: every chapter follows it.
    virtual void UpdateDependents() = 0;
};

// What every chapter is made with.
struct ChapterArgs {
    app::SettingsEnvironment& Env;
    OptionRows& Rows;
    ChapterHost& Host;
    // The chapter's number, 1 to 10 ("tsRozdzial<n>").
    int Number;
    // The chapter is its child while it is built.
    QWidget* Parent;
};

class ChapterPage : public QWidget {
    Q_OBJECT

public:
    explicit ChapterPage(const ChapterArgs& args);
    ~ChapterPage() override;

    // After the window's rows were read.
    virtual void Load() {}
    // After the window's rows were written.
    virtual void Save() {}
    // The chapter is shown.
    virtual void Entered() {}
    // Shows what follows the sections on, then what follows the chapter's
    // own switches.
    void UpdateDependents();

protected:
    // What follows the chapter's own switches; nothing for most chapters.
    virtual void FollowSwitches() {}
    // Shown while one of the sections is on.
    void FollowSections(QWidget* widget, std::vector<model::SectionCode> codes);

    bool Module(int id) const { return env_.ModuleInstalled(id); }
    bool GoodsAvailable() const;
    bool SectionOn(model::SectionCode code) const;
    controls::TDescCheck* Check(const char* name) const;
    // A row of buttons, right-aligned, below the rows.
    QWidget* ButtonRow();
    static controls::TFitButton* AddButton(QWidget* row, const char* name, const std::string& caption);
    // A button that opens a detail page with its caption as the title.
    controls::TFitButton* DetailButton(QWidget* row, const char* name, const std::string& caption,
                                       const std::string& page, int helpContext);

    app::SettingsEnvironment& env_;
    OptionRows& rows_;
    ChapterHost& host_;
    QVBoxLayout* layout_ = nullptr;

private:
    std::vector<std::pair<QWidget*, std::vector<model::SectionCode>>> followers_;
};

}  // namespace orv::shell
