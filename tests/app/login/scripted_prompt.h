#pragma once

#include "app/login/user_login.h"

#include <functional>
#include <string>
#include <vector>

namespace orv::test {

// Answers the password window with the texts in turn; gives up when none
// is left.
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
    std::vector<std::string> typed;
    std::vector<std::string> titles;
};

}  // namespace orv::test
