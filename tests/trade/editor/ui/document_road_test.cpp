/*
 * Takes a sales invoice through the running main window: Ctrl+N opens the number window, the
 * confirmed number creates the document and opens its editor, and OK there writes the header and
 * the positions to the session's stores. The number window is modal, so whatever answers it has to
 * be set up before the key press that opens it. The tests compare the prompts shown, the stored
 * fields and the main window's list, and also follow the refusals: no position, a dropped change
 * and a number already taken.
 */
#include "app/ui/main_window.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/lists/vst_grid.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "trade/editor/document_workspace.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "trade/editor/ui/number_window.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/records/used_deliveries.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "../app/app_test_support.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;
using orv::test::TypeText;

// A fixed day keeps the proposed number, the document key and the stored date the same on every
// run.
DateTime Today() { return util::EncodeDate(2026, 12, 14); }

// Runs `answer` on the number window as soon as it is open.
class NumberWindowAnswer {
public:
    explicit NumberWindowAnswer(std::function<void(TNowy&)> answer) : answer_(std::move(answer))
    {
        // The key press that opens the modal window returns only after it closes, so the answer
        // has to run from a timer served by the window's own event loop.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* window = qobject_cast<TNowy*>(QApplication::activeModalWidget())) {
                // Stopped before the answer runs: an answer may wait in the event loop itself, and
                // another tick would then start it a second time.
                timer_.stop();
                seen = true;
                answer_(*window);
            }
        });
        timer_.start(5);
    }
    // Stays false when no number window came up; the tests check it after the key press, as the
    // expectations inside the answer would then not have run at all.
    bool seen = false;

private:
    std::function<void(TNowy&)> answer_;
    QTimer timer_;
};

class DocumentRoad : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session_.Started());
        // One invoice of December exists: the scheme proposes the second.
        session_.Get().Faktury().WriteString("2026121/12/2026", "Odbior", "Alfa");
        // The workspace and the main window get the same prompts and the same day, so one script
        // answers both and they agree on the month.
        workspace_ = std::make_unique<DocumentWorkspace>(session_.Get(),
                                                         WorkspaceServices{.Prompts = &prompts_, .Today = Today});
        commands_ = std::make_unique<EditorDocumentCommands>(*workspace_);
        window_ =
            std::make_unique<app::MainWindow>(session_.Get(), app::MainWindowServices{.Prompts = &prompts_,
                                                                                      .Documents = commands_.get(),
                                                                                      .Today = Today});
        // The window takes the commands in its constructor, so they can be told their parent only
        // once it exists.
        commands_->SetParent(window_.get());
        window_->show();
        window_->activateWindow();
        // Key presses and focus checks rely on an active window, and activation comes from the
        // window system with a delay.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        ASSERT_TRUE(window_->GoToSection(SectionCode::kSalesInvoice));
    }
    void TearDown() override
    {
        // The order is set by hand: left to the members, window_ would go first, being declared
        // last.
        commands_.reset();
        window_.reset();
    }

    // Ctrl+N in the invoices section, the proposed number confirmed.
    TDocumentEditor* NewInvoice()
    {
        std::string proposal;
        NumberWindowAnswer answer([&proposal](TNowy& window) {
            proposal = window.Number();
            EXPECT_EQ(window.windowTitle(), "Nowa faktura");
            EXPECT_EQ(window.LabelPolecenie->text(), "Podaj numer nowej faktury:");
            EXPECT_TRUE(window.BtnOk->isEnabled());
            QTest::mouseClick(window.BtnOk, Qt::LeftButton);
        });
        QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(answer.seen);
        EXPECT_EQ(proposal, "2/12/2026");
        // Null when no editor was opened; the tests assert on the result before they use it.
        TDocumentEditor* editor = commands_->OpenEditor();
        if (editor) {
            editor->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        }
        return editor;
    }
    static void TypeAmount(controls::TMyCalc* field, const char* text)
    {
        field->setFocus();
        // Selecting the old amount makes the typed digits replace it.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Types a position into the entry panel and adds it with Enter.
    static void TypePosition(TDocumentEditor& editor, const QString& name, const char* quantity, const char* price)
    {
        TPozycje& frame = *editor.Pozycje;
        frame.cbNazwa->setFocus();
        TypeText(frame.cbNazwa, name);
        TypeAmount(frame.edIlosc, quantity);
        TypeAmount(frame.edSprzedaz, price);
        QTest::keyClick(frame.edSprzedaz, Qt::Key_Return);
    }
    QStringList Rows()
    {
        auto* list = window_->findChild<controls::TVSTListBox*>("ListBox");
        QStringList rows;
        for (int i = 0; i < list->Items().Count(); ++i)
            rows << controls::ToQString(list->Items()[i]);
        return rows;
    }
    static QString Row(const char* number, const QString& counterparty)
    {
        // Two no-break spaces separate the number from the counterparty; they remain at the end of
        // the line when the counterparty is empty.
        return QString("nr ") + number + QChar(0xA0) + QChar(0xA0) + counterparty;
    }

    orv::test::StartedSession session_;
    orv::test::RecordingPrompts prompts_;
    std::unique_ptr<DocumentWorkspace> workspace_;
    std::unique_ptr<EditorDocumentCommands> commands_;
    std::unique_ptr<app::MainWindow> window_;
};

