// A timber yard keeps its boards in deliveries.  "Dostawy" stays on in the
// settings (a new machine's setting, kept by the settings page).  Two
// orders, each ticked to update the stock, bring pine boards from two
// sawmills on two days: an invoice's
// delivery choice then offers two deliveries of 10, each with its own date
// and supplier, where one delivery of 20 under the later sawmill used to
// swallow the first.

#include "app/modules/modules.h"
#include "app/network/change_records.h"
#include "app/session/session.h"
#include "controls/buttons/my_check_box.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/labels/desc_rows.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/quantity_differences.h"
#include "util/dates/dates.h"
#include "util/records/packed_record.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;
using trade::ui::TDocumentEditor;
namespace fs = std::filesystem;

constexpr const char* kBoard = "Deska sosnowa";

class StockRoad : public RoadTest {
protected:
    StockRoad()
    {
        // The installation keeps stock in deliveries and has orders.
        app::WriteSelectedModules(app::ParseModuleSelection("m0,m2,m3,m4,m6,m7,m8,m11,m13"));
    }
    void SetUp() override
    {
        program_ = StartAndShow();
        ASSERT_TRUE(program_);
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        // Nothing is printed on the way.
        answers.Always("fTestPub", [](QWidget* offer) { ClickButton(offer, "Nie"); });
    }
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:\n" << SeenWindows(answers);
        program_.reset();
    }
    orv::shell::MainWindow& Window() { return program_->Window(); }
    TDocumentEditor* Editor() { return ShownEditor(Window()); }
    app::Session& Session() { return program_->GetSession(); }

    // The stored deliveries of the goods.
    std::unique_ptr<trade::TDostawyLista> StoredLots(const std::string& goods)
    {
        auto lots = std::make_unique<trade::TDostawyLista>();
        lots->Towar = goods;
        lots->SetAsString(Session().Towary().ReadString(goods, "dost", ""));
        return lots;
    }

    // "Ustawienia" → "3: Usługi, towary i magazyn": "Dostawy" is on, as a
    // new machine has it; OK keeps it the settings page's way.
    void ConfirmDeliveriesInTheSettings()
    {
        bool on = false;
        answers.Then(
            [&on](QWidget* settings) {
                auto* chapters = settings->findChild<QListWidget*>("lxSpis");
                ASSERT_TRUE(chapters);
                const QList<QListWidgetItem*> found =
                    chapters->findItems(QString::fromUtf8("3: Usługi, towary i magazyn"), Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1);
                QTest::mouseClick(chapters->viewport(), Qt::LeftButton, {},
                                  chapters->visualItemRect(found.front()).center());
                auto* deliveries = settings->findChild<controls::TDescCheck*>("cxDostawy");
                ASSERT_TRUE(deliveries);
                on = deliveries->isVisible() && deliveries->GetChecked();
                ClickButton(settings, "OK");
            },
            "the settings, the goods' chapter");
        Window().findChild<QAction*>("aKonfiguracja")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
        ASSERT_TRUE(on) << "a new machine keeps its stock in deliveries";
    }

    // An order of the goods from the supplier, delivered on the day: the
    // quantity at the purchase price, ticked to update the stock, saved
    // with OK.
    void Order(const char* goods, const char* supplier, DateTime delivered, const char* quantity, const char* price)
    {
        ASSERT_TRUE(Window().GoToSection(SectionCode::kOrder));
        const std::string key = StartNewInvoice(Window(), answers);
        ASSERT_FALSE(key.empty()) << SeenWindows(answers);
        TDocumentEditor& order = *Editor();
        orv::test::TypeCompany(&order, QString::fromUtf8(supplier));
        TypeHeaderFields(order);
        // The boards come in on the day the order is dated.
        auto* date = order.findChild<controls::TMyDateTimePicker*>("edDataWystawienia");
        ASSERT_TRUE(date && date->isEnabled());
        TypeDate(date, delivered);
        ASSERT_EQ(util::DateOf(date->Date()), delivered);
        trade::ui::TPozycje& panel = *order.Pozycje();
        TypeOver(panel.cbNazwa(), QString::fromUtf8(goods));
        TypeOver(panel.edIlosc(), QString::fromUtf8(quantity));
        TypeOver(panel.edZakup(), QString::fromUtf8(price));
        QTest::keyClick(panel.edZakup(), Qt::Key_Return);
        Settle();
        ASSERT_EQ(order.Positions().Rows().size(), 1U);
        // The boards come into stock with the order.
        auto* update = order.findChild<QCheckBox*>("cxAktualizuj");
        ASSERT_TRUE(update && update->isVisible());
        if (!update->isChecked())
            QTest::mouseClick(update, Qt::LeftButton, {}, QPoint(8, update->height() / 2));
        ASSERT_TRUE(update->isChecked());
        // The supplier's invoice number is not known yet.
        GoOnDespiteTheLedgersWarning(answers);
        QTest::mouseClick(order.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr; }, 20000)) << SeenWindows(answers);
        ASSERT_TRUE(Session().GetKindStore(SectionCode::kOrder)->SectionExists(key));
    }

    std::unique_ptr<orv::shell::Program> program_;
};

