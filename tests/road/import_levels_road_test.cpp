// With price levels on, an invoice imports another one into the components
// of its office set; the other invoice sold a pen at "Hurt" (-10 %), a
// level this invoice lacks.  The import adds "Hurt" and sorts the level
// table, and every row of the invoice, the rows above the components as
// well, stays on the level it had: back up the invoice's own rows are at
// 0 %, priced as before, and the save stores their levels as such.

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/grids/choice_combo.h"
#include "controls/grids/vst_grid.h"
#include "controls/lists/vst_list_box.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/goods_card/goods_card.h"
#include "trade/imports/ui/import_window.h"
#include "trade/levels/price_levels.h"
#include "trade/levels/ui/level_editor.h"
#include "trade/positions/ui/positions_frame.h"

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

class ImportLevelsRoad : public RoadTest {
protected:
    ImportLevelsRoad()
    {
        // The installation has the stock module with composite goods (7).
        app::WriteSelectedModules(app::ParseModuleSelection("m0,m2,m3,m4,m6,m7,m11,m13"));
    }
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
    static QString Caption(trade::ui::TPozycje& frame)
    {
        auto* box = frame.findChild<QGroupBox*>();
        return box ? box->title() : QString();
    }
    static void AddComponent(trade::ui::TPozycje& frame, const char* name, const char* quantity)
    {
        TypeOver(frame.cbNazwa(), QString::fromUtf8(name));
        TypeOver(frame.edIlosc(), QString::fromUtf8(quantity));
        QTest::mouseClick(frame.btnDodaj(), Qt::LeftButton);
        Settle();
    }
    // A new invoice for the wholesaler; its editor.  From the third
    // invoice on, Ctrl+N asks no number.
    trade::ui::TDocumentEditor* NewInvoice(orv::shell::MainWindow& window, std::string& key, bool asked = true)
    {
        EXPECT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
        if (asked) {
            key = StartNewInvoice(window, answers);
        } else {
            PressInWindow(window, Qt::Key_N, Qt::ControlModifier);
            EXPECT_TRUE(QTest::qWaitFor([&window] { return ShownEditor(window) != nullptr; }, 20000));
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            key = ShownEditor(window) ? ShownEditor(window)->Key() : std::string();
        }
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        if (key.empty() || !editor) {
            ADD_FAILURE() << "no new invoice";
            return nullptr;
        }
        TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
        TypeHeaderFields(*editor);
        return editor;
    }
    // Ctrl+Enter, the printout declined.
    void Save(orv::shell::MainWindow& window)
    {
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
        PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000)) << SeenWindows(answers);
    }
    // The percent of a row's level in the editor's table.
    static Currency PercentOf(const trade::ui::TDocumentEditor& editor, const trade::PositionRow& row)
    {
        const trade::PriceLevelTable& table = editor.LevelTable();
        return table.Percents.at(static_cast<size_t>(trade::EffectiveLevel(table, row.PriceLevel, -1)));
    }
};