TEST_F(DocumentRoad, ANewInvoiceIsNumberedTypedConfirmedStoredAndListed)
{
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    // The key is the year, the month and then the number: 2026, 12 and 2/12/2026 written together.
    const std::string key = "2026122/12/2026";
    EXPECT_EQ(editor->Key(), key);
    // The new document exists at once, with its list row.
    EXPECT_TRUE(session_.Get().Faktury().SectionExists(key));
    EXPECT_TRUE(Rows().contains(Row("2/12/2026", "")));

    editor->cbFirma->setFocus();
    TypeText(editor->cbFirma, QString::fromUtf8("Żabka"));
    TypePosition(*editor, QString::fromUtf8("Kawa ziarnista"), "3", "25");
    TypePosition(*editor, QString::fromUtf8("Herbata zielona"), "2", "10");
    ASSERT_EQ(editor->Draft().Positions().size(), 2u);
    EXPECT_EQ(editor->Pozycje->Grid()->GetCell(1, 2), "Herbata zielona");
    // Row 1 is the first position: 3 × 25.00 = 75.00 net, and 92.25 with 23 % VAT.
    EXPECT_EQ(editor->Pozycje->Grid()->GetCell(10, 1), "92,25");
    // Both positions: 75.00 + 20.00 = 95.00 net, and 95.00 × 1.23 = 116.85.
    EXPECT_EQ(editor->lbDoZaplaty->text(), QString::fromUtf8("Do zapłaty: 116,85 zł"));

    // The place of issue, payment and issuer are left empty: the warning is
    // answered Yes.
    prompts_.answers = {app::kPromptYes};
    // Ctrl+Enter goes to whichever widget has the focus and has to act as OK from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_NE(prompts_.shown[0].Text.find("Nie podano miejsca wystawienia dokumentu. "_w), std::string::npos);
    EXPECT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() == nullptr; }));

    store::TBiggerIniFile& header = session_.Get().Faktury();
    store::TBiggerIniFile& positions = session_.Get().Faktpoz();
    EXPECT_EQ(header.ReadString(key, "Odbior", ""), "Żabka"_w);
    EXPECT_EQ(header.ReadString(key, "DWyst", ""), util::DateToPacked(Today()));
    // One field holds a value of all positions, joined by the byte 0x95, so the entries of the
    // different fields match by their place.
    EXPECT_EQ(positions.ReadString(key, "naz", ""), "Kawa ziarnista\x95Herbata zielona");
    // Prices are packed in hundredths: 25.00 becomes 2500 and 10.00 becomes 1000.
    EXPECT_EQ(positions.ReadString(key, "cen", ""), util::IntToPacked(2500) + "\x95" + util::IntToPacked(1000));
    // The literal is split because a hexadecimal escape takes in every hex digit after it:
    // unsplit, the 23 would become part of the \x95.
    EXPECT_EQ(positions.ReadString(key, "vat", ""), "23 %\x95"
                                                    "23 %");
    EXPECT_EQ(ReadPositionQuantities(positions.ReadString(key, "uz", "")),
              (std::vector<Currency>{Currency::FromUnits(3), Currency::FromUnits(2)}));
    EXPECT_EQ(Rows(), (QStringList{Row("1/12/2026", "Alfa"), Row("2/12/2026", QString::fromUtf8("Żabka"))}));
}