TEST_F(StockRoad, TwoOrdersFromTwoSuppliersAreTwoDeliveriesOfferedByTheInvoice)
{
    ConfirmDeliveriesInTheSettings();
    // Two days of this month.
    const DateTime first = util::DateOf(util::Now());
    int year = 0, month = 0, day = 0;
    util::DecodeDate(first, year, month, day);
    const DateTime second = first + (day <= 26 ? 2 : -2);
    Order(kBoard, "Tartak Sosna", first, "10", "12,00");
    Order(kBoard, "Hurtownia Beta", second, "10", "13,00");

    // The boards keep two deliveries of 10.
    const std::unique_ptr<trade::TDostawyLista> lots = StoredLots(std::string(kBoard));
    ASSERT_EQ(lots->Count(), 2);
    EXPECT_EQ(lots->GetStock(-1), Currency::FromUnits(20));

    // An invoice's delivery choice offers both, each with its own date and
    // supplier.
    ASSERT_TRUE(Window().GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(StartNewInvoice(Window(), answers).empty()) << SeenWindows(answers);
    trade::ui::TPozycje& panel = *Editor()->Pozycje();
    TypeOver(panel.cbNazwa(), QString::fromUtf8(kBoard));
    Settle();
    controls::TMyComboBox* choice = panel.cbDostawa();
    ASSERT_TRUE(choice->isVisible());
    ASSERT_EQ(choice->count(), 2);
    // The deliveries stand by their dates.
    std::pair<DateTime, const char*> expected[] = {{first, "Tartak Sosna"}, {second, "Hurtownia Beta"}};
    if (second < first)
        std::swap(expected[0], expected[1]);
    for (int row = 0; row < 2; ++row) {
        const auto& [date, supplier] = expected[row];
        const QAbstractItemModel& items = *choice->model();
        EXPECT_EQ(items.index(row, 0).data().toString().toStdString(),
                  platform::Win1250ToUtf8(util::DateToDotted(date)))
            << row;
        EXPECT_EQ(items.index(row, 1).data().toString(), QString::fromUtf8(supplier)) << row;
        EXPECT_EQ(items.index(row, 4).data().toString(), "10,00") << row;
    }
    answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "the question whether to keep the invoice");
    QTest::mouseClick(Editor()->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr; }, 20000)) << SeenWindows(answers);
}

// A timber yard orders boards from a sawmill whose invoice comes days
// after the boards.  "Aktualizuj przy fakturze" (chapter 7, the orders'
// details, offered once "Faktury RR" gives orders the supplier's invoice
// number), ticked by the yard: the order saved before the invoice's
// number is known brings no boards into stock; the number typed into the
// order later brings the 10.  Cleared, the order brings them at once.
class OrderStockAtInvoiceRoad : public StockRoad, public ::testing::WithParamInterface<bool> {
protected:
    // "Faktury RR" ticked in chapter 7, then "Aktualizuj przy fakturze" of
    // its orders' details set; the windows closed with OK.
    void SetUpdateAtInvoice(bool on)
    {
        TickRrInvoicesInTheSettings(Window(), answers);
        answers.Then(
            [](QWidget* settings) { OpenDetailPage(settings, "7: Więcej szczegółów dokumentów", "btnDokumenty"); },
            "the settings, chapter 7");
        answers.Then(
            [on](QWidget* page) {
                auto* update = page->findChild<controls::TDescCheck*>("cxAktualizujFaktura");
                ASSERT_TRUE(update);
                ASSERT_TRUE(QTest::qWaitFor([update] { return update->isVisible(); }));
                if (update->CheckBox()->isChecked() != on)
                    QTest::mouseClick(update->CheckBox(), Qt::LeftButton);
                EXPECT_EQ(update->CheckBox()->isChecked(), on);
                ClickButton(page, "OK");
            },
            "the orders' details");
        Window().findChild<QAction*>("aKonfiguracja")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    }
    Currency BoardsInStock() { return StoredLots(std::string(kBoard))->GetStock(-1); }
    void SaveWithOk(TDocumentEditor& editor)
    {
        QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr; }, 20000)) << SeenWindows(answers);
    }
};

