#pragma once

// TfFTP, "Wyślij na WWW": the server, user, password, folder and remote file
// name of an upload, and whether to keep the password and skip the window
// next time.  Every field must be filled before OK closes it.

#include "controls/forms/my_form.h"
#include "util/prompts/user_prompts.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orv::app {}

namespace orv::output::ui {

class TfFTP : public controls::TMyForm {
    Q_OBJECT

public:
    explicit TfFTP(util::UserPrompts* prompts, QWidget* parent = nullptr);

    QLineEdit* edFTP = nullptr;
    QLineEdit* edUzytkownik = nullptr;
    QLineEdit* edHaslo = nullptr;
    QLineEdit* edKatalog = nullptr;
    QComboBox* edPlik = nullptr;
    QCheckBox* cxNiePokazuj = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnuluj = nullptr;

    // The warning of the first empty field; empty when all are filled.
    std::string MissingFieldMessage() const;

protected:
    void FormShow() override;

private:
    void btnOKClick();

    util::UserPrompts* prompts_;
};

}  // namespace orv::output::ui
