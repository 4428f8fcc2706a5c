#pragma once

// "Moja firma": the window in which a new user enters the data of the own
// company, hosting the main window's company frame.  Closing it in any way
// saves the card; when the editor refuses the data the window stays open.

#include "app/settings/own_company_editor.h"
#include "controls/forms/my_form.h"

class QLabel;
class QPushButton;

namespace orv::shell {

struct OwnCompanyWindowOptions {
    // Started right after the installation and the main window is not yet
    // active: the window comes to the foreground.
    bool BringToFront = false;
};

class TMojaFirmaForm : public controls::TMyForm {
    Q_OBJECT

public:
    // The frame is the editor's widget; the window takes it as its content
    // for as long as it is open, and the caller takes it back afterwards.
    TMojaFirmaForm(app::OwnCompanyEditor& editor, QWidget* frame, OwnCompanyWindowOptions options = {},
                   QWidget* parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    app::OwnCompanyEditor& editor_;
    OwnCompanyWindowOptions options_;
    bool shown_ = false;
    QLabel* lbPrompt_ = nullptr;
    QPushButton* btnZamknij_ = nullptr;
};

}  // namespace orv::shell
