// A shopkeeper prices by the margin: the price endings are set in the
// settings ("Końcówki cen": up to 1000,00 zł the prices end in 9,99), the
// goods have two named prices; in a new invoice "Opcje »" shows the
// purchase row, where a purchase price and a margin give the sale price
// with its ending, a sale price below the purchase price shows "Marża",
// and "Wiele cen:" offers both names.  An order is priced by the purchase
// price typed in that row.  With "Cena odbiorcy" a buyer has a price list
// of its own: the price typed for it is the list's, and its next invoice
// takes that price while other buyers keep the general one.

#include "app/session/session.h"
#include "controls/buttons/my_check_box.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "controls/labels/desc_rows.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_list.h"
#include "util/records/packed_record.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

    // The supplier's invoice number is not known yet.
    GoOnDespiteTheLedgersWarning(answers);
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

// "Ustawienia" → "4: Odbiorcy, dostawcy i organizer": "Cena odbiorcy" (a
// price list per buyer) checked, the settings closed with OK.
void SwitchBuyerPricesOn(orv::shell::MainWindow& window, ModalAnswers& answers)
{
    answers.Then(
        [](QWidget* settings) {
            auto* chapters = settings->findChild<QListWidget*>("lxSpis");
            ASSERT_TRUE(chapters);
            const QList<QListWidgetItem*> found =
                chapters->findItems(QString::fromUtf8("4: Odbiorcy, dostawcy i organizer"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            QTest::mouseClick(chapters->viewport(), Qt::LeftButton, {},
                              chapters->visualItemRect(found.front()).center());
            auto* prices = settings->findChild<controls::TDescCheck*>("cxCeny");
            ASSERT_TRUE(prices) << "no Cena odbiorcy in the settings";
            ASSERT_TRUE(QTest::qWaitFor([prices] { return prices->CheckBox()->isVisible(); }));
            QTest::mouseClick(prices->CheckBox(), Qt::LeftButton);
            EXPECT_TRUE(prices->CheckBox()->isChecked());
            ClickButton(settings, "OK");
        },
        "the settings");
    PressInWindow(window, Qt::Key_F5, Qt::AltModifier);
}

// A new invoice to the buyer, its header typed.  Once two invoices are
// stored the program no longer asks the number of a new one.
trade::ui::TDocumentEditor* NewInvoiceTo(orv::shell::MainWindow& window, ModalAnswers& answers, const char* buyer,
                                         bool numberAsked)
{
    if (numberAsked) {
        if (StartNewInvoice(window, answers).empty())
            return nullptr;
    } else {
        PressInWindow(window, Qt::Key_N, Qt::ControlModifier);
        if (!QTest::qWaitFor([&window] { return ShownEditor(window) != nullptr; }, 20000))
            return nullptr;
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    if (!editor)
        return nullptr;
    TypeCompany(editor, QString::fromUtf8(buyer));
    TypeHeaderFields(*editor);
    return editor;
}

// A wholesaler sells coffee at 10,00 zł, at 8,00 zł to the buyers of its
// list "Hurtowa": the first invoice makes the goods at the general price,
// the second, to a buyer given that list in its block, keeps the lower
// price under the list; the next invoice to that buyer proposes 8,00 zł,
// one to another buyer without a list 10,00 zł.
TEST_F(PricesRoad, ABuyerWithItsOwnPriceListGetsItsPriceInTheNextInvoice)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    SwitchBuyerPricesOn(window, answers);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    app::Session& session = program->GetSession();
    ASSERT_TRUE(session.Ovconfig().ReadBool("firmy", "ceny", false));
    // The new goods ask "Nowy towar": 50 in stock.
    answers.Always("NowyTowar", [](QWidget* question) {
        auto* value = question->findChild<QLineEdit*>();
        ASSERT_TRUE(value);
        value->selectAll();
        QTest::keyClicks(value, "50");
        ClickButton(question, "OK");
    });
    const auto save = [&] {
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
        PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000)) << SeenWindows(answers);
    };

    trade::ui::TDocumentEditor* editor = NewInvoiceTo(window, answers, "Kawiarnia Alfa", true);
    ASSERT_TRUE(editor);
    TypeLine(*editor, {"Kawa", "kg", "", "23 %", "1", "10,00"});
    save();

    // The second buyer is given the list "Hurtowa" in its block; the goods
    // have no price under it yet and show the general one.
    editor = NewInvoiceTo(window, answers, "Hurtownia Beta", true);
    ASSERT_TRUE(editor);
    controls::TPullMemo* priceList = BlockField(editor, "cbCeny");
    ASSERT_TRUE(priceList->isVisible());
    priceList->setFocus();
    Settle();
    priceList->selectAll();
    TypeText(priceList, "Hurtowa");
    Settle();
    trade::ui::TPozycje& panel = *editor->Pozycje();
    TypeAndLeave(panel.cbNazwa(), "Kawa");
    EXPECT_EQ(panel.edSprzedaz()->Value(), Amount(10));
    TypeLine(*editor, {"Kawa", "kg", "", "23 %", "1", "8,00"});
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Amount(8));
    save();
    EXPECT_EQ(session.Adresy().ReadString("Hurtownia Beta", "Ceny", ""), "Hurtowa");
    // The delivery keeps both prices: the general and the list's.
    trade::TDostawyLista lots;
    lots.SetAsString(session.Towary().ReadString("Kawa", "dost", ""));
    const trade::PriceAsked listed{.Net = true, .Purchase = false, .Kind = util::ShortHashKey("Hurtowa")};
    EXPECT_EQ(lots.FindPrice(nullptr, listed, -2), Amount(8));
    EXPECT_EQ(lots.FindPrice(nullptr, {.Net = true}, -2), Amount(10));

    // The buyer picked again: the position takes the list's price.
    editor = NewInvoiceTo(window, answers, "Hurtownia Beta", false);
    ASSERT_TRUE(editor);
    EXPECT_EQ(BlockField(editor, "cbCeny")->toPlainText().trimmed(), QString("Hurtowa"));
    TypeAndLeave(editor->Pozycje()->cbNazwa(), "Kawa");
    EXPECT_EQ(editor->Pozycje()->edSprzedaz()->Value(), Amount(8));
    AddWithQuantity(*editor, "2");
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Amount(8));
    save();

    // Another buyer without a list: the general price.
    editor = NewInvoiceTo(window, answers, "Kawiarnia Alfa", false);
    ASSERT_TRUE(editor);
    TypeAndLeave(editor->Pozycje()->cbNazwa(), "Kawa");
    EXPECT_EQ(editor->Pozycje()->edSprzedaz()->Value(), Amount(10));
    AddWithQuantity(*editor, "1");
    save();
}

}  // namespace
}  // namespace orv::test
