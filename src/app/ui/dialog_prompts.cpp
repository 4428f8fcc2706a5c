/*
 * Answers prompts by translating their kind, buttons and options into the shared message dialog's
 * own types, then returns the pressed button and the state of the check box. Links go to the
 * desktop shell.
 */
#include "app/ui/dialog_prompts.h"

#include "controls/forms/my_dialogs.h"
#include "util/system/shell.h"

namespace orv::app {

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
    // Zero stays for a button set other than kOk and kYesNo, so the dialog then has just the
    // custom buttons.
    controls::TMsgDlgButtons standard = 0;
    if (buttons == util::PromptButtons::kOk)
        standard = controls::mbOK;
    else if (buttons == util::PromptButtons::kYesNo)
        standard = controls::mbYes | controls::mbNo;
    controls::MessageDlgOptions dialogOptions{.DefaultIndex = options.DefaultIndex,
                                              .CustomButtons = options.CustomButtons,
                                              .CheckCaption = options.CheckCaption};
    dialogOptions.OnButton = std::move(options.KeepOpen);
    // The dialog object is shared between calls; without this reset, a tick left by an earlier
    // prompt could be returned as this one's CheckTicked.
    controls::MyDlg().Checked = 0;
    const int result = controls::MyDlg().MessageDlg(text, type, standard, std::move(dialogOptions));
    return {.Button = result, .CheckTicked = controls::MyDlg().Checked != 0};
}

void DialogPrompts::OpenLink(std::string_view url) { util::ShellOpen(url); }

}  // namespace orv::app
