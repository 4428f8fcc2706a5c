/*
 * Drives a TMemo2 with simulated keys, pastes, clicks and focus moves, then checks its text,
 * selection or geometry. The MemoWindow tests share a fixture that hands over a focused memo on an
 * active window, while the FitMemo tests build their own windows because they measure the
 * MemoTestHost around the memo. Typed text goes in as UTF-8 and is compared as Windows-1250 bytes,
 * which is what the _w literals produce. Windows have to be active before focus is set, since Qt
 * gives keyboard focus only inside the active window.
 */
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "memos/memo_test_host.h"
#include "platform/win1250.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>

using namespace orv::controls;
using namespace orv::literals;
using orv::test::MemoTestHost;
using orv::test::TypeText;
using orv::util::TStringList;

namespace {

// One memo on a shown, active window, with a second control to leave to.
class MemoWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<QWidget>();
        form_->resize(300, 200);
        memo_ = new TMemo2(form_.get());
        memo_->setGeometry(10, 10, 200, memo_->height());
        other_ = new QPushButton("Dalej", form_.get());
        other_->move(10, 160);
        form_->show();
        form_->activateWindow();
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test runs against
        // a memo that could not take the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        memo_->setFocus(Qt::TabFocusReason);
    }

    // Completion leaves the part it added selected, so this shows where the typed text ends.
    // selectedText() returns U+2029 in place of a line break, so compare one-line texts with it.
    std::string Selected() const { return FromQString(memo_->textCursor().selectedText()); }

    std::unique_ptr<QWidget> form_;
    // Both pointers belong to form_ through Qt's parent link and die with it; deleting them here
    // would free them twice.
    TMemo2* memo_ = nullptr;
    QPushButton* other_ = nullptr;
};

// One row of the completion table: text is the whole content after typing, selected the part that
// completion added, empty when nothing was added.
struct CompletionCase {
    const char* name;
    bool upperCaseFirst;
    bool upperCaseAll;
    const char* typed;
    std::string text;
    std::string selected;
};

TEST_F(MemoWindow, TypingCompletesFromTheEntries)
{
    // The typed letters win over the entry's own: "ab" finds "ABC Sp. z o.o." and gives "ab" plus
    // the selected rest "C Sp. z o.o.". In the last row the small "ł" of "łódź" stays for the same
    // reason, though the entry has "Ł".
    const CompletionCase cases[] = {
        {"first letter upper-cased", true, false, "żó", "Żółta Łódź"_w, "łta Łódź"_w},
        {"typed case kept", false, false, "ab", "abC Sp. z o.o.", "C Sp. z o.o."},
        {"everything upper-cased", false, true, "żó", "ŻÓŁTA ŁÓDŹ"_w, "ŁTA ŁÓDŹ"_w},
        {"typing on replaces the rest", true, false, "żóx", "Żóx"_w, ""},
        {"no entry fits", true, false, "kot", "Kot", ""},
        {"exact entry", true, false, "żółta łódź", "Żółta łódź"_w, ""},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        memo_->SetItems(TStringList{"Żółta Łódź"_w, "ABC Sp. z o.o."});
        memo_->SetUpperCaseFirst(c.upperCaseFirst);
        memo_->SetUpperCaseAll(c.upperCaseAll);
        // The first key replaces the selected text of the previous case, so each row starts afresh
        // on the same memo.
        memo_->selectAll();
        TypeText(memo_, QString::fromUtf8(c.typed));
        EXPECT_EQ(memo_->Text(), c.text);
        EXPECT_EQ(Selected(), c.selected);
    }
}

TEST_F(MemoWindow, BackspaceDropsTheCompletedRest)
{
    memo_->SetItems(TStringList{"Warszawa"});
    TypeText(memo_, "wa");
    ASSERT_EQ(memo_->Text(), "Warszawa");
    // "wa" became "Wa" with "rszawa" selected. Backspace removes just that selection, and
    // completing again at once would make it impossible to get rid of the rest.
    QTest::keyClick(memo_, Qt::Key_Backspace);
    EXPECT_EQ(memo_->Text(), "Wa");
    // The Delete key changes the text without completing it again.
    QTest::keyClick(memo_, Qt::Key_Left);
    // The caret stands between "W" and "a", so Delete takes the "a". "W" still begins "Warszawa",
    // so an unwanted completion would show here.
    QTest::keyClick(memo_, Qt::Key_Delete);
    EXPECT_EQ(memo_->Text(), "W");
}

