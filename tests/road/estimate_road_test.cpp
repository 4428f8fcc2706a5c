// A builder prices a job in two sections: "Materiały" and "Robocizna",
// whose first position takes the whole sum of the materials.  The
// sections, the link and the prices come back when the estimate is opened
// again, and the next new estimate starts with the same sections; one that
// reserves nothing is accepted without ordering first.  A
// section whose content goes into new estimates gives the next estimate
// its bricks, reserved in the stock when it is saved; an estimate turned
// to euro converts the prices of the section not shown as well.

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/grids/choice_combo.h"
#include "controls/lists/vst_list_box.h"
#include "controls/search/search_memo.h"
#include "output/documents/document_printout.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/currency_frame.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/estimates/ui/section_choice.h"
#include "trade/estimates/ui/section_editor.h"
#include "trade/goods/company_goods.h"
#include "trade/imports/ui/import_window.h"
#include "trade/levels/ui/level_editor.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/used_deliveries.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;
using trade::ui::TDocumentEditor;

class EstimateRoad : public RoadTest {
protected:
    EstimateRoad()
    {
        // The installation has the cost estimates (8) besides the stock.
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

    static void ClickListRow(controls::TVSTListBox* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
        Settle();
    }
    static void TypeAndLeave(QWidget* field, const char* text)
    {
        TypeOver(field, QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_Tab);
        Settle();
    }
    // The section editor's title typed over and left with Tab.
    static void TypeTitle(trade::ui::TSekcje& frame, const char* utf8)
    {
        auto* field = frame.findChild<controls::TPullMemo3*>("cbNazwa");
        ASSERT_TRUE(field);
        field->setFocus();
        field->SelectAll();
        road::TypeText(field->GetMemo(), QString::fromUtf8(utf8));
        QTest::keyClick(field->GetMemo(), Qt::Key_Tab);
        Settle();
    }
    // The section choice's row clicked.
    void ShowSection(int index)
    {
        ClickListRow(Editor()->SectionChoice()->findChild<controls::TVSTListBox*>("lxSekcja"), index);
        ASSERT_EQ(Editor()->CurrentSection(), index);
    }
    std::vector<std::string> ChoiceNames() { return Editor()->SectionChoice()->Names(); }
    // The import window answered with the estimate of the key.
    void ChooseEstimateToImport(const std::string& key)
    {
        answers.Then(
            [key](QWidget* window) {
                auto* form = qobject_cast<trade::ui::TImportujForm*>(window);
                ASSERT_TRUE(form);
                auto* cards = form->findChild<controls::TMyComboBox*>("cbKartoteka");
                const int index = cards->findData(static_cast<int>(model::ToInt(SectionCode::kCostEstimate)));
                ASSERT_GE(index, 0) << "the estimates are offered";
                cards->SetItemIndex(index);
                int row = 0;
                while (row < form->RowCount() && form->GetNumberAt(row) != key)
                    ++row;
                ASSERT_LT(row, form->RowCount()) << "the estimate is listed";
                form->findChild<controls::TVSTListBox*>("lxNumer")->SetItemIndex(row);
                EXPECT_EQ(form->GetNumberAt(-1), key);
                QTest::mouseClick(form->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            },
            "the import window");
    }

    // "Edytuj sekcje" opened over the header.
    trade::ui::TSekcje* OpenSectionEditor()
    {
        QTest::mouseClick(Editor()->SectionChoice()->findChild<QWidget*>("btnEdytujSekcje"), Qt::LeftButton);
        Settle();
        trade::ui::TSekcje* frame = Editor()->SectionEditor();
        return frame && frame->isVisible() ? frame : nullptr;
    }
    void CloseSectionEditor(trade::ui::TSekcje& frame)
    {
        QTest::mouseClick(frame.findChild<QWidget*>("btnPowrot"), Qt::LeftButton);
        Settle();
        ASSERT_FALSE(frame.isVisible()) << SeenWindows(answers);
    }
    // The estimate saved with a counterparty, the printout not wanted.
    void SaveEstimate()
    {
        TDocumentEditor* editor = Editor();
        orv::test::TypeCompany(editor, "Budowa Nowak");
        TypeHeaderFields(*editor);
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
        QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr; }, 20000)) << SeenWindows(answers);
    }
    // The reserved quantity of the goods' deliveries as stored.
    Currency Reserved(const std::string& goods)
    {
        trade::TDostawyLista lots;
        lots.SetAsString(program_->GetSession().Towary().ReadString(goods, "dost", ""));
        Currency reserved;
        for (int i = 0; i < lots.Count(); ++i)
            reserved += lots.GetDelivery(i)->GetQuantity(0, true);
        return reserved;
    }
    // "Waluta:" → "<Edytuj waluty>": the currency added in the frame over
    // the header with the rate typed, not to be fetched.
    void AddCurrency(const char* code, const char* rate)
    {
        TDocumentEditor& editor = *Editor();
        auto* field = editor.findChild<controls::TMyComboBox*>("cbWaluta");
        ASSERT_TRUE(field && field->isVisible());
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        trade::ui::TWalutaFrame* frame = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (frame = editor.findChild<trade::ui::TWalutaFrame*>()) && frame->isVisible(); }));
        QTest::mouseClick(frame->findChild<QPushButton*>("btnDodaj"), Qt::LeftButton);
        TypeOver(frame->findChild<controls::TMyComboBox*>("cbKod")->lineEdit(), QString::fromUtf8(code));
        TypeOver(frame->findChild<controls::TMyCalc*>("edJednostka"), "1");
        TypeOver(frame->findChild<controls::TMyCalc*>("edKurs"), QString::fromUtf8(rate));
        auto* fetch = frame->findChild<QCheckBox*>("cxPobierz");
        if (fetch->isChecked())
            QTest::mouseClick(fetch, Qt::LeftButton);
        QTest::mouseClick(frame->findChild<QPushButton*>("btnPowrot"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.findChild<trade::ui::TWalutaFrame*>(); }));
    }
    // "Edytuj sekcje": the labour section below the first, its title and
    // the whole sum of the first section ("Wstaw sumę wyższej sekcji:").
    void AddLabourSectionWithTheSum()
    {
        trade::ui::TSekcje* frame = OpenSectionEditor();
        ASSERT_TRUE(frame);
        QTest::mouseClick(frame->findChild<QPushButton*>("btnDodaj"), Qt::LeftButton);
        Settle();
        TypeTitle(*frame, "Robocizna");
        ClickSumBox(*frame);
        TypeAndLeave(frame->findChild<QWidget*>("edProcent"), "100");
        CloseSectionEditor(*frame);
    }
    // "Edytuj sekcje": the sum link of the labour section switched off.
    void SwitchTheLabourSumOff()
    {
        trade::ui::TSekcje* frame = OpenSectionEditor();
        ASSERT_TRUE(frame);
        ClickListRow(frame->findChild<controls::TVSTListBox*>("lxSekcje"), 1);
        auto* sum = frame->findChild<QCheckBox*>("cxSuma");
        ASSERT_TRUE(sum->isChecked());
        ClickSumBox(*frame);
        ASSERT_FALSE(sum->isChecked());
        CloseSectionEditor(*frame);
    }
    static void ClickSumBox(trade::ui::TSekcje& frame)
    {
        auto* sum = frame.findChild<QCheckBox*>("cxSuma");
        QTest::mouseClick(sum, Qt::LeftButton, {}, QPoint(8, sum->height() / 2));
        Settle();
    }
    std::string AmountToPay() { return Editor()->findChild<QLabel*>("lbDoZaplaty")->text().toStdString(); }
    std::unique_ptr<orv::shell::Program> program_;
};

