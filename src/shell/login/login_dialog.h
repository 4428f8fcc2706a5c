#pragma once

// The log-in window: the user's full name as its title, "Podaj hasło:" and a
// password field.  OK closes it only when the password is right; a wrong
// one empties the field and the window stays open.

#include "app/login/user_login.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv::shell {

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    LoginDialog(const std::string& title, std::function<bool(const std::string&)> check, QWidget* parent = nullptr);

    QLineEdit* PasswordEdit() const { return edHaslo_; }

private:
    void TryAccept();

    std::function<bool(const std::string&)> check_;
    QLabel* lbHaslo_ = nullptr;
    QLineEdit* edHaslo_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

// Asks through the log-in window, modally; a user without a password sets
// one in the password window.
class DialogPasswordPrompt : public app::PasswordPrompt {
public:
    explicit DialogPasswordPrompt(QWidget* parent) : parent_(parent) {}
    bool AskPassword(const std::string& title, const std::function<bool(const std::string&)>& check) override;
    // The password window (TZmienHasloForm) for the first password.
    bool SetFirstPassword(model::TPracownik& user) override;

private:
    QWidget* parent_;
};

}  // namespace orv::shell
