// A buyer of farm produce issues an RR invoice: with RR invoices on in the
// settings, "<Nowa RR>" in an order's invoice number proposes the next RR
// number, the "RR" button takes the farmer's identity document and the
// refund rate, and the saved order keeps both.  The number is taken by the
// save itself (a later start proposes the next one), saving the invoice
// again takes no other number, and a reprint shows the rate the invoice was
// issued with after the setting changed.  The whole road as the buyer walks
// it: "Faktury RR" ticked on the settings page, "<Nowa RR>" chosen in the
// number's list, the farmer's document typed, the invoice saved as a PDF
// that reads as an RR invoice with its refund.

#include "app/session/session.h"
#include "controls/buttons/my_check_box.h"
#include "controls/buttons/speed_buttons.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/dropdown/screen_panel.h"
#include "controls/fields/my_calc.h"
#include "controls/labels/desc_rows.h"
#include "controls/memos/memo2.h"
#include "output/documents/document_printout.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/orders/ui/rr_form.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/workspace/document_workspace.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <regex>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;
namespace fs = std::filesystem;

class RrRoad : public RoadTest {
protected:
    void SaveWithoutPrinting(trade::ui::TDocumentEditor& editor)
    {
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
        QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    }
};

void TypeAndLeave(QWidget* field, const char* text)
{
    TypeOver(field, QString::fromUtf8(text));
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

struct FarmersDocument {
    const char* Number;
    // UTF-8.
    const char* IssuedBy;
};

// The "RR" button clicked: its dialog, "Faktura RR" checked, takes the
// farmer's identity document (series "ABC") and the refund rate 6,5 %;
// then the desktop makes the window under it active again.
void TypeFarmersDocument(trade::ui::TDocumentEditor& editor, ModalAnswers& answers, FarmersDocument document)
{
    answers.Then(
        [document](QWidget* dialog) {
            auto* form = qobject_cast<trade::ui::TRRForm*>(dialog);
            ASSERT_TRUE(form);
            EXPECT_TRUE(form->cxFakturaRR()->isChecked());
            TypeOver(form->cbSeriaDowodu(), "abc");
            TypeOver(form->cbNumerDowodu(), document.Number);
            TypeOver(form->cbWydanyPrzez(), QString::fromUtf8(document.IssuedBy));
            TypeOver(form->edStawkaZwrotu(), "6,5");
            QTest::keyClick(form->edStawkaZwrotu(), Qt::Key_Tab);
            QTest::mouseClick(form->btnOK(), Qt::LeftButton);
        },
        "Faktura RR");
    QTest::mouseClick(editor.findChild<QPushButton*>("btnRR"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&answers] { return answers.AllUsed(); }, 10000)) << SeenWindows(answers);
    editor.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.window()));
}

// The produce bought: a tonne of wheat at the purchase price 333,33, added
// with Enter.
void AddWheat(trade::ui::TDocumentEditor& editor)
{
    trade::ui::TPozycje& panel = *editor.Pozycje();
    TypeAndLeave(panel.cbNazwa(), "Pszenica");
    TypeAndLeave(panel.cbJm(), "t");
    if (!panel.cxInne()->isChecked())
        QTest::mouseClick(panel.cxInne(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.edZakup()->isVisible(); }));
    TypeAndLeave(panel.edZakup(), "333,33");
    TypeOver(panel.edIlosc(), "1");
    QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(editor.Positions().Rows().size(), 1u);
    EXPECT_EQ(editor.Positions().Rows()[0].Price, Currency::FromDouble(333.33));
}

controls::TMemo2* InvoiceNumber(trade::ui::TDocumentEditor& editor)
{
    return editor.findChild<controls::TMemo2*>("cbFaktura");
}

