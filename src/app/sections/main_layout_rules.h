#pragma once

// The measures of the main window's own layout: when the left panel is too
// narrow for the navigation, where the hint strip's label stands, and how
// much room the toolbar leaves above and below itself.

#include <string>

namespace orv::app {

// Narrower than this, the left panel shows the hint strip and the navigation
// panel floats over the window while the mouse is on the strip.
inline constexpr int kNarrowLeftPanel = 100;
// The width of the floating navigation panel.
inline constexpr int kFloatingNavigationWidth = 200;

inline bool NavigationHookOn(int leftPanelWidth) { return leftPanelWidth < kNarrowLeftPanel; }

// The top-left corner of the hint strip's label: left of the middle by 7
// pixels, centred vertically (halves truncated towards zero).
struct HintLabelPlace {
    int Left = 0;
    int Top = 0;
};
HintLabelPlace PlaceLeftHint(int stripWidth, int stripHeight, int labelHeight);

// The room about the toolbar: while the headline is taller than the toolbar
// the filler panels above and below it are shown.
struct ToolbarRoom {
    bool FillersShown = false;
    int TopMargin = 0;
    int BottomMargin = 3;
};
ToolbarRoom ToolbarRoomFor(int headlineHeight, int toolbarHeight);

// The text of the hint strip; `shortcut` is the text of the navigation
// command's shortcut, empty when it has none.
std::string NavigationHintText(const std::string& shortcut);

}  // namespace orv::app
