/*
 * Drives the level editor through its buttons and fields as a user would, with a prompt object
 * that records the questions and supplies the answers. The table, and the thresholds where they
 * are used, must be set before the levels are shown. Typed values go to the chosen level at once,
 * while accepting checks for repeated surcharges, sorts the table and emits the signal. The
 * remaining tests fill the level choice combo from the same tables and thresholds and check its
 * texts, columns and bold mark.
 */
#include "trade/levels/ui/level_editor.h"

#include "controls/fields/my_calc.h"
#include "controls/grids/choice_combo.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "trade/levels/ui/level_choice.h"

#include "trade_test_support.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::trade::ui {
namespace {

struct EditorFixture {
    EditorFixture() { frame = std::make_unique<TPoziomy>(prompts); }
    // The fields are found by their Qt object names, so renaming one in the editor makes this
    // return null.
    controls::TMyCalc* Surcharge() const { return frame->findChild<controls::TMyCalc*>("edMinus"); }
    controls::TMemo2* Remark() const { return frame->findChild<controls::TMemo2*>("cbNazwa"); }
    // "Dodaj", the surcharge and the remark typed.
    void AddLevel(double surcharge, const std::string& remark)
    {
        // Adding also chooses the new level, so it has to come first: the surcharge and remark
        // typed next would otherwise overwrite the level chosen before.
        frame->btnDodajClick();
        Surcharge()->SetValue(Currency::FromDouble(surcharge));
        Remark()->SetWindowText(remark);
    }
    // Declared before the frame, which asks its questions through it: it is then built first and
    // destroyed last.
    test::RecordingPrompts prompts;
    std::unique_ptr<TPoziomy> frame;
};

TEST(LevelEditor, AcceptingOrdersBySurchargeThenByName)
{
    struct Case {
        // Surcharges as typed, with the opposite sign of the expected percents: 5, -3 and the
        // default 0 are stored as -5, 3 and 0 and sorted to 3, 0, -5.
        std::vector<std::pair<double, std::string>> typed;
        std::vector<double> percents;
        std::vector<std::string> names;
    };
    // The default level (0 %) stands first; the typed ones are added.
    for (const Case& c : std::vector<Case>{
             {{{5, "Plus"}, {-3, "Minus"}}, {3, 0, -5}, {"Minus", "", "Plus"}},
             {{{0, "B"}, {0, "A"}}, {0, 0, 0}, {"", "A", "B"}},
         }) {
        EditorFixture f;
        f.prompts.answer = util::kPromptYes;  // equal surcharges: go on
        f.frame->SetTable(PriceLevelTable{});
        f.frame->ShowLevels(0);
        for (const auto& [surcharge, remark] : c.typed)
            f.AddLevel(surcharge, remark);
        // The spy must be connected before accepting, or it would miss the signal.
        QSignalSpy applied(f.frame.get(), &TPoziomy::applied);
        f.frame->Accept();
        EXPECT_EQ(applied.count(), 1);
        const PriceLevelTable& table = f.frame->Table();
        ASSERT_EQ(table.Count(), static_cast<int>(c.percents.size()));
        for (int i = 0; i < table.Count(); ++i) {
            EXPECT_EQ(table.Percents[static_cast<size_t>(i)], Currency::FromDouble(c.percents[static_cast<size_t>(i)]));
            EXPECT_EQ(table.Names[i], c.names[static_cast<size_t>(i)]);
        }
        // The level chosen last stays chosen in its new place.
        EXPECT_EQ(table.Names[f.frame->CurrentIndex()], c.typed.back().second);
    }
}

TEST(LevelEditor, ASeventeenthLevelAndTheOnlyLevelsDeletionAreRefused)
{
    EditorFixture f;
    f.frame->SetTable(PriceLevelTable{});
    f.frame->ShowLevels(0);
    f.frame->btnUsunClick();
    EXPECT_EQ(f.prompts.Texts(), std::vector<std::string>{OnlyLevelMessage()});
    EXPECT_EQ(f.frame->Table().Count(), 1);

    // Starts at 1 because the default level already counts, which makes 16 in all. The surcharges
    // 1 to 15 differ from each other and from 0, so no question about a repeated one comes up.
    for (int i = 1; i < kMaxPriceLevels; ++i)
        f.AddLevel(i, "");
    ASSERT_EQ(f.frame->Table().Count(), 16);
    // Drops the prompts recorded so far, so that the next comparison sees only the message of this
    // step.
    f.prompts.shown.clear();
    f.frame->btnDodajClick();
    EXPECT_EQ(f.prompts.Texts(), std::vector<std::string>{TooManyLevelsMessage()});
    EXPECT_EQ(f.frame->Table().Count(), 16);

    // Deleting asks first; "Nie" keeps the level.
    f.prompts.shown.clear();
    f.prompts.answers = {util::kPromptNo};
    f.frame->btnUsunClick();
    EXPECT_EQ(f.prompts.Texts(), std::vector<std::string>{DeleteLevelQuestion()});
    EXPECT_EQ(f.frame->Table().Count(), 16);
    f.prompts.answers = {util::kPromptYes};
    f.frame->btnUsunClick();
    EXPECT_EQ(f.frame->Table().Count(), 15);
    // The last level, index 15, was the chosen one; after its deletion the choice moves to the new
    // last level.
    EXPECT_EQ(f.frame->CurrentIndex(), 14);
}

TEST(LevelEditor, ARepeatedSurchargeAsksAndNoKeepsTheLevel)
{
    EditorFixture f;
    f.frame->SetTable(PriceLevelTable{});
    f.frame->ShowLevels(0);
    // The same surcharge as the default level, which is what makes the editor ask.
    f.AddLevel(0, "Drugi");
    f.prompts.answers = {util::kPromptNo};
    QSignalSpy applied(f.frame.get(), &TPoziomy::applied);
    f.frame->Accept();
    EXPECT_EQ(f.prompts.Texts(), std::vector<std::string>{RepeatedSurchargeQuestion()});
    // Refusing stops the whole acceptance: the signal isn't sent and the user stays in the editor.
    EXPECT_EQ(applied.count(), 0);
    // Choosing another level checks the one left too.
    f.prompts.answers = {util::kPromptNo};
    f.frame->SelectLevel(0);
    EXPECT_EQ(f.frame->CurrentIndex(), 1);
}

TEST(LevelEditor, OpenedWithoutALevelItsFieldsTakeNoInputAndNothingIsWritten)
{
    EditorFixture f;
    PriceLevelTable table;
    table.Percents = {Currency::FromUnits(10), Currency{}};
    table.Names = util::TStringList{"Hurt", ""};
    f.frame->SetTable(table);
    // -1 means that no level is chosen, so there is nothing for the fields to write to.
    f.frame->ShowLevels(-1);
    EXPECT_EQ(f.frame->CurrentIndex(), -1);
    EXPECT_FALSE(f.Surcharge()->isEnabled());
    EXPECT_FALSE(f.Remark()->isEnabled());
    f.frame->btnUsunClick();
    f.frame->Accept();
    // The packed text covers percents, names and order at once, so a change to any of them by the
    // two calls above would show.
    EXPECT_EQ(PackPriceLevels(f.frame->Table()), PackPriceLevels(table));
    f.frame->SelectLevel(0);
    EXPECT_TRUE(f.Surcharge()->isEnabled());
    // The stored discount of 10 % appears as a surcharge of -10.
    EXPECT_EQ(f.Surcharge()->Value(), Currency::FromUnits(-10));
}

TEST(LevelChoice, LevelsThenEditAndTheColumns)
{
    controls::TChoiceCombo combo;
    SetupPriceLevelColumns(combo, {.FoldersShown = false});
    EXPECT_EQ(combo.List()->ColumnCount(), 4);
    EXPECT_TRUE(combo.IsColumnVisible(kLevelRemarkColumn));
    EXPECT_FALSE(combo.IsColumnVisible(kLevelFoldersColumn));
    EXPECT_FALSE(combo.IsColumnVisible(kLevelTurnoverColumn));
    // Setting up the same combo again must change only what is visible; the count stays at 4 and
    // no columns are added twice.
    SetupPriceLevelColumns(combo, {.FoldersShown = true});
    EXPECT_EQ(combo.List()->ColumnCount(), 4);
    EXPECT_TRUE(combo.IsColumnVisible(kLevelFoldersColumn));

    PriceLevelTable table;
    table.Percents = {Currency::FromUnits(10), Currency{}};
    table.Names = util::TStringList{"Hurt", ""};
    FillPriceLevelChoices(combo, table, true);
    ASSERT_EQ(combo.Items().Count(), 3);
    EXPECT_EQ(combo.Items().GetItem(0)->Caption, "-10%\xA0\xA0Hurt");
    EXPECT_EQ(combo.Items().GetItem(1)->Caption, "0%");
    // The edit entry comes after the levels, so the index of an item is also the index of its
    // level. Passing false leaves it out.
    EXPECT_EQ(combo.Items().GetItem(2)->Texts[0], "Edytuj");
    EXPECT_EQ(combo.DropDownCount(), 3);
    combo.SetItemIndex(1);
    FillPriceLevelChoices(combo, table, false);
    EXPECT_EQ(combo.Items().Count(), 2);
    // Refilling replaces the items but must keep the chosen level.
    EXPECT_EQ(combo.GetItemIndex(), 1);
}

TEST(LevelEditor, ThresholdsFollowTheirLevels)
{
    EditorFixture f;
    f.prompts.answer = util::kPromptYes;
    PriceLevelTable table;
    table.Percents = {Currency{}, Currency::FromUnits(5)};
    table.Names = util::TStringList{"", "Hurt"};
    TPoziomOdObrotowLista thresholds;
    f.frame->SetTable(table);
    // True lets the user edit the thresholds here; the end of the test passes false.
    f.frame->SetThresholds(&thresholds, true);
    f.frame->ShowLevels(1);
    auto* turnover = f.frame->findChild<controls::TMyCalc*>("edOdObrotow");
    auto* list = f.frame->findChild<QTreeWidget*>("VST");
    ASSERT_TRUE(turnover && list);
    ASSERT_TRUE(turnover->isEnabled());
    controls::TChoiceCombo combo;
    SetupPriceLevelColumns(combo, {});
    // Refills the combo and checks that it agrees with the editor's own list on showing the
    // turnover column, so one call covers both views.
    const auto columnShown = [&] {
        FillPriceLevelChoices(combo, f.frame->Table(), true, &thresholds);
        EXPECT_EQ(combo.IsColumnVisible(kLevelTurnoverColumn), !list->isColumnHidden(2));
        return !list->isColumnHidden(2);
    };
    EXPECT_FALSE(columnShown());

    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<std::pair<std::string, double>> records;
        bool shown;
    };
    const std::string hurt = MakePriceLevelKey("Hurt", Currency::FromUnits(5));
    const std::string big = MakePriceLevelKey("Duzi", Currency::FromUnits(5));
    // Each step continues from the state the one before it left, so their order can't change. The
    // records are kept under the level key, which contains the remark: renaming "Hurt" to "Duzi"
    // has to move the 1000 to the new key, or the threshold would belong to no level.
    const std::vector<Step> steps = {
        {"a first threshold shows the column",
         [&] { turnover->SetValue(Currency::FromUnits(1000)); },
         {{hurt, 1000}},
         true},
        {"a remark change moves the threshold", [&] { f.Remark()->SetWindowText("Duzi"); }, {{big, 1000}}, true},
        {"the last threshold set to 0 hides the column", [&] { turnover->SetValue(Currency{}); }, {}, false},
        {"set again", [&] { turnover->SetValue(Currency::FromUnits(2500)); }, {{big, 2500}}, true},
        {"deleting the level deletes its threshold", [&] { f.frame->btnUsunClick(); }, {}, false},
    };
    for (const Step& step : steps) {
        step.act();
        // The count is checked first and stops the test, since the loop below reads the records by
        // index.
        ASSERT_EQ(thresholds.Count(), static_cast<int>(step.records.size())) << step.name;
        for (size_t i = 0; i < step.records.size(); ++i) {
            EXPECT_EQ(thresholds.Get(static_cast<int>(i))->Key, step.records[i].first) << step.name;
            EXPECT_EQ(thresholds.Get(static_cast<int>(i))->Threshold, Currency::FromDouble(step.records[i].second))
                << step.name;
        }
        EXPECT_EQ(columnShown(), step.shown) << step.name;
    }
    EXPECT_EQ(f.frame->Table().Count(), 1);

