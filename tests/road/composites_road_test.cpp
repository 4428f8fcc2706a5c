// Composite goods through a day: the owner sells a pen, a calendar and an
// office set, each typed new into an invoice (so the goods exist, each
// with its stock and price), opens the set's card, drills into its components and adds
// two pens and a calendar, comes back up and saves the card.  The set's
// record keeps the components; an invoice selling one set beside five pens
// is taxed by its components' rates and takes their stock, and a set sold
// on its own prints its pen and calendar under it, where nothing else on
// the printout sells them.  A pen made of the set is refused, and a name
// typed with a dash the stored records reserve is stored mended.

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/grids/vst_grid.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/composites/component_records.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/goods_card/goods_card.h"
#include "trade/goods/goods_name_text.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_list.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

// The rows of a printout's positions table as pdftotext lays them out: the
// number, name, unit and quantity of each line that starts with a row
// number or a component's dash (the prices left out).
std::vector<std::string> PrintedRows(const std::string& text)
{
    static const std::regex row(R"(^\s*(\d+|–)\s+(\S.*?)\s{2,}(\S+)\s+(\d+)(\s|$))");
    std::vector<std::string> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, row))
            rows.push_back(match.str(1) + " " + match.str(2) + " " + match.str(3) + " " + match.str(4));
    }
    return rows;
}

int Occurrences(const std::string& text, const std::string& word)
{
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

class CompositesRoad : public RoadTest {
protected:
    CompositesRoad()
    {
        // The installation has the stock module with composite goods (7).
        app::WriteSelectedModules(app::ParseModuleSelection("m0,m2,m3,m4,m6,m7,m11,m13"));
    }
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }

    static Currency Stock(app::Session& session, const std::string& name)
    {
        trade::TDostawyLista lots;
        lots.SetAsString(session.Towary().ReadString(name, "dost", ""));
        return lots.GetStock(-1);
    }
    // A component typed in the open level and added with "Dodaj".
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
    // The new goods typed into an invoice selling one of each: each asks
    // "Nowy towar", answered with 50 pens and calendars in stock and one
    // set, and keeps the price typed.
    void MakeGoods(orv::shell::MainWindow& window)
    {
        // The set is made as it is sold: the one in stock goes now.
        auto made = std::make_shared<int>(0);
        answers.Always("NowyTowar", [made](QWidget* question) {
            auto* value = question->findChild<QLineEdit*>();
            ASSERT_TRUE(value);
            value->selectAll();
            QTest::keyClicks(value, ++*made < 3 ? "50" : "1");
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
        TypeLine(*editor, {"Zestaw biurowy", "kpl.", "", "23 %", "1", "30,00"});
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
        PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));
    }
};

