// A buyer of farm produce issues an RR invoice: with RR invoices on in the
// settings, "<Nowa RR>" in an order's invoice number proposes the next RR
// number, the "RR" button takes the farmer's identity document and the
// refund rate, and the saved order keeps both.  The number is taken by the
// save itself (a later start proposes the next one), saving the invoice
// again takes no other number, and a reprint shows the rate the invoice was
// issued with after the setting changed.

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/memos/memo2.h"
#include "output/documents/document_printout.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/document_workspace.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/orders/ui/rr_form.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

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
    answers.Then(
        [](QWidget* dialog) {
            auto* form = qobject_cast<trade::ui::TRRForm*>(dialog);
            ASSERT_TRUE(form);
            EXPECT_TRUE(form->cxFakturaRR()->isChecked());
            TypeOver(form->cbSeriaDowodu(), "abc");
            TypeOver(form->cbNumerDowodu(), "123456");
            TypeOver(form->cbWydanyPrzez(), QString::fromUtf8("Prezydent Łodzi"));
            TypeOver(form->edStawkaZwrotu(), "6,5");
            QTest::keyClick(form->edStawkaZwrotu(), Qt::Key_Tab);
            QTest::mouseClick(form->btnOK(), Qt::LeftButton);
        },
        "Faktura RR");
    QTest::mouseClick(editor->findChild<QPushButton*>("btnRR"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 10000)) << SeenWindows(answers);

    trade::ui::TPozycje& panel = *editor->Pozycje();
    TypeAndLeave(panel.cbNazwa(), "Pszenica");
    if (!panel.cxInne()->isChecked())
        QTest::mouseClick(panel.cxInne(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.edZakup()->isVisible(); }));
    TypeAndLeave(panel.edZakup(), "333,33");
    TypeOver(panel.edIlosc(), "1");
    QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);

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
