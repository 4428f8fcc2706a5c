#pragma once

// The toolbar buttons the user switched off in the settings: the names of
// their actions in key "wylfunkcje" of section "inne", joined by byte 0x95.

#include <string>
#include <string_view>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::app {

std::vector<std::string> SwitchedOffToolbarActions(store::TBiggerIniFile& ovconfig);

// A toolbar button is shown while its action is available (visible) and the
// user has not switched it off.
bool ToolbarButtonShown(std::string_view action, bool actionVisible, const std::vector<std::string>& switchedOff);

// The object name of an action's toolbar button: "btnTb" and the action's
// name without its leading "a" ("aOperacje" gives "btnTbOperacje").
std::string ToolbarButtonName(std::string_view action);

}  // namespace orv::app
