// Companies made by name and their addresses: "Nowy" in the companies
// section asks "Nowa firma", files the company and opens its card, where
// its address is typed and saved; an invoice to it then offers "Kopiuj
// adres" in the output dialog, which puts the three lines of the address on
// the clipboard.

#include "app/session/session.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/companies/ui/company_card.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/document_editor.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Drives the running program through its main window with mouse clicks and key strokes, then
// compares what the widgets show with what the session has stored. The steps form one chain in a
// single session: the company filed first is the one whose card gets the address, and the invoice
// later picks it by name. Replies to dialogs are registered in answers before the click that
// raises them. Waits poll for a window to appear or go before the next step touches it.
class CompanyServicesRoad : public RoadTest {
protected:
    void TearDown() override
    {
        // Runs just for a test that has already failed, so it adds detail to the report and cannot
        // turn a passing test into a failing one.
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
    static trade::ui::TCompanyCard* ShownCard(orv::shell::MainWindow& window)
    {
        // findChild also returns hidden widgets, hence the visibility check. Null covers both a
        // card not yet made and one closed, so the test can wait on this for opening and for
        // closing.
        auto* card = window.findChild<trade::ui::TCompanyCard*>();
        return card && card->isVisible() ? card : nullptr;
    }
    // ASSERT_TRUE needs a void function and leaves only this helper: after a missing field the
    // caller goes on to its next step.
    static void TypeOverField(trade::ui::TCompanyCard& card, const char* name, const char* utf8)
    {
        auto* field = card.Frame().findChild<controls::TPullMemo3*>(name);
        ASSERT_TRUE(field) << name;
        field->setFocus();
        // With the old content selected, the typed text replaces it instead of being added to it.
        field->SelectAll();
        road::TypeText(field->GetMemo(), QString::fromUtf8(utf8));
        QTest::keyClick(field->GetMemo(), Qt::Key_Tab);
        road::Settle();
    }
};

TEST_F(CompanyServicesRoad, NewMakesACompanyByNameAndTheOutputDialogCopiesItsAddress)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    const std::string buk = "Tartak Buk"_w;

    // "Nowy" in the companies section: the name typed into "Nowa firma".
    ASSERT_TRUE(window.GoToSection(SectionCode::kCompanies));
    std::string caption;
    std::string prompt;
    // Queued ahead of the click on btnNew. The handler stores the caption and prompt in locals of
    // the test, which are checked once the card is up.
    answers.Then(
        [&](QWidget* dialog) {
            caption = controls::FromQString(dialog->windowTitle());
            prompt = WindowText(dialog);
            auto* memo = dialog->findChild<QPlainTextEdit*>("edTextMemo");
            ASSERT_TRUE(memo);
            memo->setFocus();
            road::TypeText(memo, QString::fromUtf8("Tartak Buk"));
            ClickButton(dialog, "OK");
        },
        "Nowa firma");
    auto* create = window.findChild<QPushButton*>("btnNew");
    ASSERT_TRUE(create);
    ASSERT_TRUE(create->isEnabled());
    QTest::mouseClick(create, Qt::LeftButton);
    trade::ui::TCompanyCard* card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = ShownCard(window)) != nullptr; }, 10000));
    EXPECT_EQ(caption, "Nowa firma");
    EXPECT_NE(prompt.find("Podaj nazwę nowej firmy:"), std::string::npos) << prompt;
    EXPECT_EQ(card->Identifier(), buk);
    // The name serves both as the section's key and as its "Nazwa" value; a missing record reads
    // as the empty default and fails here.
    EXPECT_EQ(session.Adresy().ReadString(buk, "Nazwa", ""), buk);
    const std::vector<std::string>& listed = window.EntryKeys();
    EXPECT_NE(std::find(listed.begin(), listed.end(), buk), listed.end());

    // Its address typed on the card and saved.
    TypeOverField(*card, "cbUlica", "ul. Leśna 4");
    TypeOverField(*card, "cbKod", "34-500");
    TypeOverField(*card, "cbMiasto", "Zakopane");
    QTest::mouseClick(card->findChild<QPushButton*>("btnFirmyOK"), Qt::LeftButton);
    // The card pointer is not used after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownCard(window) == nullptr; }));

    // An invoice to it: the output dialog's "Kopiuj adres" copies the
    // address, then the printout is declined.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty());
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    controls::TPullMemo* chooser = BlockField(editor, "cbFirma");
    ASSERT_TRUE(chooser);
    chooser->setFocus();
    road::Settle();
    TypeText(chooser, QString::fromUtf8("Tartak Buk"));
    QTest::keyClick(chooser, Qt::Key_Tab);
    road::Settle();
    TypeHeaderFields(*editor);
    TypeLine(*editor, {"Deska sosnowa", "szt.", "16.10.10", "23 %", "2", "25,00"});
    // Emptied first, so the text compared at the end cannot be a leftover.
    QApplication::clipboard()->clear();
    bool offered = false;
    // offered stays false if the dialog never comes or the action is absent or hidden. The copy is
    // triggered before "Nie" dismisses the dialog, and "Nie" is clicked in either case.
    answers.Always("fTestPub", [&offered](QWidget* dialog) {
        auto* copy = dialog->findChild<QAction*>("miKopiuj");
        offered = copy && copy->isVisible();
        if (offered)
            copy->trigger();
        ClickButton(dialog, "Nie");
    });
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));
    EXPECT_TRUE(offered);
    // Lines are parted by CR LF with none after the last; the code "34-500" and the town
    // "Zakopane" share the third line.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Tartak Buk\r\nul. Leśna 4\r\n34-500 Zakopane");
}

}  // namespace
}  // namespace orv::test
