/*
 * Types into the formatted note editor, works its toolbar and compares the HTML it gives back. The
 * fixture shows an editor inside a host widget; ShowFormattedEditor loads a note into it, creating
 * the editor on the first call and reusing it later, and GetHtml reads the note out. The last font
 * and size travel through fonts_, which a test sets before Show and the editor updates when others
 * are picked. Two tests load a note, type a character and delete it again, so that GetHtml has to
 * write the note from the document.
 */
#include "controls/richtext/formatted.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/richtext/formatted_edit.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "qt_test_support.h"
#include "util/lists/string_list.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv::controls;
using namespace orv::literals;

namespace {

class FormattedEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(640, 300);
        // A plain text field next to the editor, used to check that the editor's handling of Enter
        // does not reach other controls.
        other_ = new QTextEdit(window_.get());
        other_->setObjectName("other");
        other_->setGeometry(0, 250, 640, 50);
        host_ = new QWidget(window_.get());
        host_->setGeometry(0, 0, 640, 240);
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    // The call clears editor_ as well, and it has to accept a null one: HidingFreesTheEditor
    // arrives here with the editor already gone.
    void TearDown() override { HideFormattedEditor(editor_); }

    void Show(const std::string& html)
    {
        ShowFormattedEditor(
            editor_, host_, fonts_, [this] { ++changes_; }, html, 8800);
        editor_->FontField()->SetItems(orv::util::TStringList{"Arial", "Courier New", "Times New Roman"});
    }

    TFormattedEdit* Edit() const { return editor_->Editor(); }
    void Type(const std::string& ascii) { QTest::keyClicks(Edit(), QString::fromStdString(ascii)); }

    // The editor writes the chosen font and size back here; declared before window_, so it is
    // destroyed after the widgets.
    TFormattedFonts fonts_;
    std::unique_ptr<QWidget> window_;
    QWidget* host_ = nullptr;
    QTextEdit* other_ = nullptr;
    TFormatted* editor_ = nullptr;
    int changes_ = 0;
};

TEST_F(FormattedEditor, EmptyNoteTakesTheLastFont)
{
    fonts_ = {.LastFontName = "Arial", .LastFontSize = "10"};
    Show("");
    const std::string paragraph = "<p style=\"font-size: 10pt; font-family: Arial\">&nbsp;</p>";
    EXPECT_EQ(editor_->DefaultParagraph(), paragraph);
    EXPECT_EQ(Edit()->DocumentHTML(), "<html><body>" + paragraph + "</body></html>");
    // The placeholder paragraph holds only a non-breaking space and counts as an empty note.
    EXPECT_EQ(editor_->GetHtml(), "");
    EXPECT_EQ(editor_->FontField()->GetText(), "Arial");
    EXPECT_EQ(editor_->SizeField()->GetText(), "10");
    EXPECT_EQ(changes_, 0) << "loading is no change";
    EXPECT_FALSE(editor_->Changed());
    Edit()->setFocus();
    Type("x");
    EXPECT_EQ(editor_->GetHtml(), "<span style=\"font-family: Arial; font-size: 10pt\">x</span>")
        << "typing replaces the empty paragraph's space and keeps its font";

    fonts_ = {};
    Show("");
    EXPECT_EQ(editor_->DefaultParagraph(), "");
    EXPECT_EQ(Edit()->DocumentHTML(), "<html><body><p>&nbsp;</p></body></html>");
    EXPECT_EQ(editor_->GetHtml(), "");
    EXPECT_EQ(editor_->HelpContext(), 8800);
}

TEST_F(FormattedEditor, EnterBreaksTheLineInsideTheParagraph)
{
    Show("");
    Edit()->setFocus();
    Type("Ala");
    QTest::keyClick(Edit(), Qt::Key_Return);
    Type("ma");
    QTest::keyClick(Edit(), Qt::Key_Return, Qt::ShiftModifier);
    Type("kota");
    // Both Enter and Shift+Enter put a line break into the one paragraph instead of starting a
    // second.
    EXPECT_EQ(Edit()->document()->blockCount(), 1);
    EXPECT_GT(changes_, 0);
    EXPECT_EQ(editor_->GetHtml(), "Ala<br>ma<br>kota");
    // Ctrl+Enter is left to the control, and so is Enter in other controls.
    QTest::keyClick(Edit(), Qt::Key_Return, Qt::ControlModifier);
    other_->setFocus();
    QTest::keyClick(other_, Qt::Key_Return);
    EXPECT_EQ(other_->document()->blockCount(), 2);
}