// "<Nowa RR>" chosen in the invoice number: the field shows the proposed
// number and the "RR" button stands beside it.
bool ChooseNewRr(trade::ui::TDocumentEditor& editor, const std::string& expected)
{
    controls::TMemo2* field = InvoiceNumber(editor);
    EXPECT_TRUE(field);
    if (!field)
        return false;
    EXPECT_EQ(field->Items().IndexOf("<Nowa RR>"), 0);
    field->setFocus(Qt::TabFocusReason);
    // The list's item is completed from its first character.
    QTest::keyClick(field, '<');
    auto* rr = editor.findChild<QPushButton*>("btnRR");
    return QTest::qWaitFor([&] { return field->Text() == expected && rr && rr->isVisible(); }, 5000);
}

TEST_F(RrRoad, NewRrInvoiceTakesTheNextNumberOnceAndKeepsItsRate)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    store::TBiggerIniFile& settings = session.Ovconfig();
    settings.WriteBool("inne", "rr", true);
    settings.WriteString("ostatnie", "numer-rr", "7/2026");
    // Read again as when the settings window closes.
    program->Workspace().CompanyOpened();
    ASSERT_TRUE(window.GoToSection(SectionCode::kOrder));
    trade::TRRUtils* rr = program->Workspace().Rr();
    ASSERT_TRUE(rr);
    ASSERT_EQ(rr->LastNumber(), "7/2026");

    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    TypeCompany(editor, "Gospodarstwo Nowak");
    TypeHeaderFields(*editor);
    ASSERT_TRUE(ChooseNewRr(*editor, "8/2026")) << platform::Win1250ToUtf8(InvoiceNumber(*editor)->Text());

    // The farmer's identity document and the rate.
    TypeFarmersDocument(*editor, answers, {.Number = "123456", .IssuedBy = "Prezydent Łodzi"});
    AddWheat(*editor);

    SaveWithoutPrinting(*editor);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return ShownEditor(window) == nullptr; }, 20000)) << SeenWindows(answers);

    // Taken by the save, not by the end of the run.
    EXPECT_EQ(settings.ReadString("ostatnie", "numer-rr", ""), "8/2026");
    store::TBiggerIniFile& orders = *program->Workspace().Stores(SectionCode::kOrder).Header;
    EXPECT_TRUE(orders.ReadBool(key, "RR", false));
    EXPECT_EQ(orders.ReadString(key, "Fakt", ""), "8/2026");
    EXPECT_DOUBLE_EQ(orders.ReadFloat(key, "StawkaRR", 0), 6.5);
    store::TBiggerIniFile& companies = session.Adresy();
    EXPECT_EQ(companies.ReadString("Gospodarstwo Nowak", "rr-seria", ""), "ABC");
    EXPECT_EQ(companies.ReadString("Gospodarstwo Nowak", "rr-przez", ""), "Prezydent Łodzi"_w);

    // Saved again after a change: no other number is taken.
    editor = OpenListedEntry(window, key);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->IsRrInvoice());
    EXPECT_EQ(InvoiceNumber(*editor)->Text(), "8/2026");
    TypeOver(editor->findChild<controls::TMemo2*>("cbUwagi"), "Dostawa z pola");
    SaveWithoutPrinting(*editor);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return ShownEditor(window) == nullptr; }, 20000)) << SeenWindows(answers);
    EXPECT_EQ(settings.ReadString("ostatnie", "numer-rr", ""), "8/2026");

    // The rate changed in the settings; the reprint keeps the invoice's.
    settings.WriteFloat("ostatnie", "stawka-rr", 7.0);
    rr->SetRefundRate(Currency::FromUnits(7));
    const std::optional<output::DocumentPrintData> printed =
        output::WorkspacePrintData(program->Workspace())(SectionCode::kOrder, key);
    ASSERT_TRUE(printed);
    ASSERT_TRUE(printed->Rr);
    EXPECT_EQ(printed->Rr->RefundRate, Currency::FromDouble(6.5));
    EXPECT_EQ(printed->Rr->IdNumber, "123456");
    EXPECT_EQ(printed->Number, "8/2026");

    // The next RR invoice proposes the following number.
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(ChooseNewRr(*editor, "9/2026"));
}

