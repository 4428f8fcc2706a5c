/*
 * Checks the small calculations behind the main window's layout: when the navigation is hidden,
 * where its hint label stands, what margins the toolbar gets and how the hint reads. Each is a
 * plain function of sizes or text, so no window is needed.
 */
#include "app/sections/main_layout_rules.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace orv::literals;

TEST(MainLayoutRules, TheNavigationGivesWayBelowAHundredPixels)
{
    struct Case {
        int width;
        bool hookOn;
    };
    for (const Case& c : std::vector<Case>{{0, true}, {24, true}, {99, true}, {100, false}, {280, false}})
        EXPECT_EQ(orv::app::NavigationHookOn(c.width), c.hookOn) << c.width;
}

TEST(MainLayoutRules, TheHintLabelStandsLeftOfTheMiddleAndCentredWithHalvesTruncated)
{
    struct Case {
        int width, height, labelHeight;
        int left, top;
    };
    // The expected left edge is half the width less 7, as in 41 / 2 - 7 = 13, and the top is half
    // of what the label leaves free. Both go negative when the room is too small: 5 - 7 = -2 and
    // (100 - 300) / 2 = -100.
    const std::vector<Case> cases = {
        {40, 600, 300, 13, 150},
        {41, 601, 301, 13, 150},
        {10, 100, 300, -2, -100},
    };
    for (const Case& c : cases) {
        const orv::app::HintLabelPlace place = orv::app::PlaceLeftHint(c.width, c.height, c.labelHeight);
        EXPECT_EQ(place.Left, c.left) << c.width;
        EXPECT_EQ(place.Top, c.top) << c.height;
    }
}

TEST(MainLayoutRules, FillersShowOnlyBesideAHeadlineTallerThanTheToolbar)
{
    struct Case {
        int headline, toolbar;
        bool fillers;
        int top, bottom;
    };
    // Equal heights still count as fitting. Above that both margins grow by 5, however much taller
    // the headline is.
    const std::vector<Case> cases = {
        {0, 30, false, 0, 3},
        {30, 30, false, 0, 3},
        {31, 30, true, 5, 8},
        {80, 30, true, 5, 8},
    };
    for (const Case& c : cases) {
        const orv::app::ToolbarRoom room = orv::app::ToolbarRoomFor(c.headline, c.toolbar);
        EXPECT_EQ(room.FillersShown, c.fillers) << c.headline;
        EXPECT_EQ(room.TopMargin, c.top) << c.headline;
        EXPECT_EQ(room.BottomMargin, c.bottom) << c.headline;
    }
}

TEST(MainLayoutRules, TheHintNamesTheShortcutOnlyWhenThereIsOne)
{
    EXPECT_EQ(orv::app::NavigationHintText(""), "Najedź tutaj myszą, aby zobaczyć pasek nawigacji."_w);
    EXPECT_EQ(orv::app::NavigationHintText("Ctrl+L"),
              "Najedź tutaj myszą lub naciśnij [Ctrl+L], aby zobaczyć pasek nawigacji."_w);
}

}  // namespace
