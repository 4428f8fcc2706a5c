#pragma once

// The detail dialog of the settings window: one page of further options,
// named by its opener ("Towar", "Dokument", "Numeracja", "Lunexa" ...).  The
// page is read when the dialog is made and written when it closes (OK, Esc
// or the close box alike); the numbering page writes each scheme as it is
// edited.  Each page is its own class (DetailPage); the dialog makes the
// one named, keeps the OK flow and answers what the page asks of it.

#include "app/settings/settings_environment.h"
#include "controls/forms/my_form.h"
#include "shell/settings/detail_page.h"

#include <memory>
#include <string>

class QPushButton;

namespace orv::shell {

class NumberingPage;
class OptionRows;

// The pages the dialog offers.
bool IsDetailPageBuilt(const std::string& page);

class TKonfiguracjaExForm : public controls::TMyForm, private DetailPageHost {
    Q_OBJECT

public:
    TKonfiguracjaExForm(app::SettingsEnvironment& env, DetailPageContext context, QWidget* parent = nullptr);
    ~TKonfiguracjaExForm() override;

    const std::string& PageName() const { return context_.Page; }
    NumberingPage* Numbering() const { return numbering_; }

    void done(int result) override;

private:
    // DetailPageHost.
    bool ConfirmAnyway(const std::string& text) override;
    QPushButton* OkButton() const override { return ok_; }
    void EnterDefaultChanged() override;
    void Accept() override { accept(); }
    void FitContents() override { adjustSize(); }

    DetailPage* MakePage();
    void LoadPage();
    void SavePage();
    // While the focus is in the page's field the button of its
    // FieldDefault takes Enter (none: Enter presses nothing); elsewhere OK
    // does.
    void FollowFocus(QWidget* focus);

    app::SettingsEnvironment& env_;
    DetailPageContext context_;
    std::unique_ptr<OptionRows> rows_;
    DetailPage* page_ = nullptr;
    NumberingPage* numbering_ = nullptr;
    QPushButton* ok_ = nullptr;
    // Cut when the dialog goes, before its fields.
    QMetaObject::Connection focusFollower_;
    // The field's button is the default now.
    QPushButton* fieldDefault_ = nullptr;
    bool inField_ = false;
    bool saved_ = false;
};

}  // namespace orv::shell
