// An invoice in euro: a position of 430,00 zł typed into a new invoice, the
// euro added in the currency frame that "<Edytuj waluty>" opens over the
// header, with the day's rate typed at 4,3000; the position shows 100,00
// EUR, the invoice saved as a PDF in euro keeps the currency and the rate
// in its receivable and shows them again when reopened.  An invoice in a
// currency without a rate is asked about before its save.  Goods made at
// 430,00 zł by an invoice in złoty come into the next invoice, in euro
// from the start, at 100,00 EUR.

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/lists/vst_list_box.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/currency_frame.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/positions_frame.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;
using trade::ui::TDocumentEditor;
using trade::ui::TWalutaFrame;

class CurrencyRoad : public RoadTest {
protected:
    // "Waluta:" → "<Edytuj waluty>" (End in the field): the frame over the
    // header; "Dodaj walutę", the code, the units and the rate typed, the
    // rate not to be fetched, and "OK - powrót".
    static void AddCurrencyInFrame(TDocumentEditor& editor, const char* code, const char* rate)
    {
        auto* field = editor.findChild<controls::TMyComboBox*>("cbWaluta");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        TWalutaFrame* frame = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (frame = editor.findChild<TWalutaFrame*>()) && frame->isVisible(); }));
        EXPECT_TRUE(editor.Ogolne()->isHidden());
        QTest::mouseClick(frame->findChild<QPushButton*>("btnDodaj"), Qt::LeftButton);
        auto* kod = frame->findChild<controls::TMyComboBox*>("cbKod");
        TypeOver(kod->lineEdit(), QString::fromUtf8(code));
        TypeOver(frame->findChild<controls::TMyCalc*>("edJednostka"), "1");
        TypeOver(frame->findChild<controls::TMyCalc*>("edKurs"), QString::fromUtf8(rate));
        auto* fetch = frame->findChild<QCheckBox*>("cxPobierz");
        if (fetch->isChecked())
            QTest::mouseClick(fetch, Qt::LeftButton);
        QTest::mouseClick(frame->findChild<QPushButton*>("btnPowrot"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.findChild<TWalutaFrame*>(); }));
        EXPECT_FALSE(editor.Ogolne()->isHidden());
    }
    static std::string FieldText(TDocumentEditor& editor)
    {
        return editor.findChild<controls::TMyComboBox*>("cbWaluta")->currentText().toStdString();
    }
};

TEST_F(CurrencyRoad, AnEuroInvoiceKeepsItsRateThroughTheSaveThePdfAndTheReopening)
{
    ORV_REQUIRE_POPPLER();
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    TDocumentEditor& editor = *ShownEditor(window);
    TypeCompany(&editor, QString::fromUtf8("Hurtownia Euro"));
    TypeHeaderFields(editor);
    TypeLine(editor, {"Kawa ziarnista", "kg", "", "23 %", "1", "430,00"});

    AddCurrencyInFrame(editor, "eur", "4,3000");
    EXPECT_EQ(FieldText(editor).rfind("EUR", 0), 0u) << FieldText(editor);
    EXPECT_NE(FieldText(editor).find("4,3000"), std::string::npos) << FieldText(editor);
    EXPECT_EQ(editor.Positions().CellText(0, trade::PositionColumn::kPrice), "100,00");

    // OK; "Zapisz do pliku" of the output dialog saves the PDF.
    const fs::path pdf = ConfirmSavingPdf(window, answers, home.Path() / "faktura w euro");
    ASSERT_FALSE(pdf.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); })) << SeenWindows(answers);

    // The receivable holds the euro with the rate record of the day.
    const std::string receivable = program->GetSession().Faktury().ReadString(key, "Dlug", "");
    EXPECT_NE(receivable.find("EUR\t"), std::string::npos) << receivable;
    // The printout is in euro: 100,00 net and 23 % VAT.
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(std::regex_search(text, std::regex("Razem do zapłaty: +123,00 +EUR"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Kawa ziarnista.* 100,00 )"))) << text;

    // Reopened from the list: the same currency, rate and price.
    const std::vector<std::string>& keys = window.EntryKeys();
    const auto row = std::find(keys.begin(), keys.end(), key);
    ASSERT_NE(row, keys.end());
    auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
    list->SetItemIndex(static_cast<int>(row - keys.begin()));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    TDocumentEditor* again = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (again = ShownEditor(window)) != nullptr; }));
    EXPECT_EQ(FieldText(*again).rfind("EUR", 0), 0u) << FieldText(*again);
    EXPECT_NE(FieldText(*again).find("4,3000"), std::string::npos) << FieldText(*again);
    EXPECT_EQ(again->Positions().CellText(0, trade::PositionColumn::kPrice), "100,00");
    EXPECT_FALSE(again->IsChanged());
    QTest::mouseClick(again->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); })) << SeenWindows(answers);
}

