#pragma once

#include "app/login/user_login.h"
#include "model/people/employees.h"

#include <functional>
#include <string>
#include <vector>

namespace orv::test {

// Answers the password window with the texts in turn; gives up when none
// is left.  Sets the first password of a user without one from `first`.
class ScriptedPrompt : public app::PasswordPrompt {
public:
    bool AskPassword(const std::string& title, const std::function<bool(const std::string&)>& check) override
    {
        titles.push_back(title);
        while (!typed.empty()) {
            const std::string text = typed.front();
            typed.erase(typed.begin());
            if (check(text))
                return true;
        }
        return false;
    }
    // A user without a password sets the next of `first`; none left: the
    // user cancels.
    bool SetFirstPassword(model::TPracownik& user) override
    {
        firstFor.push_back(user.FullName());
        if (first.empty())
            return false;
        user.User.SetPassword(first.front());
        first.erase(first.begin());
        return true;
    }
    std::vector<std::string> typed;
    std::vector<std::string> titles;
    std::vector<std::string> first;
    std::vector<std::string> firstFor;
};

}  // namespace orv::test
