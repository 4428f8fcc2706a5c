#pragma once

// The detail dialog of the settings window: one page of further options,
// named by its opener ("Towar", "Dokument", "Numeracja", "Lunexa" ...).  The
// page is read when the dialog is made and written when it closes (OK, Esc
// or the close box alike); the numbering page writes each scheme as it is
// edited.

#include "app/settings/go_to_list.h"
#include "app/settings/settings_environment.h"
#include "controls/forms/my_form.h"

#include <functional>
#include <memory>
#include <string>

class QListWidget;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace orv::controls {
class TMyComboBox;
}

namespace orv::shell {

class NumberingPage;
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

// The pages the dialog offers.
bool IsDetailPageBuilt(const std::string& page);

class TKonfiguracjaExForm : public controls::TMyForm {
    Q_OBJECT

public:
    TKonfiguracjaExForm(app::SettingsEnvironment& env, DetailPageContext context, QWidget* parent = nullptr);
    ~TKonfiguracjaExForm() override;

    const std::string& PageName() const { return context_.Page; }
    NumberingPage* Numbering() const { return numbering_; }

    void done(int result) override;

private:
    bool On(model::SectionCode code) const { return app::Contains(context_.Main.GoTo, code); }
    bool Module(int id) const { return env_.ModuleInstalled(id); }
    bool Main(const char* name) const { return context_.Main.Checked(name); }

    void BuildTaxes(QWidget* page, QVBoxLayout* layout);
    void BuildDocument(QWidget* page, QVBoxLayout* layout);
    void BuildGoods(QWidget* page, QVBoxLayout* layout);
    void BuildSymbol(QWidget* page, QVBoxLayout* layout);
    void BuildCardDetails(QWidget* page, QVBoxLayout* layout);
    void BuildCompany(QWidget* page, QVBoxLayout* layout);
    void BuildLunexa(QWidget* page, QVBoxLayout* layout);
    void BuildJpk(QWidget* page, QVBoxLayout* layout);
    void BuildNetwork(QWidget* page, QVBoxLayout* layout);
    void BuildRates(QWidget* page, QVBoxLayout* layout);
    void BuildOwnFields(QWidget* page, QVBoxLayout* layout);
    void BuildTitles(QWidget* page, QVBoxLayout* layout);
    // A warning with Yes/No, No the default; true for Yes.
    bool ConfirmAnyway(const std::string& text);
    void EditNameList(const char* key, const std::string& caption, const std::string& plural,
                      const std::string& singular);

    void LoadPage();
    void SavePage();
    // While the focus is in the page's field the button of FocusDefault
    // takes Enter (none: Enter presses nothing); elsewhere OK does.
    void FollowFocus(QWidget* focus);

    app::SettingsEnvironment& env_;
    DetailPageContext context_;
    std::unique_ptr<OptionRows> rows_;
    std::function<void()> loadExtra_;
    std::function<void()> saveExtra_;
    // The page's check before it is saved; false keeps the dialog open.
    std::function<bool()> closeCheck_;
    NumberingPage* numbering_ = nullptr;
    QPushButton* ok_ = nullptr;
    struct FocusDefault {
        QWidget* Field = nullptr;
        // The button for Enter while the field has the focus; null: none.
        std::function<QPushButton*()> Button;
    };
    FocusDefault focusDefault_;
    // Cut when the dialog goes, before its fields.
    QMetaObject::Connection focusFollower_;
    // The field's button is the default now.
    QPushButton* fieldDefault_ = nullptr;
    bool inField_ = false;
    bool saved_ = false;
};

}  // namespace orv::shell