    // A document with its own level table: the thresholds are only shown.
    EXPECT_TRUE(turnover->toolTip().isEmpty());
    // The thresholds belong to the levels of the settings, so with a table of the document's own
    // the field is disabled.
    f.frame->SetThresholds(&thresholds, false);
    f.frame->ShowLevels(0);
    EXPECT_FALSE(turnover->isEnabled());
    // The disabled field says why.
    EXPECT_EQ(turnover->toolTip().toStdString(), platform::Win1250ToUtf8(OwnTableThresholdsHint()));
}

TEST(LevelChoice, ThresholdTextsAndTheMarkedLevel)
{
    controls::TChoiceCombo combo;
    SetupPriceLevelColumns(combo, {});
    PriceLevelTable table;
    table.Percents = {Currency::FromUnits(10), Currency{}};
    table.Names = util::TStringList{"Hurt", ""};
    TPoziomOdObrotowLista thresholds;
    thresholds.SetThreshold(PriceLevelKeyAt(table, 0), Currency::FromUnits(12345));
    FillPriceLevelChoices(combo, table, true, &thresholds);
    EXPECT_TRUE(combo.IsColumnVisible(kLevelTurnoverColumn));
    // Shown with a dot between thousands and two decimals after a comma. A level without a
    // threshold stays blank instead of showing 0.
    EXPECT_EQ(combo.Items().GetItem(0)->Texts[kLevelTurnoverColumn], "12.345,00");
    EXPECT_EQ(combo.Items().GetItem(1)->Texts[kLevelTurnoverColumn], "");
    MarkTurnoverLevel(combo, table, 0);
    EXPECT_TRUE(combo.Items().GetItem(0)->FontStyle & controls::fsBold);
    // Marking another level has to take the bold type off the one before, so that at most one is
    // marked. The edit entry at index 2 stays plain.
    MarkTurnoverLevel(combo, table, 1);
    EXPECT_FALSE(combo.Items().GetItem(0)->FontStyle & controls::fsBold);
    EXPECT_TRUE(combo.Items().GetItem(1)->FontStyle & controls::fsBold);
    EXPECT_FALSE(combo.Items().GetItem(2)->FontStyle & controls::fsBold);
}

}  // namespace
}  // namespace orv::trade::ui