TEST_F(EstimateRoad, SectionsWithASumLinkAreStoredReopenedAndBecomeTheTemplate)
{
    const std::string key = StartNewInvoice(Window(), answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    TDocumentEditor* editor = Editor();
    ASSERT_TRUE(editor->SectionChoice());
    EXPECT_EQ(ChoiceNames(), std::vector<std::string>{"Og\xF3lne"});

    // "Edytuj sekcje": the first section renamed, a second one added with
    // the whole sum of the first.
    QTest::mouseClick(editor->SectionChoice()->findChild<QWidget*>("btnEdytujSekcje"), Qt::LeftButton);
    Settle();
    trade::ui::TSekcje* sections = editor->SectionEditor();
    ASSERT_TRUE(sections && sections->isVisible());
    TypeTitle(*sections, "Materiały");
    QTest::mouseClick(sections->findChild<QPushButton*>("btnDodaj"), Qt::LeftButton);
    Settle();
    TypeTitle(*sections, "Robocizna");
    auto* sum = sections->findChild<QCheckBox*>("cxSuma");
    QTest::mouseClick(sum, Qt::LeftButton, {}, QPoint(8, sum->height() / 2));
    Settle();
    TypeAndLeave(sections->findChild<QWidget*>("edProcent"), "100");
    QTest::mouseClick(sections->findChild<QWidget*>("btnPowrot"), Qt::LeftButton);
    Settle();
    ASSERT_FALSE(sections->isVisible()) << SeenWindows(answers);
    EXPECT_EQ(ChoiceNames(), (std::vector<std::string>{"Materia\xB3y", "Robocizna"}));

    // The materials, then the labour whose price is their sum.
    ShowSection(0);
    TypeLine(*editor, {"Cegła", "szt", "", "23 %", "10", "2,50"});
    ShowSection(1);
    TypeLine(*editor, {"Robocizna", "godz", "", "23 %", "1", "1,00"});
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Currency::FromDouble(25));
    // A change above reprices the line below at once.
    ShowSection(0);
    TypeLine(*editor, {"Piasek", "kg", "", "23 %", "2", "5,00"});
    ShowSection(1);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Currency::FromDouble(35));

    orv::test::TypeCompany(editor, "Budowa Nowak");
    TypeHeaderFields(*editor);
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr; }, 20000)) << SeenWindows(answers);

    // The stored sections: names and the link in the header, the rows per
    // section in the positions.
    store::TBiggerIniFile& header = *program_->GetSession().GetKindStore(SectionCode::kCostEstimate);
    store::TBiggerIniFile& positions = *program_->GetSession().GetKindItemStore(SectionCode::kCostEstimate);
    const std::string stored = header.ReadString(key, "grupy", "");
    EXPECT_EQ(stored, "Materia\xB3y\x95"
                      "0\x95"
                      "1\x95"
                      "\x21  \x95\x95\x96Robocizna\x95"
                      "0\x95"
                      "0\x95 \x95\x95");
    EXPECT_EQ(header.ReadString(key, "grupa", "<none>"), "1");
    const util::TStringList rows = util::SplitToList(positions.ReadString(key, "grupy", ""), '\x98');
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_NE(rows[0].find("Ceg\xB3"
                           "a"),
              std::string::npos);
    EXPECT_NE(rows[0].find("Piasek"), std::string::npos);
    EXPECT_NE(rows[1].find("Robocizna"), std::string::npos);
    // The labour's price came from the sum.
    EXPECT_EQ(header.ReadString(key, "OblT", ""), "Robocizna\x95" + util::CurrToPacked(Currency::FromDouble(35)));

    // The printout shows the two sections with their rows.
    const std::optional<output::DocumentPrintData> printed =
        output::WorkspacePrintData(program_->Workspace())(SectionCode::kCostEstimate, key);
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->Groups.size(), 2u);
    ASSERT_EQ(printed->Groups[0].Positions.size(), 2u);
    EXPECT_EQ(printed->Groups[0].Positions[1].Name, "Piasek");
    ASSERT_EQ(printed->Groups[1].Positions.size(), 1u);
    EXPECT_EQ(printed->Groups[1].Positions[0].Price, Currency::FromDouble(35));
    EXPECT_TRUE(printed->Groups[1].Positions[0].ComputedGoods);
    EXPECT_EQ(printed->Totals.TotalNet, Currency::FromDouble(70));

    // Opened again: the sections, the link and the prices are back.
    editor = OpenListedEntry(Window(), key);
    ASSERT_TRUE(editor);
    EXPECT_EQ(ChoiceNames(), (std::vector<std::string>{"Materia\xB3y", "Robocizna"}));
    EXPECT_EQ(editor->CurrentSection(), 1);
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Currency::FromDouble(35));
    ShowSection(0);
    EXPECT_EQ(editor->Positions().Rows().size(), 2u);

    // "Akceptuj": the invoice takes every section's rows, and the labour
    // priced by the sum among its computed goods; the sand, kept so far
    // only to be ordered, is in the offer from now on.  The estimate
    // reserves nothing any more ("Wstępnie rezerwuj" off), so nothing is
    // ordered first: the acceptance saves it and goes on.
    QCheckBox* reserve = editor->Ogolne()->cxAktualizuj();
    ASSERT_TRUE(reserve->isVisible() && reserve->isChecked());
    QTest::mouseClick(reserve, Qt::LeftButton, {}, QPoint(8, reserve->height() / 2));
    ASSERT_FALSE(reserve->isChecked());
    trade::CompanyGoods(Window().Company()).AddToGoodsNameList("Piasek");
    auto* accept = editor->findChild<QPushButton*>("btnAkceptuj");
    ASSERT_TRUE(accept && accept->isVisible()) << SeenWindows(answers);
    answers.Then([](QWidget* acceptance) { ClickButton(acceptance, "OK"); }, "the acceptance window");
    answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "the invoice's missing header fields");
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Editor() && Editor()->Kind() == SectionCode::kSalesInvoice; }, 20000))
        << SeenWindows(answers);
    const std::string invoice = Editor()->Key();
    app::Session& session = program_->GetSession();
    EXPECT_FALSE(header.ReadBool(key, "Aktu", true));
    EXPECT_EQ(session.Faktpoz().ReadString(invoice, "naz", ""), "Ceg\xB3"
                                                                "a\x95Piasek\x95Robocizna");
    EXPECT_EQ(session.Faktury().ReadString(invoice, "OblT", ""),
              "Robocizna\x95" + util::CurrToPacked(Currency::FromDouble(35)));
    EXPECT_FALSE(trade::CompanyGoods(Window().Company()).IsInGoodsNameList("Piasek"));
    // "Importuj" in the invoice takes the estimate's rows once more, every
    // section's: each joins its equal row, whose quantity doubles.
    ChooseEstimateToImport(key);
    QTest::mouseClick(Editor()->Pozycje()->btnImportuj(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    const std::vector<trade::PositionRow>& imported = Editor()->Positions().Rows();
    ASSERT_EQ(imported.size(), 3u);
    EXPECT_EQ(imported[0].Quantity, Currency::FromUnits(20));
    EXPECT_EQ(imported[1].Quantity, Currency::FromUnits(4));
    EXPECT_EQ(imported[2].Name, "Robocizna");
    EXPECT_EQ(imported[2].Quantity, Currency::FromUnits(2));
    EXPECT_EQ(imported[2].Price, Currency::FromDouble(35));
    answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "the question whether to keep the import");
    QTest::mouseClick(Editor()->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr; }, 20000)) << SeenWindows(answers);
    ASSERT_TRUE(Window().GoToSection(SectionCode::kCostEstimate));

    // The next estimate starts with the same sections, empty.
    ASSERT_FALSE(StartNewInvoice(Window(), answers).empty()) << SeenWindows(answers);
    EXPECT_EQ(ChoiceNames(), (std::vector<std::string>{"Materia\xB3y", "Robocizna"}));
    EXPECT_TRUE(Editor()->Positions().Rows().empty());

    // The first estimate imported into it goes section by section: the
    // materials into "Materiały", the labour into "Robocizna", priced by
    // the new estimate's own sum.
    ChooseEstimateToImport(key);
    QTest::mouseClick(Editor()->Pozycje()->btnImportuj(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    ASSERT_EQ(Editor()->CurrentSection(), 0);
    const std::vector<trade::PositionRow>& materials = Editor()->Positions().Rows();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].Name, "Ceg\xB3"
                                 "a");
    EXPECT_EQ(materials[0].Quantity, Currency::FromUnits(10));
    EXPECT_EQ(materials[1].Name, "Piasek");
    EXPECT_TRUE(materials[0].PriceCurrent);
    ShowSection(1);
    const std::vector<trade::PositionRow>& labour = Editor()->Positions().Rows();
    ASSERT_EQ(labour.size(), 1u);
    EXPECT_EQ(labour[0].Name, "Robocizna");
    EXPECT_EQ(labour[0].Price, Currency::FromDouble(35));

    // Bricks typed at another price in the labour section: the bricks of
    // the materials become a candidate for "Nowe ceny".
    TypeLine(*Editor(), {"Cegła", "szt", "", "23 %", "1", "3,00"});
    ShowSection(0);
    EXPECT_FALSE(Editor()->Positions().Rows()[0].PriceCurrent);
    EXPECT_TRUE(Editor()->OffersNewPrices());
}

