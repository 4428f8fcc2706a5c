/*
 * Pins the size, the order and the uniqueness of the table of HTML element names, so that a lost,
 * doubled or moved entry is noticed.
 */
#include "controls/html/html_element_names.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string_view>

using orv::controls::HtmlElementNames;

namespace {

TEST(HtmlElementNames, OrderAndCount)
{
    // Stops the test when the size is wrong, because the fixed index 104 below would then be out
    // of place or out of range.
    ASSERT_EQ(HtmlElementNames.size(), 106u);
    EXPECT_EQ(HtmlElementNames.front(), "SCRIPT");
    EXPECT_EQ(HtmlElementNames[1], "A");
    EXPECT_EQ(HtmlElementNames[104], "WBR");
    EXPECT_EQ(HtmlElementNames.back(), "!DOCTYPE");

    // Every name once, none left empty by a short initialiser list.
    const std::set<std::string_view> distinct(HtmlElementNames.begin(), HtmlElementNames.end());
    EXPECT_EQ(distinct.size(), HtmlElementNames.size());
    EXPECT_EQ(distinct.count(""), 0u);

    // The walk from "A" to "WBR" is alphabetical but for four pairs.
    const auto at = [](std::string_view name) {
        // A missing name yields the table's size, 106, so it cannot pass for a neighbour of a name
        // that is present.
        return std::find(HtmlElementNames.begin(), HtmlElementNames.end(), name) - HtmlElementNames.begin();
    };
    EXPECT_EQ(at("ACRONYM"), at("ADDRESS") + 1);
    EXPECT_EQ(at("CENTER"), at("CITE") + 1);
    EXPECT_EQ(at("FONT"), at("FORM") + 1);
    EXPECT_EQ(at("SMALL"), at("SOUND") + 1);
    // Works on a copy without the first and last entries, which stand outside the alphabet.
    // Swapping each of the four pairs back must leave the rest sorted.
    std::vector<std::string_view> walk(HtmlElementNames.begin() + 1, HtmlElementNames.end() - 1);
    for (const auto& [first, second] : {std::pair{"ADDRESS", "ACRONYM"}, std::pair{"CITE", "CENTER"},
                                        std::pair{"FORM", "FONT"}, std::pair{"SOUND", "SMALL"}})
        std::iter_swap(std::find(walk.begin(), walk.end(), first), std::find(walk.begin(), walk.end(), second));
    EXPECT_TRUE(std::is_sorted(walk.begin(), walk.end()));
}

}  // namespace
