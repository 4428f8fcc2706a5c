// A wholesaler sells to "Hurtownia Beta" at its level "Hurt" (-10 %): the
// first invoice for the buyer has the level chosen for its position by
// hand, and its save keeps "Hurt" as the buyer's usual level.  The next
// invoice for the same buyer starts at "Hurt": the chair, whose price is
// 100,00, goes in at 90,00 without the level being chosen again.

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/grids/choice_combo.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/levels/price_levels.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using model::SectionCode;

Currency Amount(double value) { return Currency::FromDouble(value); }

class BuyerLevelRoad : public RoadTest {
protected:
    // A new invoice for the buyer, its header typed: its editor.
    trade::ui::TDocumentEditor* NewInvoiceFor(orv::shell::MainWindow& window, const char* buyer)
    {
        key = StartNewInvoice(window, answers);
        if (key.empty())
            return nullptr;
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        if (!editor)
            return nullptr;
        TypeCompany(editor, buyer);
        Settle();
        TypeHeaderFields(*editor);
        return editor;
    }
    // The position entered with Enter, the invoice saved with OK and the
    // print offer declined.
    void AddAndSave(orv::shell::MainWindow& window, trade::ui::TDocumentEditor& editor)
    {
        trade::ui::TPozycje& panel = *editor.Pozycje();
        TypeOver(panel.edIlosc(), "2");
        QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
        Settle();
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
        QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
        EXPECT_TRUE(QTest::qWaitFor([&window] { return ShownEditor(window) == nullptr; }, 20000))
            << SeenWindows(answers);
    }
    // The key of the last new invoice.
    std::string key;
};

TEST_F(BuyerLevelRoad, TheLevelOfTheBuyersInvoiceIsWhereItsNextInvoiceStarts)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    app::Session& session = program->GetSession();
    // "Poziomy cen" of the goods' settings, and the levels 0 % and "Hurt".
    session.Ovconfig().WriteBool("towary", "wlpoz", true);
    trade::PriceLevelTable table;
    table.Percents = {Currency(), Amount(10)};
    table.Names = util::TStringList{"", "Hurt"};
    window.Company().Lists().PriceLevels = trade::PackPriceLevels(table);
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    // The first invoice: the buyer has no level yet; "Hurt" chosen by hand.
    trade::ui::TDocumentEditor* first = NewInvoiceFor(window, "Hurtownia Beta");
    ASSERT_TRUE(first) << SeenWindows(answers);
    trade::ui::TPozycje& panel = *first->Pozycje();
    EXPECT_EQ(panel.cbPoziom()->GetItemIndex(), 0);
    TypeAndLeave(panel.cbNazwa(), "Krzesło");
    TypeAndLeave(panel.edSprzedaz(), "100");
    controls::TChoiceCombo* levels = panel.cbPoziom();
    levels->setFocus();
    QTest::keyClick(levels, Qt::Key_Home);
    QTest::keyClick(levels, Qt::Key_Down);
    Settle();
    ASSERT_EQ(levels->GetItemIndex(), 1);
    EXPECT_EQ(panel.edSprzedaz()->Value(), Amount(90));
    AddAndSave(window, *first);
    // The buyer keeps "Hurt" as its level for all goods.
    EXPECT_EQ(session.Adresy().ReadString("Hurtownia Beta", "FPoz", ""), "\x95Hurt\x97\x2A\x20");

    // The next invoice for the buyer starts at "Hurt".
    trade::ui::TDocumentEditor* next = NewInvoiceFor(window, "Hurtownia Beta");
    ASSERT_TRUE(next) << SeenWindows(answers);
    trade::ui::TPozycje& nextPanel = *next->Pozycje();
    EXPECT_EQ(nextPanel.cbPoziom()->GetItemIndex(), 1);
    TypeAndLeave(nextPanel.cbNazwa(), "Krzesło");
    EXPECT_EQ(nextPanel.edSprzedaz()->Value(), Amount(90));
    AddAndSave(window, *next);

    // Opened again: the position at "Hurt", 90,00 from its base of 100,00.
    trade::ui::TDocumentEditor* saved = OpenListedEntry(window, key);
    ASSERT_TRUE(saved) << SeenWindows(answers);
    ASSERT_EQ(saved->Positions().Rows().size(), 1u);
    EXPECT_EQ(saved->Positions().Rows()[0].PriceLevel, 1);
    EXPECT_EQ(saved->Positions().Rows()[0].Price, Amount(90));
    EXPECT_EQ(saved->Positions().Rows()[0].BasePrice, Amount(100));
    QTest::mouseClick(saved->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !ShownEditor(window); })) << SeenWindows(answers);
}

}  // namespace
}  // namespace orv::test
