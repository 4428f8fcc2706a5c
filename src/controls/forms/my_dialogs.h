#pragma once

// TMyDialogs: the one object that shows the program's messages, warnings and
// questions (MessageDlg), built in code on a TModalForm each time: sized to
// its text, with an icon, buttons captioned in Polish, an optional check box
// and an optional second paragraph in smaller type (the text after a 0x95
// byte).  Ctrl+C copies the whole dialog as text.
//
// The same object asks for one value (InputDlg), lets the user edit a list
// of lines (EditList) and shows the progress of long work with a "Stop"
// button (ShowProgress ... CloseProgress; progress_session.h wraps them for
// work that reports through util::ProgressReporter).
//
// Results: Yes 6, No 7, OK 1, Cancel 2 (also the title-bar close button),
// and 11, 12, ... for the caller's own buttons.

#include "controls/drawing/colors.h"
#include "controls/forms/modal_form.h"
#include "util/lists/string_list.h"

#include <QPixmap>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTimer;
class QWidget;

namespace orv::controls {

class TFitButton;
class ProgressFormFilter;

// The kind of a message, which picks its icon; the enumerators are the
// message types' numbers.
enum class MsgDlgType : int { kWarning = 0, kError = 1, kInformation = 2, kConfirmation = 3, kCustom = 4 };
constexpr int ToInt(MsgDlgType type) { return static_cast<int>(type); }

// Standard buttons, combined with "|".
enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
using TMsgDlgButtons = unsigned;

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrFirstCustom = 11;

// The less common choices of a message, all optional:
// MessageDlg(text, type, buttons, {.DefaultIndex = 1, .CheckCaption = ...}).
struct MessageDlgOptions {
    // Position of the default button in the final row.
    int DefaultIndex = 0;
    // Further button captions separated by ",".
    std::string CustomButtons = {};
    // The check box's caption (empty for none); its state goes in and out
    // through TMyDialogs::Checked.
    std::string CheckCaption = {};
    int HelpContext = 0;
    // False: MessageDlg returns 0 at once; the other windows stay blocked
    // until a button is clicked.
    bool Modal = true;
    // Ticking the check box disables the default button.
    bool CheckDisablesDefault = false;
    // Called with a clicked button's result; returning true keeps the
    // dialog open.
    std::function<bool(int)> OnButton = {};
};

// What InputDlg asks for.
enum class InputValueKind : int {
    kText = 0,
    // Text with the drop-down list of the suggestions.
    kTextWithList = 1,
    // One of Items.
    kChoice = 2,
    kNumber = 3,
    kDate = 4,
    kPassword = 5,
};

// How the text field writes letters.
enum class InputLetterCase : int { kFirstUpper = 0, kAllUpper = 1, kAsTyped = 2 };

// The buttons of InputDlg: "OK" and "Anuluj", "Tak" and "Nie", or the
// captions of CustomButtons.
enum class InputButtons : int { kOkCancel = 0, kYesNo = 1, kCustom = 2 };

// Judges the value (text and choice trimmed, a number and a date packed, a
// password as typed): false makes it unacceptable.
using InputValidator = std::function<bool(const std::string& value)>;

// The less common choices of InputDlg, all optional:
// InputDlg(caption, prompt, value, {.ValueKind = InputValueKind::kNumber}).
struct InputDlgOptions {
    // Lines of the text field.
    int Lines = 1;
    // The suggestions of the text field, or the entries of the choice
    // (which needs them).
    std::optional<util::TStringList> Items = {};
    // Without a validator a text is acceptable when it is not empty and not
    // one of the suggestions, a number when it is not 0, a choice when an
    // entry is chosen, a password when it is not empty, a date always.
    InputValidator OnValidate = {};
    // Shown when OnValidate refuses the value the user tries to accept.
    std::string InvalidMessage = {};
    InputValueKind ValueKind = InputValueKind::kText;
    // The display format of the number, or the format of the date ('': the
    // long date).
    std::string Format = {};
    InputLetterCase LetterCase = InputLetterCase::kFirstUpper;
    InputButtons ButtonKind = InputButtons::kOkCancel;
    // Decimal places of the number (3: the value is packed in thousandths).
    int Decimals = 2;
    // Captions separated by "," for InputButtons::kCustom.
    std::string CustomButtons = {};
    int HelpContext = 0;
    // The dialog's object name ("": "InputDlg").
    std::string FormName = {};
};

// Where the progress window stands.
enum class ProgressPlace {
    // On the main window's monitor.
    kMainMonitor,
    // At 100, 100.
    kFixedPlace,
    // Off the screen: the window exists and blocks the others unseen.
    kOffScreen,
};

struct ProgressOptions {
    // "Stop" closes the window at once (else it stays until CloseProgress).
    bool CloseOnStop = false;
    ProgressPlace Place = ProgressPlace::kMainMonitor;
};

class TMyDialogs {
public:
    TMyDialogs();
    ~TMyDialogs();
    TMyDialogs(const TMyDialogs&) = delete;
    TMyDialogs& operator=(const TMyDialogs&) = delete;

