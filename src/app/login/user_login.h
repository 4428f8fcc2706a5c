#pragma once

// The logged-in user of the running program and the rights the main window
// asks for.  With the users function off every right is granted and nobody
// logs in.  The password is always asked when the user has one; a user
// without a password sets one before logging in, so nobody is ever logged
// in under a user's name without a password.

#include "model/people/employees.h"
#include "model/services/card_services.h"
#include "store/bigger_ini_file.h"

#include <functional>
#include <optional>
#include <string>

namespace orv::app {

// Asks for a password; the window keeps asking until the check accepts the
// text or the user cancels (none).
class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    // check: true for the right password.
    virtual bool AskPassword(const std::string& title, const std::function<bool(const std::string&)>& check) = 0;
    // The user has no password: asks for a new one (not empty) and sets it
    // on the card; false when the user cancelled.
    virtual bool SetFirstPassword(model::TPracownik& user) = 0;
};

class UserLogin : public model::TUserSession {
public:
    // The company's employees (the organizer's list) and settings store.
    UserLogin(model::TPracownicyLista& employees, store::TBiggerIniFile& ovconfig);

    // "inne"/"wluzytk".
    bool UsersOn() const override { return usersOn_; }
    const model::TPracownik* LoggedInEmployee() const override { return current_; }
    std::string LoggedInEmployeeName() const override { return current_ ? current_->FullName() : std::string(); }
    std::string PersonName() const override;

    // Whether the logged-in user may use the right.
    [[nodiscard]] bool UserMay(model::UserRight right) const;

    // Logs the user in, asking for the password when one is set and for a
    // new one when none is; an old CRC-32 check value that matches is
    // replaced by a salted hash and the card saved.  False when the user
    // cancelled.
    bool Login(model::TPracownik* user, PasswordPrompt& prompt);
    // At exit: remembers the logged-in user.
    void SaveLastUser();
    // Another company opened: its settings store (the employee list was
    // read again); nobody is logged in.
    void ResetForCompany(store::TBiggerIniFile& ovconfig);

    // Whether the user has a password (a check value other than that of
    // the empty text).
    static bool HasPassword(const model::TPracownik& user) { return user.User.HasPassword(); }

private:
    model::TPracownicyLista& employees_;
    store::TBiggerIniFile* ovconfig_;
    bool usersOn_ = false;
    model::TPracownik* current_ = nullptr;
};

}  // namespace orv::app
