/*
 * Turns a request for a prompt into a call of the program's message dialog and hands its answer
 * back. Show translates the kind and button set into the dialog's own values, copies the options
 * across and returns the result number unchanged. The check box's tick travels through the dialog
 * object itself, so it is cleared before the call and read after it.
 */
#include "shell/prompts/dialog_prompts.h"

#include "controls/forms/my_dialogs.h"
#include "util/system/shell.h"

using namespace orv::app;

namespace orv::shell {

int DialogPrompts::Show(const std::string& text, PromptKind kind, PromptButtons buttons, PromptOptions options)
{
    controls::MsgDlgType type = controls::MsgDlgType::kInformation;
    switch (kind) {
    case PromptKind::kInformation: type = controls::MsgDlgType::kInformation; break;
    case PromptKind::kWarning: type = controls::MsgDlgType::kWarning; break;
    case PromptKind::kError: type = controls::MsgDlgType::kError; break;
    case PromptKind::kQuestion: type = controls::MsgDlgType::kConfirmation; break;
    }
    // A button set other than kOk or kYesNo leaves this at 0, so just options.CustomButtons names
    // buttons here.
    controls::TMsgDlgButtons standard = 0;
    if (buttons == PromptButtons::kOk)
        standard = controls::mbOK;
    else if (buttons == PromptButtons::kYesNo)
        standard = controls::mbYes | controls::mbNo;
    controls::MessageDlgOptions dialogOptions{.DefaultIndex = options.DefaultIndex,
                                              .CustomButtons = options.CustomButtons,
                                              .CheckCaption = options.CheckCaption};
    if (options.KeepOpen) {
        // Callback and context are copied into the lambda, so it does not depend on options.
        dialogOptions.OnButton = [keep = options.KeepOpen, context = options.KeepOpenContext](int result) {
            return keep(result, context);
        };
    }
    controls::MyDlg().Checked = 0;
    const int result = controls::MyDlg().MessageDlg(text, type, standard, dialogOptions);
    if (options.CheckTicked)
        *options.CheckTicked = controls::MyDlg().Checked != 0;
    return result;
}

void DialogPrompts::OpenLink(std::string_view url) { util::ShellOpen(url); }

}  // namespace orv::shell
