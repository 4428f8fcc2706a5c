// A wholesaler with price levels per goods folder ("Foldery towarów w
// Poziomie cen") sells a shelf to a buyer at "Hurt": the level choice then
// names the folders the buyer has at "Hurt", the invoice's save keeps the
// level on the buyer's record ("FPoz"), and the buyer's next invoice
// prices the shelf at "Hurt" by itself.

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/grids/choice_combo.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/levels/folder_levels.h"
#include "trade/levels/price_levels.h"
#include "trade/levels/ui/level_choice.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

class FolderLevelsRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
    // Ctrl+Enter, the printout declined; the editor closes.
    void Save(orv::shell::MainWindow& window)
    {
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
        PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000)) << SeenWindows(answers);
    }
};

TEST_F(FolderLevelsRoad, ALevelChosenForABuyersGoodsIsKeptForTheirFolderAndComesBack)
{
    const std::string buyer = "Hurtownia Beta";
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    // The goods' settings: folders, price levels and levels per folder;
    // the run's levels: the base one and "Hurt" of -10 %.
    session.Ovconfig().WriteBool("towary", "foldery", true);
    session.Ovconfig().WriteBool("towary", "wlpoz", true);
    session.Ovconfig().WriteBool("towary", "foldpoz", true);
    trade::PriceLevelTable levels;
    levels.Percents = {Currency{}, Currency::FromUnits(10)};
    levels.Names = util::TStringList{"", "Hurt"};
    window.Company().Lists().PriceLevels = trade::PackPriceLevels(levels);
    const std::string hurt = trade::PriceLevelKeyAt(levels, 1);
    AnswerNewGoods(answers, "10");

    // The shelf at 100,00, "Hurt" chosen for it: 90,00.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    TypeCompany(editor, QString::fromUtf8(buyer.c_str()));
    TypeHeaderFields(*editor);
    trade::ui::TPozycje& panel = *editor->Pozycje();
    controls::TChoiceCombo* choice = panel.cbPoziom();
    ASSERT_TRUE(choice->isVisible());
    EXPECT_TRUE(choice->IsColumnVisible(trade::ui::kLevelFoldersColumn));
    TypeOver(panel.cbNazwa(), QString::fromUtf8("Półka dębowa"));
    TypeOver(panel.edSprzedaz(), "100,00");
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Home);
    QTest::keyClick(choice, Qt::Key_Down);
    Settle();
    ASSERT_EQ(editor->Positions().Entry().PriceLevel, 1);
    TypeOver(panel.edIlosc(), "1");
    QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
    Settle();
    window.activateWindow();
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Currency::FromUnits(90));
    // "Foldery": the shelf is in no folder, so "Hurt" is the buyer's level
    // for all goods.
    EXPECT_EQ(choice->Items().GetItem(1)->Texts[trade::ui::kLevelFoldersColumn], "Wszystkie");
    EXPECT_EQ(choice->Items().GetItem(0)->Texts[trade::ui::kLevelFoldersColumn], "");
    Save(window);

    // The buyer's record keeps it.
    trade::TFolderPoziomLista kept;
    kept.SetAsString(session.Adresy().ReadString(buyer, "FPoz", ""));
    EXPECT_EQ(kept.GetLevel(""), hurt);

    // The next invoice for the buyer prices the shelf at "Hurt" by itself.
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    TypeCompany(editor, QString::fromUtf8(buyer.c_str()));
    TypeHeaderFields(*editor);
    trade::ui::TPozycje& next = *editor->Pozycje();
    TypeOver(next.cbNazwa(), QString::fromUtf8("Półka dębowa"));
    QTest::keyClick(next.cbNazwa(), Qt::Key_Tab);
    Settle();
    TypeOver(next.edIlosc(), "1");
    QTest::keyClick(next.edIlosc(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].PriceLevel, 1);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Currency::FromUnits(90));
    EXPECT_EQ(editor->Pozycje()->cbPoziom()->Items().GetItem(1)->Texts[trade::ui::kLevelFoldersColumn], "Wszystkie");
}

}  // namespace
}  // namespace orv::test
