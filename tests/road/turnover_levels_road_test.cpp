// A wholesaler gives the level "Hurt" (-10 %) to buyers whose turnover
// with this invoice reaches 50 zł: the threshold is typed in the level
// editor ("Od obrotów:"), the level choice then shows its column, and when
// the invoice's counterparty is typed the invoice's positions take "Hurt".

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/grids/choice_combo.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/levels/price_levels.h"
#include "trade/levels/turnover_levels.h"
#include "trade/levels/ui/level_choice.h"
#include "trade/levels/ui/level_editor.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using model::SectionCode;

Currency Amount(double value) { return Currency::FromDouble(value); }

void TypeAndLeave(QWidget* field, const char* text)
{
    TypeOver(field, QString::fromUtf8(text));
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

class TurnoverLevelsRoad : public RoadTest {};

TEST_F(TurnoverLevelsRoad, TheCounterpartyOfAnInvoiceBringsTheLevelItsTurnoverReaches)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    program->GetSession().Ovconfig().WriteBool("towary", "wlpoz", true);
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    trade::ui::TPozycje& panel = *editor->Pozycje();
    TypeHeaderFields(*editor);
    TypeAndLeave(panel.cbNazwa(), "Krzesło");
    TypeAndLeave(panel.edSprzedaz(), "100");
    TypeOver(panel.edIlosc(), "1");
    QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Amount(100));

    // "Edytuj": "Hurt" of -10 % from a turnover of 50.
    controls::TChoiceCombo* levels = panel.cbPoziom();
    EXPECT_FALSE(levels->IsColumnVisible(trade::ui::kLevelTurnoverColumn));
    levels->setFocus();
    QTest::keyClick(levels, Qt::Key_End);
    Settle();
    trade::ui::TPoziomy* frame = editor->LevelEditor();
    ASSERT_TRUE(frame && frame->isVisible());
    ClickButton(frame, "Dodaj");
    TypeOver(frame->findChild<QWidget*>("edMinus"), "-10");
    Settle();
    TypeOver(frame->findChild<QWidget*>("cbNazwa"), "Hurt");
    Settle();
    auto* threshold = frame->findChild<controls::TMyCalc*>("edOdObrotow");
    ASSERT_TRUE(threshold && threshold->isVisible() && threshold->isEnabled());
    TypeOver(threshold, "50");
    Settle();
    // The position being entered stays at the level of 0 %.
    QWidget* list = frame->findChild<QWidget*>("VST");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    Settle();
    ClickButton(frame, "OK - powrót do informacji ogólnych");
    ASSERT_TRUE(QTest::qWaitFor([frame] { return !frame->isVisible(); }));

    const trade::PriceLevelTable& table = editor->LevelTable();
    ASSERT_EQ(table.Count(), 2);
    const int hurt = 0;
    EXPECT_EQ(table.Names[hurt], "Hurt");
    EXPECT_TRUE(levels->IsColumnVisible(trade::ui::kLevelTurnoverColumn));
    EXPECT_EQ(levels->Items().GetItem(hurt)->Texts[trade::ui::kLevelTurnoverColumn], "50,00");
    // The run's thresholds go to the settings with the window's lists.
    trade::TPoziomOdObrotowLista kept;
    kept.SetAsString(window.Company().Lists().TurnoverLevels);
    EXPECT_EQ(kept.Threshold(trade::PriceLevelKeyAt(table, hurt)), Amount(50));
    // No counterparty yet: the positions keep the level of 0 %; the
    // reached level is only marked.
    EXPECT_NE(editor->Positions().Rows()[0].PriceLevel, hurt);
    EXPECT_NE(levels->GetItemIndex(), hurt);
    EXPECT_TRUE(levels->Items().GetItem(hurt)->FontStyle & controls::fsBold);

    // The counterparty: its turnover (none yet) and the invoice's value
    // reach 50, so the positions take "Hurt".
    TypeCompany(editor, "Hurtownia Beta");
    Settle();
    EXPECT_EQ(editor->Positions().Rows()[0].PriceLevel, hurt);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Amount(90));
    EXPECT_EQ(levels->GetItemIndex(), hurt);
    EXPECT_TRUE(levels->Items().GetItem(hurt)->FontStyle & controls::fsBold);
}

// The company opened again (the settings closed) brings the thresholds it
// keeps with its lists: the next invoice's level choice shows them.
TEST_F(TurnoverLevelsRoad, TheCompanyOpenedAgainBringsTheThresholdsItKeeps)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    program->GetSession().Ovconfig().WriteBool("towary", "wlpoz", true);
    trade::PriceLevelTable table;
    table.Percents = {Currency(), Amount(10)};
    table.Names = util::TStringList{"", "Hurt"};
    const int hurt = 1;
    trade::TPoziomOdObrotowLista thresholds;
    thresholds.SetThreshold(trade::PriceLevelKeyAt(table, hurt), Amount(50));
    window.Company().Lists().PriceLevels = trade::PackPriceLevels(table);
    window.Company().Lists().TurnoverLevels = thresholds.GetAsString();

    answers.Then([](QWidget* settings) { settings->close(); }, "the settings window, closed");
    window.findChild<QAction*>("aKonfiguracja")->trigger();
    Settle();
    ASSERT_TRUE(program->GetSession().DatabasesOpen());

    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    controls::TChoiceCombo* levels = editor->Pozycje()->cbPoziom();
    EXPECT_TRUE(levels->IsColumnVisible(trade::ui::kLevelTurnoverColumn));
    EXPECT_EQ(levels->Items().GetItem(hurt)->Texts[trade::ui::kLevelTurnoverColumn], "50,00");
}

}  // namespace
}  // namespace orv::test
