#pragma once

// Stored shortcut values (a Windows virtual-key code in the low byte, with
// 0x2000 Shift, 0x4000 Ctrl and 0x8000 Alt) and Qt's key combinations, mapped
// by one table of keys.

#include <QKeyCombination>

#include <cstdint>
#include <optional>
#include <string>

namespace orv::app {

constexpr std::uint16_t kShortCutShift = 0x2000;
constexpr std::uint16_t kShortCutCtrl = 0x4000;
constexpr std::uint16_t kShortCutAlt = 0x8000;
constexpr std::uint8_t kVkF1 = 0x70;
constexpr std::uint8_t kVkScrollLock = 145;

// The key of a stored value; nothing for 0 or a key the table lacks.
[[nodiscard]] std::optional<QKeyCombination> TryShortCutToKey(std::uint16_t shortCut);
// The stored value of a key; 0 for a key the table lacks.
std::uint16_t KeyToShortCut(QKeyCombination key);
// "Ctrl+N", "Shift+F3" ...; empty for 0.
std::string ShortCutToText(std::uint16_t shortCut);
// Whether a value may be given as a shortcut: any key with Shift, Ctrl or
// Alt; without them only F1 to F24 and Scroll Lock; and 0 (none).
bool IsAllowedShortCut(std::uint16_t shortCut);

}  // namespace orv::app