TEST_F(CurrencyRoad, GoodsPricedInZlotyComeIntoAEuroInvoiceAtTheDaysRate)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    // An invoice in złoty makes the goods at the price typed, 430,00 zł; its
    // printout is declined.
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    TDocumentEditor& first = *ShownEditor(window);
    TypeCompany(&first, QString::fromUtf8("Hurtownia Euro"));
    TypeHeaderFields(first);
    TypeLine(first, {"Kawa ziarnista", "kg", "", "23 %", "1", "430,00"});
    answers.Always("fTestPub", [](QWidget* dialog) { ClickButton(dialog, "Nie"); });
    QTest::mouseClick(first.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 60000)) << SeenWindows(answers);

    // The next invoice is in euro at 4,3000 before its position: the goods
    // come at 100,00 EUR.
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    TDocumentEditor& editor = *ShownEditor(window);
    TypeCompany(&editor, QString::fromUtf8("Hurtownia Euro"));
    TypeHeaderFields(editor);
    AddCurrencyInFrame(editor, "eur", "4,3000");
    trade::ui::TPozycje& panel = *editor.Pozycje();
    TypeOver(panel.cbNazwa(), QString::fromUtf8("Kawa ziarnista"));
    QTest::keyClick(panel.cbNazwa(), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(panel.edSprzedaz()->Value(), Currency::FromUnits(100));
    TypeOver(panel.edIlosc(), "2");
    QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.Positions().Rows().size() == 1; })) << SeenWindows(answers);
    EXPECT_EQ(editor.Positions().CellText(0, trade::PositionColumn::kPrice), "100,00");
    EXPECT_EQ(editor.Positions().CellText(0, trade::PositionColumn::kNet), "200,00");
    answers.Then([](QWidget* dialog) { ClickButton(dialog, "Nie"); }, "keep the changes?");
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); })) << SeenWindows(answers);
}

TEST_F(CurrencyRoad, AnInvoiceInACurrencyWithoutARateIsAskedAboutAndNoKeepsItUnsaved)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    TDocumentEditor& editor = *ShownEditor(window);
    TypeCompany(&editor, QString::fromUtf8("Hurtownia Euro"));
    TypeHeaderFields(editor);
    TypeLine(editor, {"Kawa ziarnista", "kg", "", "23 %", "1", "430,00"});
    AddCurrencyInFrame(editor, "eur", "0");
    EXPECT_NE(FieldText(editor).find("brak kursu"), std::string::npos) << FieldText(editor);

    // OK: the question of the missing rate, "Nie".
    std::string question;
    answers.Then(
        [&question](QWidget* dialog) {
            question = WindowText(dialog);
            ClickButton(dialog, "Nie");
        },
        "the question of the missing rate");
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed(); })) << SeenWindows(answers);
    EXPECT_NE(question.find("EUR"), std::string::npos) << question;
    EXPECT_EQ(ShownEditor(window), &editor);
    EXPECT_TRUE(editor.IsChanged());
    EXPECT_EQ(program->GetSession().Faktury().ReadString(key, "Dlug", ""), "");
    EXPECT_EQ(program->GetSession().Faktury().ReadString(key, "Odbior", ""), "");

    // Closed without keeping it.
    answers.Then([](QWidget* dialog) { ClickButton(dialog, "Nie"); }, "keep the changes?");
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); })) << SeenWindows(answers);
}

}  // namespace
}  // namespace orv::test
