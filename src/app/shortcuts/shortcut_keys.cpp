/*
 * Translates between stored 16-bit shortcut values and Qt key combinations by scanning one table
 * of key runs in either direction. Both directions keep a key's offset within its run and carry
 * the Shift, Ctrl and Alt flags across, so a value made of a listed key and these flags survives
 * the round trip. ShortCutToText builds on the first direction, while IsAllowedShortCut tests the
 * number alone and does not ask whether the table has the key.
 */
#include "app/shortcuts/shortcut_keys.h"

#include "platform/win1250.h"

#include <QKeySequence>
#include <QString>

#include <array>

namespace orv::app {

namespace {

// Runs of virtual-key codes and the Qt keys they stand for, one key each.
struct KeyRun {
    std::uint8_t FirstVk;
    Qt::Key FirstKey;
    std::uint8_t Count;
    // Tells apart keys that share a Qt code: 0x30 and 0x60 both lead to Key_0, and only the second
    // carries the keypad modifier.
    bool Keypad;
};

// The runs must not overlap in virtual-key codes, nor in Qt codes among runs with the same Keypad
// value, because both searches stop at the first match. A run longer than one needs consecutive
// codes on both sides.
constexpr std::array kKeyRuns{
    KeyRun{0x08, Qt::Key_Backspace, 1, false},  KeyRun{0x09, Qt::Key_Tab, 1, false},
    KeyRun{0x0D, Qt::Key_Return, 1, false},     KeyRun{0x13, Qt::Key_Pause, 1, false},
    KeyRun{0x1B, Qt::Key_Escape, 1, false},     KeyRun{0x20, Qt::Key_Space, 1, false},
    KeyRun{0x21, Qt::Key_PageUp, 1, false},     KeyRun{0x22, Qt::Key_PageDown, 1, false},
    KeyRun{0x23, Qt::Key_End, 1, false},        KeyRun{0x24, Qt::Key_Home, 1, false},
    KeyRun{0x25, Qt::Key_Left, 1, false},       KeyRun{0x26, Qt::Key_Up, 1, false},
    KeyRun{0x27, Qt::Key_Right, 1, false},      KeyRun{0x28, Qt::Key_Down, 1, false},
    KeyRun{0x2D, Qt::Key_Insert, 1, false},     KeyRun{0x2E, Qt::Key_Delete, 1, false},
    KeyRun{0x30, Qt::Key_0, 10, false},         KeyRun{0x41, Qt::Key_A, 26, false},
    KeyRun{0x60, Qt::Key_0, 10, true},          KeyRun{0x6A, Qt::Key_Asterisk, 1, true},
    KeyRun{0x6B, Qt::Key_Plus, 1, true},        KeyRun{0x6D, Qt::Key_Minus, 1, true},
    KeyRun{0x6E, Qt::Key_Period, 1, true},      KeyRun{0x6F, Qt::Key_Slash, 1, true},
    KeyRun{0x70, Qt::Key_F1, 24, false},        KeyRun{0x91, Qt::Key_ScrollLock, 1, false},
    KeyRun{0xBA, Qt::Key_Semicolon, 1, false},  KeyRun{0xBB, Qt::Key_Equal, 1, false},
    KeyRun{0xBC, Qt::Key_Comma, 1, false},      KeyRun{0xBD, Qt::Key_Minus, 1, false},
    KeyRun{0xBE, Qt::Key_Period, 1, false},     KeyRun{0xBF, Qt::Key_Slash, 1, false},
    KeyRun{0xC0, Qt::Key_QuoteLeft, 1, false},  KeyRun{0xDB, Qt::Key_BracketLeft, 1, false},
    KeyRun{0xDC, Qt::Key_Backslash, 1, false},  KeyRun{0xDD, Qt::Key_BracketRight, 1, false},
    KeyRun{0xDE, Qt::Key_Apostrophe, 1, false},
};

}  // namespace

std::optional<QKeyCombination> TryShortCutToKey(std::uint16_t shortCut)
{
    const std::uint8_t vk = shortCut & 0xFF;
    for (const KeyRun& run : kKeyRuns) {
        if (vk < run.FirstVk || vk >= run.FirstVk + run.Count)
            continue;
        Qt::KeyboardModifiers modifiers;
        if (shortCut & kShortCutShift)
            modifiers |= Qt::ShiftModifier;
        if (shortCut & kShortCutCtrl)
            modifiers |= Qt::ControlModifier;
        if (shortCut & kShortCutAlt)
            modifiers |= Qt::AltModifier;
        if (run.Keypad)
            modifiers |= Qt::KeypadModifier;
        // For 0x404E the low byte 0x4E lies 13 above 0x41, so the result is Key_A + 13, which is
        // Key_N, with Ctrl.
        return QKeyCombination(modifiers, static_cast<Qt::Key>(run.FirstKey + (vk - run.FirstVk)));
    }
    return std::nullopt;
}

std::uint16_t KeyToShortCut(QKeyCombination key)
{
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    const int code = key.key();
    for (const KeyRun& run : kKeyRuns) {
        // The keypad flag has to agree as well, so Key_Plus without it finds no run and gives 0.
        if (run.Keypad != keypad || code < run.FirstKey || code >= run.FirstKey + run.Count)
            continue;
        std::uint16_t value = static_cast<std::uint16_t>(run.FirstVk + (code - run.FirstKey));
        if (modifiers.testFlag(Qt::ShiftModifier))
            value |= kShortCutShift;
        if (modifiers.testFlag(Qt::ControlModifier))
            value |= kShortCutCtrl;
        if (modifiers.testFlag(Qt::AltModifier))
            value |= kShortCutAlt;
        return value;
    }
    return 0;
}

std::string ShortCutToText(std::uint16_t shortCut)
{
    const auto key = TryShortCutToKey(shortCut);
    if (!key)
        return {};
    // PortableText keeps the key names independent of the user's language.
    return platform::Utf8ToWin1250(QKeySequence(*key).toString(QKeySequence::PortableText).toStdString());
}

bool IsAllowedShortCut(std::uint16_t shortCut)
{
    // 0 passes so that a shortcut can be cleared. With a modifier flag the key itself is not
    // looked at: 0x404E passes, 0x4E alone does not.
    if (shortCut == 0 || (shortCut & (kShortCutShift | kShortCutCtrl | kShortCutAlt)) != 0)
        return true;
    const std::uint8_t vk = shortCut & 0xFF;
    return (vk >= kVkF1 && vk < kVkF1 + 24) || vk == kVkScrollLock;
}

}  // namespace orv::app
