#pragma once

// The tests' prompts: they record every message and question that would have
// been shown and answer as the test told them.

#include "util/prompts/user_prompts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::test {

struct ShownPrompt {
    std::string Text;
    util::PromptKind Kind;
    std::string CustomButtons;
    std::string CheckCaption = {};
    int DefaultIndex = 0;
};

class RecordingPrompts : public util::UserPrompts {
public:
    util::PromptResult Ask(const std::string& text, util::PromptKind kind, util::PromptButtons,
                           util::PromptOptions options) override
    {
        shown.push_back({text, kind, options.CustomButtons, options.CheckCaption, options.DefaultIndex});
        int result = Next(answer);
        // An own button that keeps the message open is answered by the next one.
        while (options.KeepOpen && result >= util::kPromptFirstCustom && options.KeepOpen(result))
            result = Next(util::kPromptNo);
        return {.Button = result, .CheckTicked = !options.CheckCaption.empty() && tickCheck};
    }
    std::optional<std::string> AskValue(const util::ValueQuestion& question) override
    {
        asked.push_back(question);
        if (values.empty())
            return std::nullopt;
        std::optional<std::string> value = values.front();
        values.erase(values.begin());
        return value;
    }
    // A question with own buttons: answered by the next of buttonAnswers
    // (none left: buttonAnswer) with the next of values (none left: the
    // value offered).
    util::ValueAnswer AskValueButtons(const util::ValueQuestion& question) override
    {
        asked.push_back(question);
        util::ValueAnswer answer{.Button = buttonAnswer, .Value = question.Value};
        if (!buttonAnswers.empty()) {
            answer.Button = buttonAnswers.front();
            buttonAnswers.erase(buttonAnswers.begin());
        }
        if (answer.Button == util::kPromptCancel)
            answer.Value = std::nullopt;
        if (!values.empty()) {
            answer.Value = values.front();
            values.erase(values.begin());
        }
        return answer;
    }
    void OpenLink(std::string_view url) override { links.emplace_back(url); }

    // The texts of the messages shown, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const ShownPrompt& prompt : shown)
            texts.push_back(prompt.Text);
        return texts;
    }

    std::vector<ShownPrompt> shown;
    std::vector<util::ValueQuestion> asked;
    std::vector<std::string> links;
    // The buttons the user presses, in order; `answer` when none is left.
    std::vector<int> answers;
    int answer = util::kPromptOk;
    // Whether the user ticks a message's check box.
    bool tickCheck = false;
    // The values the user accepts, in order (nothing: cancelled); cancelled
    // when none is left.
    std::vector<std::optional<std::string>> values;
    // The own buttons the user presses in questions of a value, in order.
    std::vector<int> buttonAnswers;
    int buttonAnswer = util::kPromptFirstCustom;

private:
    int Next(int whenNoneLeft)
    {
        if (answers.empty())
            return whenNoneLeft;
        const int result = answers.front();
        answers.erase(answers.begin());
        return result;
    }
};

}  // namespace orv::test