TEST_F(MemoWindow, ReservedBytesNeverEnterTheText)
{
    int changes = 0;
    QObject::connect(memo_, &orv::controls::TMemo2::changed, memo_, [&] { ++changes; });
    // Windows-1250 0x95 0x96 0x97 0x99 0x9A: bullet, dashes, trade mark, š.
    TypeText(memo_, QString::fromUtf8("a•b–c—d™e"));
    TypeText(memo_, QString::fromUtf8("š"));
    EXPECT_EQ(memo_->Text(), "A*b-c-d?e?");
    EXPECT_GT(changes, 0);
    // Text set by code and pasted text are cleaned the same way.
    memo_->SetWindowText("x\x95y");
    EXPECT_EQ(memo_->Text(), "X*y");
    // The last two bytes lie just outside the replaced range 0x95 to 0x9A and must come through
    // unchanged.
    EXPECT_EQ(ReplaceReservedChars("\x95\x96\x97\x98\x99\x9A\x94\x9B"), "*--???\x94\x9B");
}

TEST_F(MemoWindow, PasteBecomesOneLineAndLeavesTheClipboardAlone)
{
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8("pierwsza linia\r\ndruga\tlinia\nżółw"));
    // A second format shows that the clipboard is not rewritten as plain text during the paste.
    // The clipboard takes ownership of data, so the test must not delete it.
    data->setData("application/x-orvanta-test", "tylko do testu");
    QApplication::clipboard()->setMimeData(data);
    std::string pasted;
    memo_->OnValidateText = [&](TMemo2* sender, std::string&) {
        // PastedText() is empty again once the paste is over; the check keeps a validation outside
        // a paste from overwriting the captured value.
        if (!sender->PastedText().empty())
            pasted = sender->PastedText();
    };
    QTest::keyClick(memo_, Qt::Key_V, Qt::ControlModifier);
    // The pair \r\n turns into one blank, not two; the tab and the lone \n give one blank each.
    EXPECT_EQ(memo_->Text(), "Pierwsza linia druga linia żółw"_w);
    EXPECT_EQ(pasted, "pierwsza linia\r\ndruga\tlinia\nżółw"_w);
    EXPECT_TRUE(memo_->PastedText().empty());
    const QMimeData* now = QApplication::clipboard()->mimeData();
    EXPECT_EQ(now->text(), QString::fromUtf8("pierwsza linia\r\ndruga\tlinia\nżółw"));
    EXPECT_EQ(now->data("application/x-orvanta-test"), QByteArray("tylko do testu"));
}

TEST_F(MemoWindow, PasteOverTheWholeTextCompletes)
{
    memo_->SetItems(TStringList{"Przelew bankowy"});
    QApplication::clipboard()->setText("przel");
    memo_->selectAll();
    QTest::keyClick(memo_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo_->Text(), "Przelew bankowy");
    EXPECT_EQ(Selected(), "ew bankowy");
}

TEST_F(MemoWindow, ValidatorThatShortensTheTextDropsTheKey)
{
    // With "Abc" in the field, "d" makes four characters and the handler cuts them back to three,
    // so the field stays as it was; "e" and "f" end the same way.
    memo_->OnValidateText = [](TMemo2*, std::string& text) {
        if (text.size() > 3)
            text.resize(3);
    };
    TypeText(memo_, "abcdef");
    EXPECT_EQ(memo_->Text(), "Abc");
}

TEST_F(MemoWindow, LineLimitRefusesKeysAndPastes)
{
    memo_->SetMaxLines(1);
    memo_->SetItems(TStringList{});
    QString typed;
    for (int i = 0; i < 80; ++i)
        typed += 'W';
    TypeText(memo_, typed);
    const QString kept = memo_->toPlainText();
    // How many letters fit depends on the font, so the test checks bounds and the line count
    // instead of an exact length.
    EXPECT_LT(kept.size(), typed.size());
    EXPECT_GT(kept.size(), 5);
    EXPECT_EQ(memo_->CountLines(kept), 1);
    EXPECT_FALSE(memo_->CanHoldText(std::string(80, 'W')));
    EXPECT_TRUE(memo_->CanHoldText("W"));
    QApplication::clipboard()->setText("WWWW");
    QTest::keyClick(memo_, Qt::Key_V, Qt::ControlModifier);
    // The line is already full, so the paste is refused as a whole and leaves no part of "WWWW"
    // behind.
    EXPECT_EQ(memo_->toPlainText(), kept);
}

