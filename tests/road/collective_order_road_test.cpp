// A builder's estimate needs bricks and cement the stock does not hold.
// "Zamów" saves it and opens "Zamówienie Zbiorcze" in the editor: no
// company block, a column "Dostawca".  A supplier chosen from the list on
// the bricks' row fills the cement's row too; typed on the cement's row it
// changes that row only.  OK and "Tak" make one order per supplier, the
// first saved, the last open, both linked to the estimate; the collective
// order is gone from the orders.  Anuluj on the collective order leaves no
// trace of it either.  "Akceptuj" of an estimate orders what it lacks
// first: the collective order comes and no invoice is made; an estimate of
// goods in stock goes on to its invoice at once.  On an order naming a
// supplier's invoice already entered as a purchase, "Pomocniczy Zakup" is
// bold and opens that purchase.

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/cost_frame.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/itemised_list/itemised_list.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/month_keys.h"
#include "util/lists/string_list.h"
#include "util/text/text_helpers.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;
using trade::ui::TDocumentEditor;

const std::string kBrick = "Ceg\xB3"
                           "a";
const std::string kCollective = "Zamówienie Zbiorcze"_w;

class CollectiveOrderRoad : public RoadTest {
protected:
    CollectiveOrderRoad()
    {
        // The installation has the orders and the cost estimates.
        app::WriteSelectedModules(app::ParseModuleSelection("m0,m2,m3,m4,m6,m7,m8,m11,m13"));
    }
    void SetUp() override
    {
        program_ = StartAndShow();
        ASSERT_TRUE(program_);
        ASSERT_TRUE(Window().GoToSection(SectionCode::kCostEstimate));
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:\n" << SeenWindows(answers);
        program_.reset();
    }
    orv::shell::MainWindow& Window() { return program_->Window(); }
    TDocumentEditor* Editor() { return ShownEditor(Window()); }
    store::TBiggerIniFile& Orders() { return *program_->GetSession().GetKindStore(SectionCode::kOrder); }
    std::vector<std::string> StoredOrders()
    {
        util::TStringList sections;
        Orders().ReadSections(sections);
        std::vector<std::string> keys;
        for (int i = 0; i < sections.Count(); ++i)
            keys.push_back(sections[i]);
        return keys;
    }
    bool CollectiveOrderListed()
    {
        for (const std::string& key : Window().EntryKeys())
            if (util::StripMonthKey(key) == kCollective)
                return true;
        return false;
    }

    // An estimate of bricks and cement, none in stock, saved by "Zamów":
    // the collective order opens in the editor.  Its key.
    std::string OrderTheEstimate()
    {
        // "Nowy towar": the goods are new, none in stock.
        answers.Always("NowyTowar", [](QWidget* question) { ClickButton(question, "OK"); });
        estimateKey_ = StartNewInvoice(Window(), answers);
        EXPECT_FALSE(estimateKey_.empty()) << SeenWindows(answers);
        TDocumentEditor* estimate = Editor();
        if (!estimate)
            return {};
        TypeLine(*estimate, {"Cegła", "szt", "", "23 %", "8", "2,50"});
        TypeLine(*estimate, {"Cement", "worek", "", "23 %", "3", "31,00"});
        orv::test::TypeCompany(estimate, "Budowa Nowak");
        TypeHeaderFields(*estimate);
        auto* order = estimate->findChild<QPushButton*>("btnZamow");
        EXPECT_TRUE(order && order->isVisible()) << "estimates offer \"Zamów\" while orders are on";
        if (!order)
            return {};
        QTest::mouseClick(order, Qt::LeftButton);
        const bool opened =
            QTest::qWaitFor([this] { return Editor() && Editor()->IsCollectiveOrder() && CollectiveOrderListed(); },
                            20000);
        EXPECT_TRUE(opened) << SeenWindows(answers);
        return opened ? Editor()->Key() : std::string();
    }
    void ClickRow(TDocumentEditor& editor, int row)
    {
        controls::TVSTGrid* grid = editor.Pozycje()->Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
        Settle();
    }
    std::string SupplierCell(TDocumentEditor& editor, int row)
    {
        return editor.Pozycje()->Grid()->GetCell(kSupplierColumn, row + 1);
    }

    // A new document of the section with one line and a counterparty,
    // left open; its key.
    std::string StartDocument(SectionCode section, const TypedLine& line, const char* buyer = "Budowa Nowak")
    {
        EXPECT_TRUE(Window().GoToSection(section));
        const std::string key = StartNewInvoice(Window(), answers);
        if (key.empty())
            return key;
        TypeLine(*Editor(), line);
        orv::test::TypeCompany(Editor(), QString::fromUtf8(buyer));
        TypeHeaderFields(*Editor());
        return key;
    }

