// Positions imported into a new invoice: the owner types and saves an
// invoice of a pen and a calendar (both new goods, with stock), opens a
// new invoice and presses "Importuj" twice on the saved one, the
// quantities doubling instead of rows being added; then the office set,
// made of two pens and a calendar, comes in from the card "Towar złożony"
// as its components.  A second road: the invoice's delivery is sold out
// when another invoice imports it, and the imported position takes its
// stock from the delivery the goods card added since.

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "controls/lists/vst_list_box.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/composites/component_records.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/goods_card/goods_card.h"
#include "trade/imports/ui/import_window.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/used_deliveries.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

class ImportRoad : public RoadTest {
protected:
    ImportRoad()
    {
        // The stock module with composite goods (7).
        app::WriteSelectedModules(app::ParseModuleSelection("m0,m2,m3,m4,m6,m7,m11,m13"));
    }
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }

    // "Importuj" pressed; the import window answered on the card of the
    // code with its first row (the latest month's, the entry of the key),
    // closed with OK.
    void Import(trade::ui::TDocumentEditor& editor, SectionCode card, const std::string& key)
    {
        bool seen = false;
        answers.Then(
            [&seen, card, key](QWidget* window) {
                auto* form = qobject_cast<trade::ui::TImportujForm*>(window);
                ASSERT_TRUE(form);
                auto* cards = form->findChild<controls::TMyComboBox*>("cbKartoteka");
                ASSERT_TRUE(cards);
                const int index = cards->findData(static_cast<int>(model::ToInt(card)));
                ASSERT_GE(index, 0) << "the card is offered";
                cards->SetItemIndex(index);
                auto* rows = form->findChild<controls::TVSTListBox*>("lxNumer");
                ASSERT_TRUE(rows);
                ASSERT_GT(form->RowCount(), 0);
                rows->SetItemIndex(0);
                EXPECT_EQ(form->GetNumberAt(-1), key);
                seen = true;
                QTest::mouseClick(form->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            },
            "the import window");
        QTest::mouseClick(editor.Pozycje()->btnImportuj(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000));
        EXPECT_TRUE(seen);
    }

    static void AddComponent(trade::ui::TPozycje& frame, const char* name, const char* quantity)
    {
        TypeOver(frame.cbNazwa(), QString::fromUtf8(name));
        TypeOver(frame.edIlosc(), QString::fromUtf8(quantity));
        QTest::mouseClick(frame.btnDodaj(), Qt::LeftButton);
        Settle();
    }
    static QString Caption(trade::ui::TPozycje& frame)
    {
        auto* box = frame.findChild<QGroupBox*>();
        return box ? box->title() : QString();
    }
    // The goods' deliveries as the goods store keeps them.
    static std::unique_ptr<trade::TDostawyLista> Deliveries(app::Session& session, const std::string& name)
    {
        auto lots = std::make_unique<trade::TDostawyLista>();
        lots->SetAsString(session.Towary().ReadString(name, "dost", ""));
        return lots;
    }
    // The typed invoice saved with Ctrl+Enter, its printout declined.
    void Save(orv::shell::MainWindow& window, trade::ui::TDocumentEditor& editor)
    {
        TypeHeaderFields(editor);
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
        PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));
    }
    static Currency QuantityOf(const trade::ui::TDocumentEditor& editor, const std::string& name)
    {
        Currency sum;
        for (const trade::PositionRow& row : editor.Positions().Rows())
            if (row.Name == name)
                sum = sum + row.Quantity;
        return sum;
    }
};