TEST_F(ImportLevelsRoad, AnImportAmongTheComponentsKeepsTheInvoicesOwnRowsOnTheirLevels)
{
    const std::string set = "Zestaw biurowy"_w;
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    session.Ovconfig().WriteBool("towary", "wlpoz", true);
    // The run's levels: the base one and "Stały klient" of -5 %.
    trade::PriceLevelTable run;
    run.Percents = {Currency{}, Currency::FromUnits(5)};
    run.Names = util::TStringList{"", "Stały klient"_w};
    window.Company().Lists().PriceLevels = trade::PackPriceLevels(run);
    AnswerNewGoods(answers, "50");

    // The goods, and the set's components: two pens and a calendar.
    std::string key;
    trade::ui::TDocumentEditor* editor = NewInvoice(window, key);
    ASSERT_TRUE(editor);
    TypeLine(*editor, {"Długopis", "szt.", "", "23 %", "1", "3,00"});
    TypeLine(*editor, {"Kalendarz", "szt.", "", "8 %", "1", "20,00"});
    TypeLine(*editor, {"Zestaw biurowy", "kpl.", "", "23 %", "1", "30,00"});
    Save(window);
    trade::ui::TGoodsCard* card = OpenGoodsCard(window, set);
    ASSERT_TRUE(card);
    trade::ui::TPozycje& cardFrame = *card->Pozycje();
    QTest::mouseClick(cardFrame.btnSkladniki(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(cardFrame) == QString::fromUtf8("Zestaw biurowy"); }));
    AddComponent(cardFrame, "Długopis", "2");
    AddComponent(cardFrame, "Kalendarz", "1");
    QTest::mouseClick(cardFrame.btnPowrot(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(cardFrame) == "Pozycje"; }));
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);
    Settle();
    ASSERT_TRUE(session.Towary().ValueExists(set, "sklad"));

    // The source: a pen sold at "Hurt" (-10 %), a level made in its level
    // editor.
    std::string source;
    editor = NewInvoice(window, source);
    ASSERT_TRUE(editor);
    trade::ui::TPozycje& panel = *editor->Pozycje();
    TypeOver(panel.cbNazwa(), QString::fromUtf8("Długopis"));
    QTest::keyClick(panel.cbNazwa(), Qt::Key_Tab);
    Settle();
    AddPriceLevel(*editor, "-10", "Hurt");
    ASSERT_EQ(editor->LevelTable().Names[0], "Hurt");
    controls::TChoiceCombo* levels = panel.cbPoziom();
    levels->setFocus();
    QTest::keyClick(levels, Qt::Key_Home);
    Settle();
    ASSERT_EQ(editor->Positions().Entry().PriceLevel, 0);
    TypeOver(panel.edIlosc(), "1");
    QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
    Settle();
    window.activateWindow();
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Currency::FromDouble(2.7));
    Save(window);

    // The invoice: a pen, a calendar and the set, each with the level of
    // 0 % chosen for it.
    editor = NewInvoice(window, key, false);
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->LevelTable().Count(), 2);
    trade::ui::TPozycje& positions = *editor->Pozycje();
    for (const char* name : {"Długopis", "Kalendarz", "Zestaw biurowy"}) {
        TypeOver(positions.cbNazwa(), QString::fromUtf8(name));
        QTest::keyClick(positions.cbNazwa(), Qt::Key_Tab);
        Settle();
        TypeOver(positions.edIlosc(), "1");
        positions.cbPoziom()->setFocus();
        QTest::keyClick(positions.cbPoziom(), Qt::Key_Down);
        QTest::keyClick(positions.cbPoziom(), Qt::Key_Home);
        Settle();
        ASSERT_EQ(editor->Positions().Entry().PriceLevel, 0) << name;
        QTest::mouseClick(positions.btnDodaj(), Qt::LeftButton);
        Settle();
    }
    ASSERT_EQ(editor->Positions().Rows().size(), 3u);
    ASSERT_EQ(editor->Positions().Rows()[0].Price, Currency::FromUnits(3));
    const Currency setPrice = editor->Positions().Rows()[2].Price;
    ASSERT_GT(setPrice, Currency());

    // "Składniki >" on the set, the source imported among its components:
    // "Hurt" joins the table, which is sorted.
    controls::TVSTGrid* grid = positions.Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
    Settle();
    ASSERT_EQ(editor->Positions().Entry().Name, set);
    QTest::mouseClick(positions.btnSkladniki(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(positions) == QString::fromUtf8("Zestaw biurowy"); }));
    answers.Then(
        [&source](QWidget* window) {
            auto* form = qobject_cast<trade::ui::TImportujForm*>(window);
            ASSERT_TRUE(form);
            auto* cards = form->findChild<controls::TMyComboBox*>("cbKartoteka");
            cards->SetItemIndex(cards->findData(static_cast<int>(model::ToInt(SectionCode::kSalesInvoice))));
            int row = 0;
            while (row < form->RowCount() && form->GetNumberAt(row) != source)
                ++row;
            ASSERT_LT(row, form->RowCount()) << "the source is listed";
            form->findChild<controls::TVSTListBox*>("lxNumer")->SetItemIndex(row);
            QTest::mouseClick(form->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        },
        "the import window");
    QTest::mouseClick(positions.btnImportuj(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    ASSERT_EQ(editor->LevelTable().Count(), 3);
    EXPECT_EQ(editor->LevelTable().Names[0], "Hurt");

    // Back up: the invoice's own rows at 0 %, the set priced as its
    // components now stand, without "Hurt".
    QTest::mouseClick(positions.btnPowrot(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(positions) == "Pozycje"; }));
    const std::vector<trade::PositionRow>& rows = editor->Positions().Rows();
    ASSERT_EQ(rows.size(), 3u);
    for (const trade::PositionRow& row : rows)
        EXPECT_EQ(PercentOf(*editor, row), Currency()) << row.Name;
    EXPECT_EQ(rows[0].Price, Currency::FromUnits(3));
    EXPECT_EQ(rows[1].Price, Currency::FromUnits(20));
    EXPECT_EQ(rows[2].PriceLevel, rows[0].PriceLevel);
    Save(window);
    EXPECT_EQ(session.Faktpoz().ReadString(key, "pzm", ""), "222");
}

}  // namespace
}  // namespace orv::test
