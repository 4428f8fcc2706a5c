#pragma once

// The checks start-up runs before any data is shown: the system language and
// the version of the data; and small services of the same kind.

#include "app/points/downgrade_points.h"
#include "util/prompts/user_prompts.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv::app {

class Session;

// Orders two version texts: up to four numbers split at "." (or "," when
// there is no "."), a missing part counting 0, compared from the first.
// -1, 0 or 1; nothing when a part is not a number.
[[nodiscard]] std::optional<int> CompareVersions(std::string_view a, std::string_view b);

// The message shown when the system does not speak Polish.
std::string WrongLanguageMessage();

// True when the language id is Polish (1045); otherwise shows the message
// with "Zobacz jak" (which opens help link 34) and "Zamknij".
bool CheckSystemLanguage(int languageId, util::UserPrompts& prompts);

// The data-version check: false (with the installer offer) when the data come
// from a newer version; otherwise records the running version when it
// changed, making a downgrade point first when the data were used before.
// A stored version that cannot be read is taken as unknown: the version is
// recorded and start-up goes on.
bool CheckDataVersion(Session& session, util::UserPrompts& prompts, DowngradePoints& downgradePoints);

}  // namespace orv::app