TEST_F(RrRoad, TheBuyerTicksRrInvoicesChoosesNewRrAndPrintsTheFarmersInvoice)
{
    ORV_REQUIRE_POPPLER();
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    TickRrInvoicesInTheSettings(window, answers);
    ASSERT_TRUE(window.GoToSection(SectionCode::kOrder));
    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    TypeCompany(editor, "Gospodarstwo Rolne Kowalski");
    TypeHeaderFields(*editor);

    // The number's list offers "<Nowa RR>" at its top; chosen, it gives the
    // first RR number of the year and the "RR" button.
    auto* number = editor->findChild<controls::TPullMemo3*>("pnlFakturaNr");
    ASSERT_TRUE(number);
    ASSERT_TRUE(number->isVisible());
    controls::TPullMemo* field = number->GetMemo();
    QTest::mouseClick(number->Button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->IsDroppedDown(); }));
    ASSERT_GE(field->GetList()->GetCount(), 1);
    EXPECT_EQ(field->GetList()->Items()[0], "<Nowa RR>");
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    const std::string first = "1/" + std::to_string(QDate::currentDate().year());
    auto* rrButton = editor->findChild<QPushButton*>("btnRR");
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->Text() == first && rrButton->isVisible(); }, 5000))
        << platform::Win1250ToUtf8(field->Text());

    TypeFarmersDocument(*editor, answers, {.Number = "654321", .IssuedBy = "Wójt Gminy Kłodawa"});
    AddWheat(*editor);

    const fs::path pdf = ConfirmSavingPdf(window, answers, home.Path() / "faktura rr");
    ASSERT_FALSE(pdf.empty());
    ASSERT_TRUE(QTest::qWaitFor([&window] { return ShownEditor(window) == nullptr; }, 20000)) << SeenWindows(answers);

    // The printout is the farmer's RR invoice: his document, the produce,
    // the refund at 6,5 % of 333,33 and the amount to pay with it.
    const std::string text = std::regex_replace(PdfText(pdf), std::regex(R"(\s+)"), " ");
    EXPECT_NE(text.find("Faktura VAT RR nr " + first), std::string::npos) << text;
    EXPECT_NE(text.find("DOSTAWCA – ROLNIK RYCZAŁTOWY"), std::string::npos) << text;
    EXPECT_NE(text.find("Gospodarstwo Rolne Kowalski"), std::string::npos) << text;
    EXPECT_NE(text.find("seria ABC nr 654321"), std::string::npos) << text;
    EXPECT_NE(text.find("przez Wójt Gminy Kłodawa"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("1 Pszenica t 1(,000)? 333,33 333,33"))) << text;
    EXPECT_NE(text.find("Stawka zryczałtowanego zwrotu podatku 6,50%"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Kwota zryczałtowanego zwrotu podatku 21,67"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("wraz ze zwrotem podatku – do zapłaty 355,00"))) << text;

    // The number is taken; the order is stored as an RR invoice.
    app::Session& session = program->GetSession();
    EXPECT_EQ(session.Ovconfig().ReadString("ostatnie", "numer-rr", ""), first);
    store::TBiggerIniFile& orders = *program->Workspace().Stores(SectionCode::kOrder).Header;
    EXPECT_TRUE(orders.ReadBool(key, "RR", false));
    EXPECT_EQ(orders.ReadString(key, "Fakt", ""), first);
}

// With RR invoices off the invoice number offers no "<Nowa RR>".
TEST_F(RrRoad, WithRrInvoicesOffNoNewRrIsOffered)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    program->GetSession().Ovconfig().WriteBool("inne", "rr", false);
    program->Workspace().CompanyOpened();
    ASSERT_TRUE(window.GoToSection(SectionCode::kOrder));
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    controls::TMemo2* field = InvoiceNumber(*editor);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->Items().IndexOf("<Nowa RR>"), -1);
    field->setFocus(Qt::TabFocusReason);
    TypeOver(field, "<Nowa RR>");
    Settle();
    EXPECT_FALSE(editor->IsRrInvoice());
    EXPECT_EQ(field->Text(), "<Nowa RR>");
}

}  // namespace
}  // namespace orv::test
