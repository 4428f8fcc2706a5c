// Waste through a day: a chair bought in (a new name typed in an invoice
// takes its stock from "Nowy towar"), two of it booked as waste from its
// goods card with "Odpad" (its delivery chosen on the card), the card
// saved; "Odpady" switched on in the settings opens the month's register with
// that one line, the goods list keeps the rest, and the register is printed
// as a PDF from its output dialog; the line lowered in the register gives
// its stock back.

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/goods_card/goods_card.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/waste_register.h"
#include "util/dates/date_time.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

class WasteRoad : public RoadTest {
protected:
    WasteRoad()
    {
        // The installation has the trade modules, "Odpady" among them.
        app::WriteSelectedModules(app::ParseModuleSelection("m0,m2,m3,m4,m6,m7,m11,m13"));
    }
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
    static Currency Stock(app::Session& session, const std::string& name)
    {
        trade::TDostawyLista lots;
        lots.SetAsString(session.Towary().ReadString(name, "dost", ""));
        return lots.GetStock(-1);
    }
};

TEST_F(WasteRoad, WasteBookedOnTheGoodsCardIsTheMonthsRegisterLineAndLeavesTheRestInStock)
{
    const std::string chair = "Krzesło"_w;
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();

    // The chair comes in: "Nowy towar" is given 12 of it and an invoice
    // sells 2, which leaves a delivery of 10.
    AnswerNewGoods(answers, "12");
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string key = StartNewInvoice(window, answers);
    trade::ui::TDocumentEditor* invoice = ShownEditor(window);
    ASSERT_TRUE(invoice && !key.empty());
    orv::test::TypeCompany(invoice, QString::fromUtf8("Hurtownia Beta"));
    TypeHeaderFields(*invoice);
    TypeLine(*invoice, {"Krzesło", "szt.", "", "23 %", "2", "150,00"});
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
    PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));
    ASSERT_EQ(Stock(session, chair), Currency::FromUnits(10));

    // Its card: the purchase price 80,00 typed, "Odpad" 2, OK.
    ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    trade::ui::TGoodsCard* card = OpenGoodsCard(window, chair);
    ASSERT_TRUE(card);
    trade::ui::TPozycje& frame = *card->Pozycje();
    // "Opcje »" shows the purchase row.
    if (!frame.cxInne()->isChecked())
        QTest::mouseClick(frame.cxInne(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&frame] { return frame.edZakup()->isVisible(); }));
    // With deliveries kept apart the card opens on a new one ("+"): the
    // chair's delivery holding the stock is chosen.
    controls::TMyComboBox* lots = frame.cbDostawa();
    ASSERT_TRUE(lots->isVisible());
    lots->setFocus();
    while (lots->currentIndex() > 0)
        QTest::keyClick(lots, Qt::Key_Up);
    Settle();
    ASSERT_NE(lots->currentText(), "+");
    EXPECT_EQ(frame.edIlosc()->Value(), Currency::FromUnits(10));
    TypeOver(frame.edZakup(), "80,00");
    answers.Then(
        [](QWidget* dialog) {
            auto* value = dialog->findChild<QLineEdit*>();
            ASSERT_TRUE(value);
            value->selectAll();
            QTest::keyClicks(value, "2");
            ClickButton(dialog, "OK");
        },
        "the waste dialog");
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOdpad"), Qt::LeftButton);
    ASSERT_TRUE(answers.AllUsed());
    EXPECT_EQ(card->Pozycje()->edIlosc()->Value(), Currency::FromUnits(8));
    // Nothing is written before the card's save.
    const std::string month = trade::WasteMonthKey(util::Now());
    EXPECT_FALSE(session.Skarbpoz().ValueExists(month, "204-naz"));
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);
    EXPECT_EQ(Stock(session, chair), Currency::FromUnits(8));
    const trade::WasteMonthRecord stored = trade::WasteMonthRecord::Read(session.Skarbpoz(), month);
    ASSERT_EQ(stored.Lines.size(), 1u);
    EXPECT_EQ(stored.Lines[0].Goods, chair);
    EXPECT_EQ(stored.Quantity(0), Currency::FromUnits(2));
    EXPECT_EQ(stored.Lines[0].Price, Currency::FromUnits(80));

    // "Odpady" switched on in the settings, then chosen: the month's
    // register opens by itself with the one line.
    SwitchWasteRegisterOn(window, answers);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(window.GoToSection(SectionCode::kWaste));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownEditor(window) != nullptr; }, 20000));
    trade::ui::TDocumentEditor* waste = ShownEditor(window);
    ASSERT_EQ(waste->Positions().Rows().size(), 1u);
    EXPECT_EQ(waste->Positions().Rows()[0].Name, chair);
    EXPECT_EQ(waste->Positions().Rows()[0].Quantity, Currency::FromUnits(2));

    // The goods list shows the 8 left.
    EXPECT_EQ(Stock(session, chair), Currency::FromUnits(8));

    // Printed: OK, and the output dialog saves it as a PDF.
    ORV_REQUIRE_POPPLER();
    const std::filesystem::path pdf = ConfirmSavingPdf(window, answers, home.Path() / "odpady");
    ASSERT_FALSE(pdf.empty());
    const std::string text = PdfText(pdf);
    for (const char* expected : {"Odpady", "Krzesło", "80,00", "160,00", OwnCompanyOfTheRoads::Name})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The register is written back as it was, and so is the stock.
    EXPECT_EQ(trade::WasteMonthRecord::Read(session.Skarbpoz(), month), stored);
    EXPECT_EQ(Stock(session, chair), Currency::FromUnits(8));

    // The line lowered from 2 to 1 in the register, OK: the one comes back
    // to the chair's delivery.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ShownEditor(window) && ShownEditor(window)->Positions().Rows().size() == 1; },
                        20000));
    waste = ShownEditor(window);
    controls::TVSTGrid* grid = waste->Pozycje()->Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    Settle();
    ASSERT_EQ(waste->Pozycje()->cbNazwa()->Text(), chair);
    TypeOver(waste->Pozycje()->edIlosc(), QStringLiteral("1"));
    QTest::keyClick(waste->Pozycje()->edIlosc(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(waste->Positions().Rows()[0].Quantity, Currency::FromUnits(1))
        << waste->Pozycje()->edIlosc()->text().toStdString();
    // Not printed this time.
    answers.Always("fTestPub", [](QWidget* offer) { ClickButton(offer, "Nie"); });
    QTest::mouseClick(waste->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    Settle();
    const trade::WasteMonthRecord lowered = trade::WasteMonthRecord::Read(session.Skarbpoz(), month);
    ASSERT_EQ(lowered.Lines.size(), 1u);
    EXPECT_EQ(lowered.Quantity(0), Currency::FromUnits(1));
    EXPECT_EQ(Stock(session, chair), Currency::FromUnits(9));
    // The chair's card tells the 9 in stock.
    ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    card = OpenGoodsCard(window, chair);
    ASSERT_TRUE(card);
    const QString shown = card->Pozycje()->lbInfoIloscLeft()->text();
    EXPECT_NE(shown.indexOf("9"), -1) << shown.toStdString();
    EXPECT_EQ(shown.indexOf("8"), -1) << shown.toStdString();
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryAnuluj"), Qt::LeftButton);
}

}  // namespace
}  // namespace orv::test