TEST_P(OrderStockAtInvoiceRoad, TheOrdersBoardsComeIntoStockWithTheSuppliersInvoiceNumber)
{
    const bool atInvoice = GetParam();
    SetUpdateAtInvoice(atInvoice);

    // The order of 10 boards, ticked to update the stock, saved before the
    // sawmill's invoice number is known.
    ASSERT_TRUE(Window().GoToSection(SectionCode::kOrder));
    const std::string key = StartNewInvoice(Window(), answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    TDocumentEditor& order = *Editor();
    orv::test::TypeCompany(&order, QString::fromUtf8("Tartak Sosna"));
    TypeHeaderFields(order);
    trade::ui::TPozycje& panel = *order.Pozycje();
    TypeOver(panel.cbNazwa(), QString::fromUtf8(kBoard));
    TypeOver(panel.edIlosc(), "10");
    TypeOver(panel.edZakup(), "12,00");
    QTest::keyClick(panel.edZakup(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(order.Positions().Rows().size(), 1U);
    auto* update = order.findChild<QCheckBox*>("cxAktualizuj");
    ASSERT_TRUE(update && update->isVisible());
    // The box says when the stock changes.
    EXPECT_EQ(update->text().contains(QString::fromUtf8("po podaniu")), atInvoice) << update->text().toStdString();
    if (!update->isChecked())
        QTest::mouseClick(update, Qt::LeftButton, {}, QPoint(8, update->height() / 2));
    ASSERT_TRUE(update->isChecked());
    GoOnDespiteTheLedgersWarning(answers);
    SaveWithOk(order);
    EXPECT_EQ(BoardsInStock(), atInvoice ? Currency() : Currency::FromUnits(10));

    // The sawmill's invoice comes: its number typed into the order.
    TDocumentEditor* again = OpenListedEntry(Window(), key);
    ASSERT_TRUE(again) << SeenWindows(answers);
    auto* invoice = again->findChild<controls::TMemo2*>("cbFaktura");
    ASSERT_TRUE(invoice && invoice->isVisible());
    TypeAndLeave(invoice, "FV 7/12/2026");
    SaveWithOk(*again);
    EXPECT_EQ(Session().GetKindStore(SectionCode::kOrder)->ReadString(key, "Fakt", ""), "FV 7/12/2026");
    EXPECT_EQ(BoardsInStock(), Currency::FromUnits(10));
}

INSTANTIATE_TEST_SUITE_P(, OrderStockAtInvoiceRoad, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "UpdateAtInvoice" : "UpdateAtOnce";
});

// A builder's estimate needs more bricks than the brickworks' delivery
// holds.  "Zamów" puts the shortage into the collective order, and its
// OK makes the order: the bricks there, and in the order saved, carry the
// goods' VAT rate and the delivery's purchase price, as a position typed
// with that delivery chosen does.
TEST_F(StockRoad, AnOrderMadeFromACollectiveOrderTakesItsGoodsRateAndItsDeliverysPrice)
{
    const std::string brick = "Cegła"_w;
    Order("Cegła", "Cegielnia Nowak", util::DateOf(util::Now()), "10", "1,80");
    ASSERT_EQ(Session().Towary().ReadString(brick, "vat", ""), "23 %");

    // The estimate of 15 bricks, ordered with "Zamów".
    ASSERT_TRUE(Window().GoToSection(SectionCode::kCostEstimate));
    ASSERT_FALSE(StartNewInvoice(Window(), answers).empty()) << SeenWindows(answers);
    TypeLine(*Editor(), {"Cegła", "szt", "", "23 %", "15", "2,50"});
    orv::test::TypeCompany(Editor(), "Budowa Nowak");
    TypeHeaderFields(*Editor());
    auto* order = Editor()->findChild<QPushButton*>("btnZamow");
    ASSERT_TRUE(order && order->isVisible());
    QTest::mouseClick(order, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() && Editor()->IsCollectiveOrder(); }, 20000))
        << SeenWindows(answers);

    // The collective order: the 5 missing, from the brickworks, priced and
    // rated.
    const auto expectPriced = [&brick](const TDocumentEditor& editor, Currency quantity) {
        ASSERT_EQ(editor.Positions().Rows().size(), 1U);
        const trade::PositionRow& row = editor.Positions().Rows()[0];
        EXPECT_EQ(row.Name, brick);
        EXPECT_EQ(row.Quantity, quantity);
        EXPECT_EQ(row.VatLabel, "23 %");
        EXPECT_EQ(row.Price, Currency::FromDouble(1.8));
    };
    expectPriced(*Editor(), Currency::FromUnits(5));
    EXPECT_EQ(Editor()->Positions().Rows()[0].Supplier, "Cegielnia Nowak");

    // OK, "Tak": the one order is made and left open.
    answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "the orders question");
    QTest::mouseClick(Editor()->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() && !Editor()->IsCollectiveOrder(); }, 20000))
        << SeenWindows(answers);
    TDocumentEditor& made = *Editor();
    ASSERT_EQ(made.Kind(), SectionCode::kOrder);
    expectPriced(made, Currency::FromUnits(5));

    // Saved with OK: its rate and price are stored.
    const std::string key = made.Key();
    TypeHeaderFields(made);
    GoOnDespiteTheLedgersWarning(answers);
    QTest::mouseClick(made.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr; }, 20000)) << SeenWindows(answers);
    store::TBiggerIniFile& positions = *Session().GetKindItemStore(SectionCode::kOrder);
    EXPECT_EQ(positions.ReadString(key, "vat", ""), "23 %");
    EXPECT_EQ(positions.ReadString(key, "cen", ""), util::IntToPacked(180));
    // The delivery keeps its purchase price.
    const std::unique_ptr<trade::TDostawyLista> lots = StoredLots(brick);
    ASSERT_EQ(lots->Count(), 1);
    EXPECT_EQ(lots->GetDelivery(0)->GetPrice({.Purchase = true}), Currency::FromDouble(1.8));
}

