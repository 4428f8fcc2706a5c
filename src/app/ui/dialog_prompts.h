#pragma once

// The program's dialogs (controls/forms/my_dialogs.h) behind UserPrompts, and
// the desktop's browser for links.

#include "util/prompts/user_prompts.h"

namespace orv::app {

class DialogPrompts : public util::UserPrompts {
public:
    util::PromptResult Ask(const std::string& text, util::PromptKind kind, util::PromptButtons buttons,
                           util::PromptOptions options = {}) override;
    void OpenLink(std::string_view url) override;
};

}  // namespace orv::app
