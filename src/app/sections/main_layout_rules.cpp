/*
 * Computes the hint label's place, the toolbar's margins and the hint text from the values passed
 * in.
 */
#include "app/sections/main_layout_rules.h"

#include "platform/win1250.h"

namespace orv::app {

using namespace orv::literals;

HintLabelPlace PlaceLeftHint(int stripWidth, int stripHeight, int labelHeight)
{
    // Each half is truncated on its own: heights 400 and 15 give 200 - 7 = 193, not 192.
    return {.Left = stripWidth / 2 - 7, .Top = stripHeight / 2 - labelHeight / 2};
}

ToolbarRoom ToolbarRoomFor(int headlineHeight, int toolbarHeight)
{
    // Equal heights take the second case, without fillers.
    if (headlineHeight > toolbarHeight)
        return {.FillersShown = true, .TopMargin = 5, .BottomMargin = 8};
    return {.FillersShown = false, .TopMargin = 0, .BottomMargin = 3};
}

std::string NavigationHintText(const std::string& shortcut)
{
    if (shortcut.empty())
        return "Najedź tutaj myszą, aby zobaczyć pasek nawigacji."_w;
    return "Najedź tutaj myszą lub naciśnij ["_w + shortcut + "], aby zobaczyć pasek nawigacji."_w;
}

}  // namespace orv::app
