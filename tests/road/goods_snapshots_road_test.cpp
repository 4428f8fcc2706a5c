// A composite's components changed from inside a document: the owner sells
// an office set of a pen and a calendar.  In an invoice for a wholesaler he
// drills into the set and replaces the pen by a pencil: leaving the level
// asks "Zamiana składnika"; Anuluj keeps him in the components, OK with
// "only for the recipient" records the pencil as the wholesaler's
// substitute of the pen, and he saves the invoice.  He opens it again,
// makes the set five calendars and goes back up, then closes the invoice
// without saving: the set's goods record is as it was.

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/buttons/my_check_box.h"
#include "controls/fields/my_calc.h"
#include "controls/grids/vst_grid.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/composites/component_records.h"
#include "trade/composites/component_substitutes.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/goods_card/goods_card.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

class GoodsSnapshotsRoad : public RoadTest {
protected:
    GoodsSnapshotsRoad()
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
    static void ClickRow(trade::ui::TPozycje& frame, int row)
    {
        controls::TVSTGrid* grid = frame.Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
        Settle();
    }

    // The goods typed new into an invoice, 50 of each in stock; then the
    // set's card gets its pen and calendar.
    void MakeGoods(orv::shell::MainWindow& window)
    {
        answers.Always("NowyTowar", [](QWidget* question) {
            auto* value = question->findChild<QLineEdit*>();
            ASSERT_TRUE(value);
            value->selectAll();
            QTest::keyClicks(value, "50");
            ClickButton(question, "OK");
        });
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
        ASSERT_FALSE(StartNewInvoice(window, answers).empty());
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        ASSERT_TRUE(editor);
        TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
        TypeHeaderFields(*editor);
        TypeLine(*editor, {"Długopis", "szt.", "", "23 %", "1", "3,00"});
        TypeLine(*editor, {"Kalendarz", "szt.", "", "8 %", "1", "20,00"});
        TypeLine(*editor, {"Ołówek", "szt.", "", "23 %", "1", "1,00"});
        TypeLine(*editor, {"Zestaw biurowy", "kpl.", "", "23 %", "1", "30,00"});
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
        PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));

        trade::ui::TGoodsCard* card = OpenGoodsCard(window, "Zestaw biurowy"_w);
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
    }

    // A new invoice for the wholesaler with one set, drilled into.
    trade::ui::TDocumentEditor* OpenSetInInvoice(orv::shell::MainWindow& window)
    {
        if (!window.GoToSection(SectionCode::kSalesInvoice) || StartNewInvoice(window, answers).empty())
            return nullptr;
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        if (!editor)
            return nullptr;
        TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
        TypeHeaderFields(*editor);
        trade::ui::TPozycje& positions = *editor->Pozycje();
        TypeOver(positions.cbNazwa(), QString::fromUtf8("Zestaw biurowy"));
        TypeOver(positions.edIlosc(), "1");
        QTest::mouseClick(positions.btnDodaj(), Qt::LeftButton);
        Settle();
        ClickRow(positions, 0);
        QTest::mouseClick(positions.btnSkladniki(), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return Caption(positions) == QString::fromUtf8("Zestaw biurowy"); }))
            return nullptr;
        return editor;
    }
};