TEST_F(EstimateRoad, ASectionsContentGivesTheNextEstimateItsGoodsReservedWhenSaved)
{
    const std::string brick = "Ceg\xB3"
                              "a";
    // "Nowy towar": 50 bricks in stock.
    answers.Always("NowyTowar", [](QWidget* question) {
        auto* value = question->findChild<QLineEdit*>();
        ASSERT_TRUE(value);
        value->selectAll();
        QTest::keyClicks(value, "50");
        ClickButton(question, "OK");
    });
    ASSERT_FALSE(StartNewInvoice(Window(), answers).empty()) << SeenWindows(answers);
    // "Zawartość tej sekcji w nowych kosztorysach" ticked; 4 bricks.
    trade::ui::TSekcje* frame = OpenSectionEditor();
    ASSERT_TRUE(frame);
    auto* content = frame->findChild<QCheckBox*>("cxSzablon");
    ASSERT_TRUE(content && content->isEnabled());
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(8, content->height() / 2));
    Settle();
    ASSERT_TRUE(content->isChecked());
    CloseSectionEditor(*frame);
    TypeLine(*Editor(), {"Cegła", "szt", "", "23 %", "4", "2,50"});
    SaveEstimate();
    const Currency before = Reserved(brick);

    // The next estimate starts with the bricks, each row with the
    // deliveries it takes from.
    ASSERT_TRUE(Window().GoToSection(SectionCode::kCostEstimate));
    const std::string key = StartNewInvoice(Window(), answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    const std::vector<trade::PositionRow>& rows = Editor()->Positions().Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Name, brick);
    EXPECT_EQ(rows[0].Quantity, Currency::FromUnits(4));
    trade::TUzyteDostawy used;
    used.SetAsString(rows[0].UsedLots);
    ASSERT_EQ(used.Count(), 1) << rows[0].UsedLots;
    EXPECT_FALSE(used.GetEntryId(0).empty());
    EXPECT_EQ(used.GetQuantity(-1), Currency::FromUnits(4));
    SaveEstimate();

    // Saved, the estimate keeps its deliveries and reserves its bricks
    // like the first one.
    store::TBiggerIniFile& positions = *program_->GetSession().GetKindItemStore(SectionCode::kCostEstimate);
    trade::TUzyteDostawyLista stored;
    stored.SetAsString(positions.ReadString(key, "uz", ""));
    ASSERT_EQ(stored.Count(), 1);
    EXPECT_EQ(stored.GetItem(0)->GetQuantity(-1), Currency::FromUnits(4));
    EXPECT_EQ(Reserved(brick), before + Currency::FromUnits(4));
}

