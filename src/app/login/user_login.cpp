/*
 * Keeps who is logged in as a pointer to a card of the employee list and answers rights questions
 * from it. Login settles the password first and changes current_ only after that, so a cancelled
 * prompt leaves the earlier user in place. ResetForCompany must run before the list is reread.
 */
#include "app/login/user_login.h"

#include "store/company_settings.h"

namespace orv::app {

using model::PasswordCheck;
using model::TPracownik;

UserLogin::UserLogin(model::TPracownicyLista& employees, store::TBiggerIniFile& ovconfig)
    : employees_(employees), ovconfig_(&ovconfig), usersOn_(store::CompanySettings(ovconfig).Frame().UsersOn())
{}

std::string UserLogin::PersonName() const { return usersOn_ && current_ ? current_->FullName() : std::string(); }

bool UserLogin::UserMay(model::UserRight right) const { return model::UserMay(right, *this, employees_); }

// A null user needs no password and logs out whoever was logged in.
bool UserLogin::Login(TPracownik* user, PasswordPrompt& prompt)
{
    if (user && !HasPassword(*user)) {
        // Nobody works under a user's name without a password.
        if (!prompt.SetFirstPassword(*user) || !HasPassword(*user))
            return false;
        user->Touch(employees_);
        employees_.Save();
    } else if (user) {
        bool upgraded = false;
        const bool accepted = prompt.AskPassword(user->FullName(), [&](const std::string& password) {
            const PasswordCheck check = employees_.CheckUserPassword(*user, password);
            // The prompt may call the check several times, so an upgrade seen in one attempt is
            // remembered over the later ones.
            upgraded = upgraded || check == PasswordCheck::kAcceptedAndUpgraded;
            return check != PasswordCheck::kRefused;
        });
        // Saved before the answer is looked at, so a replaced check value is kept even when the
        // prompt returns false.
        if (upgraded)
            employees_.Save();
        if (!accepted)
            return false;
    }
    if (user != current_) {
        current_ = user;
        if (user) {
            user->Touch(employees_);
            employees_.Save();
        }
    }
    return true;
}

void UserLogin::SaveLastUser()
{
    if (!usersOn_)
        return;
    // With users on but nobody logged in, the stored key is removed, so the next start asks for no
    // password.
    if (current_ && current_->User.IsUser)
        store::Write(*ovconfig_, store::LastUsedSettings::kUser, current_->Key);
    else
        store::Remove(*ovconfig_, store::LastUsedSettings::kUser);
}

void UserLogin::ResetForCompany(store::TBiggerIniFile& ovconfig)
{
    ovconfig_ = &ovconfig;
    usersOn_ = store::CompanySettings(ovconfig).Frame().UsersOn();
    current_ = nullptr;
}

}  // namespace orv::app
