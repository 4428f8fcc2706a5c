// A wholesaler sells at price levels: with "Poziomy cen" on, a new invoice
// offers "Poziom:" for its positions; "Edytuj" opens the level editor over
// the header, where the levels "Hurt" of -10 % and "Duży hurt" of -20 %
// are made; "Hurt" chosen for a position lowers its price by 10 %.  The
// invoice keeps its levels ("pzm") and its position's level, and both read
// back after a restart.

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/grids/choice_combo.h"
#include "controls/memos/memo2.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/levels/price_levels.h"
#include "trade/levels/ui/level_editor.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QPushButton>
#include <QTest>

#include <utility>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using model::SectionCode;

Currency Amount(double value) { return Currency::FromDouble(value); }

class LevelsRoad : public RoadTest {};

TEST_F(LevelsRoad, ALevelMadeInTheEditorLowersThePriceAndIsKeptWithTheInvoice)
{
    std::string key;
    std::string packed;
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        orv::shell::MainWindow& window = program->Window();
        app::Session& session = program->GetSession();
        // "Poziomy cen" of the goods' settings.
        session.Ovconfig().WriteBool("towary", "wlpoz", true);
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

        key = StartNewInvoice(window, answers);
        ASSERT_FALSE(key.empty()) << SeenWindows(answers);
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        ASSERT_TRUE(editor);
        trade::ui::TPozycje& panel = *editor->Pozycje();
        TypeCompany(editor, "Hurtownia Beta");
        TypeHeaderFields(*editor);
        TypeAndLeave(panel.cbNazwa(), "Krzesło");
        TypeAndLeave(panel.edSprzedaz(), "100");
        EXPECT_EQ(panel.edSprzedaz()->Value(), Amount(100));

        // "Poziom:" lists the one level and "Edytuj".
        controls::TChoiceCombo* levels = panel.cbPoziom();
        ASSERT_TRUE(levels->isVisible());
        ASSERT_EQ(levels->Items().Count(), 2);
        levels->setFocus();
        QTest::keyClick(levels, Qt::Key_End);
        Settle();
        trade::ui::TPoziomy* frame = editor->LevelEditor();
        ASSERT_TRUE(frame);
        ASSERT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->title(), QString::fromUtf8("Edycja poziomów cen"));
        // "Edytuj" keeps the position's level.
        EXPECT_EQ(levels->GetItemIndex(), 0);

        // "Hurt" and, for the largest buyers, "Duży hurt" of -20 %.
        for (const auto& [surcharge, name] : {std::pair{"-10", "Hurt"}, std::pair{"-20", "Duży hurt"}}) {
            ClickButton(frame, "Dodaj");
            TypeOver(frame->findChild<QWidget*>("edMinus"), surcharge);
            Settle();
            TypeOver(frame->findChild<QWidget*>("cbNazwa"), QString::fromUtf8(name));
            Settle();
        }
        ClickButton(frame, "OK - powrót do informacji ogólnych");
        ASSERT_TRUE(QTest::qWaitFor([frame] { return !frame->isVisible(); }));

        // Ordered by surcharge: "Duży hurt", "Hurt", the level of 0 %.
        const trade::PriceLevelTable& table = editor->LevelTable();
        ASSERT_EQ(table.Count(), 3);
        EXPECT_EQ(table.Names[1], "Hurt");
        EXPECT_EQ(table.Percents[1], Amount(10));
        ASSERT_EQ(levels->Items().Count(), 4);
        // "Hurt" chosen for the position: its price falls by 10 %.
        levels->setFocus();
        QTest::keyClick(levels, Qt::Key_Home);
        QTest::keyClick(levels, Qt::Key_Down);
        Settle();
        EXPECT_EQ(levels->GetItemIndex(), 1);
        EXPECT_EQ(editor->Positions().Entry().PriceLevel, 1);
        EXPECT_EQ(panel.edSprzedaz()->Value(), Amount(90));

        TypeOver(panel.edIlosc(), "2");
        QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
        Settle();
        ASSERT_EQ(editor->Positions().Rows().size(), 1u);
        EXPECT_EQ(editor->Positions().Rows()[0].Price, Amount(90));
        EXPECT_EQ(editor->Positions().Rows()[0].Amounts.Net, Amount(180));
        packed = trade::PackPriceLevels(table);

        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
        QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
        ASSERT_TRUE(QTest::qWaitFor([&window] { return ShownEditor(window) == nullptr; }, 20000))
            << SeenWindows(answers);
        store::TBiggerIniFile& header = *session.GetKindStore(SectionCode::kSalesInvoice);
        store::TBiggerIniFile& positions = *session.GetKindItemStore(SectionCode::kSalesInvoice);
        EXPECT_EQ(header.ReadString(key, "pzm", ""), packed);
        EXPECT_EQ(positions.ReadString(key, "pzm", ""), "1");
        EXPECT_TRUE(positions.ValueExists(key, "pds"));
    }

    // After a restart the invoice opens with its own levels and its
    // position's level.
    std::unique_ptr<orv::shell::Program> again = StartAndShow();
    ASSERT_TRUE(again);
    orv::shell::MainWindow& window = again->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    trade::ui::TDocumentEditor* editor = OpenListedEntry(window, key);
    ASSERT_TRUE(editor);
    EXPECT_EQ(trade::PackPriceLevels(editor->LevelTable()), packed);
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].PriceLevel, 1);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Amount(90));
    EXPECT_EQ(editor->Positions().Rows()[0].BasePrice, Amount(100));
    EXPECT_FALSE(editor->IsChanged());
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !ShownEditor(window); })) << SeenWindows(answers);
}

}  // namespace
}  // namespace orv::test
