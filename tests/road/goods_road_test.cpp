// Goods through a day: a new name typed in an invoice becomes a goods item
// with the stock its user gives, the invoice takes its quantity from it,
// the goods section lists it in stock and its card adds to it and renames
// it, deleting the invoice gives its quantity back, and all of it reads
// back after a restart.

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/headline.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/goods_card/goods_card.h"
#include "trade/goods/company_goods.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/month_keys.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

class GoodsRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }

    static std::unique_ptr<trade::TDostawyLista> Deliveries(app::Session& session, const std::string& name)
    {
        auto lots = std::make_unique<trade::TDostawyLista>();
        lots->SetAsString(session.Towary().ReadString(name, "dost", ""));
        return lots;
    }
    static Currency Stock(app::Session& session, const std::string& name)
    {
        return Deliveries(session, name)->GetStock(-1);
    }
    // A new invoice of the shelf in the given quantity, saved with
    // Ctrl+Enter and its printout declined; its key ("" when it failed).
    std::string SaveShelfInvoice(orv::shell::MainWindow& window, const char* quantity)
    {
        const std::string key = StartNewInvoice(window, answers);
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        if (key.empty() || !editor) {
            ADD_FAILURE() << "no new invoice";
            return {};
        }
        orv::test::TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
        TypeHeaderFields(*editor);
        TypeLine(*editor, {"Półka dębowa", "szt.", "", "23 %", quantity, "100,00"});
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
        PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));
        return key;
    }
    // The entry list's row of the key clicked.
    static void ChooseRow(orv::shell::MainWindow& window, const std::string& key)
    {
        const std::vector<std::string>& keys = window.EntryKeys();
        const auto row = std::find(keys.begin(), keys.end(), key);
        ASSERT_NE(row, keys.end()) << "the list does not name " << key;
        auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
        const int index = static_cast<int>(row - keys.begin());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(index, 0)).center());
    }
};

TEST_F(GoodsRoad, ANewGoodsItemTakesItsStockFromTheUserAndFollowsTheInvoiceTheCardAndTheDeletion)
{
    const std::string shelf = "Półka dębowa"_w;
    const std::string renamed = "Półka dębowa 80 cm"_w;
    std::string key;
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        app::Session& session = program->GetSession();
        orv::shell::MainWindow& window = program->Window();

        // "Nowy towar" asks the stock of the new name: 10.
        answers.Always("NowyTowar", [](QWidget* question) {
            auto* value = question->findChild<QLineEdit*>();
            ASSERT_TRUE(value);
            value->selectAll();
            QTest::keyClicks(value, "10");
            ClickButton(question, "OK");
        });
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
        key = SaveShelfInvoice(window, "3");
        ASSERT_TRUE(session.Faktury().SectionExists(key));

        // One delivery in the first warehouse (quantity key " "), which the
        // invoice's position names; 10 less 3.
        const std::unique_ptr<trade::TDostawyLista> lots = Deliveries(session, shelf);
        ASSERT_EQ(lots->Count(), 1);
        EXPECT_EQ(lots->GetDelivery(0)->GetLotStock(0), Currency::FromUnits(7));
        EXPECT_NE(session.Towary().ReadString(shelf, "dost", "").find("\x95 \x95"), std::string::npos);
        trade::TUzyteDostawyLista used;
        used.SetAsString(session.Faktpoz().ReadString(key, "uz", ""));
        ASSERT_EQ(used.Count(), 1);
        EXPECT_EQ(used.GetItem(0)->FirstId(), lots->GetDelivery(0)->Id);

        // The goods section lists it in stock; its card shows 7.
        ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
        EXPECT_TRUE(trade::CompanyGoods(window.Company()).RowFacts(shelf).InStock);
        trade::ui::TGoodsCard* card = OpenGoodsCard(window, shelf);
        ASSERT_TRUE(card);
        trade::ui::TPozycje& frame = *card->Pozycje();
        EXPECT_NE(frame.findChild<QLabel*>("lbInfoIloscLeft")->text().indexOf("7"), -1);

        // "Dodaj:" 5 and OK: 12.
        TypeOver(frame.edRabat(), "5");
        QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);
        EXPECT_EQ(Stock(session, shelf), Currency::FromUnits(12));

        // Deleting the invoice gives its 3 back: 15.
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
        // The row clicked, Ctrl+Delete, and Yes to the question.
        ChooseRow(window, key);
        answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "the question of the deletion");
        PressInWindow(window, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000));
        EXPECT_FALSE(session.Faktury().SectionExists(key));
        EXPECT_EQ(Stock(session, shelf), Currency::FromUnits(15));

        // A second invoice names it; the card renames it; the invoice then
        // names the new name and keeps the old one for its printout.
        key = SaveShelfInvoice(window, "1");
        ASSERT_TRUE(session.Faktury().SectionExists(key));
        EXPECT_EQ(Stock(session, shelf), Currency::FromUnits(14));

        card = OpenGoodsCard(window, shelf);
        ASSERT_TRUE(card);
        TypeOver(card->Pozycje()->cbNazwa(), QString::fromUtf8("Półka dębowa 80 cm"));
        QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.Towary().SectionExists(renamed); }));
        EXPECT_FALSE(session.Towary().SectionExists(shelf));
        EXPECT_EQ(session.Faktpoz().ReadString(key, "naz", ""), renamed);
        EXPECT_NE(session.Faktpoz().ReadString(key, "snaz", "").find(shelf), std::string::npos);

        // The invoice reopened and confirmed, saved as a PDF at the output
        // dialog: the printout names the old name.
        ORV_REQUIRE_POPPLER();
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
        ChooseRow(window, key);
        PressInWindow(window, Qt::Key_Return, {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShownEditor(window) != nullptr; }, 20000));
        const std::filesystem::path pdf = ConfirmSavingPdf(window, answers, home.Path() / "faktura z półką");
        ASSERT_FALSE(pdf.empty());
        const std::string text = PdfText(pdf);
        EXPECT_NE(text.find("Półka dębowa"), std::string::npos) << text;
        EXPECT_EQ(text.find("Półka dębowa 80 cm"), std::string::npos) << text;
    }

    // After a restart all of it reads back the same.
    std::unique_ptr<orv::shell::Program> again = StartAndShow();
    ASSERT_TRUE(again);
    app::Session& session = again->GetSession();
    EXPECT_EQ(Stock(session, renamed), Currency::FromUnits(14));
    EXPECT_EQ(session.Faktpoz().ReadString(key, "naz", ""), renamed);
    EXPECT_NE(session.Faktpoz().ReadString(key, "snaz", "").find(shelf), std::string::npos);
    ASSERT_TRUE(again->Window().GoToSection(SectionCode::kGoods));
    const std::vector<std::string>& keys = again->Window().EntryKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), renamed), keys.end());
}

