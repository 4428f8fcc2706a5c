#pragma once

// The program's dialogs (controls/forms/my_dialogs.h) behind UserPrompts, and
// the desktop's browser for links.  The composition makes one over the
// program's dialogs object and hands it to every part that asks.

#include "util/prompts/user_prompts.h"

namespace orv::controls {

class TMyDialogs;

class DialogPrompts : public util::UserPrompts {
public:
    explicit DialogPrompts(TMyDialogs& dialogs) : dialogs_(dialogs) {}

    util::PromptResult Ask(const std::string& text, util::PromptKind kind, util::PromptButtons buttons,
                           util::PromptOptions options = {}) override;
    std::optional<std::string> AskValue(const util::ValueQuestion& question) override;
    util::ValueAnswer AskValueButtons(const util::ValueQuestion& question) override;
    void OpenLink(std::string_view url) override;

    TMyDialogs& Dialogs() { return dialogs_; }

private:
    TMyDialogs& dialogs_;
};

}  // namespace orv::controls
