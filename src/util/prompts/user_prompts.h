#pragma once

// The one way the program tells or asks the user something, and the browser
// it opens links in.  The program's composition hands its dialogs in behind
// this interface; the code that asks takes it from its owner (a reference or
// a pointer), and tests record what would have been shown.
//
// Plain C++: every layer from util up may ask through it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {

enum class PromptKind { kInformation, kWarning, kError, kQuestion };

// Standard buttons ("OK"; "Tak" and "Nie"; "Anuluj"; none); own buttons
// come as captions separated by ",".
enum class PromptButtons { kOk, kYesNo, kCancel, kNone };

struct PromptOptions {
    // Own buttons after the standard ones; the first answers 11, the next 12...
    std::string CustomButtons = {};
    // Called with an own button's result; returning true keeps the message
    // open (a "more information" button that opens a page).
    std::function<bool(int result)> KeepOpen = {};
    // Position of the default button among the buttons (0: the first).
    int DefaultIndex = 0;
    // A check box under the text ("Nie pytaj mnie ponownie"); empty: none.
    // Its state after the answer comes back in PromptResult::CheckTicked.
    std::string CheckCaption = {};
    // The check box is ticked when the message opens.
    bool CheckStartsTicked = false;
};

inline constexpr int kPromptOk = 1;
inline constexpr int kPromptCancel = 2;
inline constexpr int kPromptYes = 6;
inline constexpr int kPromptNo = 7;
inline constexpr int kPromptFirstCustom = 11;

struct PromptResult {
    // The result of the button that closed the message.
    int Button = 0;
    // Whether the message's check box was ticked (false without one).
    bool CheckTicked = false;
};

// What AskValue asks for.
enum class ValueKind {
    kText,
    // Text with the drop-down list of the suggestions (Items).
    kTextWithList,
    // One of Items.
    kChoice,
    // A date, packed as util/dates writes it; Format is its display format.
    kDate,
    // A number, packed in hundredths (thousandths with Decimals 3) as
    // util/records writes it; Format is its display format.
    kNumber,
};

struct ValueQuestion {
    std::string Caption;
    std::string Prompt;
    // The starting value.
    std::string Value = {};
    ValueKind Kind = ValueKind::kText;
    // The suggestions of the text, or the entries of the choice.
    std::vector<std::string> Items = {};
    // Judges the value the user accepts (text and choice trimmed, a date
    // packed); a refused value keeps the question open.  Without it a text
    // is acceptable when it is not empty and not one of the suggestions, a
    // choice when an entry is chosen, a date always.
    std::function<bool(const std::string& value)> Accepts = {};
    // The display format of the date ("": the long date).
    std::string Format = {};
    // The text is kept as typed (else its first letter goes upper case).
    bool KeepLetterCase = false;
    int HelpContext = 0;
    // The decimals of a number (2 or 3).
    int Decimals = 2;
    // Own buttons in place of "OK" and "Anuluj" (captions separated by
    // ","), for AskValueButtons; the first answers 11, the next 12...
    std::string CustomButtons = {};
    // The window's object name (ASCII; "": the dialogs' own).
    std::string FormName = {};
};

// What AskValueButtons answers: the button that closed the question (an own
// button's result, or kPromptCancel when the window was closed) and the
// value as it then stood (nothing when the question was cancelled).
struct ValueAnswer {
    int Button = kPromptCancel;
    std::optional<std::string> Value = {};
};

class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // Shows the message (Windows-1250; a 0x95 byte begins its second
    // paragraph) and returns the button that closed it with the state of its
    // check box.
    virtual PromptResult Ask(const std::string& text, PromptKind kind, PromptButtons buttons,
                             PromptOptions options = {}) = 0;
    // Asks for one value: the accepted value, or nothing when the user
    // cancelled.
    virtual std::optional<std::string> AskValue(const ValueQuestion& question) = 0;
    // Asks for one value under the question's own buttons.  Without a
    // dialog of its own an implementation answers through AskValue: an
    // accepted value is the first own button, a cancelled one kPromptCancel.
    virtual ValueAnswer AskValueButtons(const ValueQuestion& question)
    {
        std::optional<std::string> value = AskValue(question);
        if (!value)
            return {};
        return {.Button = kPromptFirstCustom, .Value = std::move(value)};
    }
    // Opens the address in the desktop's browser.
    virtual void OpenLink(std::string_view url) = 0;

    // The message's button alone.
    int Show(const std::string& text, PromptKind kind, PromptButtons buttons, PromptOptions options = {})
    {
        return Ask(text, kind, buttons, std::move(options)).Button;
    }
};

}  // namespace orv::util
