#pragma once

// What start-up and the services of the main window need to tell or ask the
// user, and the browser they open links in.  The main window puts the
// program's dialogs behind it; tests record what would have been shown.

#include <string>
#include <string_view>

namespace orv::app {

enum class PromptKind { kInformation, kWarning, kError, kQuestion };

// Standard buttons; own buttons come as captions separated by ",".
enum class PromptButtons { kOk, kYesNo, kNone };

struct PromptOptions {
    // Own buttons after the standard ones; the first answers 11, the next 12...
    std::string CustomButtons = {};
    // Called with an own button's result; returning true keeps the message
    // open (a "more information" button that opens a page).
    bool (*KeepOpen)(int result, void* context) = nullptr;
    void* KeepOpenContext = nullptr;
    // Position of the default button among the buttons (0: the first).
    int DefaultIndex = 0;
    // A check box under the text ("Nie pytaj mnie ponownie"); empty: none.
    // Its state after the answer goes into *CheckTicked.
    std::string CheckCaption = {};
    bool* CheckTicked = nullptr;
};

inline constexpr int kPromptOk = 1;
inline constexpr int kPromptYes = 6;
inline constexpr int kPromptNo = 7;
inline constexpr int kPromptFirstCustom = 11;

class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // Shows the message (Windows-1250; a 0x95 byte begins its second
    // paragraph) and returns the result of the button that closed it.
    virtual int Show(const std::string& text, PromptKind kind, PromptButtons buttons, PromptOptions options = {}) = 0;
    // Opens the address in the desktop's browser.
    virtual void OpenLink(std::string_view url) = 0;
};

}  // namespace orv::app
