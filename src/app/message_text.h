#pragma once

// Small helpers for the texts of messages.

#include <string>
#include <string_view>

namespace orv::app {

// "nr " becomes "nr" and a no-break space, so a number stays with its "nr".
std::string KeepNumberTogether(std::string_view text);

// A kind's name inside a sentence: its first letter in lower case ("Czy na
// pewno chcesz usunąć fakturę nr 1/12/2026?"), an abbreviation ("WZ",
// "VAT") as it is.
std::string InSentence(std::string_view name);

}  // namespace orv::app
