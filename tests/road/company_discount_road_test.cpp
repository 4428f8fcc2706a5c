// A shop with price levels per goods folder keeps for its buyer "Hurtownia
// Gamma" the default level "A" (2 %) and the level "B" (5 %) for the
// folder "Farby".  Its record holds the discount 7 % of an older invoice.
// Chosen in a new invoice, the buyer brings that discount into the
// position being entered and its default level "A" into the level choice
// (its levels are not counted once more as a discount), and the position
// added takes both.  A paint entered for that buyer takes the level "B"
// of its folder.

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

// The shop's settings, its folder "Farby" (with the paint "Emalia") and its
// buyer "Hurtownia Gamma" with the levels A (2 %) for all goods and B (5 %)
// for "Farby", on the invoice section; the new invoice's editor.
class CompanyDiscountRoad : public RoadTest {
protected:
    trade::ui::TDocumentEditor* StartInvoiceOfTheShop(const char* oldDiscount)
    {
        program_ = StartAndShow();
        if (!program_)
            return nullptr;
        orv::shell::MainWindow& window = program_->Window();
        app::Session& session = program_->GetSession();
        for (const char* key : {"wlpoz", "foldery", "foldpoz"})
            session.Ovconfig().WriteBool("towary", key, true);
        trade::PriceLevelTable table;
        table.Percents = {Currency(), Amount(2), Amount(5)};
        table.Names.Clear();
        for (const char* name : {"", "A", "B"})
            table.Names.Add(name);
        window.Company().Lists().PriceLevels = trade::PackPriceLevels(table);
        auto paints = std::make_unique<util::TTrItem>();
        paints->SetName("Farby");
        paints->Values().Add("Emalia");
        window.Company().StartState().GoodsTree.Root().Children().Add(std::move(paints));
        session.Adresy().WriteString("Hurtownia Gamma", "Nazwa", "Hurtownia Gamma");
        if (oldDiscount)
            session.Adresy().WriteString("Hurtownia Gamma", "Rab", oldDiscount);
        session.Adresy().WriteString("Hurtownia Gamma", "FPoz",
                                     "\x95"
                                     "A\x97\x22\x20\x96"
                                     "Farby\x95"
                                     "B\x97\x25\x20");
        if (!window.GoToSection(SectionCode::kSalesInvoice) || StartNewInvoice(window, answers).empty())
            return nullptr;
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        if (editor)
            TypeHeaderFields(*editor);
        return editor;
    }
    std::unique_ptr<orv::shell::Program> program_;
};

TEST_F(CompanyDiscountRoad, TheBuyerOfANewInvoiceBringsItsDiscountAndItsDefaultLevel)
{
    trade::ui::TDocumentEditor* editor = StartInvoiceOfTheShop("7");
    ASSERT_TRUE(editor) << SeenWindows(answers);
    trade::ui::TPozycje& panel = *editor->Pozycje();
    TypeCompany(editor, "Hurtownia Gamma");
    Settle();
    EXPECT_EQ(panel.edRabat()->Value(), Amount(7));
    EXPECT_EQ(panel.cbPoziom()->GetItemIndex(), 1);

    TypeAndLeave(panel.cbNazwa(), "Emalia");
    TypeAndLeave(panel.edSprzedaz(), "100");
    TypeOver(panel.edIlosc(), "1");
    QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(editor->Positions().Rows().size(), 1u) << SeenWindows(answers);
    EXPECT_EQ(editor->Positions().Rows()[0].Discount, Amount(7));
    EXPECT_EQ(editor->Positions().Rows()[0].PriceLevel, 1);
}

TEST_F(CompanyDiscountRoad, GoodsOfAFolderTakeTheBuyersLevelOfThatFolder)
{
    trade::ui::TDocumentEditor* editor = StartInvoiceOfTheShop(nullptr);
    ASSERT_TRUE(editor) << SeenWindows(answers);
    trade::ui::TPozycje& panel = *editor->Pozycje();
    TypeAndLeave(panel.cbNazwa(), "Emalia");
    TypeCompany(editor, "Hurtownia Gamma");
    Settle();
    EXPECT_EQ(panel.cbPoziom()->GetItemIndex(), 2) << SeenWindows(answers);
}

}  // namespace
}  // namespace orv::test
