#pragma once

// The program's dialogs (controls/forms/my_dialogs.h) behind UserPrompts, and
// the desktop's browser for links.

#include "app/startup/user_prompts.h"

namespace orv::shell {

class DialogPrompts : public app::UserPrompts {
public:
    int Show(const std::string& text, app::PromptKind kind, app::PromptButtons buttons,
             app::PromptOptions options = {}) override;
    void OpenLink(std::string_view url) override;
};

}  // namespace orv::shell
