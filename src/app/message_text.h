#pragma once

// Small helpers for the texts of messages.

#include <string>
#include <string_view>

namespace orv::app {

// "nr " becomes "nr" and a no-break space, so a number stays with its "nr".
std::string KeepNumberTogether(std::string_view text);

}  // namespace orv::app
