#pragma once

// The users of the open company: its employee list, read from the
// organizer store, and the log-in kept on it.  A company switch closes it
// (remembering the last user) and opens it again for the next company,
// which starts without a logged-in user.

#include "app/login/user_login.h"
#include "model/people/employees.h"
#include "model/people/user_rights.h"
#include "model/services/card_services.h"

#include <memory>

namespace orv::app {

class Session;

enum class StartLoginResult {
    // Somebody is logged in, or users are off, or nobody worked last.
    kDone,
    // The password of the last user was asked and the user cancelled.
    kCancelled,
};

class CompanyUsers : private model::TOrganizerPage, private model::TCompanyDirectory {
public:
    // Reads the employees of the session's open company.
    explicit CompanyUsers(Session& session);
    ~CompanyUsers() override;
    CompanyUsers(const CompanyUsers&) = delete;
    CompanyUsers& operator=(const CompanyUsers&) = delete;

    UserLogin& Login() { return *login_; }
    model::TPracownicyLista& Employees() { return employees_; }
    [[nodiscard]] bool UserMay(model::UserRight right) const { return login_->UserMay(right); }

    // Logs the last user in through the prompt: its password is asked, or a
    // new one when none is set.  With users off nothing happens.
    [[nodiscard]] StartLoginResult LogInAtStart(PasswordPrompt& prompt);
    // Remembers the logged-in user of the open company.
    void CloseCompany();
    // Rereads the employees of the company now open; nobody is logged in.
    void OpenCompany();
    // Rereads the employees after the company's data were converted at its
    // opening (the old issuers' list becomes employees), so that a later
    // save of the list does not write the list read before over them.  Kept
    // as read while somebody is logged in: the log-in holds its card.
    void RereadEmployees();

private:
    // TOrganizerPage
    std::string CurrentCompany() const override { return std::string(model::kOwnCompany); }
    bool IsPageList(const model::TNotatnikStrList&) const override { return false; }
    void CardChanged(const model::TNotatnikStrClass&) override {}
    model::TPracownicyLista* EmployeeList() const override { return const_cast<model::TPracownicyLista*>(&employees_); }
    // TCompanyDirectory: the users are the own company's employees.
    util::TStringList CompanyNames() const override;
    void CompanyChanged(std::string_view) override {}
    std::string CompanyDisplayName(std::string_view name) const override { return std::string(name); }

    Session& session_;
    model::TCardServices services_;
    model::TPracownicyLista employees_;
    std::unique_ptr<UserLogin> login_;
};

}  // namespace orv::app