TEST_F(CompositesRoad, AnOfficeSetMadeOfAPenAndACalendarIsSoldByItsComponents)
{
    const std::string set = "Zestaw biurowy"_w;
    const std::string pen = "Długopis"_w;
    const std::string calendar = "Kalendarz"_w;
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    MakeGoods(window);
    ASSERT_TRUE(session.Towary().SectionExists(set));
    ASSERT_EQ(Stock(session, pen), Currency::FromUnits(49));
    ASSERT_EQ(Stock(session, set), Currency());

    // The set's card: "Składniki >" opens its (empty) components.
    trade::ui::TGoodsCard* card = OpenGoodsCard(window, set);
    ASSERT_TRUE(card);
    trade::ui::TPozycje& frame = *card->Pozycje();
    ASSERT_TRUE(frame.btnSkladniki()->isVisible());
    ASSERT_TRUE(frame.btnSkladniki()->isEnabled()) << frame.btnSkladniki()->toolTip().toStdString();
    QTest::mouseClick(frame.btnSkladniki(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(frame) == QString::fromUtf8("Zestaw biurowy"); }));
    // The set itself is not offered as its own component.
    EXPECT_EQ(frame.cbNazwa()->Items().IndexOf(set), -1);
    AddComponent(frame, "Długopis", "2");
    AddComponent(frame, "Kalendarz", "1");
    ASSERT_EQ(card->Entry().Rows().size(), 2U);

    // "< Powrót" writes them and shows the card again: its rates differ.
    QTest::mouseClick(frame.btnPowrot(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(frame) == "Pozycje"; }));
    EXPECT_EQ(card->Entry().Entry().VatLabel, "Składniki"_w);
    EXPECT_NE(frame.cbNazwa()->Items().IndexOf(set), -1) << "the set's name comes back";
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryOK"), Qt::LeftButton);
    Settle();

    // The stored components read back the same.
    trade::TSkladnikiLista components;
    components.LoadFromString(session.Towary().ReadString(set, "sklad", ""), trade::ComponentForm::kGoods);
    ASSERT_EQ(components.Count(), 2);
    EXPECT_EQ(components.Get(0)->Name, pen);
    EXPECT_EQ(components.Get(0)->Quantity, Currency::FromUnits(2));
    EXPECT_EQ(components.Get(1)->Name, calendar);
    EXPECT_EQ(components.Get(1)->Quantity, Currency::FromUnits(1));

    // A pen made of the set (the set already holds pens) is refused, the
    // message naming both, and the level stays open.
    card = OpenGoodsCard(window, pen);
    ASSERT_TRUE(card);
    trade::ui::TPozycje& penFrame = *card->Pozycje();
    QTest::mouseClick(penFrame.btnSkladniki(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(penFrame) == QString::fromUtf8("Długopis"); }));
    EXPECT_EQ(penFrame.cbNazwa()->Items().IndexOf(set), -1) << "a goods holding the pen is not offered";
    AddComponent(penFrame, "Zestaw biurowy", "1");
    std::string refusal;
    answers.Then(
        [&refusal](QWidget* message) {
            refusal = platform::Utf8ToWin1250(WindowText(message));
            ClickButton(message, "OK");
        },
        "the cycle refused");
    QTest::mouseClick(penFrame.btnPowrot(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000));
    EXPECT_NE(refusal.find(pen), std::string::npos) << platform::Win1250ToUtf8(refusal);
    EXPECT_NE(refusal.find(set), std::string::npos) << platform::Win1250ToUtf8(refusal);
    EXPECT_EQ(Caption(penFrame), QString::fromUtf8("Długopis"));
    EXPECT_FALSE(session.Towary().ValueExists(pen, "sklad"));
    QTest::mouseClick(card->findChild<QPushButton*>("btnTowaryAnuluj"), Qt::LeftButton);
    Settle();

    // One set sold on an invoice with five pens: a 23 % and an 8 % line;
    // with none of the sets in stock, its pens and calendar leave the
    // stock.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string key = StartNewInvoice(window, answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
    TypeHeaderFields(*editor);
    trade::ui::TPozycje& positions = *editor->Pozycje();
    TypeOver(positions.cbNazwa(), QString::fromUtf8("Zestaw biurowy"));
    TypeOver(positions.edIlosc(), "1");
    QTest::mouseClick(positions.btnDodaj(), Qt::LeftButton);
    Settle();
    AddComponent(positions, "Długopis", "5");
    ASSERT_EQ(editor->Positions().Rows().size(), 2U);

    // Inside the set's components the pen shows the stock the invoice
    // leaves it: 49 less the 5 sold on their own.
    controls::TVSTGrid* grid = positions.Grid();
    const auto clickRow = [grid](int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
        Settle();
    };
    clickRow(0);
    QTest::mouseClick(positions.btnSkladniki(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(positions) == QString::fromUtf8("Zestaw biurowy"); }));
    clickRow(0);
    ASSERT_EQ(editor->Positions().Entry().Name, pen);
    const QString penStock = positions.findChild<QLabel*>("lbInfoIloscLeft")->text();
    EXPECT_NE(penStock.indexOf("44"), -1) << penStock.toStdString();
    // The arrow beside the caption goes back up.
    ASSERT_TRUE(positions.imHead()->isVisible());
    QTest::mouseClick(positions.imHead(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(positions) == "Pozycje"; }));
    ASSERT_EQ(editor->Positions().Rows().size(), 2U);
    auto* totals = editor->findChild<controls::TVSTGrid*>("gridSumy");
    std::vector<std::string> labels;
    for (int row = 1; row < totals->RowCount(); ++row)
        labels.push_back(totals->GetCell(0, row));
    EXPECT_NE(std::find(labels.begin(), labels.end(), "23 %"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "8 %"), labels.end());
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));
    ASSERT_TRUE(session.Faktury().SectionExists(key));
    EXPECT_EQ(Stock(session, pen), Currency::FromUnits(42));
    EXPECT_EQ(Stock(session, calendar), Currency::FromUnits(48));

    // A set sold on its own, saved as a PDF: its pen and calendar are
    // printed under it, and nothing else on the printout sells them.
    ORV_REQUIRE_POPPLER();
    // The section holds two invoices: the third comes without the number
    // question.
    PressInWindow(window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownEditor(window) != nullptr; }, 20000)) << SeenWindows(answers);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
    TypeHeaderFields(*editor);
    TypeOver(editor->Pozycje()->cbNazwa(), QString::fromUtf8("Zestaw biurowy"));
    TypeOver(editor->Pozycje()->edIlosc(), "1");
    QTest::mouseClick(editor->Pozycje()->btnDodaj(), Qt::LeftButton);
    Settle();
    const std::filesystem::path pdf = ConfirmSavingPdf(window, answers, home.Path() / "faktura z zestawem");
    ASSERT_FALSE(pdf.empty());
    const std::string text = PdfText(pdf);
    EXPECT_EQ(PrintedRows(text),
              (std::vector<std::string>{"1 Zestaw biurowy kpl 1", "– Długopis szt 2", "– Kalendarz szt 1"}))
        << text;
    EXPECT_EQ(Occurrences(text, "Długopis"), 1) << text;
    EXPECT_EQ(Occurrences(text, "Kalendarz"), 1) << text;
    EXPECT_EQ(Stock(session, pen), Currency::FromUnits(40));
    EXPECT_EQ(Stock(session, calendar), Currency::FromUnits(47));
}

TEST_F(CompositesRoad, AGoodsNameTypedWithAReservedDashIsStoredMended)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    answers.Always("NowyTowar", [](QWidget* question) { ClickButton(question, "OK"); });
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(StartNewInvoice(window, answers).empty());
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    // "—" is byte 0x97 in the program's code page.
    TypeLine(*editor, {"Teczka — A4", "szt.", "", "23 %", "1", "5,00"});
    answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "keep the dropped invoice?");
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));
    const std::string typed = platform::Utf8ToWin1250("Teczka — A4");
    ASSERT_NE(typed.find('\x97'), std::string::npos);
    EXPECT_FALSE(session.Towary().SectionExists(typed));
    EXPECT_TRUE(session.Towary().SectionExists(trade::CleanGoodsName(typed)));
}

}  // namespace
}  // namespace orv::test
