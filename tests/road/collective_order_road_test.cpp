// A builder's estimate needs bricks the stock does not hold.  "Zamów"
// saves it and lists what is missing in "Zamówienie Zbiorcze"; the
// supplier typed for the row, OK makes the order for that supplier with the
// missing bricks, opened in the editor, and the estimate knows the order
// was made from it (the register names both).  "Akceptuj" of an estimate
// orders what it lacks first: the collective order comes and no invoice is
// made; an estimate of goods in stock goes on to its invoice at once.  On an
// order naming a supplier's invoice already entered as a purchase,
// "Pomocniczy Zakup" is bold and opens that purchase.

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/memos/memo2.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/editor/document_workspace.h"
#include "trade/editor/ui/cost_frame.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/header_frame.h"
#include "trade/orders/ui/collective_order_window.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QComboBox>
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

    std::unique_ptr<orv::shell::Program> program_;
};

TEST_F(CollectiveOrderRoad, TheBricksAnEstimateLacksAreOrderedFromTheirSupplier)
{
    const std::string brick = "Ceg\xB3"
                              "a";
    // "Nowy towar": the bricks are new, none in stock.
    answers.Always("NowyTowar", [](QWidget* question) { ClickButton(question, "OK"); });
    const std::string estimateKey = StartNewInvoice(Window(), answers);
    ASSERT_FALSE(estimateKey.empty()) << SeenWindows(answers);
    TDocumentEditor* estimate = Editor();
    TypeLine(*estimate, {"Cegła", "szt", "", "23 %", "8", "2,50"});
    orv::test::TypeCompany(estimate, "Budowa Nowak");
    TypeHeaderFields(*estimate);
    auto* order = estimate->findChild<QPushButton*>("btnZamow");
    ASSERT_TRUE(order && order->isVisible()) << "estimates offer \"Zamów\" while orders are on";

    // The collective order lists the 8 bricks missing; the supplier typed,
    // OK and "Tak" make the orders.
    std::vector<std::string> listed;
    answers.Then(
        [&listed](QWidget* window) {
            auto* form = qobject_cast<trade::ui::TCollectiveOrderWindow*>(window);
            if (!form) {
                ADD_FAILURE() << "not the collective order: " << window->metaObject()->className() << " "
                              << window->windowTitle().toStdString();
                for (auto* label : window->findChildren<QLabel*>())
                    ADD_FAILURE() << label->text().toStdString();
                window->close();
                return;
            }
            for (const trade::CollectiveRow& row : form->Rows())
                listed.push_back(row.Name + " " + std::to_string(row.Quantity.Raw() / 10000));
            auto* supplier = form->findChild<QComboBox*>("cbDostawca");
            supplier->lineEdit()->setFocus();
            QTest::keyClicks(supplier->lineEdit(), "Hurtownia Beta");
            QTest::mouseClick(form->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        },
        "the collective order");
    answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "the orders question");
    QTest::mouseClick(order, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() && Editor()->Kind() == SectionCode::kOrder; }, 20000))
        << SeenWindows(answers);
    EXPECT_EQ(listed, (std::vector<std::string>{brick + " 8"}));

    // The order is open with the missing bricks and the supplier.
    TDocumentEditor* made = Editor();
    ASSERT_EQ(made->Positions().Rows().size(), 1u);
    EXPECT_EQ(made->Positions().Rows()[0].Name, brick);
    EXPECT_EQ(made->Positions().Rows()[0].Quantity, Currency::FromUnits(8));
    EXPECT_EQ(made->Firma()->IdentifierText(), "Hurtownia Beta");

    // The estimate was saved, and the register knows the order was made
    // from it.
    store::TBiggerIniFile& estimates = *program_->GetSession().GetKindStore(SectionCode::kCostEstimate);
    EXPECT_TRUE(estimates.SectionExists(estimateKey));
    const std::string links = program_->GetSession().Ovconfig().ReadString("inne", "wynikowe", "");
    EXPECT_NE(links.find(estimateKey), std::string::npos) << links;
    EXPECT_NE(links.find(made->Key()), std::string::npos) << links;
}

TEST_F(CollectiveOrderRoad, AcceptingAnEstimateOrdersWhatItLacksFirstAndGoesOnWhenNothingLacks)
{
    const std::string brick = "Ceg\xB3"
                              "a";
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
    std::vector<std::string> listed;
    answers.Then(
        [&listed](QWidget* window) {
            if (auto* form = qobject_cast<trade::ui::TCollectiveOrderWindow*>(window))
                for (const trade::CollectiveRow& row : form->Rows())
                    listed.push_back(row.Name + " " + std::to_string(row.Quantity.Raw() / 10000));
            else
                ADD_FAILURE() << "not the collective order: " << window->windowTitle().toStdString();
            window->close();
        },
        "the collective order");
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    EXPECT_EQ(listed, (std::vector<std::string>{brick + " 8"}));
    EXPECT_TRUE(estimates.SectionExists(lacking));
    EXPECT_EQ(invoices.SectionCount(), invoicesBefore);
    EXPECT_EQ(session.CurrentSection(), SectionCode::kCostEstimate);
    EXPECT_TRUE(!Editor() || Editor()->Kind() == SectionCode::kCostEstimate);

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