TEST_F(ImportRoad, AnInvoiceImportedTwiceDoublesItsQuantitiesAndASetGivesItsComponents)
{
    const std::string pen = "Długopis"_w;
    const std::string calendar = "Kalendarz"_w;
    const std::string set = "Zestaw biurowy"_w;
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();

    // The invoice typed and saved; each new goods is taken with 50 in
    // stock.
    answers.Always("NowyTowar", [](QWidget* question) {
        auto* value = question->findChild<QLineEdit*>();
        ASSERT_TRUE(value);
        value->selectAll();
        QTest::keyClicks(value, "50");
        ClickButton(question, "OK");
    });
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string saved = StartNewInvoice(window, answers);
    ASSERT_FALSE(saved.empty());
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
    TypeHeaderFields(*editor);
    TypeLine(*editor, {"Długopis", "szt.", "", "23 %", "1", "3,00"});
    TypeLine(*editor, {"Kalendarz", "szt.", "", "8 %", "2", "20,00"});
    TypeLine(*editor, {"Zestaw biurowy", "kpl.", "", "23 %", "1", "30,00"});
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
    PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));

    // The set's card: "Składniki >", two pens and a calendar, "< Powrót",
    // OK.
    trade::ui::TGoodsCard* card = OpenGoodsCard(window, set);
    ASSERT_TRUE(card);
    trade::ui::TPozycje& frame = *card->Pozycje();
    QTest::mouseClick(frame.btnSkladniki(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(frame) == QString::fromUtf8("Zestaw biurowy"); }));
    AddComponent(frame, "Długopis", "2");
    AddComponent(frame, "Kalendarz", "1");
    QTest::mouseClick(frame.btnPowrot(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(frame) == "Pozycje"; }));
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);
    Settle();
    ASSERT_TRUE(session.Towary().ValueExists(set, "sklad"));

    // A new invoice takes the saved one's positions; a second import adds
    // to the same rows.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(StartNewInvoice(window, answers).empty());
    editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
    Import(*editor, SectionCode::kSalesInvoice, saved);
    ASSERT_EQ(editor->Positions().Rows().size(), 3U);
    EXPECT_EQ(QuantityOf(*editor, pen), Currency::FromUnits(1));
    EXPECT_EQ(QuantityOf(*editor, calendar), Currency::FromUnits(2));
    EXPECT_TRUE(editor->IsChanged());
    Import(*editor, SectionCode::kSalesInvoice, saved);
    ASSERT_EQ(editor->Positions().Rows().size(), 3U);
    EXPECT_EQ(QuantityOf(*editor, pen), Currency::FromUnits(2));
    EXPECT_EQ(QuantityOf(*editor, calendar), Currency::FromUnits(4));
    EXPECT_EQ(QuantityOf(*editor, set), Currency::FromUnits(2));
    for (const trade::PositionRow& row : editor->Positions().Rows()) {
        if (row.Name == pen) {
            EXPECT_EQ(row.Price, Currency::FromUnits(3));
        }
    }

    // The set's card gives its components, not the set.
    Import(*editor, SectionCode::kGoods, set);
    EXPECT_EQ(QuantityOf(*editor, pen), Currency::FromUnits(4));
    EXPECT_EQ(QuantityOf(*editor, calendar), Currency::FromUnits(5));
    EXPECT_EQ(QuantityOf(*editor, set), Currency::FromUnits(2));

    // Inside the set's components ("Składniki >" on its row) the import
    // adds to the components; each row names its delivery and takes no
    // stock; leaving the level ("< Powrót") writes the set's components
    // doubled.
    trade::ui::TPozycje& positions = *editor->Pozycje();
    const std::vector<trade::PositionRow>& rows = editor->Positions().Rows();
    const auto setRow = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.Name == set; });
    ASSERT_NE(setRow, rows.end());
    controls::TVSTGrid* grid = positions.Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(static_cast<int>(setRow - rows.begin()), 1)).center());
    Settle();
    ASSERT_EQ(editor->Positions().Entry().Name, set);
    QTest::mouseClick(positions.btnSkladniki(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(positions) == QString::fromUtf8("Zestaw biurowy"); }));
    ASSERT_TRUE(positions.btnImportuj()->isEnabled());
    Import(*editor, SectionCode::kGoods, set);
    EXPECT_EQ(QuantityOf(*editor, pen), Currency::FromUnits(4));
    EXPECT_EQ(QuantityOf(*editor, calendar), Currency::FromUnits(2));
    for (const trade::PositionRow& row : editor->Positions().Rows()) {
        EXPECT_TRUE(row.UsedLots.empty()) << platform::Win1250ToUtf8(row.Name);
        EXPECT_FALSE(row.LotId.empty()) << platform::Win1250ToUtf8(row.Name);
    }
    QTest::mouseClick(positions.btnPowrot(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(positions) == "Pozycje"; }));
    trade::TSkladnikiLista components;
    components.LoadFromString(session.Towary().ReadString(set, "sklad", ""), trade::ComponentForm::kGoods);
    Currency pens;
    Currency calendars;
    for (int i = 0; i < components.Count(); ++i) {
        const trade::TSkladnik& component = *components.Get(i);
        (component.Name == pen ? pens : calendars) += component.Quantity;
        EXPECT_FALSE(component.Delivery.empty()) << platform::Win1250ToUtf8(component.Name);
    }
    EXPECT_EQ(pens, Currency::FromUnits(4));
    EXPECT_EQ(calendars, Currency::FromUnits(2));
}