TEST_F(DocumentRoad, OkWithoutAnyPositionNamesTheMissingGoodsAndKeepsTheEditor)
{
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->btnFakturyOK, Qt::LeftButton);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Nie podano nazwy towaru lub usługi."_w);
    EXPECT_EQ(commands_->OpenEditor(), editor);
    // The refusal also puts the cursor where the missing name is to be typed.
    EXPECT_TRUE(editor->Pozycje->cbNazwa->hasFocus());
    // Creating the document made only its header section; the refused OK must not add one for the
    // positions.
    EXPECT_FALSE(session_.Get().Faktpoz().SectionExists(editor->Key()));
}

TEST_F(DocumentRoad, ClosingAChangedDocumentAsksWhetherToKeepTheChanges)
{
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    editor->cbFirma->setFocus();
    TypeText(editor->cbFirma, "Beta");
    ASSERT_TRUE(editor->IsChanged());

    // Anuluj of the question keeps the editor open.
    prompts_.answers = {app::kPromptFirstCustom};
    QTest::keyClick(editor, Qt::Key_Escape);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Faktura nr 2/12/2026 została zmieniona.\r\nCzy chcesz ją zachować?"_w);
    EXPECT_EQ(prompts_.shown[0].CustomButtons, "Anuluj");
    EXPECT_TRUE(editor->isVisible());

    // No drops the change: the document stays as it was made.
    prompts_.answers = {app::kPromptNo};
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() == nullptr; }));
    // The default tells a missing key from an empty one: the dropped "Beta" left no counterparty
    // key at all.
    EXPECT_EQ(session_.Get().Faktury().ReadString("2026122/12/2026", "Odbior", "<none>"), "<none>");
}

TEST_F(DocumentRoad, TheNumberWindowRefusesANumberAlreadyStored)
{
    NumberWindowAnswer answer([](TNowy& window) {
        // The fields show the proposal: clear the counter and type the
        // stored one.
        auto* field = qobject_cast<controls::TPullMemo3*>(window.LabelPolecenie->buddy());
        ASSERT_NE(field, nullptr);
        // The first part of the number field is the counter, the 2 of 2/12/2026; the rest of the
        // proposal stays as it is.
        QWidget* first = field->GetMemo();
        first->setFocus();
        QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(first, Qt::Key_Backspace);
        // Typing is handled from the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.BtnOk->isEnabled(); }));
        // 3 is free, so OK comes on. This shows that the later refusal of 1 is due to the stored
        // invoice and not to the typing.
        QTest::keyClicks(first, "3");
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window.BtnOk->isEnabled(); }));
        QTest::keyClick(first, Qt::Key_Backspace);
        QTest::keyClicks(first, "1");
        EXPECT_EQ(window.Number(), "1/12/2026");
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.BtnOk->isEnabled(); }));
        // Enter does not confirm a taken number.
        QTest::keyClick(first, Qt::Key_Return);
        // The window has to be still open here for Anuluj to close it, which also lets the Ctrl+N
        // key press below return.
        QTest::mouseClick(window.BtnAnuluj, Qt::LeftButton);
    });
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(answer.seen);
    EXPECT_EQ(commands_->OpenEditor(), nullptr);
    EXPECT_EQ(Rows(), QStringList{Row("1/12/2026", "Alfa")});
}

}  // namespace
}  // namespace orv::trade::ui
