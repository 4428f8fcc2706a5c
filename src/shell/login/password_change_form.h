#pragma once

// TZmienHasloForm: changes a user's password.  The user's full name is the
// caption; "Aktualne hasło:" (enabled only when the current password is
// required and the user has one), "Nowe hasło:" and "Powtórz nowe hasło:".
// OK is the default button exactly while the entries make a valid change:
// the current password is right (or not asked), the new one differs from
// it, and the repetition matches.  OK then stores a salted hash of the new
// password (an empty one removes the password) and emits passwordChanged(); OK
// while the entries are not valid names the reason and keeps the window
// open.
//
// For a user without a password who logs in (FirstPassword) the window says
// so above the fields, shows no current-password field and accepts no
// empty password.

#include "model/people/employees.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace orv::controls {
class TFitButton;
}

namespace orv::shell {

struct PasswordChangeOptions {
    // The current password must be entered (the user's own change).
    bool RequireCurrent = true;
    // The user has no password and sets one to log in.
    bool FirstPassword = false;
};

class TZmienHasloForm : public QDialog {
    Q_OBJECT
public:
    TZmienHasloForm(model::TPracownik& user, PasswordChangeOptions options, QWidget* parent = nullptr);

signals:
    // After the password was changed: the caller stamps and saves
    // the card.
    void passwordChanged();

public:
    // Whether OK is the default button (the entries make a valid change).
    bool OkIsDefault() const;
    void btnOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EntriesChanged();
    // Why the entries make no valid change; empty when they do.
    std::string Problem() const;
    bool IsCurrentPassword(const std::string& text) const;

    model::TPracownik& user_;
    PasswordChangeOptions options_;
    QLabel* lbAktualne_ = nullptr;
    QLineEdit* edAktualne_ = nullptr;
    QLabel* lbNowe_ = nullptr;
    QLineEdit* edNowe_ = nullptr;
    QLabel* lbPowtorz_ = nullptr;
    QLineEdit* edPowtorz_ = nullptr;
    QLabel* lbBlad_ = nullptr;
    QLabel* lbPierwsze_ = nullptr;
    controls::TFitButton* btnOk_ = nullptr;
    controls::TFitButton* btnCancel_ = nullptr;
};

}  // namespace orv::shell