    // Shows a message and returns the result of the button that closed it.
    // `text`: a 0x95 byte splits off a second paragraph.
    int MessageDlg(const std::string& text, MsgDlgType type, TMsgDlgButtons buttons, MessageDlgOptions options = {});

    // The caption of a standard button: 0 Tak, 1 Nie, 2 OK, 3 Anuluj,
    // 4 Dodaj, 5 Usuń.
    std::string ButtonCaption(int index) const;

    // Asks for one value.  `value` goes in as the starting value and comes
    // back as the current value whatever the answer (a number packed in
    // hundredths, in thousandths with Decimals 3; a date packed; text
    // trimmed); with custom buttons a tab and the result of the button that
    // closed the dialog follow it.  True when the user accepted an
    // acceptable value with "OK" or "Tak".  Accepting an unacceptable value
    // tells the user why and keeps the dialog open.  A choice without Items
    // raises util::AssertionFailed.
    bool InputDlg(const std::string& caption, const std::string& prompt, std::string& value,
                  InputDlgOptions options = {});

    // Lets the user edit the lines; on "OK" the lines come back without the
    // blank ones and the result is true, otherwise they stay as they were.
    bool EditList(const std::string& caption, const std::string& prompt, util::TStringList& lines);

    // The progress window: modal for the user while the caller's code keeps
    // running on the main thread.  ShowProgress opens it (or re-uses the
    // open one) with the bar's maximum and clears Stopped; UpdateProgress
    // sets its text and position; CheckStopped raises util::SilentAbort once
    // the user pressed "Stop" or closed the window; CloseProgress closes it.
    // Each of them lets the window answer the user first.
    void ShowProgress(const std::string& caption, int max, ProgressOptions options = {});
    void UpdateProgress(const std::string& text, int position);
    void CheckStopped();
    int GetProgressPosition() const;
    void CloseProgress();
    // The progress form, built (not shown) when there is none.
    TModalForm* GetProgressForm();
    // Set when the user pressed "Stop" or closed the progress window; a
    // caller may set it to ask for a stop.
    bool Stopped = false;
    // "Stop" closes the progress window at once.
    bool CloseOnStop = false;

    // A new dialog form; hidden forms beyond the ten newest are freed.
    TModalForm* NewDialogForm();

    // The pictures of the message types: "info", "warning", "error",
    // "confirm", in this order.  Without them the style's standard icons
    // are shown.
    void SetIcons(std::vector<QPixmap> icons) { icons_ = std::move(icons); }
    void ClearIcons() { icons_.reset(); }

    // The state of the dialog's check box, before and after the dialog.
    unsigned char Checked = 0;
    std::function<bool(int)> OnButton;

    // The form of the last message, and in the non-modal mode the result of
    // the button that closed it (0 until then).
    TModalForm* MessageForm() const { return messageForm_; }
    // The forms of the current input and list dialogs, and of the progress
    // window while there is one (nullptr when none).
    TModalForm* InputForm() const { return inputForm_; }
    TModalForm* ListForm() const { return listForm_; }
    TModalForm* ProgressForm() const { return progressForm_; }
    int NonModalResult() const { return nonModalResult_; }
    std::size_t FormCount() const { return forms_.size(); }

private:
    friend class MessageFormFilter;
    friend class ProgressFormFilter;
    void ButtonClicked(TFitButton* button, int result);
    void BuildProgressForm();
    void StopClicked();

    std::vector<QPointer<TModalForm>> forms_;
    std::optional<std::vector<QPixmap>> icons_;
    TModalForm* messageForm_ = nullptr;
    QPointer<QWidget> focusTarget_;
    bool modal_ = true;
    int nonModalResult_ = 0;
    std::vector<QPointer<TFitButton>> nonModalButtons_;
    QPointer<TModalForm> inputForm_;
    QPointer<TModalForm> listForm_;
    QPointer<TModalForm> progressForm_;
};

// The background of code-built dialogs: white, clThemeBack in the colour
// theme.
TColor DialogColor();

}  // namespace orv::controls
