// A day with the document editor: an invoice typed, saved and opened again
// from the list, changed and left open while the settings window is closed
// and the company switched, and the program closed with a change still in
// the editor.  The program asks about the changed invoice each time, keeps
// what the user keeps, and writes every invoice into its own company.

#include "app/companies/company_switch.h"
#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "shell/companies/company_menus.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using namespace orv::literals;
using trade::ui::TDocumentEditor;

// The answers a road gives to the windows of one confirmed invoice: the
// warnings of the empty header fields accepted, nothing printed.
void AnswerSaveWithoutPrinting(ModalAnswers& answers)
{
    answers.Then([](QWidget* window) { ClickButton(window, "Tak"); }, "the warnings of the empty header fields");
    answers.Then([](QWidget* window) { ClickButton(window, "Nie"); }, "the printout offered after the save");
}

class EditorRoad : public RoadTest {
protected:
    void SetUp() override
    {
        program_ = StartAndShow();
        ASSERT_TRUE(program_);
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        ASSERT_EQ(Session().CurrentSection(), model::SectionCode::kSalesInvoice);
    }
    void TearDown() override
    {
        // The program goes as its user left it; a window still open fails
        // the road, it does not hang it.
        if (HasFailure()) {
            std::string seen;
            for (const std::string& window : answers.Seen())
                seen += "\n  " + window;
            ADD_FAILURE() << "the windows the road saw:" << seen;
        }
        program_.reset();
    }

    orv::shell::MainWindow& Window() { return program_->Window(); }
    app::Session& Session() { return program_->GetSession(); }
    TDocumentEditor* Editor() { return Window().findChild<TDocumentEditor*>("DocumentEditor"); }
    bool EditorOpen()
    {
        TDocumentEditor* editor = Editor();
        return editor && editor->isVisible();
    }
    // A key pressed where the user's focus is, in the active main window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &Window(), key, modifiers);
    }
    // Ctrl+N, the proposed number confirmed: the new invoice's key.
    std::string NewInvoice()
    {
        answers.Then([](QWidget* window) { ClickButton(window, "OK"); }, "the number of the new invoice");
        Press(Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return EditorOpen(); }));
        return Editor() ? Editor()->Key() : std::string();
    }
    // The counterparty typed over, and a position added.
    void TypeCounterparty(const QString& name) { orv::test::TypeCompany(Editor(), name); }
    void TypePosition(const QString& name, const char* quantity, const char* price)
    {
        trade::ui::TPozycje& frame = *Editor()->Pozycje();
        frame.cbNazwa()->setFocus();
        TypeText(frame.cbNazwa(), name);
        for (auto [field, text] : {std::pair{frame.edIlosc(), quantity}, std::pair{frame.edSprzedaz(), price}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        QTest::keyClick(frame.edSprzedaz(), Qt::Key_Return);
    }
    // Ctrl+Enter with the answers of a save without a printout.
    void Confirm()
    {
        AnswerSaveWithoutPrinting(answers);
        Press(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !EditorOpen(); }));
    }
    // The list row of the key chosen and opened with Enter.
    void OpenFromList(const std::string& key)
    {
        ASSERT_TRUE(OpenListedEntry(Window(), key)) << key;
        ASSERT_TRUE(EditorOpen());
        ASSERT_EQ(Editor()->Key(), key);
    }
    std::string StoredCounterparty(const std::string& key)
    {
        return Session().Faktury().ReadString(key, "Odbior", "<none>");
    }
    orv::shell::CompanyMenus& Menus() { return *Window().findChild<orv::shell::CompanyMenus*>("CompanyMenus"); }
    // The question asked about the changed invoice, answered.
    void AnswerChangedQuestion(const char* button)
    {
        answers.Then(
            [button](QWidget* window) {
                EXPECT_NE(WindowText(window).find("została zmieniona."), std::string::npos) << WindowText(window);
                ClickButton(window, button);
            },
            std::string("the question about the changed invoice: ") + button);
    }

    std::unique_ptr<orv::shell::Program> program_;
};