TEST_F(MemoWindow, EnterGoesToTheDefaultButtonUnlessReturnsAreWanted)
{
    QDialog dialog;
    auto* memo = new TMemo2(&dialog);
    memo->setGeometry(10, 10, 200, memo->height());
    auto* ok = new QPushButton("OK", &dialog);
    ok->move(10, 60);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    memo->setFocus(Qt::TabFocusReason);
    TypeText(memo, "abc");
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->Text(), "Abc");
    // A new dialog's result is Rejected, so Accepted proves that Return clicked the default
    // button, and the unchanged text that it added no line break.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    memo_->SetWantReturns(true);
    TypeText(memo_, "a");
    QTest::keyClick(memo_, Qt::Key_Return);
    TypeText(memo_, "b");
    // The line break is read back as \r\n, and "b" stays small because only the first letter of
    // the whole text is upper-cased.
    EXPECT_EQ(memo_->Text(), "A\r\nb");
}

TEST_F(MemoWindow, ClickOnAnUnfocusedFieldOnlyFocusesIt)
{
    memo_->SetWindowText("Dwa wyrazy");
    other_->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(memo_->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    ASSERT_TRUE(memo_->hasFocus());
    // The click that brings the focus selects the whole text instead of placing the caret; the
    // second click below clears that selection.
    EXPECT_EQ(Selected(), "Dwa wyrazy");
    orv::test::Settle();  // the press that gave the focus is no longer swallowed
    QTest::mouseClick(memo_->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_EQ(memo_->SelLength(), 0);
}

// A field in a host near the bottom of its window: focused, it grows upward
// to show all its lines; left, it goes back to its place and one line.
TEST(FitMemo, FocusedFieldGrowsUpwardAndReturns)
{
    QWidget form;
    form.resize(300, 200);
    auto* panel = new QWidget(&form);
    panel->setGeometry(0, 0, 300, 120);
    auto* host = new MemoTestHost(panel);
    host->move(10, 90);
    // Taken from the host itself, so the expected heights hold for whatever font is in use.
    const int oneLine = host->height();
    auto* other = new QPushButton("Dalej", &form);
    other->move(10, 160);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    TMemo2* memo = host->memo;
    memo->SetComplete(false);
    memo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(host->geometry(), QRect(10, 90, 160, oneLine));
    TypeText(memo, "Jeden dwa trzy cztery pięć sześć siedem osiem dziewięć dziesięć");
    const int lines = memo->CountLines(memo->toPlainText());
    ASSERT_GE(lines, 3);
    EXPECT_GE(host->height(), oneLine + (lines - 1) * memo->LineStep());
    // The panel's bottom edge, 120, limits the growth, so extra height moves the top up: a host 50
    // high would start at 70.
    EXPECT_EQ(host->y() + host->height(), 120);

    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(host->geometry(), QRect(10, 90, 160, oneLine));

    // MinLines shows lines while unfocused; the top never goes above 0.
    memo->SetMinLines(2);
    EXPECT_EQ(host->height(), oneLine + memo->LineStep());
    host->move(10, 10);
    panel->resize(300, 50);
    memo->setFocus(Qt::TabFocusReason);
    // The text needs more than the panel's 50 pixels, so the host fills it from 0 to 50 instead of
    // starting above its top edge.
    EXPECT_EQ(host->geometry(), QRect(10, 0, 160, 50));
}

TEST(FitMemo, OneLineFieldNeverMovesItsHost)
{
    QWidget form;
    form.resize(300, 200);
    auto* host = new MemoTestHost(&form);
    // The host ends exactly at the window's bottom, 180 + 20 = 200, and its size is set by hand,
    // so any refit on focus, typing or leaving would change this rectangle.
    host->setGeometry(10, 180, 60, 20);
    host->memo->SetMaxLines(1);
    host->memo->SetMinLines(1);
    auto* other = new QPushButton("Dalej", &form);
    other->move(100, 10);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    host->memo->setFocus(Qt::TabFocusReason);
    TypeText(host->memo, "tekst dłuższy niż pole");
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(host->geometry(), QRect(10, 180, 60, 20));
}

}  // namespace