    static constexpr int kSupplierColumn = 11;
    std::unique_ptr<orv::shell::Program> program_;
    std::string estimateKey_;
};

TEST_F(CollectiveOrderRoad, TheMissingGoodsAreOrderedFromTheSuppliersGivenInTheEditor)
{
    const std::string collectiveKey = OrderTheEstimate();
    ASSERT_FALSE(collectiveKey.empty());
    TDocumentEditor* collective = Editor();

    // The collective order: its headline, no company block, the column
    // "Dostawca" and the supplier field; the goods with what is missing.
    EXPECT_EQ(collective->findChild<QLabel*>("lbNaglowek")->text(), QString::fromUtf8("Zamówienie Zbiorcze"));
    EXPECT_FALSE(collective->Firma()->isVisible());
    controls::TVSTGrid* grid = collective->Pozycje()->Grid();
    ASSERT_GT(grid->ColumnCount(), kSupplierColumn);
    EXPECT_TRUE(grid->IsColumnVisible(kSupplierColumn));
    EXPECT_EQ(grid->model()->headerData(kSupplierColumn, Qt::Horizontal).toString(), "Dostawca");
    controls::TMyComboBox* supplier = collective->Pozycje()->cbDostawca();
    ASSERT_TRUE(supplier->isVisible());
    ASSERT_EQ(collective->Positions().Rows().size(), 2U);
    EXPECT_EQ(collective->Positions().Rows()[0].Name, kBrick);
    EXPECT_EQ(collective->Positions().Rows()[0].Quantity, Currency::FromUnits(8));
    EXPECT_EQ(collective->Positions().Rows()[1].Name, "Cement");
    EXPECT_EQ(collective->Positions().Rows()[1].Quantity, Currency::FromUnits(3));
    // The collective order is an entry of the orders, not a document kept.
    EXPECT_TRUE(Orders().SectionExists(collectiveKey));

    // The bricks' supplier chosen from the list of companies: the cement,
    // still without one, is given it too.
    ASSERT_GT(supplier->count(), 0);
    ClickRow(*collective, 0);
    ASSERT_EQ(collective->Positions().Entry().Name, kBrick);
    supplier->lineEdit()->setFocus();
    QTest::keyClick(supplier, Qt::Key_Down);
    Settle();
    const std::string chosen = supplier->Text();
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(SupplierCell(*collective, 0), chosen);
    EXPECT_EQ(util::Trim(SupplierCell(*collective, 1)), chosen);

    // Typed on the cement's row, the supplier is that row's alone.
    ClickRow(*collective, 1);
    ASSERT_EQ(collective->Positions().Entry().Name, "Cement");
    EXPECT_EQ(supplier->Text(), chosen);
    supplier->lineEdit()->setFocus();
    supplier->lineEdit()->selectAll();
    QTest::keyClicks(supplier->lineEdit(), "Hurtownia Beta");
    Settle();
    EXPECT_EQ(SupplierCell(*collective, 0), chosen);
    EXPECT_EQ(SupplierCell(*collective, 1), "Hurtownia Beta");

    // The bricks get a table of their own and the list a remark through
    // "Specyfikacja" (orders show it).
    auto* tables = collective->findChild<QPushButton*>("btnSpecyfikacja");
    ASSERT_TRUE(tables && tables->isVisible());
    ClickRow(*collective, 0);
    answers.Then(
        [](QWidget* window) {
            auto* grid = window->findChild<QTableWidget*>("grdPozycja1");
            EXPECT_TRUE(grid) << "the bricks' table";
            if (grid) {
                grid->setFocus();
                grid->setCurrentCell(0, 0);
                if (auto* cell = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()))) {
                    TypeText(cell, "Palety 2 szt");
                    QTest::keyClick(cell, Qt::Key_Return);
                }
            }
            if (auto* remarks = window->findChild<QPlainTextEdit*>("memUwagi"))
                TypeOver(remarks, "Dostawa na budowę");
            ClickButton(window, "Zamknij");
        },
        "the itemised list");
    QTest::mouseClick(tables, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    Settle();
    EXPECT_EQ(collective->ItemisedList().List().GetItem(0).GetCell(0, 0), "Palety 2 szt");
    EXPECT_TRUE(tables->font().bold());

    // OK asks; "Tak" makes the orders.
    answers.Then(
        [](QWidget* question) {
            EXPECT_NE(WindowText(question).find("Czy na pewno chcesz zrobić zamówienia?"), std::string::npos)
                << WindowText(question);
            ClickButton(question, "Tak");
        },
        "the orders question");
    // The first order, saved as by its OK, is warned about its header.
    answers.Then([](QWidget* warning) { ClickButton(warning, "Tak"); }, "the first order's header warning");
    QTest::mouseClick(collective->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() && !Editor()->IsCollectiveOrder(); }, 20000))
        << SeenWindows(answers);
    EXPECT_TRUE(answers.AllUsed());

    // The last order is open: the cement from Hurtownia Beta.
    TDocumentEditor* made = Editor();
    EXPECT_EQ(made->Kind(), SectionCode::kOrder);
    ASSERT_EQ(made->Positions().Rows().size(), 1U);
    EXPECT_EQ(made->Positions().Rows()[0].Name, "Cement");
    EXPECT_EQ(made->Positions().Rows()[0].Quantity, Currency::FromUnits(3));
    EXPECT_EQ(made->Firma()->IdentifierText(), "Hurtownia Beta");

    // The first was saved: the bricks from the supplier chosen.  The
    // collective order left the stores and the list.
    std::vector<std::string> others;
    for (const std::string& key : StoredOrders()) {
        EXPECT_NE(util::StripMonthKey(key), kCollective);
        if (key != made->Key())
            others.push_back(key);
    }
    ASSERT_EQ(others.size(), 1U) << "the first order saved, nothing else";
    const std::string first = others[0];
    EXPECT_EQ(Orders().ReadString(first, "Odbior", ""), chosen);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !CollectiveOrderListed(); }));

    // The bricks' order keeps their table, and both the list's remark.
    trade::TSpecyfikacja stored;
    stored.SetAsString(program_->GetSession().GetKindItemStore(SectionCode::kOrder)->ReadString(first, "specyf", ""));
    EXPECT_EQ(stored.GetItem(0).GetCell(0, 0), "Palety 2 szt");
    EXPECT_EQ(stored.Remarks(), "Dostawa na budowę"_w);
    EXPECT_EQ(made->ItemisedList().List().Remarks(), "Dostawa na budowę"_w);
    EXPECT_EQ(made->ItemisedList().List().GetItem(0).RowCount(), 0) << "the cement has no table";

    // Both orders were made from the estimate.
    const std::string links = program_->GetSession().Ovconfig().ReadString("inne", "wynikowe", "");
    EXPECT_NE(links.find(estimateKey_), std::string::npos) << links;
    EXPECT_NE(links.find(first), std::string::npos) << links;
    EXPECT_NE(links.find(made->Key()), std::string::npos) << links;
}