// Two computers share a folder.  Chairs come in with an invoice's "Nowy
// towar" (12, two of them sold); the waste register, switched on in the
// settings, books 2 of them: its OK sends the chair's change record with
// the stock it took, so the other computer's stock follows.
TEST_F(StockRoad, TheWasteRegistersOkSendsTheStockItTookToTheOtherComputers)
{
    const std::string chair = "Krzesło"_w;
    const fs::path shared = home.Path() / "wspolny";
    fs::create_directories(shared);
    SwitchNetworkOn(Window(), answers, 2, shared);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed() && !QApplication::activeModalWidget(); }, 20000))
        << SeenWindows(answers);
    ASSERT_TRUE(Session().Network() && Session().Network()->IsNetworkFolderActive());

    AnswerNewGoods(answers, "12");
    ASSERT_TRUE(Window().GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(StartNewInvoice(Window(), answers).empty()) << SeenWindows(answers);
    orv::test::TypeCompany(Editor(), "Hurtownia Beta");
    TypeHeaderFields(*Editor());
    TypeLine(*Editor(), {"Krzesło", "szt.", "", "23 %", "2", "150,00"});
    PressInWindow(Window(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr; }, 20000)) << SeenWindows(answers);
    ASSERT_EQ(StoredLots(chair)->GetStock(-1), Currency::FromUnits(10));

    // "Odpady" switched on, its register opens on this month.
    SwitchWasteRegisterOn(Window(), answers);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(Window().GoToSection(SectionCode::kWaste));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() != nullptr; }, 20000));

    // Two chairs booked at 80,00, OK.
    trade::ui::TPozycje& panel = *Editor()->Pozycje();
    TypeOver(panel.cbNazwa(), QString::fromUtf8("Krzesło"));
    Settle();
    if (!panel.edZakup()->isVisible())
        QTest::mouseClick(panel.cxInne(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.edZakup()->isVisible(); }));
    TypeOver(panel.edZakup(), "80,00");
    TypeOver(panel.edIlosc(), "2");
    QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(Editor()->Positions().Rows().size(), 1U);
    ASSERT_EQ(Editor()->Positions().Rows()[0].Quantity, Currency::FromUnits(2));
    std::set<fs::path> before;
    for (const fs::path& file : ChangeRecordFiles(shared))
        before.insert(file);
    QTest::mouseClick(Editor()->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    ASSERT_EQ(StoredLots(chair)->GetStock(-1), Currency::FromUnits(8));

    // The chair's record carries the 2 taken from its delivery.
    std::optional<app::ChangeRecord> sent;
    for (const fs::path& file : ChangeRecordFiles(shared)) {
        if (before.contains(file))
            continue;
        app::ChangeRecord record = app::ReadChangeRecord(file);
        if (record.Kind == SectionCode::kGoods && record.Name == chair)
            sent = std::move(record);
    }
    ASSERT_TRUE(sent) << "the chair's change record";
    trade::TRoznicaIlosci difference;
    difference.SetAsString(sent->StockDifference);
    ASSERT_EQ(difference.Towary.Count(), 1);
    EXPECT_EQ(difference.Towary[0], chair);
    EXPECT_EQ(difference.Stan.GetItem(0)->GetQuantity(-1), Currency::FromUnits(-2));
}

}  // namespace
}  // namespace orv::test
