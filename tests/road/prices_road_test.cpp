// A shopkeeper prices by the margin: the price endings are set in the
// settings ("Końcówki cen": up to 1000,00 zł the prices end in 9,99), the
// goods have two named prices; in a new invoice "Opcje »" shows the
// purchase row, where a purchase price and a margin give the sale price
// with its ending, a sale price below the purchase price shows "Marża",
// and "Wiele cen:" offers both names.

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

Currency Amount(double value) { return Currency::FromDouble(value); }

class PricesRoad : public RoadTest {};

// "Ustawienia" → "3: Usługi, towary i magazyn" → "Końcówki cen": one rule
// up to 1000,00 zł, ending 9,99, upwards; both windows closed with OK.
void SetPriceEnding(orv::shell::MainWindow& window, ModalAnswers& answers)
{
    answers.Then([](QWidget* settings) { OpenDetailPage(settings, "3: Usługi, towary i magazyn", "btnZaokr"); },
                 "the settings, the chapter of the goods");
    answers.Then(
        [](QWidget* page) {
            ClickButton(page, "Dodaj regułę");
            TypeOver(page->findChild<QWidget*>("edProg1"), "1000");
            TypeOver(page->findChild<QWidget*>("edKoncowka1"), "9,99");
            auto* mode = page->findChild<controls::TMyComboBox*>("cbTryb1");
            ASSERT_TRUE(mode);
            mode->setFocus();
            while (mode->currentIndex() < 2)
                QTest::keyClick(mode, Qt::Key_Down);
            ClickButton(page, "OK");
        },
        "the page of the price endings");
    PressInWindow(window, Qt::Key_F5, Qt::AltModifier);
}

void TypeAndLeave(QWidget* field, const char* text)
{
    TypeOver(field, QString::fromUtf8(text));
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

TEST_F(PricesRoad, APurchasePriceAndAMarginGiveTheSalePriceWithItsEndingAndALossWarns)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    SetPriceEnding(window, answers);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    app::Session& session = program->GetSession();
    EXPECT_EQ(session.Ovconfig().ReadString("zaokr", "1", ""), "1000,00\x95"
                                                               "9,99\x95"
                                                               "2");
    // The goods have two named prices ("Wiele Cen" of the goods' settings).
    session.Ovconfig().WriteString("towary", "cen", "Detal\x95Hurt");

    ASSERT_FALSE(StartNewInvoice(window, answers).empty());
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    trade::ui::TPozycje& panel = *editor->Pozycje();
    TypeCompany(editor, "Hurtownia Beta");
    TypeHeaderFields(*editor);

    // "Wiele cen:" with both names.
    EXPECT_TRUE(panel.cbCena()->isVisible());
    EXPECT_EQ(panel.cbCena()->count(), 2);

    TypeAndLeave(panel.cbNazwa(), "Krzesło");
    // "Opcje »" shows the purchase row.
    QTest::mouseClick(panel.cxInne(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.edZakup()->isVisible(); }));
    ASSERT_TRUE(panel.edZakup()->isEnabled());
    // Without a sale price the purchase price becomes one, with its ending.
    TypeAndLeave(panel.edZakup(), "100");
    EXPECT_EQ(panel.edSprzedaz()->Value(), Amount(109.99));
    TypeAndLeave(panel.edMarza(), "25");
    EXPECT_EQ(panel.edSprzedaz()->Value(), Amount(129.99));

    auto* warning = panel.findChild<QLabel*>("lbInfoMarza");
    ASSERT_TRUE(warning);
    EXPECT_FALSE(warning->isVisible());
    TypeAndLeave(panel.edSprzedaz(), "90");
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(panel.edMarza()->Value(), Amount(-10));

    TypeAndLeave(panel.edMarza(), "30");
    EXPECT_EQ(panel.edSprzedaz()->Value(), Amount(139.99));
    EXPECT_FALSE(warning->isVisible());

    TypeOver(panel.edIlosc(), "2");
    QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
    Settle();
    editor->window()->activateWindow();
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Amount(139.99));
    EXPECT_EQ(editor->Positions().Rows()[0].Amounts.Net, Amount(279.98));

    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
}

}  // namespace
}  // namespace orv::test
