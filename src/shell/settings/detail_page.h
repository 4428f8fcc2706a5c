#pragma once

// The base of the detail dialog's pages (TKonfiguracjaExForm): a page
// builds its rows on the dialog's OptionRows, which reads and writes them
// with the dialog; what a page keeps apart from its rows it reads in Load
// and writes in Save (set as load_ and save_ while the page is built).  What a page asks of the dialog goes through
// DetailPageHost.

#include "app/settings/go_to_list.h"
#include "app/settings/settings_environment.h"

#include <QWidget>

#include <functional>
#include <string>

class QPushButton;
class QVBoxLayout;

namespace orv::shell {

class OptionRows;

// The state of the settings window the detail pages depend on.
struct MainSwitches {
    const app::SectionList& GoTo;
    // A switch of the settings window is shown and checked.
    std::function<bool(const char* name)> Checked = [](const char*) { return false; };
    // A switch of the settings window is enabled.
    std::function<bool(const char* name)> Enabled = [](const char*) { return true; };
};

struct DetailPageContext {
    MainSwitches Main;
    std::string Page;
    std::string Caption;
    int HelpContext = 0;
    // Opened through "Zlecenia 1": the task page works on the orders' keys.
    bool OrdersVariant = false;
};

// What a page asks of the dialog that holds it.
class DetailPageHost {
public:
    virtual ~DetailPageHost() = default;
    // A warning with Yes/No, No the default; true for Yes.
    virtual bool ConfirmAnyway(const std::string& text) = 0;
    // The dialog's OK button.
    virtual QPushButton* OkButton() const = 0;
    // The button Enter presses in the page's field may have changed.
    virtual void EnterDefaultChanged() = 0;
    // Closes the dialog as OK does.
    virtual void Accept() = 0;
    // The page's rows changed their room: the dialog takes its size anew.
    virtual void FitContents() = 0;
};

// What every page is made with.
struct DetailPageArgs {
    app::SettingsEnvironment& Env;
    const DetailPageContext& Context;
    OptionRows& Rows;
    DetailPageHost& Host;
    // The page is its child while it is built.
    QWidget* Parent;
};

class DetailPage : public QWidget {
    Q_OBJECT

public:
    // While the focus is in Field, Button() takes Enter (null: Enter
    // presses nothing); elsewhere OK does.
    struct EnterDefault {
        QWidget* Field = nullptr;
        std::function<QPushButton*()> Button;
    };

    // Named after the page.
    explicit DetailPage(const DetailPageArgs& args);
    ~DetailPage() override;

    QVBoxLayout* Layout() const { return layout_; }
    const EnterDefault& FieldDefault() const { return enterDefault_; }

    // After the rows were read.
    void Load()
    {
        if (load_)
            load_();
    }
    // Before the rows are written; false keeps the dialog open.
    bool CanClose() { return !closeCheck_ || closeCheck_(); }
    // After the rows were written.
    void Save()
    {
        if (save_)
            save_();
    }

protected:
    bool On(model::SectionCode code) const { return app::Contains(context_.Main.GoTo, code); }
    bool Module(int id) const { return env_.ModuleInstalled(id); }
    bool Main(const char* name) const { return context_.Main.Checked(name); }

    app::SettingsEnvironment& env_;
    const DetailPageContext& context_;
    OptionRows& rows_;
    DetailPageHost& host_;
    QVBoxLayout* layout_ = nullptr;
    EnterDefault enterDefault_;
    // What the page reads and writes apart from its rows, and its check
    // before it is written; set by the page while it is built.
    std::function<void()> load_;
    std::function<void()> save_;
    std::function<bool()> closeCheck_;
};

}  // namespace orv::shell
