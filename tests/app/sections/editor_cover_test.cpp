/*
 * Checks three separate rules of the main window. Frames that cover the editor blank its headline
 * and hide the categories panel, and the panel returns when the last of them leaves. Which actions
 * are visible follows from the installed modules and the stored settings. The go-to list is cut to
 * a sensible number of rows.
 */
#include "app/sections/action_visibility.h"
#include "app/sections/editor_cover.h"
#include "app_test_support.h"

#include <gtest/gtest.h>

namespace {

using orv::model::SectionCode;

// Stands in for the main window and keeps its state in plain fields the test can read and change.
// The updates field is a nesting depth: 1 inside an update, back to 0 when begin and end calls
// balance.
class FakeWindow : public orv::app::EditorCoverTarget {
public:
    void BeginHeadlineUpdate() override { ++updates; }
    void EndHeadlineUpdate() override { --updates; }
    std::string HeadlineText() const override { return headline; }
    SectionCode HeadlineSection() const override { return section; }
    void SetHeadline(const std::string& text, SectionCode code) override
    {
        EXPECT_EQ(updates, 1) << "the headline changes only inside an update";
        headline = text;
        section = code;
    }
    void UpdateListButtons() override { ++buttonUpdates; }
    bool OpenEntryHasCategories() const override { return hasCategories; }
    void SetCategoriesPanelVisible(bool visible) override { panelVisible = visible; }

    std::string headline = "Faktura nr 1";
    SectionCode section = SectionCode::kSalesInvoice;
    bool hasCategories = true;
    bool panelVisible = true;
    int updates = 0;
    int buttonUpdates = 0;
};

TEST(EditorCover, ThePanelComesBackOnlyWhenTheLastFrameLeaves)
{
    FakeWindow window;
    orv::app::EditorCover cover(window);
    // Each frame keeps its own saved headline. The bin opens over the calendar, so it saves the
    // blank " ", and the real text survives only in the calendar's copy.
    orv::app::SavedHeadline calendar, bin;
    cover.CoverEditor(true, calendar);
    EXPECT_EQ(window.headline, " ");
    EXPECT_FALSE(window.panelVisible);
    cover.CoverEditor(true, bin);
    EXPECT_EQ(bin.Text, " ");
    cover.CoverEditor(false, bin);
    EXPECT_FALSE(window.panelVisible) << "the calendar still covers the editor";
    EXPECT_EQ(cover.Count(), 1);
    cover.CoverEditor(false, calendar);
    EXPECT_TRUE(window.panelVisible);
    EXPECT_EQ(window.headline, "Faktura nr 1");
    EXPECT_EQ(window.section, SectionCode::kSalesInvoice);
    EXPECT_EQ(window.updates, 0);
    // One button update for each of the four calls so far, covering and uncovering alike.
    EXPECT_EQ(window.buttonUpdates, 4);

    // A frame that leaves twice does not uncover for another one.
    cover.CoverEditor(false, calendar);
    // The count stops at 0. At -1 the next cover would only bring it back to 0, as if nothing
    // covered the editor.
    EXPECT_EQ(cover.Count(), 0);
    cover.CoverEditor(true, calendar);
    // Changed while covered: the categories are asked for on leaving, not remembered from the
    // moment of covering.
    window.hasCategories = false;
    cover.CoverEditor(false, calendar);
    EXPECT_FALSE(window.panelVisible) << "an entry without categories shows no panel";
}

TEST(ActionVisibility, ModulesAndSettingsGovernTheActions)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    auto& ovconfig = session.Get().Ovconfig();
    // An unknown name fails the test instead of passing for an action that is switched off.
    const auto stateOf = [](const std::vector<orv::app::ActionState>& states, const std::string& name) {
        for (const auto& state : states)
            if (state.Name == name)
                return state.On;
        ADD_FAILURE() << name;
        return false;
    };
    auto states = orv::app::ComputeActionVisibility(ovconfig, {.Modules = {2, 10}});
    EXPECT_TRUE(stateOf(states, "ATerminy"));
    EXPECT_FALSE(stateOf(states, "aMojeFirmy"));
    EXPECT_FALSE(stateOf(states, "aPrzelaczFirme"));
    EXPECT_TRUE(stateOf(states, "aImportExport"));
    EXPECT_TRUE(stateOf(states, "aOperacje"));
    EXPECT_FALSE(stateOf(states, "aPozZalacznikiWspolne"));
    EXPECT_TRUE(stateOf(states, "aMoje"));
    EXPECT_FALSE(stateOf(states, "aRapFisk"));

    ovconfig.WriteBool("inne", "mojefirmy", true);
    ovconfig.WriteBool("inne", "danedoz", false);
    ovconfig.WriteBool("inne", "123", false);
    // The result is a plain list computed from the arguments, so it has to be asked for again
    // after the settings change.
    states = orv::app::ComputeActionVisibility(ovconfig, {.Modules = {9}, .FiscalReportTimerOn = true});
    EXPECT_FALSE(stateOf(states, "ATerminy"));
    EXPECT_TRUE(stateOf(states, "aMojeFirmy"));
    EXPECT_TRUE(stateOf(states, "aPrzelaczFirme"));
    EXPECT_FALSE(stateOf(states, "aImportExport"));
    EXPECT_TRUE(stateOf(states, "aPozZalacznikiWspolne"));
    EXPECT_FALSE(stateOf(states, "aMoje"));
    EXPECT_TRUE(stateOf(states, "aRapFisk"));
}

TEST(GoToRows, TheListNeverGrowsBeyondItsSections)
{
    // Two pixels of the panel are not rows: (202 - 2) / 20 = 10 rows and (107 - 2) / 20 = 5.25.
    // The 402 panel would hold 20 rows; cut to 12 it becomes 12 * 20 + 2 = 242, cut to 5 sections
    // 102. A ShrinkTo of 0 means the panel keeps its height.
    struct Case {
        int panel, row, sections;
        double rows;
        int shrinkTo;
    } cases[] = {
        {202, 20, 18, 10.0, 0},    // fits
        {402, 20, 18, 12.0, 242},  // at most twelve rows
        {402, 20, 5, 5.0, 102},    // at most the sections
        {107, 20, 18, 5.25, 0},    // a part row kept
    };
    for (const Case& c : cases) {
        const auto fit = orv::app::FitGoToRows(c.panel, c.row, c.sections);
        EXPECT_DOUBLE_EQ(fit.Rows, c.rows) << c.panel;
        EXPECT_EQ(fit.ShrinkTo, c.shrinkTo) << c.panel;
    }
}

}  // namespace
