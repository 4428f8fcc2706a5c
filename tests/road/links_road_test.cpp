// The links between documents through a day and the next morning: the
// owner corrects an invoice ("Koryguj"); the invoice cannot be deleted
// before its correction, and the link is in the company's settings the
// moment the correction is saved, with no autosave and no orderly exit, so
// the next start still refuses.  A pro-forma accepted into an invoice then
// reads "Powiązania": what it was accepted into.

#include "app/session/session.h"
#include "controls/lists/vst_list_box.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/month_keys.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace orv::test {
namespace {

using model::SectionCode;

class LinksRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }

    // OK clicked in the shown editor, the printout offered declined.
    void SaveShown(orv::shell::MainWindow& window)
    {
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        ASSERT_NE(editor, nullptr);
        QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window) && answers.AllUsed(); }, 20000));
    }

    // The listed document chosen, Ctrl+Delete: the text of the message that
    // comes (UTF-8), answered with OK.
    std::string DeleteListed(orv::shell::MainWindow& window, const std::string& key)
    {
        const std::vector<std::string>& keys = window.EntryKeys();
        const auto row = std::find(keys.begin(), keys.end(), key);
        auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
        if (row == keys.end() || !list) {
            ADD_FAILURE() << "the list does not show " << key;
            return {};
        }
        // The row chosen as a click on it does; a click on the row already
        // current (the only one of a list just shown) chooses nothing new.
        window.SelectEntry(static_cast<int>(row - keys.begin()));
        list->setFocus();
        auto shown = std::make_shared<std::string>();
        answers.Then(
            [shown](QWidget* message) {
                *shown = WindowText(message);
                ClickButton(message, "OK");
            },
            "the refusal of the deletion");
        PressInWindow(window, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000));
        return *shown;
    }
};

TEST_F(LinksRoad, ACorrectedInvoiceIsKeptUntilItsCorrectionGoesAndTheLinkOutlivesAKill)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    std::string invoice;
    std::string correction;
    {
        app::Session& session = program->GetSession();
        orv::shell::MainWindow& window = program->Window();
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
        invoice = StartNewInvoice(window, answers);
        ASSERT_FALSE(invoice.empty());
        trade::ui::TDocumentEditor& editor = *ShownEditor(window);
        TypeCompany(&editor, QString::fromUtf8("Hurtownia Beta"));
        TypeHeaderFields(editor);
        TypeLine(editor, {"Worek jutowy", "opak.", "", "23 %", "2", "10,00"});
        SaveShown(window);

        // "Koryguj": the correction, its reason typed, saved.
        ASSERT_TRUE(OpenListedEntry(window, invoice));
        ASSERT_TRUE(StartCorrection(window, answers));
        correction = ShownEditor(window)->Key();
        TypeOver(ShownEditor(window)->Ogolne()->cbPrzyczyna(), "Zwrot towaru");
        SaveShown(window);
        ASSERT_TRUE(session.GetKindStore(SectionCode::kCorrection)->SectionExists(correction));

        // The link is stored at once, byte for byte the register's text.
        const std::string packed = "(\x95" + correction + "\x95!\x95" + invoice;
        EXPECT_EQ(session.Ovconfig().ReadString("inne", "wynikowe", ""), packed);
        EXPECT_EQ(session.Faktury().ReadString(invoice, "Wyn", ""), "08;");

        // The invoice stays while its correction is there.
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
        const std::string refusal = DeleteListed(window, invoice);
        EXPECT_NE(refusal.find("Przed usuwaniem tego dokumentu usuń korektę."), std::string::npos) << refusal;
        EXPECT_TRUE(session.Faktury().SectionExists(invoice));
    }

    // The program goes (its end writes no register: the stored one is what
    // a killed program leaves) and starts again: the link is there.
    program.reset();
    program = StartProgram();
    ASSERT_TRUE(program);
    program->Show();
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    EXPECT_EQ(program->GetSession().Ovconfig().ReadString("inne", "wynikowe", ""),
              "(\x95" + correction + "\x95!\x95" + invoice);
    // The program answers from the register it read: the correction's
    // invoice, and the invoice's mark of its correction.
    EXPECT_EQ(program->Workspace().CorrectedKind(correction), SectionCode::kSalesInvoice);
    EXPECT_EQ(program->GetSession().Faktury().ReadString(invoice, "Wyn", ""), "08;");
    // The invoice is still kept for its correction.
    const std::string refusal = DeleteListed(window, invoice);
    EXPECT_NE(refusal.find("Przed usuwaniem tego dokumentu usuń korektę."), std::string::npos) << refusal;
    EXPECT_TRUE(program->GetSession().Faktury().SectionExists(invoice));
}

TEST_F(LinksRoad, AnAcceptedProformaShowsWhatItWasAcceptedInto)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kProforma));
    const std::string proforma = StartNewInvoice(window, answers);
    ASSERT_FALSE(proforma.empty());
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);
    TypeCompany(&editor, QString::fromUtf8("Hurtownia Beta"));
    TypeHeaderFields(editor);
    TypeLine(editor, {"Worek jutowy", "opak.", "", "23 %", "2", "10,00"});
    SaveShown(window);

    // "Akceptuj": the acceptance window's OK makes the invoice.
    trade::ui::TDocumentEditor* opened = OpenListedEntry(window, proforma);
    ASSERT_TRUE(opened);
    auto* accept = opened->findChild<QPushButton*>("btnAkceptuj");
    ASSERT_TRUE(accept && accept->isVisible());
    EXPECT_EQ(accept->text(), "Akceptuj");
    answers.Then([](QWidget* acceptance) { ClickButton(acceptance, "OK"); }, "the acceptance window");
    // The new invoice takes the own company's person as its issuer: no
    // warning about a missing one comes.
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            trade::ui::TDocumentEditor* shown = ShownEditor(window);
            return shown && shown->Kind() == SectionCode::kSalesInvoice;
        },
        20000));
    const std::string invoice = ShownEditor(window)->Key();
    const std::string packed = "!\x95" + invoice + "\x95,\x95" + proforma;
    EXPECT_EQ(program->GetSession().Ovconfig().ReadString("inne", "wynikowe", ""), packed);

    // The pro-forma again: "Powiązania" names the invoice, with OK alone
    // (it cannot be accepted again).
    ASSERT_TRUE(window.GoToSection(SectionCode::kProforma));
    opened = OpenListedEntry(window, proforma);
    ASSERT_TRUE(opened);
    accept = opened->findChild<QPushButton*>("btnAkceptuj");
    ASSERT_TRUE(accept && accept->isVisible());
    EXPECT_EQ(accept->text().toStdString(), "Powiązania");
    auto shown = std::make_shared<std::string>();
    answers.Then(
        [shown](QWidget* message) {
            *shown = WindowText(message);
            for (const QAbstractButton* button : message->findChildren<QAbstractButton*>())
                EXPECT_FALSE(button->text().contains("Akceptuj")) << "the message offers the acceptance";
            ClickButton(message, "OK");
        },
        "the links message");
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000));
    // The number stays with its "nr" (a no-break space).
    EXPECT_EQ(*shown, "Ta proforma została zaakceptowana na fakturę nr\u00A0" + util::StripMonthKey(invoice) + ".");
}

}  // namespace
}  // namespace orv::test