TEST_F(FormattedEditor, EditedNotesReadBackUnchanged)
{
    Show("");
    Edit()->setFocus();
    Type("Pierwszy ");
    editor_->BoldBox()->click();
    Type("gruby");
    editor_->BoldBox()->click();
    // Enter would only break the line, so the second paragraph is made through the cursor. Font
    // and size are set while it is still empty and therefore apply to it alone.
    Edit()->textCursor().insertBlock();
    Edit()->setFocus();
    editor_->FontField()->SetText("Courier New");
    editor_->SizeField()->SetText("18");
    Edit()->setFocus();
    orv::test::TypeText(Edit(), QString::fromUtf8("Żółw & <znak>"));
    const std::string note = editor_->GetHtml();
    // GetHtml answers in Windows-1250: the escapes are the bytes AF, F3 and B3 for the first three
    // letters, and the ampersand and angle brackets come back as entities.
    EXPECT_EQ(note, "<p>Pierwszy <strong>gruby</strong></p>"
                    "<p><span style=\"font-family: Courier New; font-size: 18pt\">"
                    "\xAF\xF3\xB3w &amp; &lt;znak&gt;</span></p>");
    EXPECT_EQ(fonts_.LastFontName, "Courier New");
    EXPECT_EQ(fonts_.LastFontSize, "18");

    // Loaded again, the note reads back as it was, also once the editor
    // writes it anew after a change undone.
    Show(note);
    EXPECT_EQ(editor_->GetHtml(), note);
    Edit()->setFocus();
    Edit()->moveCursor(QTextCursor::End);
    Type("x");
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_TRUE(Edit()->document()->isModified());
    EXPECT_EQ(editor_->GetHtml(), note);
}

TEST_F(FormattedEditor, ToolbarShowsAndSetsTheSelectionsFormat)
{
    Show("<p>a<strong>b</strong><span style=\"font-family: Arial; font-size: 24pt\">c</span></p>");
    Edit()->setFocus();
    Edit()->moveCursor(QTextCursor::Start);
    // The toolbar follows the character before the cursor: after one step that is the plain a,
    // after two the bold b, after three the c in Arial 24.
    Edit()->moveCursor(QTextCursor::Right);
    EXPECT_EQ(editor_->FontField()->GetText(), "Times New Roman");
    EXPECT_EQ(editor_->SizeField()->GetText(), "12");
    EXPECT_FALSE(editor_->BoldBox()->isChecked());
    EXPECT_EQ(editor_->SizeField()->GetItems().ToVector(),
              (std::vector<std::string>{"8", "10", "12", "14", "18", "24", "36"}));
    Edit()->moveCursor(QTextCursor::Right);
    EXPECT_TRUE(editor_->BoldBox()->isChecked());
    Edit()->moveCursor(QTextCursor::Right);
    EXPECT_EQ(editor_->FontField()->GetText(), "Arial");
    EXPECT_EQ(editor_->SizeField()->GetText(), "24");

    // A size between the entries applies the nearest, ties going up.
    struct Case {
        std::string typed;
        double points;
    };
    // 13 is equally far from 12 and 14 and takes 14; 100 takes the largest entry; a text without a
    // number falls back to 12.
    for (const Case& c : std::vector<Case>{{"13", 14}, {"11", 12}, {"9", 10}, {"100", 36}, {"abc", 12}}) {
        SCOPED_TRACE(c.typed);
        editor_->SizeField()->SetText(c.typed);
        EXPECT_EQ(Edit()->textCursor().charFormat().fontPointSize(), c.points);
        EXPECT_TRUE(editor_->Changed());
    }
}

TEST_F(FormattedEditor, FontChosenOnAnEmptyNoteApplies)
{
    Show("");
    editor_->FontField()->GetMemo()->setFocus();
    editor_->FontField()->SetText("Arial");
    // The focus moves about the toolbar while the note is still empty, so the chosen font and bold
    // must wait there for the first letter.
    editor_->BoldBox()->setFocus();
    editor_->BoldBox()->click();
    Edit()->setFocus();
    orv::test::Settle();
    Type("Nowa");
    EXPECT_EQ(editor_->GetHtml(), "<span style=\"font-family: Arial\"><strong>Nowa</strong></span>");
}

TEST_F(FormattedEditor, PictureButtonInsertsAPicture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("obraz.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(file));
    Show("tekst");
    Edit()->setFocus();
    Edit()->moveCursor(QTextCursor::End);
    // Replaces the file choice, so no dialog opens; an empty string, as returned further down,
    // means cancelled.
    Edit()->ChoosePicture = [&] { return FromQString(file); };
    editor_->PictureButton()->click();
    const std::string note = editor_->GetHtml();
    EXPECT_EQ(note, "tekst<img src=\"file://" + FromQString(file) + "\">");
    Show(note);
    Edit()->moveCursor(QTextCursor::End);
    Type("x");
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(editor_->GetHtml(), note);
    Edit()->ChoosePicture = [] { return std::string(); };
    editor_->PictureButton()->click();
    EXPECT_EQ(editor_->GetHtml(), note) << "a cancelled choice inserts nothing";
}

TEST_F(FormattedEditor, HidingFreesTheEditor)
{
    Show("a");
    // QPointer turns null when the object dies, so it tells reuse from a new editor and shows that
    // hiding deletes at once, not later.
    QPointer<TFormatted> shown = editor_;
    Show("b");
    EXPECT_EQ(editor_, shown.data()) << "a later call reloads the same editor";
    EXPECT_EQ(editor_->GetHtml(), "b");
    HideFormattedEditor(editor_);
    EXPECT_EQ(editor_, nullptr);
    EXPECT_TRUE(shown.isNull());
}

}  // namespace
