#pragma once

// TMyDialogs: the one object that shows the program's messages, warnings and
// questions (MessageDlg), built in code on a TModalForm each time: sized to
// its text, with an icon, buttons captioned in Polish, an optional check box
// and an optional second paragraph in smaller type (the text after a 0x95
// byte).  Ctrl+C copies the whole dialog as text.
//
// Results: Yes 6, No 7, OK 1, Cancel 2 (also the title-bar close button),
// and 11, 12, ... for the caller's own buttons.

#include "controls/drawing/colors.h"

#include <QPixmap>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTimer;
class QWidget;

namespace orv::controls {

class TModalForm;
class TFitButton;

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
    int NonModalResult() const { return nonModalResult_; }
    std::size_t FormCount() const { return forms_.size(); }

private:
    friend class MessageFormFilter;
    void ButtonClicked(TFitButton* button, int result);

    std::vector<QPointer<TModalForm>> forms_;
    std::optional<std::vector<QPixmap>> icons_;
    TModalForm* messageForm_ = nullptr;
    QPointer<QWidget> focusTarget_;
    bool modal_ = true;
    int nonModalResult_ = 0;
    std::vector<QPointer<TFitButton>> nonModalButtons_;
};

// The background of code-built dialogs: white, clThemeBack in the colour
// theme.
TColor DialogColor();

// The program's one dialogs object.
TMyDialogs& MyDlg();

}  // namespace orv::controls
