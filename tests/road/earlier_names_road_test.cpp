// A shop gives a goods item its invoice names another unit: the invoice
// keeps the earlier unit for its printout.  Opened again, "Nowe ceny"
// renews its prices and gives it the goods' present unit as well, so the
// save stores no earlier text any more and nothing is left to offer.

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/goods_card/goods_card.h"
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

class EarlierNamesRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
};

TEST_F(EarlierNamesRoad, NoweCenyTakesTheGoodsPresentUnitOverTheOneTheInvoiceKept)
{
    const std::string shelf = "Półka dębowa"_w;
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    AnswerNewGoods(answers, "10");

    // The invoice of one shelf.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string key = StartNewInvoice(window, answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
    TypeHeaderFields(*editor);
    TypeLine(*editor, {"Półka dębowa", "szt", "", "23 %", "1", "100,00"});
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
    PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));

    // The card gives the shelf another unit: the invoice keeps "szt".
    trade::ui::TGoodsCard* card = OpenGoodsCard(window, shelf);
    ASSERT_TRUE(card);
    TypeOver(card->Pozycje()->cbJm(), "kpl");
    QTest::keyClick(card->Pozycje()->cbJm(), Qt::Key_Tab);
    Settle();
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.Towary().ReadString(shelf, "jm", "") == "kpl"; }))
        << session.Towary().ReadString(shelf, "jm", "<none>") << SeenWindows(answers);
    ASSERT_NE(session.Faktpoz().ReadString(key, "snaz", "").find("szt"), std::string::npos);

    // Opened again, "Nowe ceny" is offered.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    editor = OpenListedEntry(window, key);
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().CellText(0, trade::PositionColumn::kUnit), "szt");
    EXPECT_TRUE(editor->OffersNewPrices());
    auto* renew = window.findChild<QPushButton*>("btnOdswiez");
    ASSERT_TRUE(renew);
    ASSERT_TRUE(QTest::qWaitFor([renew] { return renew->isVisible(); })) << "Nowe ceny is offered";

    // "Nowe ceny": the prices are current and the row shows the goods'
    // unit; nothing is left to offer.
    QTest::mouseClick(renew, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(editor->Positions().AllPricesCurrent());
    EXPECT_EQ(editor->Positions().CellText(0, trade::PositionColumn::kUnit), "kpl");
    EXPECT_TRUE(editor->IsChanged());
    EXPECT_FALSE(editor->OffersNewPrices());
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
    PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000)) << SeenWindows(answers);
    EXPECT_EQ(session.Faktpoz().ReadString(key, "snaz", "<none>"), "<none>");
}

}  // namespace
}  // namespace orv::test