TEST_F(EstimateRoad, ANewRateConvertsThePricesOfTheSectionNotShown)
{
    ASSERT_FALSE(StartNewInvoice(Window(), answers).empty()) << SeenWindows(answers);
    trade::ui::TSekcje* frame = OpenSectionEditor();
    ASSERT_TRUE(frame);
    QTest::mouseClick(frame->findChild<QPushButton*>("btnDodaj"), Qt::LeftButton);
    Settle();
    TypeTitle(*frame, "Robocizna");
    CloseSectionEditor(*frame);
    ShowSection(0);
    TypeLine(*Editor(), {"Cegła", "szt", "", "23 %", "1", "430,00"});
    ShowSection(1);
    TypeLine(*Editor(), {"Murowanie", "godz", "", "23 %", "2", "86,00"});
    ShowSection(0);

    // In euro at 4,30 both sections are in euro: the totals too.
    AddCurrency("eur", "4,3000");
    EXPECT_EQ(Editor()->Positions().Rows()[0].Price, Currency::FromUnits(100));
    EXPECT_EQ(Editor()->findChild<QLabel*>("lbDoZaplaty")->text().toStdString(), "Do zapłaty: 172,20 EUR");
    ShowSection(1);
    const std::vector<trade::PositionRow>& labour = Editor()->Positions().Rows();
    ASSERT_EQ(labour.size(), 1u);
    EXPECT_EQ(labour[0].Price, Currency::FromUnits(20));
    EXPECT_EQ(labour[0].Amounts.Net, Currency::FromUnits(40));
}