TEST_F(CollectiveOrderRoad, ACancelledCollectiveOrderLeavesNoOrder)
{
    const std::string collectiveKey = OrderTheEstimate();
    ASSERT_FALSE(collectiveKey.empty());
    QTest::mouseClick(Editor()->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Editor(); }, 20000)) << SeenWindows(answers);
    EXPECT_TRUE(answers.AllUsed()) << "nothing is asked";
    EXPECT_FALSE(Orders().SectionExists(collectiveKey));
    EXPECT_TRUE(StoredOrders().empty());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !CollectiveOrderListed(); }));
}

TEST_F(CollectiveOrderRoad, AcceptingAnEstimateOrdersWhatItLacksFirstAndGoesOnWhenNothingLacks)
{
    const std::string& brick = kBrick;
    app::Session& session = program_->GetSession();
    store::TBiggerIniFile& invoices = *session.GetKindStore(SectionCode::kSalesInvoice);
    store::TBiggerIniFile& estimates = *session.GetKindStore(SectionCode::kCostEstimate);
    // "Nowy towar" of a sale: 50 hollow blocks in stock.
    answers.Always("NowyTowar", [](QWidget* question) {
        if (auto* value = question->findChild<QLineEdit*>()) {
            value->selectAll();
            QTest::keyClicks(value, "50");
        }
        ClickButton(question, "OK");
    });
    ASSERT_FALSE(StartDocument(SectionCode::kSalesInvoice, {"Pustak", "szt", "", "23 %", "1", "6,00"}).empty())
        << SeenWindows(answers);
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
    QTest::mouseClick(Editor()->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr && answers.AllUsed(); }, 20000))
        << SeenWindows(answers);
    const int invoicesBefore = invoices.SectionCount();

    // Bricks none of which are in stock: "Akceptuj" saves the estimate and
    // puts the collective order first; closed, no invoice is made.
    const std::string lacking = StartDocument(SectionCode::kCostEstimate, {"Cegła", "szt", "", "23 %", "8", "2,50"});
    ASSERT_FALSE(lacking.empty()) << SeenWindows(answers);
    auto* accept = Editor()->findChild<QPushButton*>("btnAkceptuj");
    ASSERT_TRUE(accept && accept->isVisible());
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() && Editor()->IsCollectiveOrder(); }, 20000))
        << SeenWindows(answers);
    ASSERT_EQ(Editor()->Positions().Rows().size(), 1U);
    EXPECT_EQ(Editor()->Positions().Rows()[0].Name, brick);
    EXPECT_EQ(Editor()->Positions().Rows()[0].Quantity, Currency::FromUnits(8));
    EXPECT_TRUE(estimates.SectionExists(lacking));
    EXPECT_EQ(invoices.SectionCount(), invoicesBefore);
    // The collective order is given up.
    QTest::mouseClick(Editor()->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Editor(); }, 20000)) << SeenWindows(answers);
    EXPECT_EQ(invoices.SectionCount(), invoicesBefore);

    // Hollow blocks in stock, for another buyer: "Akceptuj" goes on to the
    // acceptance window without a message, and the invoice is made.
    const std::string stocked =
        StartDocument(SectionCode::kCostEstimate, {"Pustak", "szt", "", "23 %", "5", "6,00"}, "Dom Kowalski");
    ASSERT_FALSE(stocked.empty()) << SeenWindows(answers);
    accept = Editor()->findChild<QPushButton*>("btnAkceptuj");
    ASSERT_TRUE(accept && accept->isVisible());
    answers.Then([](QWidget* acceptance) { ClickButton(acceptance, "OK"); }, "the acceptance window");
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return Editor() && Editor()->Kind() == SectionCode::kSalesInvoice && answers.AllUsed(); }, 20000))
        << SeenWindows(answers);
    EXPECT_TRUE(estimates.SectionExists(stocked));
    EXPECT_EQ(invoices.SectionCount(), invoicesBefore + 1);
    EXPECT_EQ(session.Faktpoz().ReadString(Editor()->Key(), "naz", ""), "Pustak");
}

