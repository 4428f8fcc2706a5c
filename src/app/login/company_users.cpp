/*
 * Ties the employee list of the open company to the log-in kept on it. The list reads from the
 * organizer store through services_, and the log-in holds a pointer to one of its cards, so the
 * list may be reread only while nobody is logged in. At a company switch CloseCompany must come
 * before OpenCompany, which forgets the user.
 */
#include "app/login/company_users.h"

#include "app/session/session.h"
#include "store/company_settings.h"

namespace orv::app {

CompanyUsers::CompanyUsers(Session& session)
    : session_(session), services_{.Users = nullptr,
                                   .Page = this,
                                   .Companies = this,
                                   .OrganizerStore = &session.Notatnik()},
      employees_(&services_)
{
    // The log-in needs the list, and services_ needs the log-in, so Users stays null during this
    // first load.
    employees_.Load();
    login_ = std::make_unique<UserLogin>(employees_, session_.Ovconfig());
    services_.Users = login_.get();
}

CompanyUsers::~CompanyUsers() = default;

util::TStringList CompanyUsers::CompanyNames() const
{
    util::TStringList names;
    names.Add(std::string(model::kOwnCompany));
    return names;
}

void CompanyUsers::OpenCompany()
{
    // Drops the pointer to the logged-in card before the list holding that card is emptied below.
    login_->ResetForCompany(session_.Ovconfig());
    services_.OrganizerStore = &session_.Notatnik();
    employees_.SetAsString("");
    employees_.Load();
}

void CompanyUsers::RereadEmployees()
{
    if (login_->LoggedInEmployee())
        return;
    employees_.SetAsString("");
    employees_.Load();
}

void CompanyUsers::CloseCompany() { login_->SaveLastUser(); }

StartLoginResult CompanyUsers::LogInAtStart(PasswordPrompt& prompt)
{
    if (!login_->UsersOn() || login_->LoggedInEmployee())
        return StartLoginResult::kDone;
    const std::string key = store::CompanySettings(session_.Ovconfig()).LastUsed().User();
    if (key.empty())
        return StartLoginResult::kDone;
    // A remembered key whose card is gone or is no longer a user starts the program with nobody
    // logged in.
    model::TPracownik* user = employees_.FindByKeyInCompany(key, model::kOwnCompany, model::kMarker0);
    if (!user || !user->User.IsUser)
        return StartLoginResult::kDone;
    return login_->Login(user, prompt) ? StartLoginResult::kDone : StartLoginResult::kCancelled;
}

}  // namespace orv::app
