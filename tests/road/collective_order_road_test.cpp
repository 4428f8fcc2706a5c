// A builder's estimate needs bricks the stock does not hold.  "Zamów"
// saves it and lists what is missing in "Zamówienie Zbiorcze"; the
// supplier typed for the row, OK makes the order for that supplier with the
// missing bricks, opened in the editor, and the estimate knows the order
// was made from it (the register names both).

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/orders/ui/collective_order_window.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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

}  // namespace
}  // namespace orv::test
