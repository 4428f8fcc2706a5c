/*
 * Checks how the installed modules decide which sections the program offers, and how the go-to
 * list is built from them. A module selection gives the available sections and those hidden until
 * switched on; the stored order and the on and off choices are then applied to these. Sections are
 * written as plain numbers in the tables and converted on the way in and out. The last test turns
 * a number of rows into a panel height.
 */
#include "app/sections/module_sections.h"

#include "app/modules/modules.h"
#include "app/settings/go_to_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orv::app::GetModuleSections;
using orv::app::ParseModuleSelection;
using orv::app::TModuly;
using orv::model::SectionCode;

// Numbers compare directly with the tables and are readable when a case fails.
std::vector<int> Codes(const std::vector<SectionCode>& sections)
{
    std::vector<int> codes;
    for (SectionCode code : sections)
        codes.push_back(orv::model::ToInt(code));
    return codes;
}

std::vector<SectionCode> Sections(const std::vector<int>& codes)
{
    std::vector<SectionCode> sections;
    for (int code : codes)
        sections.push_back(orv::model::SectionCodeFromInt(static_cast<std::uint8_t>(code)));
    return sections;
}

TEST(ModuleSections, EachModuleBringsItsSectionsAndKeepsSomeOffUntilSwitchedOn)
{
    const struct {
        const char* modules;
        std::vector<int> available;
        // The hidden sections also stand in the available list: with "m3" section 5 is in both.
        std::vector<int> hidden;
    } cases[] = {
        // Nothing installed: the companies alone.
        {"", {150}, {}},
        // Invoices without bills: the bills wait to be switched on.
        {"m3", {1, 5, 2, 12, 11, 100, 150, 210}, {5}},
        // Bills (which bring invoices): invoices and receipts wait, bills are shown.
        {"m3,m5", {1, 5, 2, 12, 11, 100, 150, 210}, {1, 2}},
        // The tax book without the lump-sum ledger and the other way round.
        {"m0", {200, 205, 201, 202, 150}, {205}},
        {"m12", {200, 205, 201, 202, 150}, {200}},
        // The waste records stay off while no ledger is kept.
        {"m7", {1, 5, 2, 12, 11, 3, 6, 204, 100, 150, 210}, {5, 204}},
        {"m0,m7", {1, 5, 2, 12, 11, 3, 6, 200, 205, 201, 202, 204, 100, 150, 210}, {5, 205}},
        // Estimates alone bring the goods and the reports, the CRM the reports.
        {"m8", {4, 100, 150, 210}, {}},
        {"m9", {150, 210}, {}},
        // In the order of the module table, each section once.
        {"m0,m1,m4,m6,m8,m11",
         {1, 5, 2, 12, 11, 3, 6, 4, 7, 10, 13, 9, 200, 205, 201, 202, 203, 100, 150, 210},
         {5, 205}},
    };
    for (const auto& c : cases) {
        const TModuly modules(ParseModuleSelection(c.modules));
        EXPECT_EQ(Codes(GetModuleSections(modules)), c.available) << c.modules;
        // The option returns just the sections that are off by default, not the list without them.
        EXPECT_EQ(Codes(GetModuleSections(modules, {.HiddenByDefault = true})), c.hidden) << c.modules;
    }
}

TEST(ModuleSections, TheDefaultOrderHoldsEverySectionWhateverIsInstalled)
{
    // This order differs from that of the module table above, where 12 and 11 come before 3. The
    // go-to list falls back on this one.
    const std::vector<int> all = {1, 5, 2, 3, 4, 12, 13, 7, 10, 9, 6, 11, 200, 205, 201, 202, 203, 204, 100, 150, 210};
    for (const char* modules : {"", "m3", "m0,m1,m2,m3,m4,m5,m6,m7,m8,m9,m10,m11,m12,m13"})
        EXPECT_EQ(Codes(GetModuleSections(TModuly(ParseModuleSelection(modules)), {.All = true})), all) << modules;
}

TEST(GoToOrder, BuildsTheListFromTheModulesAndTheStoredChoices)
{
    // A new section is placed after its nearest predecessor in the default order 1, 5, 2, 3 and so
    // on. With 3, 1 saved, 5 goes after 1, and 2 then goes after 5, giving 3, 1, 5, 2. With "m3"
    // alone section 3 is not offered, which leaves 1, 5. A section switched on beats both the
    // default hiding and an entry in the off list. If the choices leave nothing, the default order
    // is shown, so the list is not empty while a section is available.
    const struct {
        const char* what;
        const char* modules;
        std::vector<int> order;
        std::vector<int> on;
        std::vector<int> off;
        std::vector<int> expected;
    } cases[] = {
        {"nothing stored: the modules' sections less those hidden, in the default order",
         "m0,m3,m6",
         {},
         {},
         {},
         {1, 2, 3, 12, 6, 11, 200, 201, 202, 100, 150, 210}},
        {"a new section follows its nearest predecessor of the default order",
         "m3",
         {3, 1},
         {5},
         {2, 12, 11, 100, 150, 210},
         {1, 5}},
        {"a saved 3, 1 with 5 newly available", "m3,m6", {3, 1}, {5}, {2, 12, 11, 6, 100, 150, 210}, {3, 1, 5}},
        {"with 2 as well", "m3,m6", {3, 1}, {5}, {12, 11, 6, 100, 150, 210}, {3, 1, 5, 2}},
        {"sections no longer offered leave the order", "m3", {9, 1, 203, 150}, {}, {2, 12, 11, 100, 210}, {1, 150}},
        {"hidden by default stays off although it stands in the order",
         "m3",
         {5, 1},
         {},
         {},
         {1, 2, 12, 11, 100, 150, 210}},
        {"switched on is shown although also switched off", "m3", {}, {5}, {5}, {1, 5, 2, 12, 11, 100, 150, 210}},
        {"the lump-sum ledger in place of the tax book", "m0", {}, {205}, {200}, {205, 201, 202, 150}},
        {"everything switched off: the default order", "", {}, {}, {150}, {150}},
    };
    for (const auto& c : cases) {
        const TModuly modules(ParseModuleSelection(c.modules));
        // Empty lists stand for a user who has stored no choice.
        const orv::app::GoToListSettings stored{.Order = Sections(c.order),
                                                .On = Sections(c.on),
                                                .Off = Sections(c.off)};
        EXPECT_EQ(Codes(orv::app::BuildGoToOrder(stored, orv::app::ModuleGoToSections(modules))), c.expected) << c.what;
    }
}

TEST(GoToOrder, ThePanelShowsTheRowsToShowAtMostTheListsRows)
{
    // The height is the item height times the smaller of the two row counts, plus 2, with the
    // fraction dropped: 26 * 8.5 + 2 = 223, 26 * 5 + 2 = 132 and 25 * 8.5 + 2 = 214.5, which gives
    // 214. With no rows the 2 remains.
    const struct {
        int itemHeight;
        int rows;
        double shown;
        int height;
    } cases[] = {
        {26, 20, 8.5, 223},  // 8.5 rows: the half row shows
        {26, 5, 8.5, 132},   // fewer rows than to show
        {25, 20, 8.5, 214},  // 212.5 truncated
        {26, 20, 2, 54},    {26, 0, 8.5, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orv::app::GoToPanelHeight(c.itemHeight, c.rows, c.shown), c.height)
            << c.itemHeight << " x " << c.rows << " / " << c.shown;
}

}  // namespace
