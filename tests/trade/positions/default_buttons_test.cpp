/*
 * Checks which buttons Enter presses for a given focus, page and editor state. One table pairs
 * each context with the expected result of GetDefaultButtons, and the test walks it with no state
 * kept between cases.
 */
#include "trade/positions/default_buttons.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using model::SectionCode;

TEST(DefaultButtonsTest, EnterPressesTheButtonOfWhereTheFocusIs)
{
    struct Case {
        const char* name;
        // Fields a case leaves out keep their defaults, so the first case relies on AddWorks being
        // on: the locked case differs from it in that field alone and expects no button.
        DefaultButtonContext context;
        // An empty value expects that Enter presses nothing there.
        DefaultButtons buttons;
    } const cases[] = {
        {"positions of an invoice", {.InPositions = true}, {.Add = true}},
        {"header of an invoice", {.InPositions = false}, {.DocumentOk = true}},
        {"positions of a correction", {.InPositions = true, .Section = SectionCode::kCorrection}, {.Remove = true}},
        {"locked positions", {.InPositions = true, .AddWorks = false}, {}},
        {"another window", {.InPositions = true, .OtherWindow = true}, {}},
        {"goods card", {.InPositions = true, .Section = SectionCode::kGoods}, {.GoodsOk = true}},
        {"components of the goods card",
         {.InPositions = true, .Section = SectionCode::kGoods, .InComponents = true},
         {.Add = true}},
        {"goods card outside the positions", {.Section = SectionCode::kGoods}, {.GoodsOk = true}},
        {"companies page", {.Section = SectionCode::kCompanies}, {.DocumentOk = true, .CompanyOk = true}},
        {"companies page, another window", {.OtherWindow = true, .Section = SectionCode::kCompanies}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDefaultButtons(c.context), c.buttons) << c.name;
}

}  // namespace
}  // namespace orv::trade
