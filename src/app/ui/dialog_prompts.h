#pragma once

// The program's dialogs (controls/forms/my_dialogs.h) behind UserPrompts, and
// the desktop's browser for links.

#include "app/startup/user_prompts.h"

namespace orv::app {

class DialogPrompts : public UserPrompts {
public:
    int Show(const std::string& text, PromptKind kind, PromptButtons buttons, PromptOptions options = {}) override;
    void OpenLink(std::string_view url) override;
};

}  // namespace orv::app
