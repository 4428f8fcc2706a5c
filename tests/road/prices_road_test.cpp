// A shopkeeper prices by the margin: the price endings are set in the
// settings ("Końcówki cen": up to 1000,00 zł the prices end in 9,99), the
// goods have two named prices; in a new invoice "Opcje »" shows the
// purchase row, where a purchase price and a margin give the sale price
// with its ending, a sale price below the purchase price shows "Marża",
// and "Wiele cen:" offers both names.  An order is priced by the purchase
// price typed in that row.

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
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

class PricesRoad : public RoadTest {
protected:
    // OK, the print offer declined.
    void SaveWithoutPrinting(trade::ui::TDocumentEditor& editor)
    {
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
        QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    }
};

// The quantity typed and the position added with Enter.
void AddWithQuantity(trade::ui::TDocumentEditor& editor, const char* quantity)
{
    trade::ui::TPozycje& panel = *editor.Pozycje();
    TypeOver(panel.edIlosc(), quantity);
    QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
    Settle();
    editor.window()->activateWindow();
}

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

    AddWithQuantity(*editor, "2");
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Amount(139.99));
    EXPECT_EQ(editor->Positions().Rows()[0].Amounts.Net, Amount(279.98));

    SaveWithoutPrinting(*editor);
}

// An order is priced by what the goods cost: in a new order the purchase
// price typed in the purchase row is the position's price, the margin gives
// the goods' sale price, and the order opened again shows the purchase
// price of its position and is not changed by it.
TEST_F(PricesRoad, AnOrdersPositionIsPricedByItsPurchasePrice)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kOrder));

    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    trade::ui::TPozycje& panel = *editor->Pozycje();
    TypeCompany(editor, "Hurtownia Beta");
    TypeHeaderFields(*editor);

    TypeAndLeave(panel.cbNazwa(), "Krzesło");
    // The purchase row is shown ("Opcje »" is checked in orders).
    if (!panel.cxInne()->isChecked())
        QTest::mouseClick(panel.cxInne(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.edZakup()->isVisible(); }));
    ASSERT_TRUE(panel.edZakup()->isEnabled());
    TypeAndLeave(panel.edZakup(), "100");
    TypeAndLeave(panel.edMarza(), "25");
    EXPECT_EQ(panel.edSprzedaz()->Value(), Amount(125));
    EXPECT_EQ(panel.edZakup()->Value(), Amount(100));

    AddWithQuantity(*editor, "3");
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Amount(100));
    EXPECT_EQ(editor->Positions().Rows()[0].Amounts.Net, Amount(300));

    SaveWithoutPrinting(*editor);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return ShownEditor(window) == nullptr; }, 20000)) << SeenWindows(answers);

    editor = OpenListedEntry(window, key);
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Amount(100));
    // The position clicked in the grid shows its purchase price.
    trade::ui::TPozycje& again = *editor->Pozycje();
    controls::TVSTGrid* grid = again.Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    Settle();
    EXPECT_EQ(again.edZakup()->Value(), Amount(100));
    EXPECT_FALSE(editor->IsChanged());
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !ShownEditor(window); })) << SeenWindows(answers);
}

}  // namespace
}  // namespace orv::test
