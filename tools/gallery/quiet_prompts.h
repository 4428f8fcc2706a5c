#pragma once

// The gallery's prompts: nothing is shown, every message is answered with
// the same button and every question for a value is cancelled.

#include "util/prompts/user_prompts.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv::gallery {

class QuietPrompts : public util::UserPrompts {
public:
    explicit QuietPrompts(int answer = util::kPromptNo) : answer_(answer) {}

    util::PromptResult Ask(const std::string&, util::PromptKind, util::PromptButtons, util::PromptOptions) override
    {
        return {answer_};
    }
    std::optional<std::string> AskValue(const util::ValueQuestion&) override { return std::nullopt; }
    void OpenLink(std::string_view) override {}

private:
    int answer_;
};

}  // namespace orv::gallery
