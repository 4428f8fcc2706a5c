/*
 * Translates the program-neutral questions of the utility layer into calls on one shared dialogs
 * object, and the dialogs' answers back again. Ask handles messages with buttons and an optional
 * tick box. AskValue and AskValueButtons both build their settings with InputOptions and differ in
 * how they read the outcome: the first needs only accepted or not, while the second splits a
 * button number off the returned text.
 */
#include "controls/forms/dialog_prompts.h"

#include "controls/forms/my_dialogs.h"
#include "util/amounts/amounts.h"
#include "util/system/shell.h"

#include <cstdint>

namespace orv::controls {

util::PromptResult DialogPrompts::Ask(const std::string& text, util::PromptKind kind, util::PromptButtons buttons,
                                      util::PromptOptions options)
{
    controls::MsgDlgType type = controls::MsgDlgType::kInformation;
    switch (kind) {
    case util::PromptKind::kInformation: type = controls::MsgDlgType::kInformation; break;
    case util::PromptKind::kWarning: type = controls::MsgDlgType::kWarning; break;
    case util::PromptKind::kError: type = controls::MsgDlgType::kError; break;
    case util::PromptKind::kQuestion: type = controls::MsgDlgType::kConfirmation; break;
    }
    // Stays 0 when none of the button sets below applies, leaving just the custom buttons passed
    // in the options.
    controls::TMsgDlgButtons standard = 0;
    if (buttons == util::PromptButtons::kOk)
        standard = controls::mbOK;
    else if (buttons == util::PromptButtons::kYesNo)
        standard = controls::mbYes | controls::mbNo;
    else if (buttons == util::PromptButtons::kCancel)
        standard = controls::mbCancel;
    controls::MessageDlgOptions dialogOptions{.DefaultIndex = options.DefaultIndex,
                                              .CustomButtons = options.CustomButtons,
                                              .CheckCaption = options.CheckCaption};
    dialogOptions.OnButton = std::move(options.KeepOpen);
    // Checked carries the tick both ways: it gives the starting state and is read again after the
    // call. It belongs to the shared dialogs object, so it has to be set each time or the previous
    // dialog's tick would show through.
    dialogs_.Checked = options.CheckStartsTicked ? 1 : 0;
    const int result = dialogs_.MessageDlg(text, type, standard, std::move(dialogOptions));
    return {.Button = result, .CheckTicked = dialogs_.Checked != 0};
}

namespace {

controls::InputDlgOptions InputOptions(const util::ValueQuestion& question)
{
    controls::InputDlgOptions options{.OnValidate = question.Accepts,
                                      .Format = question.Format,
                                      .LetterCase = question.KeepLetterCase ? controls::InputLetterCase::kAsTyped
                                                                            : controls::InputLetterCase::kFirstUpper,
                                      .HelpContext = question.HelpContext};
    switch (question.Kind) {
    case util::ValueKind::kText: options.ValueKind = controls::InputValueKind::kText; break;
    case util::ValueKind::kTextWithList: options.ValueKind = controls::InputValueKind::kTextWithList; break;
    case util::ValueKind::kChoice: options.ValueKind = controls::InputValueKind::kChoice; break;
    case util::ValueKind::kDate: options.ValueKind = controls::InputValueKind::kDate; break;
    case util::ValueKind::kNumber: options.ValueKind = controls::InputValueKind::kNumber; break;
    }
    options.Decimals = question.Decimals;
    options.FormName = question.FormName;
    // A choice gets a list even when there are no items; the other kinds leave Items unset unless
    // the question brings some.
    if (!question.Items.empty() || question.Kind == util::ValueKind::kChoice) {
        util::TStringList items;
        for (const std::string& item : question.Items)
            items.Add(item);
        options.Items = std::move(items);
    }
    return options;
}

}  // namespace

std::optional<std::string> DialogPrompts::AskValue(const util::ValueQuestion& question)
{
    std::string value = question.Value;
    // The dialog edits value in place. Refusal gives nullopt, which keeps it apart from an
    // accepted empty text.
    if (!dialogs_.InputDlg(question.Caption, question.Prompt, value, InputOptions(question)))
        return std::nullopt;
    return value;
}

util::ValueAnswer DialogPrompts::AskValueButtons(const util::ValueQuestion& question)
{
    controls::InputDlgOptions options = InputOptions(question);
    options.ButtonKind = controls::InputButtons::kCustom;
    options.CustomButtons = question.CustomButtons;
    std::string value = question.Value;
    (void)dialogs_.InputDlg(question.Caption, question.Prompt, value, std::move(options));
    // The value comes back followed by a tab and the button's result (the
    // first own button only with an acceptable value).
    const std::size_t tab = value.rfind('\t');
    std::int32_t button = util::kPromptCancel;
    if (tab != std::string::npos) {
        // A result that is not a number counts as a cancel; the reset is needed in case the failed
        // conversion wrote to button.
        if (!util::TryStrToInt(std::string_view(value).substr(tab + 1), button))
            button = util::kPromptCancel;
        // Only now may the text be cut, since the number was read through a view into it.
        value.resize(tab);
    }
    util::ValueAnswer answer{.Button = button, .Value = std::nullopt};
    // A cancelled question carries no value, so whatever was typed is dropped.
    if (button != util::kPromptCancel)
        answer.Value = std::move(value);
    return answer;
}

void DialogPrompts::OpenLink(std::string_view url) { util::ShellOpen(url); }

}  // namespace orv::controls