TEST_F(GoodsSnapshotsRoad, ADroppedInvoiceGivesBackTheSetAndAReplacementAsksWhereItIsRecorded)
{
    const std::string set = "Zestaw biurowy"_w;
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    MakeGoods(window);
    ASSERT_NE(session.Towary().ReadString(set, "sklad", ""), "");

    // The pen replaced by the pencil: "Zamiana składnika" on the way up.
    trade::ui::TDocumentEditor* editor = OpenSetInInvoice(window);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(answers.AllUsed()) << "the new invoice's number was not asked";
    trade::ui::TPozycje& level = *editor->Pozycje();
    ClickRow(level, 0);
    ASSERT_EQ(editor->Positions().Entry().Name, "Długopis"_w);
    TypeOver(level.cbNazwa(), QString::fromUtf8("Ołówek"));
    Settle();
    bool recipientOffered = false;
    answers.Then(
        [&recipientOffered](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Zamiana składnika"));
            auto* recipient = dialog->findChild<controls::TMyCheckBox*>("cxOdb");
            recipientOffered = recipient && recipient->isEnabled();
            ClickButton(dialog, "Anuluj");
        },
        "Zamiana składnika, cancelled");
    QTest::mouseClick(level.btnPowrot(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000));
    EXPECT_TRUE(recipientOffered);
    Settle();
    // Cancelled: still among the set's components, nothing recorded.
    EXPECT_EQ(Caption(level), QString::fromUtf8("Zestaw biurowy"));
    EXPECT_EQ(session.Towary().ReadString(set, "zamien", ""), "");

    answers.Then(
        [](QWidget* dialog) {
            auto* recipient = dialog->findChild<controls::TMyCheckBox*>("cxOdb");
            ASSERT_TRUE(recipient);
            recipient->setChecked(true);
            ClickButton(dialog, "OK");
        },
        "Zamiana składnika, only for the recipient");
    QTest::mouseClick(level.btnPowrot(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(level) == "Pozycje"; }, 20000));
    // The wholesaler's pencil stands for the pen; the set keeps its pen.
    trade::TZamienniki table;
    table.SetAsString(session.Towary().ReadString(set, "zamien", ""));
    ASSERT_EQ(table.Entries().size(), 1U);
    EXPECT_EQ(table.Entries()[0].Recipient, "hurtownia beta");
    ASSERT_EQ(table.Entries()[0].Replaced.Count(), 1);
    EXPECT_EQ(table.Entries()[0].Replaced[0], "Długopis"_w);
    EXPECT_EQ(table.Entries()[0].Substitutes[0], "Ołówek"_w);
    trade::TSkladnikiLista kept;
    kept.LoadFromString(session.Towary().ReadString(set, "sklad", ""), trade::ComponentForm::kGoods);
    ASSERT_EQ(kept.Count(), 2);
    EXPECT_EQ(kept.Get(0)->Name, "Długopis"_w);
    EXPECT_TRUE(session.Ovconfig().ReadBool("inne", "zmiskl.odb", false));

    // The invoice saved keeps the substitute.
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
    PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));
    EXPECT_NE(session.Towary().ReadString(set, "zamien", ""), "");

    // The invoice opened again: five calendars in the set instead of one,
    // typed inside it, are written to the set's record at once...
    ASSERT_FALSE(window.EntryKeys().empty());
    editor = OpenListedEntry(window, window.EntryKeys().back());
    ASSERT_TRUE(editor);
    trade::ui::TPozycje& positions = *editor->Pozycje();
    ClickRow(positions, 0);
    ASSERT_EQ(editor->Positions().Entry().Name, set);
    util::TStringList before;
    session.Towary().ReadSectionValues(set, before);
    QTest::mouseClick(positions.btnSkladniki(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(positions) == QString::fromUtf8("Zestaw biurowy"); }));
    ClickRow(positions, 1);
    ASSERT_EQ(editor->Positions().Entry().Name, "Kalendarz"_w);
    TypeOver(positions.edIlosc(), "5");
    QTest::keyClick(positions.edIlosc(), Qt::Key_Tab);
    Settle();
    QTest::mouseClick(positions.btnPowrot(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(positions) == "Pozycje"; }));
    trade::TSkladnikiLista changed;
    changed.LoadFromString(session.Towary().ReadString(set, "sklad", ""), trade::ComponentForm::kGoods);
    ASSERT_EQ(changed.Count(), 2);
    ASSERT_EQ(changed.Get(1)->Quantity, Currency::FromUnits(5));
    // ...and the invoice dropped: the set's record is back as it was.
    answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "keep the dropped invoice?");
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));
    util::TStringList after;
    session.Towary().ReadSectionValues(set, after);
    EXPECT_EQ(after.Text(), before.Text());
}

}  // namespace
}  // namespace orv::test