TEST_F(CollectiveOrderRoad, AuxiliaryPurchaseOfAnOrderWhosePurchaseExistsOpensThatPurchase)
{
    store::TBiggerIniFile& purchases = *program_->GetSession().GetKindStore(SectionCode::kPurchase);
    // Orders name the supplier's invoice while RR invoices are on (the
    // settings' "Faktury RR").
    program_->GetSession().Ovconfig().WriteBool("inne", "rr", true);
    program_->Workspace().CompanyOpened();
    // The supplier's invoice "FV 7/2026" entered as a purchase.
    ASSERT_TRUE(Window().GoToSection(SectionCode::kPurchase));
    answers.Then(
        [](QWidget* window) {
            if (auto* field = window->findChild<QPlainTextEdit*>())
                TypeOver(field, "FV 7/2026");
            // The field reports its change on a short timer.
            auto* ok = window->findChild<QPushButton*>("BtnOk");
            const bool mayConfirm = ok && QTest::qWaitFor([ok] { return ok->isEnabled(); }, 5000);
            EXPECT_TRUE(mayConfirm) << "the typed number is refused";
            ClickButton(window, mayConfirm ? "OK" : "Anuluj");
        },
        "the number of the purchase");
    PressInWindow(Window(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() != nullptr; }, 20000)) << SeenWindows(answers);
    Window().activateWindow();
    const std::string purchase = Editor()->Key();
    orv::test::TypeCompany(Editor(), "Hurtownia Beta");
    controls::TMyCalc* amount = Editor()->findChild<trade::ui::TKosztFrame*>()->edNetto(0);
    TypeOver(amount, "100,00");
    QTest::keyClick(amount, Qt::Key_Tab);
    GoOnDespiteTheLedgersWarning(answers);
    QTest::mouseClick(Editor()->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr; }, 20000)) << SeenWindows(answers);
    ASSERT_TRUE(purchases.SectionExists(purchase));
    const int purchasesBefore = purchases.SectionCount();

    // An order naming that invoice: "Pomocniczy Zakup" turns bold as the
    // number is typed.
    ASSERT_TRUE(Window().GoToSection(SectionCode::kOrder));
    ASSERT_FALSE(StartNewInvoice(Window(), answers).empty()) << SeenWindows(answers);
    auto* auxiliary = Editor()->findChild<QPushButton*>("btnPomocniczyZakup");
    ASSERT_TRUE(auxiliary && auxiliary->isVisible()) << "orders offer \"Pomocniczy Zakup\" while purchases are on";
    EXPECT_FALSE(auxiliary->font().bold());
    TypeOver(Editor()->Ogolne()->cbFaktura(), "FV 7/2026");
    EXPECT_TRUE(auxiliary->font().bold());

    // Its click opens the purchase; none is made.
    answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "the question whether to save the order");
    QTest::mouseClick(auxiliary, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() && Editor()->Kind() == SectionCode::kPurchase; }, 20000))
        << SeenWindows(answers);
    EXPECT_TRUE(answers.AllUsed()) << SeenWindows(answers);
    EXPECT_EQ(Editor()->Key(), purchase);
    EXPECT_EQ(purchases.SectionCount(), purchasesBefore);
}

}  // namespace
}  // namespace orv::test
