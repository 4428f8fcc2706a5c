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

    // The warning of the first empty field; empty when all are filled.
    std::string MissingFieldMessage() const;

    // The connection fields, which the output dialog fills and reads.
    QLineEdit* edFTP() const { return edFTP_; }
    QLineEdit* edUzytkownik() const { return edUzytkownik_; }
    QLineEdit* edHaslo() const { return edHaslo_; }
    QLineEdit* edKatalog() const { return edKatalog_; }
    QComboBox* edPlik() const { return edPlik_; }
    QCheckBox* cxNiePokazuj() const { return cxNiePokazuj_; }

protected:
    void FormShow() override;

private:
    void btnOKClick();

    util::UserPrompts* prompts_;

    QLineEdit* edFTP_ = nullptr;
    QLineEdit* edUzytkownik_ = nullptr;
    QLineEdit* edHaslo_ = nullptr;
    QLineEdit* edKatalog_ = nullptr;
    QComboBox* edPlik_ = nullptr;
    QCheckBox* cxNiePokazuj_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnAnuluj_ = nullptr;
};

}  // namespace orv::output::ui