TEST_F(EstimateRoad, ALinkSwitchedOffPricesTheFormerSumLineInTheEstimatesCurrency)
{
    const std::string key = StartNewInvoice(Window(), answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    AddLabourSectionWithTheSum();
    ShowSection(0);
    TypeLine(*Editor(), {"Cegła", "szt", "", "23 %", "1", "430,00"});
    ShowSection(1);
    TypeLine(*Editor(), {"Murowanie", "godz", "", "23 %", "1", "86,00"});
    EXPECT_EQ(Editor()->Positions().Rows()[0].Price, Currency::FromUnits(430));

    // In euro at 4,30 the labour carries the bricks' 100,00 EUR.
    AddCurrency("eur", "4,3000");
    ASSERT_EQ(Editor()->Positions().Rows().size(), 1u);
    EXPECT_EQ(Editor()->Positions().Rows()[0].Price, Currency::FromUnits(100));

    // The link switched off: the labour's own 86,00 zł, in euro.
    SwitchTheLabourSumOff();
    ShowSection(1);
    const std::vector<trade::PositionRow>& labour = Editor()->Positions().Rows();
    ASSERT_EQ(labour.size(), 1u);
    EXPECT_EQ(labour[0].Price, Currency::FromUnits(20));
    EXPECT_EQ(labour[0].Amounts.Net, Currency::FromUnits(20));
    EXPECT_TRUE(labour[0].PriceCurrent);
    EXPECT_EQ(AmountToPay(), "Do zapłaty: 147,60 EUR");
    SaveEstimate();

    // The printout follows: the labour at a fifth of the bricks' price.
    const std::optional<output::DocumentPrintData> printed =
        output::WorkspacePrintData(program_->Workspace())(SectionCode::kCostEstimate, key);
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->Groups.size(), 2u);
    ASSERT_EQ(printed->Groups[0].Positions.size(), 1u);
    ASSERT_EQ(printed->Groups[1].Positions.size(), 1u);
    const Currency printedBricks = printed->Groups[0].Positions[0].Price;
    const Currency printedLabour = printed->Groups[1].Positions[0].Price;
    EXPECT_EQ(printedLabour.Raw() * 5, printedBricks.Raw());
    EXPECT_FALSE(printed->Groups[1].Positions[0].ComputedGoods);
    EXPECT_EQ(printed->Totals.TotalNet, printedBricks + printedLabour);
}

