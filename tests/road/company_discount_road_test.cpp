// A shop with price levels per goods folder keeps for its buyer "Hurtownia
// Gamma" the default level "A" (2 %) and the level "B" (5 %) for the
// folder "Farby".  Its record still holds the discount 7 % of an older
// invoice.  Chosen in a new invoice, the buyer brings the average of its
// levels, 3,5 %, into the discount of the position being entered, and the
// position added takes it.  A paint entered for that buyer takes the
// level "B" of its folder.

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/grids/choice_combo.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/levels/price_levels.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/folders/folder_tree.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using model::SectionCode;

Currency Amount(double value) { return Currency::FromDouble(value); }

void TypeAndLeave(QWidget* field, const char* text)
{
    TypeOver(field, QString::fromUtf8(text));
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

class CompanyDiscountRoad : public RoadTest {};

TEST_F(CompanyDiscountRoad, TheBuyerOfANewInvoiceBringsTheAverageOfItsFolderLevels)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    app::Session& session = program->GetSession();
    for (const char* key : {"wlpoz", "foldery", "foldpoz"})
        session.Ovconfig().WriteBool("towary", key, true);
    auto paints = std::make_unique<util::TTrItem>();
    paints->SetName("Farby");
    window.StartState().GoodsTree.Root().Children().Add(std::move(paints));
    session.Adresy().WriteString("Hurtownia Gamma", "Nazwa", "Hurtownia Gamma");
    session.Adresy().WriteString("Hurtownia Gamma", "Rab", "7");
    session.Adresy().WriteString("Hurtownia Gamma", "FPoz",
                                 "\x95"
                                 "A\x97\x22\x20\x96"
                                 "Farby\x95"
                                 "B\x97\x25\x20");

    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    trade::ui::TPozycje& panel = *editor->Pozycje();
    TypeHeaderFields(*editor);
    TypeCompany(editor, "Hurtownia Gamma");
    Settle();
    EXPECT_EQ(panel.edRabat()->Value(), Amount(3.5));

    TypeAndLeave(panel.cbNazwa(), "Emalia");
    TypeAndLeave(panel.edSprzedaz(), "100");
    TypeOver(panel.edIlosc(), "1");
    QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(editor->Positions().Rows().size(), 1u) << SeenWindows(answers);
    EXPECT_EQ(editor->Positions().Rows()[0].Discount, Amount(3.5));
}

TEST_F(CompanyDiscountRoad, GoodsOfAFolderTakeTheBuyersLevelOfThatFolder)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    app::Session& session = program->GetSession();
    for (const char* key : {"wlpoz", "foldery", "foldpoz"})
        session.Ovconfig().WriteBool("towary", key, true);
    trade::PriceLevelTable table;
    table.Percents = {Currency(), Amount(2), Amount(5)};
    table.Names.Clear();
    for (const char* name : {"", "A", "B"})
        table.Names.Add(name);
    window.Lists().PriceLevels = trade::PackPriceLevels(table);
    auto paints = std::make_unique<util::TTrItem>();
    paints->SetName("Farby");
    paints->Values().Add("Emalia");
    window.StartState().GoodsTree.Root().Children().Add(std::move(paints));
    session.Adresy().WriteString("Hurtownia Gamma", "Nazwa", "Hurtownia Gamma");
    session.Adresy().WriteString("Hurtownia Gamma", "FPoz",
                                 "\x95"
                                 "A\x97\x22\x20\x96"
                                 "Farby\x95"
                                 "B\x97\x25\x20");

    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    trade::ui::TPozycje& panel = *editor->Pozycje();
    TypeHeaderFields(*editor);
    TypeAndLeave(panel.cbNazwa(), "Emalia");
    TypeCompany(editor, "Hurtownia Gamma");
    Settle();
    EXPECT_EQ(panel.cbPoziom()->GetItemIndex(), 2) << SeenWindows(answers);
}

}  // namespace
}  // namespace orv::test