TEST_F(EditorRoad, AnInvoiceKeepsWhatTheUserKeepsAcrossTheSettingsASwitchAndTheClose)
{
    // A new invoice, typed and saved without a printout.
    const std::string first = NewInvoice();
    ASSERT_FALSE(first.empty());
    TypeCounterparty(QString::fromUtf8("Żabka"));
    TypePosition(QString::fromUtf8("Kawa ziarnista"), "1", "25");
    Confirm();
    EXPECT_EQ(StoredCounterparty(first), "Żabka"_w);

    // Opened again from the list, it shows what was typed.
    OpenFromList(first);
    EXPECT_EQ(orv::test::BlockField(Editor(), "cbFirma")->toPlainText(), QString::fromUtf8("Żabka"));
    ASSERT_EQ(Editor()->Positions().Rows().size(), 1u);
    EXPECT_EQ(Editor()->Positions().Rows()[0].Name, "Kawa ziarnista");
    EXPECT_EQ(Editor()->findChild<QLabel*>("lbDoZaplaty")->text(), QString::fromUtf8("Do zapłaty: 30,75 zł"));

    // Changed and left open: the settings ask about it first.  Cancel keeps
    // the settings shut and the change in the editor; No drops it, and the
    // settings window opens and is closed (the company reloads).
    TypeCounterparty(QString::fromUtf8("Żabka Sp. z o.o."));
    QAction* settings = Window().findChild<QAction*>("aKonfiguracja");
    AnswerChangedQuestion("Anuluj");
    settings->trigger();
    EXPECT_TRUE(EditorOpen());
    EXPECT_TRUE(Editor()->IsChanged());
    AnswerChangedQuestion("Nie");
    answers.Then([](QWidget* window) { window->close(); }, "the settings window, closed");
    settings->trigger();
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(Session().DatabasesOpen());
    EXPECT_EQ(StoredCounterparty(first), "Żabka"_w);

    // A new invoice after the reload is numbered and saved in the company
    // opened anew.
    const std::string second = NewInvoice();
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    TypeCounterparty("Alfa");
    TypePosition("Herbata", "1", "10");
    Confirm();
    EXPECT_EQ(StoredCounterparty(second), "Alfa");

    // Changed again and a company switch: Yes keeps the change, in this
    // company, before the other one opens.
    const size_t beta = app::AddOwnCompany(Session(), "Beta");
    OpenFromList(first);
    TypeCounterparty(QString::fromUtf8("Żabka S.A."));
    AnswerChangedQuestion("Tak");
    AnswerSaveWithoutPrinting(answers);
    // The new company's own-company card opens at its first use and gets
    // the data of the road's company (the standing answer).
    Menus().SwitchToCompany(beta);
    ASSERT_EQ(Session().CurrentCompanyIndex(), beta);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(StoredCounterparty(first), "<none>");

    // In the other company a new invoice starts its own numbering.
    const std::string inBeta = NewInvoice();
    EXPECT_EQ(inBeta, first);
    TypeCounterparty("Gamma");
    TypePosition("Cukier", "2", "4");
    Confirm();
    EXPECT_EQ(StoredCounterparty(inBeta), "Gamma");

    Menus().SwitchToCompany(0);
    ASSERT_EQ(Session().CurrentCompanyIndex(), 0u);
    EXPECT_EQ(StoredCounterparty(first), "Żabka S.A."_w);
    EXPECT_EQ(StoredCounterparty(second), "Alfa");

    // Closing the program with a changed invoice asks to save it: Cancel
    // keeps the program, Yes saves and closes.
    OpenFromList(second);
    TypeCounterparty("Alfa i Beta");
    AnswerChangedQuestion("Anuluj");
    EXPECT_FALSE(Window().close());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(EditorOpen());
    AnswerChangedQuestion("Tak");
    AnswerSaveWithoutPrinting(answers);
    EXPECT_TRUE(Window().close());
    EXPECT_EQ(StoredCounterparty(second), "Alfa i Beta");
    EXPECT_TRUE(answers.AllUsed());
}

}  // namespace
}  // namespace orv::test
