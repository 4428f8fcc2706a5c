/*
 * Reads the names of switched-off toolbar actions from the company settings, tests an action
 * against them, and turns an action's name into that of its button.
 */
#include "app/sections/toolbar_choice.h"

#include "store/bigger_ini_file.h"
#include "store/company_settings.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::app {

std::vector<std::string> SwitchedOffToolbarActions(store::TBiggerIniFile& ovconfig)
{
    const std::string text = store::CompanySettings(ovconfig).Frame().HiddenFunctions();
    std::vector<std::string> names;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(util::kBullet, start);
        if (end == std::string::npos)
            end = text.size();
        // Empty pieces from a leading, trailing or doubled separator are dropped, so no empty name
        // can reach the list.
        if (end > start)
            names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

bool ToolbarButtonShown(std::string_view action, bool actionVisible, const std::vector<std::string>& switchedOff)
{
    return actionVisible && std::find(switchedOff.begin(), switchedOff.end(), action) == switchedOff.end();
}

std::string ToolbarButtonName(std::string_view action)
{
    // One letter goes, in either case: "aArchiwum" gives "btnTbArchiwum".
    if (!action.empty() && (action.front() == 'a' || action.front() == 'A'))
        action.remove_prefix(1);
    return "btnTb" + std::string(action);
}

}  // namespace orv::app