// The card as a user meets it after a sale: it opens on a new delivery
// ("+") and says which quantity is that delivery's and which the stock's;
// a price typed marks the headline changed; OK saves and closes the card,
// and the headline marks no change; opened again it shows the price.
TEST_F(GoodsRoad, TheCardSavedWithOkClosesAndLeavesNoChangeMarkInTheHeadline)
{
    const std::string shelf = "Półka dębowa"_w;
    // The installation keeps deliveries apart.
    app::WriteSelectedModules(app::ParseModuleSelection("m0,m2,m3,m4,m6,m7,m11,m13"));
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    const controls::THeadline& headline = window.Headline();
    const auto shownTitle = [&headline] { return headline.TitlePlacement().text; };

    // 10 come in with the new name, an invoice sells 2: 8 in stock.
    AnswerNewGoods(answers, "10");
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(SaveShelfInvoice(window, "2").empty());
    ASSERT_EQ(Stock(session, shelf), Currency::FromUnits(8));

    trade::ui::TGoodsCard* card = OpenGoodsCard(window, shelf);
    ASSERT_TRUE(card);
    trade::ui::TPozycje& frame = *card->Pozycje();
    EXPECT_NE(frame.cbDostawa()->currentText().indexOf("+"), -1) << frame.cbDostawa()->currentText().toStdString();
    EXPECT_EQ(frame.edIlosc()->Value(), Currency());
    EXPECT_NE(frame.lbInfoIloscLeft()->text().indexOf("8"), -1);
    EXPECT_NE(frame.edIlosc()->toolTip().indexOf(QString::fromUtf8("dostawie wybranej")), -1);
    EXPECT_NE(frame.lbInfoIloscLeft()->toolTip().indexOf(QString::fromUtf8("wszystkich dostawach")), -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownTitle().isEmpty(); }));
    EXPECT_FALSE(shownTitle().contains('*')) << shownTitle().toStdString();

    TypeOver(frame.edSprzedaz(), "130,00");
    QTest::keyClick(frame.edSprzedaz(), Qt::Key_Tab);
    EXPECT_TRUE(card->IsChanged());
    EXPECT_TRUE(headline.Modified());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownTitle().contains('*'); })) << shownTitle().toStdString();
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);

    // Saved and closed: the goods page's hint again, no change marked.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const auto cards = window.findChildren<trade::ui::TGoodsCard*>();
        return std::none_of(cards.begin(), cards.end(), [](const QWidget* open) { return open->isVisible(); });
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChild<QWidget*>("lbZacheta")->isVisible(); }));
    Settle();
    EXPECT_FALSE(headline.Modified());
    EXPECT_FALSE(shownTitle().contains('*')) << shownTitle().toStdString();

    // The new delivery brought nothing and is not kept; its price is.
    const std::unique_ptr<trade::TDostawyLista> lots = Deliveries(session, shelf);
    ASSERT_EQ(lots->Count(), 1);
    EXPECT_EQ(lots->GetDelivery(0)->GetLotStock(0), Currency::FromUnits(8));
    EXPECT_EQ(lots->GetDelivery(0)->GetPrice({}), Currency::FromUnits(130));

    // Opened again it shows the price saved, unchanged.
    card = OpenGoodsCard(window, shelf);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Pozycje()->edSprzedaz()->Value(), Currency::FromUnits(130));
    Settle();
    EXPECT_FALSE(card->IsChanged());
    EXPECT_FALSE(shownTitle().contains('*')) << shownTitle().toStdString();
}

}  // namespace
}  // namespace orv::test
