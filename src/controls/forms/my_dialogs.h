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

enum TMsgDlgType : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Standard buttons, combined with "|".
enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
using TMsgDlgButtons = unsigned;

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrFirstCustom = 11;

class TMyDialogs {
public:
    TMyDialogs();
    ~TMyDialogs();
    TMyDialogs(const TMyDialogs&) = delete;
    TMyDialogs& operator=(const TMyDialogs&) = delete;

    // Shows a message.  `text`: a 0x95 byte splits off a second paragraph.
    // `defaultIndex`: position of the default button in the final row.
    // `customButtons`: further captions separated by ",".  `checkCaption`:
    // the check box's caption (empty for none); its state goes in and out
    // through Checked.  `onButton`: called with a clicked button's result;
    // returning true keeps the dialog open.  The non-modal mode returns 0
    // at once; the other windows stay blocked until a button is clicked.
    int MessageDlg(const std::string& text, int msgType, TMsgDlgButtons buttons, int defaultIndex = 0,
                   const std::string& customButtons = {}, const std::string& checkCaption = {}, int helpContext = 0,
                   bool modal = true, bool checkDisablesDefault = false, std::function<bool(int)> onButton = {});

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