TEST_F(ImportRoad, AnImportedPositionTakesItsStockFromTheDeliveryThatHasIt)
{
    const std::string pen = "Długopis"_w;
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();

    // The pen comes with 10 in stock and the first invoice sells all 10.
    answers.Always("NowyTowar", [](QWidget* question) {
        auto* value = question->findChild<QLineEdit*>();
        ASSERT_TRUE(value);
        value->selectAll();
        QTest::keyClicks(value, "10");
        ClickButton(question, "OK");
    });
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string first = StartNewInvoice(window, answers);
    ASSERT_FALSE(first.empty());
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
    TypeLine(*editor, {"Długopis", "szt.", "", "23 %", "10", "3,00"});
    Save(window, *editor);
    ASSERT_FALSE(HasFatalFailure());
    std::unique_ptr<trade::TDostawyLista> lots = Deliveries(session, pen);
    ASSERT_EQ(lots->Count(), 1);
    const std::string soldOut = lots->GetDelivery(0)->Id;
    EXPECT_EQ(lots->GetDelivery(0)->GetLotStock(0), Currency());

    // The goods card adds 30 pens: a delivery of their own.
    trade::ui::TGoodsCard* card = OpenGoodsCard(window, pen);
    ASSERT_TRUE(card);
    TypeOver(card->Pozycje()->edRabat(), "30");
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);
    Settle();
    lots = Deliveries(session, pen);
    ASSERT_EQ(lots->Count(), 2);
    const trade::TDostawa* added = lots->GetDelivery(0)->Id == soldOut ? lots->GetDelivery(1) : lots->GetDelivery(0);
    const std::string fresh = added->Id;
    EXPECT_EQ(added->GetLotStock(0), Currency::FromUnits(30));

    // A new invoice imports the first one: its 10 pens are taken from the
    // added delivery, not from the sold-out one the first invoice names.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string second = StartNewInvoice(window, answers);
    ASSERT_FALSE(second.empty());
    editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
    Import(*editor, SectionCode::kSalesInvoice, first);
    ASSERT_EQ(editor->Positions().Rows().size(), 1U);
    trade::TUzyteDostawy used;
    used.SetAsString(editor->Positions().Rows()[0].UsedLots);
    ASSERT_EQ(used.Count(), 1);
    EXPECT_EQ(used.GetEntryId(0), fresh);
    EXPECT_EQ(used.GetEntryQuantity(0), Currency::FromUnits(10));
    Save(window, *editor);
    ASSERT_FALSE(HasFatalFailure());

    // Saved: the added delivery gave the 10, the sold-out one stays at 0.
    lots = Deliveries(session, pen);
    ASSERT_NE(lots->FindById(fresh), nullptr);
    ASSERT_NE(lots->FindById(soldOut), nullptr);
    EXPECT_EQ(lots->FindById(fresh)->GetLotStock(0), Currency::FromUnits(20));
    EXPECT_EQ(lots->FindById(soldOut)->GetLotStock(0), Currency());
    trade::TUzyteDostawyLista stored;
    stored.SetAsString(session.Faktpoz().ReadString(second, "uz", ""));
    ASSERT_EQ(stored.Count(), 1);
    EXPECT_EQ(stored.GetItem(0)->FirstId(), fresh);
}

}  // namespace
}  // namespace orv::test