TEST_F(EstimateRoad, AReopenedEstimatesFormerSumLineTakesItsGoodsPriceBack)
{
    // The labour sold once on an invoice: its goods have a delivery priced
    // 1,00.
    AnswerNewGoods(answers, "0");
    ASSERT_TRUE(Window().GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(StartNewInvoice(Window(), answers).empty()) << SeenWindows(answers);
    TypeLine(*Editor(), {"Robocizna", "godz", "", "23 %", "1", "1,00"});
    SaveEstimate();
    ASSERT_TRUE(Window().GoToSection(SectionCode::kCostEstimate));

    const std::string key = StartNewInvoice(Window(), answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    AddLabourSectionWithTheSum();
    ShowSection(0);
    TypeLine(*Editor(), {"Cegła", "szt", "", "23 %", "10", "2,50"});
    ShowSection(1);
    TypeLine(*Editor(), {"Robocizna", "godz", "", "23 %", "1", "1,00"});
    EXPECT_EQ(Editor()->Positions().Rows()[0].Price, Currency::FromUnits(25));
    SaveEstimate();

    // Opened again, the link switched off: the labour's own 1,00, current,
    // so "Nowe ceny" has nothing to offer.
    ASSERT_TRUE(OpenListedEntry(Window(), key));
    ShowSection(1);
    EXPECT_EQ(Editor()->Positions().Rows()[0].Price, Currency::FromUnits(25));
    SwitchTheLabourSumOff();
    ShowSection(1);
    const std::vector<trade::PositionRow>& labour = Editor()->Positions().Rows();
    ASSERT_EQ(labour.size(), 1u);
    EXPECT_EQ(labour[0].Price, Currency::FromUnits(1));
    EXPECT_EQ(labour[0].BasePrice, Currency::FromUnits(1));
    EXPECT_TRUE(labour[0].PriceCurrent);
    EXPECT_FALSE(Editor()->OffersNewPrices());
    EXPECT_EQ(AmountToPay(), "Do zapłaty: 31,98 zł");
}

TEST_F(EstimateRoad, TheLevelABuyersTurnoverReachesPricesEverySection)
{
    program_->GetSession().Ovconfig().WriteBool("towary", "wlpoz", true);
    ASSERT_FALSE(StartNewInvoice(Window(), answers).empty()) << SeenWindows(answers);
    trade::ui::TSekcje* sections = OpenSectionEditor();
    ASSERT_TRUE(sections);
    QTest::mouseClick(sections->findChild<QPushButton*>("btnDodaj"), Qt::LeftButton);
    Settle();
    TypeTitle(*sections, "Robocizna");
    CloseSectionEditor(*sections);
    ShowSection(0);
    TypeLine(*Editor(), {"Cegła", "szt", "", "23 %", "1", "100,00"});
    ShowSection(1);
    TypeLine(*Editor(), {"Murowanie", "godz", "", "23 %", "1", "50,00"});

    // "Edytuj": "Hurt" of -10 % from a turnover of 50.
    AddPriceLevel(*Editor(), "-10", "Hurt", "50");
    ASSERT_EQ(Editor()->LevelTable().Names[0], "Hurt");

    // The buyer reaches "Hurt": the labour shown and the bricks of the
    // other section alike.
    orv::test::TypeCompany(Editor(), "Budowa Nowak");
    Settle();
    ASSERT_EQ(Editor()->CurrentSection(), 1);
    EXPECT_EQ(Editor()->Positions().Rows()[0].PriceLevel, 0);
    EXPECT_EQ(Editor()->Positions().Rows()[0].Price, Currency::FromUnits(45));
    ShowSection(0);
    EXPECT_EQ(Editor()->Positions().Rows()[0].PriceLevel, 0);
    EXPECT_EQ(Editor()->Positions().Rows()[0].Price, Currency::FromUnits(90));
    EXPECT_EQ(AmountToPay(), "Do zapłaty: 166,05 zł");
}

TEST_F(EstimateRoad, TheSearchFindsAnEstimateByTheNameOfAPosition)
{
    ASSERT_FALSE(StartNewInvoice(Window(), answers).empty()) << SeenWindows(answers);
    TypeLine(*Editor(), {"Cegła", "szt", "", "23 %", "10", "2,50"});
    SaveEstimate();
    ASSERT_TRUE(Window().GoToSection(SectionCode::kCostEstimate));
    const std::string sand = StartNewInvoice(Window(), answers);
    ASSERT_FALSE(sand.empty()) << SeenWindows(answers);
    TypeLine(*Editor(), {"Piasek", "kg", "", "23 %", "2", "5,00"});
    SaveEstimate();
    ASSERT_EQ(Window().EntryKeys().size(), 2u);

    // A word of the sand's name lists its estimate alone.
    SwitchSearchOn(Window(), answers);
    auto* field = Window().findChild<controls::TSzukaczMemo*>("cbSzukacz");
    ASSERT_TRUE(field && !field->isHidden());
    field->GetMemo()->setFocus();
    TypeText(field->GetMemo(), "piasek");
    Settle();
    EXPECT_EQ(Window().EntryKeys(), std::vector<std::string>{sand});
}

}  // namespace
}  // namespace orv::test
